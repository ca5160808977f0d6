#include "awardwindow/award_dialog.h"

#include <cstdio>
#include <utility>

#include "awards/program_country_file.h"
#include "awardwindow/japan_tiles.h"
#include "awardwindow/tile_colours.h"
#include "dpi/dpi_scale.h"
#include "dpi/window_dpi.h"
#include "framework/helper_thread.h"
#include "framework/list_batch.h"
#include "framework/message_box.h"
#include "framework/thread_key_hook.h"
#include "listkeys/clipboard.h"
#include "listkeys/list_keys.h"
#include "newawards/list_awards.h"
#include "newawards/new_awards.h"
#include "res/messages.h"
#include "res/resource.h"
#include "tickguard/tick_guard.h"

namespace cw::awardwindow {
namespace {

// Posted by the walk's thread as its last act.
constexpr UINT kWmWalkDone = WM_APP + 1;
// After this long a walk still running shows its progress and キャンセル.
constexpr UINT_PTR kShowProgressTimer = 1;
constexpr UINT kShowProgressAfterMs = 500;
// ...which then moves this often.
constexpr UINT_PTR kProgressTimer = 2;
constexpr UINT kProgressEveryMs = 100;
constexpr int kProgressRange = 1000;

// The map's grid in dialog units: where it begins and one cell's size
// (three kanji fit across), with a gap between tiles.
constexpr int kMapLeft = 6;
constexpr int kMapTop = 6;
constexpr int kCellWidth = 26;
constexpr int kCellHeight = 15;
constexpr int kTileGap = 1;
// The legend's entries, one below the other, in the sea east of Kanto: from
// half a cell past Kanagawa to the map's right edge, so that the longest
// state's name fits.
constexpr int kLegendRow = 8;
constexpr int kLegendLeft = kMapLeft + 12 * kCellWidth + kCellWidth / 2;
constexpr int kLegendRight = kMapLeft + kMapColumns * kCellWidth - kTileGap;

// The new list's columns at 96 DPI: No, Call, Date, Freq, Mode, 新.
constexpr int kNewColumnWidths[kNewColumnCount] = {52, 90, 70, 44, 50, 260};
constexpr bool kNewColumnRight[kNewColumnCount] = {true, false, false, true, false, false};

constexpr int kSummaryIds[kSummaryLineCount] = {IDC_AWARD_DXCC, IDC_AWARD_WAJA, IDC_AWARD_JCC, IDC_AWARD_JCG};

// Dialog units into the dialog's pixels, as the template's units scale.
RECT UnitsToPixels(HWND dialog, RECT units) {
  MapDialogRect(dialog, &units);
  return units;
}

RECT CellsToPixels(HWND dialog, int column, int row, int width, int height) {
  return UnitsToPixels(dialog, RECT{kMapLeft + column * kCellWidth, kMapTop + row * kCellHeight,
                                    kMapLeft + (column + width) * kCellWidth - kTileGap,
                                    kMapTop + (row + height) * kCellHeight - kTileGap});
}

HWND CreateTile(HWND dialog, int id, const std::string& name, const RECT& place, HWND after) {
  HWND tile = CreateWindowExA(0, "STATIC", name.c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, place.left, place.top,
                              place.right - place.left, place.bottom - place.top, dialog,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (tile == nullptr) return after;
  SendMessageA(tile, WM_SETFONT, SendMessageA(dialog, WM_GETFONT, 0, 0), FALSE);
  // In the dialog's order after the summary, as a screen reader walks it.
  SetWindowPos(tile, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return tile;
}

bool IsTileId(UINT id) { return id >= IDC_AWARD_TILE_FIRST && id < IDC_AWARD_TILE_FIRST + kTileCount; }
bool IsLegendId(UINT id) { return id >= IDC_AWARD_LEGEND_FIRST && id < IDC_AWARD_LEGEND_FIRST + kTileStateCount; }

}  // namespace

const MessageEntry<CAwardDlg> CAwardDlg::kMessageMap[] = {
    {kWmWalkDone, 0, 0, &CAwardDlg::OnWalkDone},
    {WM_TIMER, 0, 0, &CAwardDlg::OnTimer},
    {WM_DRAWITEM, 0, 0, &CAwardDlg::OnDrawItem},
    {WM_NOTIFY, LVN_ITEMCHANGED, IDC_AWARD_NEW_LIST, &CAwardDlg::OnNewListChanged},
    {WM_NOTIFY, NM_DBLCLK, IDC_AWARD_NEW_LIST, &CAwardDlg::OnNewListDoubleClick},
    {WM_NOTIFY, LVN_KEYDOWN, IDC_AWARD_NEW_LIST, &CAwardDlg::OnNewListKey},
    {WM_SYSCOLORCHANGE, 0, 0, &CAwardDlg::OnColoursChanged},
    {WM_SETTINGCHANGE, 0, 0, &CAwardDlg::OnColoursChanged},
    {WM_COMMAND, BN_CLICKED, IDC_AWARD_CANCEL, &CAwardDlg::OnCancelButton},
    {WM_DESTROY, 0, 0, &CAwardDlg::OnDestroy},
};

CAwardDlg::CAwardDlg(HWND owner, CListView& mainList, const awards::CCountryFile& countries, AwardWindowInput input)
    : CDialogBase(IDD_AWARDS, owner),
      mainList_(mainList),
      countries_(countries),
      input_(std::move(input)),
      marks_(input_.awardMarks),
      tileStates_(kTileCount, TileState::kNotWorked) {
  // First of all: the window is made while the log is walked.
  StartWalk();
}

CAwardDlg::~CAwardDlg() { StopWalk(); }

bool CAwardDlg::OnMessage(Message& m) { return DispatchMessageMap(*this, kMessageMap, m) || CDialogBase::OnMessage(m); }

BOOL CAwardDlg::OnInitDialog() {
  CDialogBase::OnInitDialog();
  SendMessageA(GetDlgItem(IDC_AWARD_PROGRESS), PBM_SETRANGE32, 0, kProgressRange);
  // The walk began with this object; its end is posted here once the window
  // is known, and the rows' keys are read meanwhile.
  window_.store(m_hWnd);
  if (thread_ == nullptr) {
    WalkThread(this);  // no thread to be had: the walk runs here, the window waiting for it
  } else {
    SetTimer(m_hWnd, kShowProgressTimer, kShowProgressAfterMs, nullptr);
    if (walkEnded_.load()) PostMessageA(m_hWnd, kWmWalkDone, 0, 0);
  }
  CreateTiles();
  InitNewList();
  const std::string& version = countries_.Version();
  char text[CListView::kMaxCellText];
  if (version.empty()) {
    std::snprintf(text, sizeof text, "%s", msg::kAwardCountryFileUndated);
  } else {
    std::snprintf(text, sizeof text, msg::kAwardCountryFilePattern, version.c_str());
  }
  SetDlgItemTextA(m_hWnd, IDC_AWARD_VERSION, text);
  rowKeys_ = KeysOfRows(mainList_, countries_);
  rowCells_ = CellsOfRows(mainList_);
  ticksCount_ = TypedMarkCounts(input_.markText, marks_);
  SetFocus(newList_.Handle());
  return FALSE;  // the focus is set
}

void CAwardDlg::CreateTiles() {
  HWND after = GetDlgItem(IDC_AWARD_VERSION);
  for (const PrefectureTile& tile : JapanTiles()) {
    const RECT place = CellsToPixels(m_hWnd, tile.column, tile.row, tile.width, tile.height);
    after = CreateTile(m_hWnd, IDC_AWARD_TILE_FIRST + tile.prefecture - 1,
                       TileName(tile.prefecture, TileState::kNotWorked), place, after);
  }
  for (int i = 0; i < kTileStateCount; ++i) {
    const int top = kMapTop + (kLegendRow + i) * kCellHeight;
    const RECT place = UnitsToPixels(m_hWnd, RECT{kLegendLeft, top, kLegendRight, top + kCellHeight - kTileGap});
    after = CreateTile(m_hWnd, IDC_AWARD_LEGEND_FIRST + i, StateText(kTileStates[static_cast<std::size_t>(i)]), place,
                       after);
  }
}

void CAwardDlg::InitNewList() {
  newList_.Attach(GetDlgItem(IDC_AWARD_NEW_LIST));
  newList_.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  const int dpi = WindowDpi(m_hWnd);
  for (int column = 0; column < kNewColumnCount; ++column) {
    LVCOLUMNA header{};
    header.mask = LVCF_TEXT | LVCF_SUBITEM | LVCF_WIDTH | LVCF_FMT;
    header.fmt = kNewColumnRight[column] ? LVCFMT_RIGHT : LVCFMT_LEFT;
    header.cx = ScaleToDpi(kNewColumnWidths[column], dpi);
    header.pszText = const_cast<char*>(column == kNewTextColumn ? msg::kAwardNewColumn
                                                                : kColumnHeaders[kRowColumns[column]]);
    header.iSubItem = column;
    newList_.InsertColumn(column, header);
  }
}

// ---- the walk ----

void CAwardDlg::StartWalk() { thread_ = CreateThread(nullptr, 0, &CAwardDlg::WalkThread, this, 0, nullptr); }

DWORD WINAPI CAwardDlg::WalkThread(void* self) {
  auto* dialog = static_cast<CAwardDlg*>(self);
  try {
    dialog->outcome_ = TallyLog(dialog->input_.folder, dialog->countries_, dialog->marks_, dialog->progress_);
  } catch (...) {
    dialog->walkFailed_ = true;  // no memory for the tally; the log is closed by now
  }
  // The window may not be made yet: then it posts this itself when it is.
  dialog->walkEnded_.store(true);
  if (const HWND window = dialog->window_.load()) PostMessageA(window, kWmWalkDone, 0, 0);
  return 0;
}

void CAwardDlg::StopWalk() {
  if (thread_ == nullptr) return;
  progress_.cancel.store(true, std::memory_order_relaxed);
  WaitForHelperThread(thread_);
  CloseHandle(thread_);
  thread_ = nullptr;
}

void CAwardDlg::OnWalkDone(Message&) {
  if (walkReported_) return;  // posted by both sides of the window's making
  walkReported_ = true;
  if (thread_ != nullptr) {
    WaitForHelperThread(thread_);  // it has posted its last word: the end is near
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  KillTimer(m_hWnd, kShowProgressTimer);
  KillTimer(m_hWnd, kProgressTimer);
  ShowWindow(GetDlgItem(IDC_AWARD_PROGRESS), SW_HIDE);
  ShowWindow(GetDlgItem(IDC_AWARD_CANCEL), SW_HIDE);
  if (walkFailed_) {
    ShowMessage(m_hWnd, msg::kOutOfMemory);
    EndDialog(IDCANCEL);
    return;
  }
  switch (outcome_.end) {
    case WalkEnd::kDone:
      break;
    case WalkEnd::kNoLibrary:
      ShowMessage(m_hWnd, msg::kLibraryMissing);
      EndDialog(IDCANCEL);
      return;
    case WalkEnd::kLogHeld:
      ShowMessage(m_hWnd, msg::kQuitOrivel);
      EndDialog(IDCANCEL);
      return;
    case WalkEnd::kUnreadable:
      ShowMessageWithCount(m_hWnd, msg::kAwardUnreadableRecordPattern, outcome_.unreadableRecord);
      EndDialog(IDCANCEL);
      return;
    case WalkEnd::kCancelled:
      EndDialog(IDCANCEL);
      return;
  }
  const std::string problem = awards::TakeCountryFileProblem();
  if (!problem.empty()) ShowMessage(m_hWnd, problem.c_str());
  // The ticks as they stand now, once for the new rows and the summary.
  ReadTicks();
  newContacts_ = NewContacts(ticks_, rowKeys_, rowCells_, outcome_.tally, countries_);
  tallied_ = true;
  FillNewList();
  ShowStanding();
}

void CAwardDlg::OnTimer(Message& m) {
  if (m.wParam == kShowProgressTimer) {
    KillTimer(m_hWnd, kShowProgressTimer);
    if (thread_ == nullptr) return;
    ShowWindow(GetDlgItem(IDC_AWARD_PROGRESS), SW_SHOW);
    ShowWindow(GetDlgItem(IDC_AWARD_CANCEL), SW_SHOW);
    SetTimer(m_hWnd, kProgressTimer, kProgressEveryMs, nullptr);
  }
  if (m.wParam == kShowProgressTimer || m.wParam == kProgressTimer) {
    const long long records = progress_.records.load(std::memory_order_relaxed);
    const long long read = progress_.read.load(std::memory_order_relaxed);
    const long long position = records > 0 ? read * kProgressRange / records : 0;
    SendMessageA(GetDlgItem(IDC_AWARD_PROGRESS), PBM_SETPOS, static_cast<WPARAM>(position), 0);
    return;
  }
  m.handled = false;
}

// ---- what the window shows ----

void CAwardDlg::ReadTicks() {
  ticks_ = TicksOfRows(mainList_);
  // Rows the window did not read the keys of (none while it is open) count for nothing here.
  if (ticks_.size() > rowKeys_.size()) ticks_.resize(rowKeys_.size());
}

void CAwardDlg::ShowStanding() {
  const RowKeys keysOf = [this](int row) { return rowKeys_[static_cast<std::size_t>(row)]; };
  const awards::CAwardTally withTicked =
      ticksCount_ ? WithTicked(outcome_.tally, TickedRowKeys(ticks_, keysOf)) : outcome_.tally;
  const SummaryLines lines = SummaryOf(outcome_.tally, withTicked);
  for (int i = 0; i < kSummaryLineCount; ++i) {
    SetDlgItemTextA(m_hWnd, kSummaryIds[i], lines[static_cast<std::size_t>(i)].c_str());
  }
  for (int prefecture = 1; prefecture <= kTileCount; ++prefecture) {
    const TileState state = StateOf(outcome_.tally, withTicked, prefecture);
    TileState& shown = tileStates_[static_cast<std::size_t>(prefecture - 1)];
    const HWND tile = GetDlgItem(IDC_AWARD_TILE_FIRST + prefecture - 1);
    if (state == shown) continue;  // its name says so already
    shown = state;
    SetWindowTextA(tile, TileName(prefecture, state).c_str());
    InvalidateRect(tile, nullptr, TRUE);
  }
}

void CAwardDlg::FillNewList() {
  filling_ = true;
  CRedrawPause pause(newList_);
  newList_.DeleteAllItems();
  for (std::size_t i = 0; i < newContacts_.size(); ++i) {
    const NewContact& contact = newContacts_[i];
    const int row = newList_.InsertItem(static_cast<int>(i), contact.cells[0].c_str(), contact.row);
    for (int column = 1; column < kNewColumnCount; ++column) {
      newList_.SetItemText(row, column, contact.cells[static_cast<std::size_t>(column)].c_str());
    }
  }
  FocusFirstRowIfNone(newList_);
  filling_ = false;
}

void CAwardDlg::OnDrawItem(Message& m) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
  const UINT id = item->CtlID;
  if (IsTileId(id)) {
    const int prefecture = static_cast<int>(id - IDC_AWARD_TILE_FIRST) + 1;
    DrawTile(*item, tileStates_[static_cast<std::size_t>(prefecture - 1)], TileLabel(prefecture));
  } else if (IsLegendId(id)) {
    const TileState state = kTileStates[id - IDC_AWARD_LEGEND_FIRST];
    DrawTile(*item, state, StateText(state));
  } else {
    m.handled = false;
    return;
  }
  m.result = TRUE;
}

void CAwardDlg::OnColoursChanged(Message& m) {
  m.handled = false;
  InvalidateRect(m_hWnd, nullptr, TRUE);
}

// ---- the new list ----

void CAwardDlg::OnNewListChanged(Message& m) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(m.lParam);
  m.result = 0;
  if (filling_ || !tallied_ || !(change->uChanged & LVIF_STATE)) return;
  if (((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) == 0) return;
  const int row = static_cast<int>(change->lParam);
  if (row < 0 || row >= mainList_.GetItemCount()) return;
  const bool ticked = newList_.GetCheck(change->iItem);
  if (mainList_.GetCheck(row) != ticked) mainList_.SetCheck(row, ticked);
  ReadTicks();  // this one, and any the list was given meanwhile
  ShowStanding();
}

void CAwardDlg::OnNewListDoubleClick(Message& m) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(m.lParam);
  m.result = 0;
  if (click->iItem >= 0) ChooseRow(click->iItem);
}

void CAwardDlg::OnNewListKey(Message& m) {
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(m.lParam);
  m.result = 0;
  if (key->wVKey == 'C' && ControlOnly() && tallied_) PutTextOnClipboard(m_hWnd, NewContactsTsv(newContacts_));
}

void CAwardDlg::ChooseRow(int newListRow) {
  const LPARAM row = newList_.GetItemData(newListRow);
  if (row < 0 || row >= mainList_.GetItemCount()) return;
  chosenRow_ = static_cast<int>(row);
  EndDialog(IDOK);
}

void CAwardDlg::OnOK() {
  // Enter: on a row of the new list, that row; elsewhere the window closes.
  const int focused = newList_.GetNextItem(-1, LVNI_FOCUSED | LVNI_SELECTED);
  if (GetFocus() == newList_.Handle() && focused >= 0) {
    ChooseRow(focused);
    return;
  }
  OnCancel();
}

void CAwardDlg::OnCancel() {
  // Esc while the walk runs stops it: nothing half counted is ever shown.
  StopWalk();
  EndDialog(IDCANCEL);
}

void CAwardDlg::OnCancelButton(Message&) { OnCancel(); }

void CAwardDlg::OnDestroy(Message& m) {
  m.handled = false;
  StopWalk();
}

// ---- the command ----

void ShowAwardWindow(HWND owner, CListView& mainList, AwardWindowInput input) {
  CAwardDlg dialog(owner, mainList, awards::ProgramCountryFile(), std::move(input));
  dialog.DoModal();
  const int row = dialog.ChosenRow();
  if (row < 0) return;
  mainList.SetItemState(-1, 0, LVIS_SELECTED);
  mainList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  mainList.EnsureVisible(row);
  SetFocus(mainList.Handle());
}

}  // namespace cw::awardwindow
