#pragma once
// The main window: one resizable dialog holding the start box, the search and
// update buttons, the hide-N box, the count and mark boxes, and the list.
#include <windows.h>

#include <string>

#include "framework/button.h"
#include "framework/dialog.h"
#include "findbox/find_key_hook.h"
#include "framework/list_view.h"
#include "framework/shortcut_key.h"
#include "hostlog/library_place.h"
#include "listkeys/list_keys.h"
#include "qsllist/list_host.h"
#include "qsllist/sort_keys.h"
#include "res/resource.h"
#include "windowstate/window_state.h"

class CCardWatchDlg : public cw::CDialogBase, public cw::CQslListHost {
 public:
  explicit CCardWatchDlg(HWND parent = nullptr);

  // The list operations reach the controls through these (cw::CQslListHost).
  HWND Window() const override { return m_hWnd; }
  cw::CListView& List() override { return m_list; }
  std::string StartText() override;
  void SetStartText(const std::string& text) override;
  std::string MarkText() override;
  std::string ShownCountText() override;
  void SetShownCountText(const std::string& text) override;
  bool HideNChecked() override;
  cw::CUnlistedContacts* Unlisted() override { return &m_unlisted; }
  cw::CSortKeys* SortKeys() override { return &m_sortKeys; }

  // ORIVEL's folder that the search, the update and undo take: start-up's
  // (the keys', or the folder the program was started in), or the last one picked.
  const cw::OrivelFolder& Orivel() const { return m_orivelFolder; }

  // The list sits below the row of input controls, this many pixels down at
  // 96 DPI (scaled to the window's DPI, as the controls above it are).
  static constexpr int kListTop = 60;
  // The list's extended style: gridlines, check boxes, header drag-and-drop, full-row select.
  static constexpr DWORD kListExStyle =
      LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT;
  // Box limits, in bytes.
  static constexpr int kMarkMaxChars = 1;
  static constexpr int kShownMaxChars = 6;
  // Room for reading the count box back: far more than it ever holds.
  static constexpr int kShownTextRoom = 64;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(cw::CDataExchange& dx) override;
  bool OnMessage(cw::Message& m) override;
  // The start-up probe: ORIVEL's folder taken from the keys, and the log's
  // record count, or -1 once the operator has been told why there is none.
  // Tests put one that fails in its place.
  virtual int StartupRecordCount();
  // Esc, the close box and Alt+F4: asks first when rows are ticked; the
  // window's state goes into the settings file.
  void OnCancel() override;

 private:
  void InitColumns();
  // The log's record count into the start box, as the default start; kNoCount leaves it.
  void ShowRecordCount(int count);
  // Gives the list the client area below the input row.
  void PlaceList(int clientWidth, int clientHeight);

  void OnSysCommand(cw::Message& m);
  void OnInitMenuPopup(cw::Message& m);
  void OnPaint(cw::Message& m);
  void OnQueryDragIcon(cw::Message& m);
  void OnSize(cw::Message& m);
  void OnDpiChanged(cw::Message& m);
  void OnSearch(cw::Message& m);
  // The search proper, the list's own keys paused while it fills the list.
  void Search();
  // The system menu's undo: the list the update was made from comes back
  // with the rows undo restored ticked.
  void OnUndoUpdate();
  void OnListDoubleClick(cw::Message& m);
  void OnUpdateReceipts(cw::Message& m);
  void OnColumnClick(cw::Message& m);
  void OnListCustomDraw(cw::Message& m);
  // The list's context menu: the right button, Shift+F10 and the menu key.
  void OnContextMenu(cw::Message& m);
  void OnListMenuCommand(UINT command);
  void OnDestroy(cw::Message& m);
  void OnGetMinMaxInfo(cw::Message& m);
  void OnEndSession(cw::Message& m);
  // The system menu's folder item: a folder taken empties what the old log filled.
  void OnChooseOrivelFolder();

  static const cw::MessageEntry<CCardWatchDlg> kMessageMap[];

  cw::CButtonCtl m_hideN;
  cw::CListView m_list;
  // The texts a header click sorts m_list's rows by, kept by the search.
  cw::CSortKeys m_sortKeys;
  std::string m_strStart;
  std::string m_strMark;
  std::string m_strShown;
  HICON m_hIcon;
  // Where the log and the library are; as without keys until start-up reads them.
  cw::OrivelFolder m_orivelFolder;
  // The DPI the window is drawn at: what the pixel figures are scaled to.
  int m_dpi;
  // The AWARDMARKS key, read at start as the other keys are: the marks the
  // find box, the confirmation report and the award window count, alike
  // until the next start.
  std::string m_awardMarks;
  // What the last search read and did not list; the find box says why.
  cw::CUnlistedContacts m_unlisted;
  // The find box and the list's keys for working through a stack of cards.
  cw::CFindKeyHook m_findKeys;
  cw::CListKeys m_listKeys;
  // Ctrl+L: ticking rows from a confirmation file.
  cw::CShortcutKey m_confirmKey;
  // Ctrl+S: the update, for a window too narrow to show the button.
  cw::CShortcutKey m_updateKey;
  // The window's place, size and columns between runs, and its smallest size.
  // The start box and the search button stay in sight however small it is.
  cw::CWindowState m_windowState{kListTop, IDC_SEARCH};
};
