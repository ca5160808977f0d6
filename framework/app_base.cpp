#include "framework/app_base.h"

#include "framework/message_box.h"

namespace cw {
namespace {
CWinAppBase* g_app = nullptr;
}

CWinAppBase::CWinAppBase() { g_app = this; }

CWinAppBase::~CWinAppBase() {
  if (g_app == this) g_app = nullptr;
}

CWinAppBase* CWinAppBase::Current() { return g_app; }

bool CWinAppBase::OnCommand(Message&) { return false; }

int RunApplication(HINSTANCE instance) {
  CWinAppBase* app = CWinAppBase::Current();
  if (app == nullptr) return 1;
  app->m_hInstance = instance;
  try {
    // Whatever InitInstance answers, the work is done when it returns: the
    // framework has no loop of its own, dialogs run theirs.
    app->InitInstance();
    app->m_pMainWnd = nullptr;
    return app->ExitInstance();
  } catch (...) {
    // What no dialog caught (the start-up around them): said, and the run fails.
    ReportCaughtException(nullptr);
    return 1;
  }
}

HINSTANCE ResourceModule() {
  CWinAppBase* app = CWinAppBase::Current();
  if (app != nullptr && app->Instance() != nullptr) return app->Instance();
  return GetModuleHandleA(nullptr);
}

}  // namespace cw
