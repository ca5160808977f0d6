#include "listkeys/clipboard.h"

#include <cstring>

#include "listkeys/copy_text.h"

namespace cw {
namespace {

// Another program (a clipboard manager, a remote desktop) may hold the
// clipboard open for a moment just as the operator copies: the copy waits
// for it this many times this long (a second in all) before it gives up.
constexpr int kOpenAttempts = 100;
constexpr DWORD kOpenRetryMs = 10;

bool OpenClipboardWhenFree(HWND owner) {
  for (int attempt = 1;; ++attempt) {
    if (OpenClipboard(owner)) return true;
    if (attempt == kOpenAttempts) return false;
    Sleep(kOpenRetryMs);
  }
}

// Hands a copy of the bytes to the clipboard, which owns them from then on.
bool SetClipboardBytes(UINT format, const void* bytes, std::size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return false;
  void* target = GlobalLock(memory);
  if (target == nullptr) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(target, bytes, size);
  GlobalUnlock(memory);
  if (SetClipboardData(format, memory) == nullptr) {
    GlobalFree(memory);
    return false;
  }
  return true;
}

}  // namespace

bool PutTextOnClipboard(HWND owner, const std::string& shiftJis) {
  if (!OpenClipboardWhenFree(owner)) return false;
  EmptyClipboard();
  const std::wstring wide = ShiftJisToUtf16(shiftJis);
  // Both with their terminating NUL.
  bool done = SetClipboardBytes(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  done = SetClipboardBytes(CF_TEXT, shiftJis.c_str(), shiftJis.size() + 1) && done;
  CloseClipboard();
  return done;
}

}  // namespace cw
