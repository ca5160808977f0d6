#pragma once
// The About box, reached from the main window's system menu.
#include "framework/dialog.h"

class CAboutDlg : public cw::CDialogBase {
 public:
  explicit CAboutDlg(HWND parent = nullptr);
};
