/*
 * Binds the About box to its dialog resource, adding no behaviour.
 */
#include "app/about_dialog.h"

#include "res/resource.h"

CAboutDlg::CAboutDlg(HWND parent) : cw::CDialogBase(IDD_ABOUTBOX, parent) {}
