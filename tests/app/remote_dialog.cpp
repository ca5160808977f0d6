/*
 * Drives the windows of another process for tests: it launches or attaches to a program, finds its
 * dialogs by process id, answers its boxes, plays keyboard and mouse input, and reads or changes
 * its list view. Start or AttachToCardWatch comes first, since the process handle they store
 * serves the later waits and shutdown. Button clicks are posted, so their effect shows later and
 * has to be awaited, mostly through WaitUntil. List messages that carry a pointer need memory in
 * the target process: RemoteList allocates a RemoteBlock there, writes the request, sends the
 * message and reads the answer back.
 */
#include "remote_dialog.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "res/resource.h"

namespace cwtest {
namespace {

// Static text of a message box.
constexpr int kMessageBoxTextId = 0xFFFF;
// Longest pause between two checks in WaitUntil; an arriving message ends it sooner.
constexpr DWORD kPollMs = 10;
// Bytes reserved for a cell's text, terminator included; longer text arrives cut.
constexpr int kRemoteTextSize = 1024;
constexpr int kWindowTextSize = 1024;
// State image of a list row's check box: 1 clear, 2 ticked.
constexpr UINT kClearImage = 1;
constexpr UINT kTickedImage = 2;
// LVIS_STATEIMAGEMASK covers bits 12 to 15, so a ticked row has state 0x2000, and 0x2000 >> 12 is
// 2.
constexpr int kStateImageShift = 12;
// Boxes a closing program may still have up, and the share of the time each may take.
constexpr int kMaxOpenBoxes = 8;

// For a top-level window of another process this reads the stored caption without sending a
// message, so a busy program cannot block it. On failure the zeroed buffer gives "".
std::string WindowText(HWND hwnd) {
  char text[kWindowTextSize] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

std::string ClassOf(HWND hwnd) {
  char name[kWindowTextSize] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

// Visible top-level dialogs of one process.
struct DialogSearch {
  DWORD processId;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM context) {
  auto* search = reinterpret_cast<DialogSearch*>(context);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  // A dialog that exists but is not shown yet is skipped, so a waiting caller gets it only once it
  // is visible.
  if (pid == search->processId && IsWindowVisible(hwnd) && ClassOf(hwnd) == kDialogClass) {
    search->found.push_back(hwnd);
  }
  // TRUE keeps the enumeration going; FALSE would end it at the first window.
  return TRUE;
}

// The result is a snapshot: a dialog in it may close before the caller uses its handle.
std::vector<HWND> DialogsOf(DWORD processId) {
  DialogSearch search{processId, {}};
  EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A block of memory in another process, freed with the object.
class RemoteBlock {
 public:
  // The process handle is borrowed and must stay open as long as the block lives. A failed
  // allocation leaves base_ null, so check Ok() before using the block.
  RemoteBlock(HANDLE process, std::size_t size)
      : process_(process), base_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
  ~RemoteBlock() {
    // MEM_RELEASE demands size 0 and gives back the whole reservation.
    if (base_ != nullptr) VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
  }
  // A copy would free the same remote memory a second time.
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;

  bool Ok() const { return base_ != nullptr; }
  // The pointer is valid in the target process only: put it in messages or structures sent there,
  // and never dereference it here.
  char* At(std::size_t offset) const { return static_cast<char*>(base_) + offset; }
  LPARAM Address(std::size_t offset = 0) const { return reinterpret_cast<LPARAM>(At(offset)); }
  bool Write(std::size_t offset, const void* bytes, std::size_t size) const {
    return WriteProcessMemory(process_, At(offset), bytes, size, nullptr) != FALSE;
  }
  bool Read(std::size_t offset, void* bytes, std::size_t size) const {
    return ReadProcessMemory(process_, At(offset), bytes, size, nullptr) != FALSE;
  }

 private:
  HANDLE process_;
  void* base_;
};

// Middle of a rectangle packed as a mouse message wants it, x in the low word and y in the high
// one: left 10, top 20, right 50, bottom 30 gives (30, 25).
LPARAM PointAt(const RECT& rect) { return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }

}  // namespace

// Polls done, which runs at least once and possibly many times, so it must bear repeating.
// Messages of the calling thread are dispatched between checks, so windows the test itself owns
// keep answering while it waits.
bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is still
    // 0x20, 32 ms. The last call of done catches a condition met just at the limit.
    if (GetTickCount() - start > timeoutMs) return done();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
  }
}

// ---- RemoteProgram ----

RemoteProgram::~RemoteProgram() {
  if (info_.hProcess == nullptr) return;
  // AttachToCardWatch clears owned_, so a program that was only attached to keeps running and just
  // its handle is closed.
  if (owned_ && Running()) Close();
  if (info_.hThread != nullptr) CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

bool RemoteProgram::Start(const std::string& program, const std::string& folder) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // The quotes keep a path with spaces together as one argument. CreateProcessA takes a writable
  // buffer here, hence the local string.
  std::string commandLine = "\"" + program + "\"";
  if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &info_)) {
    // Back to no process, so that Running and the destructor see nothing to wait for or close.
    info_ = PROCESS_INFORMATION{};
    return false;
  }
  // The outcome of this wait is not checked: true from Start means the process was created, while
  // WaitForMain tells whether its window came up.
  WaitForInputIdle(info_.hProcess, kRemoteTimeoutMs);
  return true;
}

