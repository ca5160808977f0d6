/*
 * Reads the text and placement of dialog controls through Win32, and ties a settings file to an
 * object's lifetime.
 */
#include "dialog_test_support.h"

#include "settings/ini_settings.h"
#include "test_support.h"

namespace cwtest {

std::string DialogItemText(HWND dialog, int id) {
  // Zeroed, so a failed read gives an empty string; longer text is cut to 1023 bytes.
  char text[1024] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

RECT RectInParent(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  // The RECT is passed as two POINTs, so the count of 2 converts both corners.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TestSettingsFile::TestSettingsFile(const std::string& text) : path_(cw::theSettings.Path()) {
  WriteFileBytes(path_, text);
}

TestSettingsFile::~TestSettingsFile() { DeleteFileA(path_.c_str()); }

}  // namespace cwtest
