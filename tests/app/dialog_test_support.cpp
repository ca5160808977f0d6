#include "dialog_test_support.h"

#include "settings/ini_settings.h"
#include "test_support.h"

namespace cwtest {

void InitListViewClass() {
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_LISTVIEW_CLASSES;
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)registered;
}

std::string DialogItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

RECT RectInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void PumpPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

TestSettingsFile::TestSettingsFile(const std::string& text) : path_(cw::theSettings.Path()) {
  WriteFileBytes(path_, text);
}

TestSettingsFile::~TestSettingsFile() { DeleteFileA(path_.c_str()); }

}  // namespace cwtest