bool RemoteProgram::StartCardWatch(const std::string& folder) {
  return Start(folder + "\\CardWatch.exe", folder) && WaitForMain() != nullptr;
}

bool RemoteProgram::AttachToCardWatch(DWORD timeoutMs) {
  HWND main = nullptr;
  WaitUntil([&] { return (main = FindWindowA(kDialogClass, kMainCaption)) != nullptr && IsWindowVisible(main); },
            timeoutMs);
  if (main == nullptr) return false;
  DWORD pid = 0;
  GetWindowThreadProcessId(main, &pid);
  // The one handle serves waiting, termination, the exit code and the memory access RemoteBlock
  // needs.
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, pid);
  if (process == nullptr) return false;
  info_ = PROCESS_INFORMATION{};
  info_.hProcess = process;
  info_.dwProcessId = pid;
  main_ = main;
  owned_ = false;
  return true;
}

bool RemoteProgram::Running() const {
  // A process handle becomes signalled when the process ends, so a zero wait that times out means
  // it still runs.
  return info_.hProcess != nullptr && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

HWND RemoteProgram::FindDialog(const char* caption) const {
  for (HWND hwnd : DialogsOf(ProcessId())) {
    if (WindowText(hwnd) == caption) return hwnd;
  }
  return nullptr;
}

HWND RemoteProgram::WaitForMain(DWORD timeoutMs) {
  // A program that ends early stops the wait at once. main_ is assigned on each check, so it is
  // null again when no main dialog was found.
  WaitUntil([this] { return (main_ = FindDialog(kMainCaption)) != nullptr || !Running(); }, timeoutMs);
  return main_;
}

HWND RemoteProgram::FindOtherDialog() const {
  for (HWND hwnd : DialogsOf(ProcessId())) {
    // The caption is compared as well as the handle, so the main dialog is left out even while
    // main_ is unset.
    if (hwnd != main_ && WindowText(hwnd) != kMainCaption) return hwnd;
  }
  return nullptr;
}

HWND RemoteProgram::WaitForOtherDialog(DWORD timeoutMs) {
  HWND other = nullptr;
  WaitUntil([&] { return (other = FindOtherDialog()) != nullptr || !Running(); }, timeoutMs);
  return other;
}

HWND RemoteProgram::FindMessageBox() const {
  for (HWND hwnd : DialogsOf(ProcessId())) {
    // Message boxes share the class of other dialogs; the child with the text's id tells them
    // apart.
    if (GetDlgItem(hwnd, kMessageBoxTextId) != nullptr) return hwnd;
  }
  return nullptr;
}

// Returns the text of the box it answered, or "" when none came before the timeout or the
// program's end. Each of the two waits may take the full timeoutMs.
std::string RemoteProgram::AnswerMessageBox(DWORD timeoutMs, int button) {
  HWND box = nullptr;
  WaitUntil([&] { return (box = FindMessageBox()) != nullptr || !Running(); }, timeoutMs);
  if (box == nullptr) return "";
  // Read before the click, because the text goes away with the box.
  std::string text = MessageBoxText(box);
  Click(box, button);
  // Waiting for this box to vanish keeps the next call from finding it again instead of its
  // successor.
  WaitUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }, timeoutMs);
  return text;
}

