#pragma once
// Putting Shift-JIS text on the clipboard for programs of either kind.
#include <windows.h>

#include <string>

namespace cw {

// Replaces the clipboard's contents with the text, as CF_UNICODETEXT and as
// CF_TEXT; false when the clipboard could not be had.
bool PutTextOnClipboard(HWND owner, const std::string& shiftJis);

}  // namespace cw
