#include "app/main_dialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/about_dialog.h"
#include "access/accessibility.h"
#include "app/settings_keys.h"
#include "awards/program_country_file.h"
#include "awardwindow/award_command.h"
#include "confirmfile/confirm_command.h"
#include "dpi/dpi_scale.h"
#include "dpi/window_dpi.h"
#include "framework/app_base.h"
#include "framework/wait_cursor.h"
#include "halfwidth/ascii_box.h"
#include "hostfolder/orivel_folder.h"
#include "hostlog/host_link.h"
#include "journal/undo.h"
#include "listmenu/list_menu.h"
#include "markprompt/mark_prompt.h"
#include "qsllist/operations.h"
#include "qsllist/row_text.h"
#include "res/messages.h"
#include "res/resource.h"
#include "settings/ini_settings.h"
#include "settings/program_keys.h"
#include "settings/setting_access.h"
#include "tickguard/tick_guard.h"

namespace {

// Room for a decimal number.
constexpr std::size_t kNumberTextSize = 16;
// Room for the About item's text from the string table.
constexpr int kMenuTextSize = 256;
// Ctrl+S: the update, as the button does it.
constexpr WPARAM kUpdateKey = 'S';
// Ctrl+L: ticking rows from a confirmation file, as the system-menu item does.
constexpr WPARAM kConfirmFileKey = 'L';
// The system command's low four bits belong to the system.
constexpr WPARAM kSysCommandMask = 0xFFF0;

// A menu text from the string table; empty when there is none.
std::string MenuText(UINT id) {
  char text[kMenuTextSize] = {};
  LoadStringA(cw::ResourceModule(), id, text, kMenuTextSize);
  return text;
}

// A count as the boxes show it: plain decimal.
std::string DecimalText(int value) {
  char text[kNumberTextSize];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

}  // namespace

const cw::MessageEntry<CCardWatchDlg> CCardWatchDlg::kMessageMap[] = {
    {WM_SYSCOMMAND, 0, 0, &CCardWatchDlg::OnSysCommand},
    {WM_INITMENUPOPUP, 0, 0, &CCardWatchDlg::OnInitMenuPopup},
    {WM_PAINT, 0, 0, &CCardWatchDlg::OnPaint},
    {WM_QUERYDRAGICON, 0, 0, &CCardWatchDlg::OnQueryDragIcon},
    {WM_SIZE, 0, 0, &CCardWatchDlg::OnSize},
    {cw::kWmDpiChanged, 0, 0, &CCardWatchDlg::OnDpiChanged},
    {WM_COMMAND, BN_CLICKED, IDC_SEARCH, &CCardWatchDlg::OnSearch},
    {WM_NOTIFY, NM_DBLCLK, IDC_LIST, &CCardWatchDlg::OnListDoubleClick},
    {WM_COMMAND, BN_CLICKED, IDC_UPDATE, &CCardWatchDlg::OnUpdateReceipts},
    // ORIVEL may answer a hand-over with copy data; nothing is read from it.
    {WM_COPYDATA, 0, 0, &CCardWatchDlg::OnDefault},
    {WM_NOTIFY, LVN_COLUMNCLICK, IDC_LIST, &CCardWatchDlg::OnColumnClick},
    {WM_NOTIFY, NM_CUSTOMDRAW, IDC_LIST, &CCardWatchDlg::OnListCustomDraw},
    {WM_CONTEXTMENU, 0, 0, &CCardWatchDlg::OnContextMenu},
    {WM_DESTROY, 0, 0, &CCardWatchDlg::OnDestroy},
    {WM_GETMINMAXINFO, 0, 0, &CCardWatchDlg::OnGetMinMaxInfo},
    {WM_ENDSESSION, 0, 0, &CCardWatchDlg::OnEndSession},
};

CCardWatchDlg::CCardWatchDlg(HWND parent)
    : cw::CDialogBase(IDD_MAIN, parent), m_hIcon(LoadIcon(cw::ResourceModule(), MAKEINTRESOURCE(IDI_APP))),
      m_orivelFolder(cw::hostfolder::FolderWithoutKeys()), m_dpi(cw::kBaseDpi) {}

bool CCardWatchDlg::OnMessage(cw::Message& m) {
  return cw::DispatchMessageMap(*this, kMessageMap, m) || cw::CDialogBase::OnMessage(m);
}

void CCardWatchDlg::DoDataExchange(cw::CDataExchange& dx) {
  cw::CDialogBase::DoDataExchange(dx);
  cw::DDX_Control(dx, IDC_HIDE_N, m_hideN);
  cw::DDX_Control(dx, IDC_LIST, m_list);
  cw::DDX_Text(dx, IDC_START_RECORD, m_strStart);
  cw::DDX_Text(dx, IDC_RECEIPT_MARK, m_strMark);
  cw::DDV_MaxChars(dx, m_strMark, kMarkMaxChars);
  cw::DDX_Text(dx, IDC_SHOWN_COUNT, m_strShown);
  cw::DDV_MaxChars(dx, m_strShown, kShownMaxChars);
}

BOOL CCardWatchDlg::OnInitDialog() {
  cw::CDialogBase::OnInitDialog();

  if (HMENU systemMenu = GetSystemMenu(m_hWnd, FALSE)) {
    const std::string aboutText = MenuText(IDS_ABOUTBOX);
    if (!aboutText.empty()) {
      AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutText.c_str());
      // The find box's item goes just above the About item.
      InsertMenuA(systemMenu, IDM_ABOUTBOX, MF_BYCOMMAND | MF_STRING, IDM_FINDCALL, MenuText(IDS_FINDCALL).c_str());
    }
    InsertMenuA(systemMenu, IDM_ABOUTBOX, MF_BYCOMMAND | MF_STRING, IDM_CONFIRM_FILE, cw::msg::kConfirmFileMenuItem);
    InsertMenuA(systemMenu, IDM_ABOUTBOX, MF_BYCOMMAND | MF_STRING, IDM_AWARDS, cw::msg::kAwardMenuItem);
    cw::journal::AddUndoMenuItem(systemMenu, IDM_ABOUTBOX, m_orivelFolder);
    InsertMenuA(systemMenu, IDM_ABOUTBOX, MF_BYCOMMAND | MF_STRING, IDM_ORIVEL_FOLDER,
                MenuText(IDS_ORIVEL_FOLDER).c_str());
    // The About item stands apart at the end, after a separator of its own.
    if (!aboutText.empty()) InsertMenuA(systemMenu, IDM_ABOUTBOX, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
  }

  // Record numbers, marks and calls are ASCII: the IME stays out of their boxes.
  cw::KeepImeOut(GetDlgItem(IDC_START_RECORD));
  cw::KeepImeOut(GetDlgItem(IDC_RECEIPT_MARK));
  m_dpi = cw::WindowDpi(m_hWnd);
  cw::KeepPlaceOnDpiChange(m_list.Handle());

  SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

  InitColumns();
  m_windowState.Restore(m_hWnd, m_list, cw::theSettings, m_dpi);

  UpdateData(true);
  m_hideN.SetCheck(BST_CHECKED);
  UpdateData(false);

  // The awards the search's received cards confirm, for the word the find
  // box and the confirmation file add; the country file is read when first needed.
  m_awardMarks = cw::ReadText(cw::theSettings, cw::kAwardMarksKey).text;
  m_unlisted.CountAwards(&cw::awards::ProgramCountryFile, m_awardMarks);
  m_findKeys.Attach(*this);
  m_listKeys.Attach(m_list);
  cw::access::AnnotateMainWindow(m_hWnd);
  m_confirmKey.Attach(m_hWnd, kConfirmFileKey, WM_SYSCOMMAND, IDM_CONFIRM_FILE);
  m_updateKey.Attach(m_hWnd, kUpdateKey, WM_COMMAND, MAKEWPARAM(IDC_UPDATE, BN_CLICKED));

  // Last: whatever the probe meets, the window above is set up and usable.
  ShowRecordCount(StartupRecordCount());
  return TRUE;  // the dialog manager focuses the first tab stop, the start box
}

void CCardWatchDlg::ShowRecordCount(int count) {
  if (count == cw::hostfolder::kNoCount) return;
  UpdateData(true);
  m_strStart = DecimalText(count);
  UpdateData(false);
}

int CCardWatchDlg::StartupRecordCount() {
  // One short library cycle in ORIVEL's folder: the log's record count becomes the default start.
  return cw::hostfolder::StartUpRecordCount(m_hWnd, cw::theSettings, &m_orivelFolder);
}

void CCardWatchDlg::InitColumns() {
  m_list.SetExtendedStyle(kListExStyle);
  for (int column = 0; column < cw::kColumnCount; ++column) {
    LVCOLUMNA header{};
    header.mask = LVCF_TEXT | LVCF_SUBITEM | LVCF_WIDTH | LVCF_FMT;
    header.fmt = column == cw::kColCode ? LVCFMT_RIGHT : LVCFMT_LEFT;
    header.cx = cw::StoredColumnWidth(cw::theSettings, column, m_dpi);
    header.pszText = const_cast<char*>(cw::kColumnHeaders[column]);
    header.iSubItem = column;
    m_list.InsertColumn(column, header);
  }
}

// ---- the list operations' view of the dialog ----

std::string CCardWatchDlg::StartText() {
  UpdateData(true);
  return m_strStart;
}

void CCardWatchDlg::SetStartText(const std::string& text) {
  UpdateData(true);
  m_strStart = text;
  UpdateData(false);
}

std::string CCardWatchDlg::MarkText() {
  UpdateData(true);
  return m_strMark;
}

// The count box is the program's own read-only output: only it is read and
// written here, not every box of the dialog.
std::string CCardWatchDlg::ShownCountText() {
  char text[kShownTextRoom] = {};
  GetDlgItemTextA(m_hWnd, IDC_SHOWN_COUNT, text, sizeof text);
  m_strShown = text;
  return m_strShown;
}

void CCardWatchDlg::SetShownCountText(const std::string& text) {
  m_strShown = text;
  cw::access::SetLiveText(GetDlgItem(IDC_SHOWN_COUNT), m_strShown);
}

bool CCardWatchDlg::HideNChecked() { return m_hideN.GetCheck() == BST_CHECKED; }

// ---- handlers ----

void CCardWatchDlg::OnSysCommand(cw::Message& m) {
  const WPARAM command = m.wParam & kSysCommandMask;
  if (command == IDM_ABOUTBOX) {
    CAboutDlg about(m_hWnd);
    about.DoModal();
  } else if (command == IDM_UNDO_UPDATE) {
    OnUndoUpdate();
  } else if (command == IDM_FINDCALL) {
    m_findKeys.Open();
  } else if (command == IDM_CONFIRM_FILE) {
    cw::confirmfile::OnConfirmFromFile(m_hWnd, m_list, Unlisted(), cw::theSettings, m_orivelFolder.logFolder,
                                       MarkText());
  } else if (command == IDM_AWARDS) {
    cw::awardwindow::OnShowAwards(*this, m_orivelFolder, m_awardMarks);
  } else if (command == IDM_ORIVEL_FOLDER) {
    OnChooseOrivelFolder();
  } else {
    m.handled = false;
  }
}

void CCardWatchDlg::OnChooseOrivelFolder() {
  // Another log empties the list: ticks not yet written would go with it.
  if (!cw::ConfirmDiscardTicks(m_hWnd, m_list)) return;
  const int count = cw::hostfolder::ChooseOrivelFolder(m_hWnd, cw::theSettings, &m_orivelFolder);
  if (count == cw::hostfolder::kNoCount) return;
  cw::ForgetListedLog(*this);
  ShowRecordCount(count);
}

void CCardWatchDlg::OnInitMenuPopup(cw::Message& m) {
  m.handled = false;
  // The system menu: the undo item follows the journal, which may have
  // changed since the menu was last open.
  if (HIWORD(m.lParam)) cw::journal::RefreshUndoMenuItem(reinterpret_cast<HMENU>(m.wParam), m_orivelFolder);
}

void CCardWatchDlg::OnPaint(cw::Message& m) {
  if (!IsIconic(m_hWnd)) {
    m.handled = false;
    return;
  }
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(m_hWnd, &paint);
  SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT client;
  GetClientRect(m_hWnd, &client);
  // The system's icon size is for the system DPI; the window may be on a screen of another.
  const int systemDpi = cw::SystemDpi();
  const int iconWidth = cw::RescaleDpi(GetSystemMetrics(SM_CXICON), systemDpi, m_dpi);
  const int iconHeight = cw::RescaleDpi(GetSystemMetrics(SM_CYICON), systemDpi, m_dpi);
  const int x = (client.right - client.left - iconWidth + 1) / 2;
  const int y = (client.bottom - client.top - iconHeight + 1) / 2;
  DrawIconEx(dc, x, y, m_hIcon, iconWidth, iconHeight, 0, nullptr, DI_NORMAL);
  EndPaint(m_hWnd, &paint);
}

void CCardWatchDlg::OnQueryDragIcon(cw::Message& m) { m.result = reinterpret_cast<LRESULT>(m_hIcon); }

void CCardWatchDlg::OnSize(cw::Message& m) {
  m.handled = false;  // the dialog manager's own size handling runs as well
  PlaceList(m.Width(), m.Height());
}

void CCardWatchDlg::PlaceList(int clientWidth, int clientHeight) {
  if (!m_list.IsAttached() || !IsWindow(m_list.Handle())) return;
  const int top = cw::ScaleToDpi(kListTop, m_dpi);
  MoveWindow(m_list.Handle(), 0, top, clientWidth, std::max(clientHeight - top, 0), TRUE);
}

void CCardWatchDlg::OnDpiChanged(cw::Message& m) {
  const int oldDpi = m_dpi;
  m_dpi = HIWORD(m.wParam);
  if (m_dpi <= 0) m_dpi = oldDpi;
  // The operator may have dragged the columns since start-up: their widths now are the ones kept.
  for (int column = 0; column < cw::kColumnCount; ++column) {
    m_list.SetColumnWidth(column, cw::RescaleDpi(m_list.GetColumnWidth(column), oldDpi, m_dpi));
  }
  const RECT& suggested = *reinterpret_cast<const RECT*>(m.lParam);
  SetWindowPos(m_hWnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(m_hWnd, &client);
  PlaceList(client.right, client.bottom);
  // The dialog manager then rescales the controls of the input row and their fonts.
  m.handled = false;
}

void CCardWatchDlg::OnSearch(cw::Message&) {
  if (!cw::ConfirmDiscardTicks(m_hWnd, m_list)) return;
  Search();
}

void CCardWatchDlg::Search() {
  cw::CWaitCursor wait;
  cw::CListKeys::CPaused keysPaused(m_listKeys);
  cw::OnSearch(*this, m_orivelFolder);
}

void CCardWatchDlg::OnUndoUpdate() {
  // The list is made again after the undo: ticks not yet written would go
  // with it, so they are asked about as a new search asks.
  // One plan serves both questions and the undo.
  cw::journal::PlannedUndo planned = cw::journal::PlanUndoIn(m_orivelFolder);
  if (planned.plan.count > 0 && !cw::ConfirmDiscardTicks(m_hWnd, m_list)) return;
  cw::CWaitCursor wait;
  const cw::journal::UndoOutcome undone = cw::journal::UndoPlanned(m_hWnd, m_orivelFolder, std::move(planned));
  if (undone.restored.empty()) return;
  cw::CListKeys::CPaused keysPaused(m_listKeys);
  cw::ListAgainTicked(*this, m_orivelFolder, undone.listedFrom, undone.restored);
}

void CCardWatchDlg::OnUpdateReceipts(cw::Message&) {
  // A narrowed window hides the mark box: the mark is asked for instead.
  if (m_list.GetItemCount() > 0 &&
      !cw::markprompt::FillMarkBoxOutOfSight(m_hWnd, GetDlgItem(IDC_RECEIPT_MARK))) {
    return;
  }
  cw::CWaitCursor wait;
  cw::OnUpdateReceipts(*this, m_orivelFolder);
}

void CCardWatchDlg::OnListDoubleClick(cw::Message& m) {
  cw::OnListDoubleClick(m_list, m_hWnd);
  m.result = 0;
}

void CCardWatchDlg::OnColumnClick(cw::Message& m) {
  const auto* click = reinterpret_cast<const NMLISTVIEW*>(m.lParam);
  cw::OnColumnClick(*this, click->iSubItem);
  m.result = 0;
}

// The row the find box chose stands out while the keyboard is in the box.
void CCardWatchDlg::OnListCustomDraw(cw::Message& m) {
  m.result = m_findKeys.DrawListRow(*reinterpret_cast<NMLVCUSTOMDRAW*>(m.lParam));
}

void CCardWatchDlg::OnContextMenu(cw::Message& m) {
  if (!cw::listmenu::IsListOrHeader(m_list, reinterpret_cast<HWND>(m.wParam))) {
    m.handled = false;
    return;
  }
  OnListMenuCommand(cw::listmenu::ChooseFromListMenu(m_hWnd, m_list, m.lParam));
}

// Each item does what its mouse or key way already does.
void CCardWatchDlg::OnListMenuCommand(UINT command) {
  switch (command) {
    case IDM_LIST_HAND_OVER:
      cw::OnListDoubleClick(m_list, m_hWnd);
      break;
    case IDM_LIST_TICK:
    case IDM_LIST_UNTICK:
      cw::CheckSelectedRows(m_list, command == IDM_LIST_TICK);
      break;
    case IDM_LIST_SELECT_ALL:
      cw::SelectAllRows(m_list);
      break;
    case IDM_LIST_COPY:
      cw::CopyRows(m_list, m_hWnd);
      break;
    case IDM_LIST_FIND:
      m_findKeys.Open();
      break;
    case IDM_LIST_UPDATE:
      SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_UPDATE, BN_CLICKED), 0);
      break;
    case IDM_LIST_AWARDS:
      cw::awardwindow::OnShowAwards(*this, m_orivelFolder, m_awardMarks);
      break;
    default:
      cw::OnColumnClick(*this, cw::listmenu::SortColumnOf(command));  // no sort for -1
      break;
  }
}

void CCardWatchDlg::OnCancel() {
  if (!cw::ConfirmDiscardTicks(m_hWnd, m_list)) return;
  m_windowState.Save(m_hWnd, m_list, cw::theSettings, m_dpi);
  cw::CDialogBase::OnCancel();
}

void CCardWatchDlg::OnGetMinMaxInfo(cw::Message& m) {
  m.handled = false;  // the system's own limits stand where they are larger
  m_windowState.KeepSmallestSize(m_hWnd, m_dpi, *reinterpret_cast<MINMAXINFO*>(m.lParam));
}

void CCardWatchDlg::OnEndSession(cw::Message& m) {
  // Windows is ending: the window will not be closed, so its state is kept now, without a question.
  if (m.wParam) m_windowState.Save(m_hWnd, m_list, cw::theSettings, m_dpi);
  m.result = 0;
}

void CCardWatchDlg::OnDestroy(cw::Message& m) {
  m.handled = false;
  m_findKeys.Detach();  // the box goes with its owner; the keys stop here
  m_confirmKey.Detach();
  m_updateKey.Detach();
}