// True means the program ended by itself or was not running; false means the wait ran out and it
// had to be terminated.
bool RemoteProgram::Close(DWORD timeoutMs) {
  if (!Running()) return true;
  HWND main = main_ != nullptr ? main_ : FindDialog(kMainCaption);
  // Boxes first: a modal box would keep the main dialog from ending.
  for (int boxes = 0; boxes < kMaxOpenBoxes; ++boxes) {
    HWND other = FindOtherDialog();
    if (other == nullptr) break;
    PostMessageA(other, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // With a timeoutMs of 8000 each box gets 1000 ms. The program's exit below then has a full
    // timeoutMs of its own.
    WaitUntil([other] { return !IsWindow(other); }, timeoutMs / kMaxOpenBoxes);
  }
  if (main != nullptr) PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  if (WaitForExit(timeoutMs)) return true;
  TerminateProcess(info_.hProcess, 1);
  WaitForSingleObject(info_.hProcess, timeoutMs);
  return false;
}

bool RemoteProgram::WaitForExit(DWORD timeoutMs) {
  return WaitUntil([this] { return !Running(); }, timeoutMs);
}

bool RemoteProgram::Kill() {
  if (!Running()) return true;
  TerminateProcess(info_.hProcess, 1);
  // TerminateProcess only starts the end of the process, so the wait confirms it.
  return WaitForSingleObject(info_.hProcess, kRemoteTimeoutMs) == WAIT_OBJECT_0;
}

DWORD RemoteProgram::ExitCode() const {
  // Also the answer when there is no process or it still runs; use Running to tell whether it has
  // ended.
  DWORD code = STILL_ACTIVE;
  if (info_.hProcess != nullptr) GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

HWND RemoteProgram::WaitForDialog(const char* caption, DWORD timeoutMs) {
  HWND dialog = nullptr;
  WaitUntil([&] { return (dialog = FindDialog(caption)) != nullptr || !Running(); }, timeoutMs);
  return dialog;
}

// ---- the keyboard ----

namespace {

// A virtual key goes in key with unicode 0. With KEYEVENTF_UNICODE it is the reverse: key must be
// 0 and unicode holds one UTF-16 unit.
INPUT KeyInput(WORD key, WORD unicode, DWORD flags) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = unicode;
  input.ki.dwFlags = flags;
  return input;
}

}  // namespace

bool BringToForeground(HWND window) {
  SetForegroundWindow(window);
  // Keys go where the window's thread has its focus, which it moves into the
  // window only as it handles the activation: on a slow machine, well after.
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  return WaitUntil([window, thread] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetForegroundWindow() == window && GetGUIThreadInfo(thread, &info) &&
           (info.hwndFocus == window || IsChild(window, info.hwndFocus));
  });
}

void FocusControl(HWND dialog, int id) {
  // The TRUE says that the WPARAM is a control's handle. Going through the dialog moves the focus
  // in its own thread and keeps its default button right, which a SetFocus from this process could
  // not do.
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

// Keys go to whatever has the focus, so call BringToForeground first. Control goes down before the
// key and up after it, all in one SendInput so that no other input slips between.
void PressKey(WORD key, bool ctrl) {
  std::vector<INPUT> inputs;
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, 0, 0));
  inputs.push_back(KeyInput(key, 0, 0));
  inputs.push_back(KeyInput(key, 0, KEYEVENTF_KEYUP));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, 0, KEYEVENTF_KEYUP));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressShiftKey(WORD key) {
  INPUT inputs[] = {KeyInput(VK_SHIFT, 0, 0), KeyInput(key, 0, 0), KeyInput(key, 0, KEYEVENTF_KEYUP),
                    KeyInput(VK_SHIFT, 0, KEYEVENTF_KEYUP)};
  SendInput(static_cast<UINT>(std::size(inputs)), inputs, sizeof(INPUT));
}

