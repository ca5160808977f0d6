#include "confirmfile/report_dialog.h"

#include <algorithm>
#include <utility>

#include "confirm/report_text.h"
#include "framework/thread_key_hook.h"
#include "listkeys/clipboard.h"
#include "res/messages.h"
#include "res/resource.h"

namespace cw::confirmfile {
namespace {

// Where the lines' columns begin, in dialog units: the unmatched lines'
// date, time, UTC date and time, band, mode, reason and satellite (the
// ticked rows' fit the first six).
constexpr int kTabStops[] = {56, 96, 120, 160, 184, 216, 244, 340};
constexpr int kTabStopCount = static_cast<int>(sizeof kTabStops / sizeof kTabStops[0]);
// WM_VKEYTOITEM's answers: the key was handled here, or the list box acts on it.
constexpr LRESULT kKeyHandled = -2;
constexpr LRESULT kKeyToListBox = -1;
// Room past the widest line, in pixels, so its end is not under the border.
constexpr int kExtentMargin = 16;

}  // namespace

const MessageEntry<CConfirmReportDlg> CConfirmReportDlg::kMessageMap[] = {
    {WM_COMMAND, BN_CLICKED, IDC_CONFIRM_COPY, &CConfirmReportDlg::OnCopy},
    {WM_COMMAND, BN_CLICKED, IDC_CONFIRM_REMATCH, &CConfirmReportDlg::OnRematch},
    {WM_VKEYTOITEM, 0, 0, &CConfirmReportDlg::OnListKey},
};

CConfirmReportDlg::CConfirmReportDlg(HWND parent, ConfirmReport report, std::function<ConfirmReport()> rematch)
    : CDialogBase(IDD_CONFIRM_REPORT, parent), report_(std::move(report)), rematch_(std::move(rematch)) {}

bool CConfirmReportDlg::OnMessage(Message& m) {
  return DispatchMessageMap(*this, kMessageMap, m) || CDialogBase::OnMessage(m);
}

BOOL CConfirmReportDlg::OnInitDialog() {
  CDialogBase::OnInitDialog();
  SendMessageA(GetDlgItem(IDC_CONFIRM_LINES), LB_SETTABSTOPS, kTabStopCount, reinterpret_cast<LPARAM>(kTabStops));
  EnableWindow(GetDlgItem(IDC_CONFIRM_REMATCH), static_cast<bool>(rematch_));
  ShowReport();
  return TRUE;
}

void CConfirmReportDlg::ShowReport() {
  const HWND lines = GetDlgItem(IDC_CONFIRM_LINES);
  SendMessageA(lines, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> all = report_.summary;
  if (!report_.ticked.empty()) {
    all.emplace_back();
    all.emplace_back(msg::kConfirmTickedHeading);
    all.emplace_back(msg::kConfirmTickedColumns);
    all.insert(all.end(), report_.ticked.begin(), report_.ticked.end());
  }
  if (!report_.unmatched.empty()) {
    all.emplace_back();
    all.emplace_back(msg::kConfirmCopyHint);
    all.push_back(confirm::UnmatchedColumns(report_.zone));
    all.insert(all.end(), report_.unmatched.begin(), report_.unmatched.end());
  }
  // The widest line sets how far the list scrolls sideways.
  HDC dc = GetDC(lines);
  HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(lines, WM_GETFONT, 0, 0)));
  // The tab stops in pixels, as the list box turns its dialog units into them.
  RECT units{0, 0, 4, 0};
  MapDialogRect(m_hWnd, &units);
  int pixelStops[kTabStopCount];
  for (int i = 0; i < kTabStopCount; ++i) pixelStops[i] = kTabStops[i] * units.right / 4;
  int widest = 0;
  for (const std::string& line : all) {
    SendMessageA(lines, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    const DWORD extent = GetTabbedTextExtentA(dc, line.c_str(), static_cast<int>(line.size()), kTabStopCount, pixelStops);
    widest = std::max(widest, static_cast<int>(LOWORD(extent)));
  }
  SelectObject(dc, oldFont);
  ReleaseDC(lines, dc);
  SendMessageA(lines, LB_SETHORIZONTALEXTENT, widest + kExtentMargin, 0);
  EnableWindow(GetDlgItem(IDC_CONFIRM_COPY), !report_.unmatched.empty());
}

void CConfirmReportDlg::OnCopy(Message&) { CopyUnmatched(); }

void CConfirmReportDlg::OnRematch(Message&) {
  if (!rematch_) return;
  report_ = rematch_();
  ShowReport();
}

void CConfirmReportDlg::OnListKey(Message& m) {
  if (LOWORD(m.wParam) == 'C' && ControlOnly()) {
    CopyUnmatched();
    m.result = kKeyHandled;
  } else {
    m.result = kKeyToListBox;
  }
}

void CConfirmReportDlg::CopyUnmatched() {
  if (report_.unmatched.empty()) return;
  PutTextOnClipboard(m_hWnd, confirm::UnmatchedTsv(report_.unmatched, report_.zone));
}

}  // namespace cw::confirmfile
