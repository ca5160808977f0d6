#pragma once
// A window narrowed beside ORIVEL cuts the receipt-mark box off: the update
// then asks for the mark in a small modal box of its own, with the mark
// box's rules (one printable character other than space, the IME kept out).
#include <windows.h>

#include <string>

#include "framework/dialog.h"

namespace cw::markprompt {

// Whether the control lies, wholly or in part, outside its parent's client
// area (or is hidden): the operator cannot see or reach what it holds.
bool IsOutOfSight(HWND control);

// The box itself: OK keeps a valid mark only; Cancel ends it without one.
class CMarkPromptDlg : public CDialogBase {
 public:
  explicit CMarkPromptDlg(HWND parent);
  // The mark typed, after DoModal returned IDOK.
  char Mark() const { return mark_.empty() ? '\0' : mark_[0]; }

  // One byte, as the mark box holds.
  static constexpr int kMarkMaxChars = 1;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  void OnOK() override;

 private:
  std::string mark_;
};

// Before the update: when markBox is out of sight and empty, asks for the
// mark and puts it into the box, where the update reads it. false: the
// operator cancelled, and the update must not go on.
bool FillMarkBoxOutOfSight(HWND owner, HWND markBox);

}  // namespace cw::markprompt