// The search covers the whole desktop, not one program, so a menu opened by another process would
// be found too.
HWND OpenPopupMenu() {
  // The system's class of popup menu windows.
  HWND menu = FindWindowA("#32768", nullptr);
  return menu != nullptr && IsWindowVisible(menu) ? menu : nullptr;
}

// Sends a key down and a key up for each UTF-16 unit, independent of the keyboard layout. "A" plus
// one two-byte character is 3 bytes, 2 units and 4 events.
void TypeText(const std::string& shiftJis) {
  constexpr UINT kShiftJis = 932;
  // This first call only measures. The explicit byte count keeps a terminator out of the result.
  const int length = MultiByteToWideChar(kShiftJis, 0, shiftJis.data(), static_cast<int>(shiftJis.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(kShiftJis, 0, shiftJis.data(), static_cast<int>(shiftJis.size()), &wide[0], length);
  std::vector<INPUT> inputs;
  for (wchar_t c : wide) {
    inputs.push_back(KeyInput(0, static_cast<WORD>(c), KEYEVENTF_UNICODE));
    inputs.push_back(KeyInput(0, static_cast<WORD>(c), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
  }
  if (!inputs.empty()) SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// ---- controls ----

std::string ControlText(HWND dialog, int id) {
  char text[kWindowTextSize] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void SetControlText(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text.c_str()); }

// Posted because a click may open a modal box: a sent message would not return until that box was
// closed, and the test could never answer it.
void Click(HWND dialog, int id) { PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

bool SearchFrom(HWND main, const std::string& start, const std::string& count) {
  // The click is posted, and the box may show that count already (a refused
  // search keeps the last one): empty it, so that only this search fills it.
  SetControlText(main, IDC_SHOWN_COUNT, "");
  // Setting the text completes before the click is posted, so the search sees the new start
  // record.
  SetControlText(main, IDC_START_RECORD, start);
  Click(main, IDC_SEARCH);
  return WaitUntil([&] { return ControlText(main, IDC_SHOWN_COUNT) == count; });
}

bool IsChecked(HWND dialog, int id) { return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::string MessageBoxText(HWND box) { return ControlText(box, kMessageBoxTextId); }

std::string SenderField(HWND sender) {
  char field[32];
  // At least eight digits, padded with zeros: handle 0x1A2B gives "sender=0x00001A2B". Even 16
  // digits fit the buffer.
  std::snprintf(field, sizeof field, "sender=0x%08llX", static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(sender)));
  return field;
}

// ---- RemoteList ----

int RemoteList::Count() const { return static_cast<int>(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0)); }

int RemoteList::ColumnCount() const {
  HWND header = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0));
  return static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
}

int RemoteList::ColumnWidth(int column) const {
  return static_cast<int>(SendMessageA(list_, LVM_GETCOLUMNWIDTH, column, 0));
}

// Element i is the index of the column shown at position i, from the left. Without columns, or
// when a step fails, the result is empty.
std::vector<int> RemoteList::ColumnOrder() const {
  const int count = ColumnCount();
  std::vector<int> order(static_cast<std::size_t>(count));
  const std::size_t size = order.size() * sizeof(int);
  RemoteBlock block(process_, size);
  if (!block.Ok() || !SendMessageA(list_, LVM_GETCOLUMNORDERARRAY, count, block.Address()) ||
      !block.Read(0, order.data(), size)) {
    return {};
  }
  return order;
}

bool RemoteList::SetColumnOrder(const std::vector<int>& order) const {
  const std::size_t size = order.size() * sizeof(int);
  RemoteBlock block(process_, size);
  return block.Ok() && block.Write(0, order.data(), size) &&
         SendMessageA(list_, LVM_SETCOLUMNORDERARRAY, order.size(), block.Address()) != FALSE;
}

// The block holds the LVITEMA first and the text buffer right behind it. The structure is written
// in this process's layout, so both programs must have the same pointer size.
std::string RemoteList::Text(int item, int subItem) const {
  RemoteBlock block(process_, sizeof(LVITEMA) + kRemoteTextSize);
  if (!block.Ok()) return "";
  LVITEMA cell{};
  cell.iSubItem = subItem;
  // An address in the target process, since the list itself writes the text there.
  cell.pszText = block.At(sizeof(LVITEMA));
  cell.cchTextMax = kRemoteTextSize;
  const char empty = '\0';
  block.Write(0, &cell, sizeof cell);
  // Starts the buffer as an empty string, so a cell the list does not fill reads as "" rather than
  // leftovers.
  block.Write(sizeof(LVITEMA), &empty, 1);
  SendMessageA(list_, LVM_GETITEMTEXTA, item, block.Address());
  char text[kRemoteTextSize] = {};
  // Reading one byte less than the buffer leaves its final zero as terminator.
  block.Read(sizeof(LVITEMA), text, sizeof text - 1);
  return text;
}

std::vector<std::string> RemoteList::Column(int subItem) const {
  std::vector<std::string> texts;
  const int rows = Count();
  for (int row = 0; row < rows; ++row) texts.push_back(Text(row, subItem));
  return texts;
}

std::vector<std::vector<std::string>> RemoteList::Rows() const {
  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(Count()));
  const int columns = ColumnCount();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < columns; ++column) rows[row].push_back(Text(static_cast<int>(row), column));
  }
  return rows;
}

