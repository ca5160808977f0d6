#pragma once
// The report of a confirmation file, in a window of its own: the summary
// lines, the rows ticked, then each confirmation that matched no row with
// why. Ctrl+C (or the copy button) puts the unmatched ones on the clipboard
// as tab-separated text; the zone button matches again in the other zone.
#include <functional>
#include <string>
#include <vector>

#include "confirm/contact_time.h"
#include "framework/dialog.h"

namespace cw::confirmfile {

// The texts of one match (confirm/report_text.h).
struct ConfirmReport {
  std::vector<std::string> summary, ticked, unmatched;
  confirm::LogTimeZone zone = confirm::LogTimeZone::kJst;
};

class CConfirmReportDlg : public CDialogBase {
 public:
  // rematch matches again in the other zone and gives that match's report.
  CConfirmReportDlg(HWND parent, ConfirmReport report, std::function<ConfirmReport()> rematch);

 protected:
  BOOL OnInitDialog() override;
  bool OnMessage(Message& m) override;

 private:
  void OnCopy(Message& m);
  void OnRematch(Message& m);
  void OnListKey(Message& m);
  void ShowReport();
  void CopyUnmatched();

  static const MessageEntry<CConfirmReportDlg> kMessageMap[];

  ConfirmReport report_;
  std::function<ConfirmReport()> rematch_;
};

}  // namespace cw::confirmfile
