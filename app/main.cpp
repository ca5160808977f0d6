// Program entry: registers the list view class, then hands over to the application object.
#include <windows.h>
#include <commctrl.h>

#include "framework/app_base.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_LISTVIEW_CLASSES;
  InitCommonControlsEx(&controls);
  return cw::RunApplication(instance);
}