UINT RemoteList::State(int item, UINT mask) const {
  return static_cast<UINT>(SendMessageA(list_, LVM_GETITEMSTATE, item, mask));
}

std::vector<int> RemoteList::Selected() const {
  std::vector<int> rows;
  // The search starts after the given row, so -1 begins at the top and each hit is the next
  // starting point. With rows 1 and 4 selected, row runs 1, 4, -1.
  for (int row = -1; (row = static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, row, LVNI_SELECTED))) != -1;) {
    rows.push_back(row);
  }
  return rows;
}

int RemoteList::Focused() const { return static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, -1, LVNI_FOCUSED)); }

std::vector<int> RemoteList::TickedRows() const {
  std::vector<int> rows;
  const int count = Count();
  for (int row = 0; row < count; ++row) {
    if (Ticked(row)) rows.push_back(row);
  }
  return rows;
}

bool RemoteList::Ticked(int item) const { return (State(item, LVIS_STATEIMAGEMASK) >> kStateImageShift) == kTickedImage; }

// Changes just the bits named in mask and leaves the others alone. Item -1 applies the change to
// every row.
bool RemoteList::SetState(int item, UINT state, UINT mask) const {
  RemoteBlock block(process_, sizeof(LVITEMA));
  if (!block.Ok()) return false;
  LVITEMA row{};
  row.state = state;
  row.stateMask = mask;
  block.Write(0, &row, sizeof row);
  return SendMessageA(list_, LVM_SETITEMSTATE, item, block.Address()) != FALSE;
}

bool RemoteList::Tick(int item, bool ticked) const {
  // Ticking writes image 2, that is 0x2000; unticking writes image 1, not 0, as 0 would mean no
  // check box image at all.
  return SetState(item, INDEXTOSTATEIMAGEMASK(ticked ? kTickedImage : kClearImage), LVIS_STATEIMAGEMASK);
}

// Clears every row before selecting one; a negative item stops there and leaves nothing selected.
bool RemoteList::SelectOnly(int item) const {
  const UINT both = LVIS_SELECTED | LVIS_FOCUSED;
  bool ok = SetState(-1, 0, both);  // -1: every row
  if (item >= 0) ok = SetState(item, both, both) && ok;
  return ok;
}

bool RemoteList::ItemRect(int item, int code, RECT* rect) const {
  RemoteBlock block(process_, sizeof(RECT));
  if (!block.Ok()) return false;
  RECT in{};
  // LVM_GETITEMRECT takes the wanted part of the row in left and overwrites the same RECT with the
  // answer, in the list's client coordinates.
  in.left = code;
  block.Write(0, &in, sizeof in);
  if (!SendMessageA(list_, LVM_GETITEMRECT, item, block.Address())) return false;
  return block.Read(0, rect, sizeof *rect);
}

