#include "app/application.h"

#include "app/main_dialog.h"

// The one application object. The settings object (settings/) is the other
// global; neither constructor uses the other, so their order does not matter.
CCardWatchApp theApp;

const cw::MessageEntry<CCardWatchApp> CCardWatchApp::kMessageMap[] = {
    {WM_COMMAND, 0, cw::kIdHelp, &CCardWatchApp::OnHelp},
};

bool CCardWatchApp::OnCommand(cw::Message& m) { return cw::DispatchMessageMap(*this, kMessageMap, m); }

BOOL CCardWatchApp::InitInstance() {
  // No control-containment or 3-D step: the dialogs hold no embedded controls
  // and the system draws the 3-D look of standard controls itself.
  CCardWatchDlg dialog;
  m_pMainWnd = &dialog;
  dialog.DoModal();
  // The dialog was the whole program: no message loop follows.
  return FALSE;
}
