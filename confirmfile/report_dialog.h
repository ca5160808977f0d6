#pragma once
// The report of a confirmation file, in a window of its own: the summary
// lines, then each confirmation that matched no row with why. Ctrl+C (or the
// copy button) puts the unmatched ones on the clipboard as tab-separated text.
#include <string>
#include <vector>

#include "framework/dialog.h"

namespace cw::confirmfile {

class CConfirmReportDlg : public CDialogBase {
 public:
  CConfirmReportDlg(HWND parent, std::vector<std::string> summary, std::vector<std::string> unmatched);

 protected:
  BOOL OnInitDialog() override;
  bool OnMessage(Message& m) override;

 private:
  void OnCopy(Message& m);
  void OnListKey(Message& m);
  void CopyUnmatched();

  static const MessageEntry<CConfirmReportDlg> kMessageMap[];

  std::vector<std::string> summary_;
  std::vector<std::string> unmatched_;
};

}  // namespace cw::confirmfile