bool RemoteList::HeaderRect(int column, RECT* rect) const {
  HWND header = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0));
  RemoteBlock block(process_, sizeof(RECT));
  if (header == nullptr || !block.Ok()) return false;
  if (!SendMessageA(header, HDM_GETITEMRECT, column, block.Address())) return false;
  return block.Read(0, rect, sizeof *rect);
}

// Posts the messages straight to the list, so the real mouse pointer does not move. True means the
// row's rectangle was found, not that the program has reacted.
bool RemoteList::DoubleClick(int item) const {
  RECT label{};
  if (!ItemRect(item, LVIR_LABEL, &label)) return false;
  const LPARAM at = PointAt(label);
  PostMessageA(list_, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageA(list_, WM_LBUTTONUP, 0, at);
  return true;
}

bool RemoteList::ClickHeader(int column) const {
  RECT item{};
  if (!HeaderRect(column, &item)) return false;
  HWND header = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0));
  const LPARAM at = PointAt(item);
  // The rectangle is in the header's client coordinates, so the click goes to the header window
  // and not to the list.
  PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(header, WM_LBUTTONUP, 0, at);
  return true;
}

namespace {

// Moves the mouse to point (of window's client area) and clicks the right button there.
void RightClickAt(HWND window, POINT point) {
  // point is a by-value copy, so the caller's coordinates stay as they were.
  ClientToScreen(window, &point);
  // Absolute mouse input runs from 0 to 65535 over the primary screen.
  constexpr LONG kAbsoluteRange = 65535;
  // The last pixel maps to the end of the range: on a screen 1920 wide, x 1919 becomes 65535 and x
  // 960 becomes 32785.
  const LONG x = MulDiv(point.x, kAbsoluteRange, GetSystemMetrics(SM_CXSCREEN) - 1);
  const LONG y = MulDiv(point.y, kAbsoluteRange, GetSystemMetrics(SM_CYSCREEN) - 1);
  INPUT inputs[3] = {};
  const DWORD flags[3] = {MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};
  for (int i = 0; i < 3; ++i) {
    inputs[i].type = INPUT_MOUSE;
    inputs[i].mi.dx = x;
    inputs[i].mi.dy = y;
    inputs[i].mi.dwFlags = flags[i] | MOUSEEVENTF_ABSOLUTE;
  }
  // One call keeps the move and both button events together. This is real input, so it reaches
  // whichever window lies at that point; the target must be visible and uncovered.
  SendInput(3, inputs, sizeof(INPUT));
}

POINT Middle(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

}  // namespace

// Returns once the input is queued; a menu it opens appears later, so wait for it with
// OpenPopupMenu.
bool RemoteList::RightClick(int item) const {
  RECT label{};
  if (!ItemRect(item, LVIR_LABEL, &label)) return false;
  RightClickAt(list_, Middle(label));
  return true;
}

bool RemoteList::RightClickHeader(int column) const {
  RECT item{};
  if (!HeaderRect(column, &item)) return false;
  RightClickAt(reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0)), Middle(item));
  return true;
}

RECT RemoteList::LabelOnScreen(int item) const {
  RECT label{};
  if (!ItemRect(item, LVIR_LABEL, &label)) return {};
  // The RECT is passed as two points, its corners, and mapped from the list's client area to the
  // screen.
  MapWindowPoints(list_, nullptr, reinterpret_cast<POINT*>(&label), 2);
  return label;
}

// Gives HDF_SORTUP, HDF_SORTDOWN or 0; 0 stands for no arrow as well as for a failed query.
int RemoteList::SortArrow(int column) const {
  HWND header = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0));
  RemoteBlock block(process_, sizeof(HDITEMA));
  if (header == nullptr || !block.Ok()) return 0;
  HDITEMA item{};
  // Asks for the format alone, so no text buffer is needed in the block.
  item.mask = HDI_FORMAT;
  block.Write(0, &item, sizeof item);
  if (!SendMessageA(header, HDM_GETITEMA, column, block.Address()) || !block.Read(0, &item, sizeof item)) return 0;
  return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

}  // namespace cwtest
