#pragma once
// Driving the real CardWatch.exe from a test: start it in a folder, find its
// dialogs, read and set controls, read the list through the program's own
// memory, press buttons and answer its message boxes.
//
// Buttons whose handlers may open a modal box are pressed with posted
// messages (Click); every wait pumps this thread's messages, so a window of
// the test (a stand-in ORIVEL window) keeps receiving WM_COPYDATA meanwhile.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace cwtest {

// How long a wait for the program lasts before the test gives up.
inline constexpr DWORD kRemoteTimeoutMs = 10000;

// The main dialog's caption and window class.
inline constexpr char kMainCaption[] = "CardWatch ver 2.3  by Wendaro";
inline constexpr char kDialogClass[] = "#32770";

// Pumps this thread's messages until done() holds or the time is up; returns done().
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs = kRemoteTimeoutMs);

// One run of a program, ended (and if need be killed) with the object.
class RemoteProgram {
 public:
  RemoteProgram() = default;
  ~RemoteProgram();
  RemoteProgram(const RemoteProgram&) = delete;
  RemoteProgram& operator=(const RemoteProgram&) = delete;

  // Starts program (a full path) with folder as its working folder.
  bool Start(const std::string& program, const std::string& folder);
  // Starts folder\CardWatch.exe there and waits for its main dialog.
  bool StartCardWatch(const std::string& folder);
  // Takes over a CardWatch that is already running, found by its main
  // dialog; the program is left running when the object goes.
  bool AttachToCardWatch(DWORD timeoutMs = kRemoteTimeoutMs);

  DWORD ProcessId() const { return info_.dwProcessId; }
  HANDLE Process() const { return info_.hProcess; }
  bool Running() const;

  // The main dialog found by StartCardWatch (or WaitForMain).
  HWND Main() const { return main_; }
  HWND WaitForMain(DWORD timeoutMs = kRemoteTimeoutMs);
  // A visible top-level dialog of this program with that caption, if any now.
  HWND FindDialog(const char* caption) const;
  // A visible top-level dialog of this program other than the main one (a
  // message box or the About box), if any now.
  HWND FindOtherDialog() const;
  // Waits for such a dialog; nullptr when none came.
  HWND WaitForOtherDialog(DWORD timeoutMs = kRemoteTimeoutMs);
  // Waits for a visible dialog with that caption; nullptr when none came.
  HWND WaitForDialog(const char* caption, DWORD timeoutMs = kRemoteTimeoutMs);

  // A visible message box of this program, if any now.
  HWND FindMessageBox() const;
  // Waits for a message box, reads its text, presses the button (OK, or Yes
  // or No of a question) and waits for it to go. Empty when no box came.
  std::string AnswerMessageBox(DWORD timeoutMs = kRemoteTimeoutMs, int button = IDOK);

  // Ends the program the operator's way (Esc, i.e. IDCANCEL) and waits; kills it if it stays.
  bool Close(DWORD timeoutMs = kRemoteTimeoutMs);
  bool WaitForExit(DWORD timeoutMs = kRemoteTimeoutMs);
  // Ends the program at once, as a crash or the task manager does
  // (TerminateProcess: no message, no clean-up of its own), and waits for it.
  bool Kill();
  DWORD ExitCode() const;

 private:
  PROCESS_INFORMATION info_{};
  HWND main_ = nullptr;
  bool owned_ = true;  // started here: ended with the object
};

// ---- the keyboard, as the operator uses it ----
// Keys go through the system's input queue (SendInput) to the window that has
// the keyboard focus, so the program sees them with the real key state.

// Makes window the foreground window, with its thread's keyboard focus inside
// it, so that keys sent next reach it; false when that did not come in time.
bool BringToForeground(HWND window);
// Gives the focus to a control of a dialog of any process, as Tab would.
void FocusControl(HWND dialog, int id);
// Presses and releases key, with Ctrl held down when ctrl is true.
void PressKey(WORD key, bool ctrl = false);
// Presses and releases key with Shift held down (Shift+F10).
void PressShiftKey(WORD key);
// The visible popup menu (of any process), or nullptr when none is open.
HWND OpenPopupMenu();
// Types Shift-JIS text character by character as Unicode keyboard input.
void TypeText(const std::string& shiftJis);

// ---- controls (any dialog, any process) ----

std::string ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::string& text);
// Posts BM_CLICK: returns at once, even when the handler opens a modal box.
void Click(HWND dialog, int id);
// Types the start record into CardWatch's main dialog and presses search;
// waits for the count box to show count.
bool SearchFrom(HWND main, const std::string& start, const std::string& count);
bool IsChecked(HWND dialog, int id);
// The text of a message box (its static text control).
std::string MessageBoxText(HWND box);
// How the stand-in ORIVEL window records the sender of a hand-over: "sender=0x...".
std::string SenderField(HWND sender);

// ---- the list view of another process ----

class RemoteList {
 public:
  RemoteList(const RemoteProgram& program, HWND list) : process_(program.Process()), list_(list) {}

  HWND Handle() const { return list_; }
  int Count() const;
  int ColumnCount() const;
  std::string Text(int item, int subItem) const;
  // One column of every row, top to bottom.
  std::vector<std::string> Column(int subItem) const;
  // Every row's texts.
  std::vector<std::vector<std::string>> Rows() const;
  UINT State(int item, UINT mask) const;
  // The rows in the selected state, top to bottom.
  std::vector<int> Selected() const;
  // The row with the focus, or -1.
  int Focused() const;
  // The ticked rows, top to bottom.
  std::vector<int> TickedRows() const;
  bool Ticked(int item) const;
  // Ticks or clears a row's check box.
  bool Tick(int item, bool ticked = true) const;
  // Selects (and focuses) exactly this row; -1 clears the selection.
  bool SelectOnly(int item) const;
  // Double-clicks the row's label with posted mouse messages (the list then
  // notifies its dialog with NM_DBLCLK).
  bool DoubleClick(int item) const;
  // Clicks a column header with posted mouse messages (LVN_COLUMNCLICK follows).
  bool ClickHeader(int column) const;
  // Right-clicks the row's label, or a column header, with the mouse itself
  // (the system's input queue), as the operator does.
  bool RightClick(int item) const;
  bool RightClickHeader(int column) const;
  // The row's label on the screen; empty when the row has none.
  RECT LabelOnScreen(int item) const;
  // The arrow the column's header shows: HDF_SORTUP, HDF_SORTDOWN or 0.
  int SortArrow(int column) const;
  int ColumnWidth(int column) const;
  // The column indices in display order, left to right; empty when unread.
  std::vector<int> ColumnOrder() const;
  bool SetColumnOrder(const std::vector<int>& order) const;
  // A row's rectangle in the list's client coordinates (code: LVIR_BOUNDS, ...).
  bool ItemRect(int item, int code, RECT* rect) const;

 private:
  bool SetState(int item, UINT state, UINT mask) const;
  bool HeaderRect(int column, RECT* rect) const;

  HANDLE process_;
  HWND list_;
};

}  // namespace cwtest
