#pragma once
// Helpers of the in-process dialog tests: the list view class registered as
// the program's entry does, and reading a dialog's controls.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "support.h"

namespace cwtest {

// Registers the list view window class once, like WinMain does.
using cwsupport::InitListViewClass;

// The text of a dialog's control (WM_GETTEXT).
std::string DialogItemText(HWND dialog, int id);

// A control's rectangle in its parent's client coordinates.
RECT RectInParent(HWND control);

// Dispatches whatever is waiting in this thread's queue.
using cwsupport::PumpPending;

// A settings file for the test program (bin/tests/<program>.ini), removed again at the end.
class TestSettingsFile {
 public:
  explicit TestSettingsFile(const std::string& text);
  ~TestSettingsFile();
  TestSettingsFile(const TestSettingsFile&) = delete;
  TestSettingsFile& operator=(const TestSettingsFile&) = delete;

 private:
  std::string path_;
};

}  // namespace cwtest
