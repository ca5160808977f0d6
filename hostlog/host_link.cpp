#include "hostlog/host_link.h"

#include <cstring>

#include "framework/message_box.h"
#include "res/messages.h"

namespace cw {
namespace {

constexpr char kHostWindowClass[] = "TOrvwin";
constexpr int kCallColumn = 2;
constexpr std::size_t kCallBufferSize = 128;
constexpr std::size_t kCallBytes = 6;  // ORIVEL takes at most six bytes of a call sign

// The command codes ORIVEL expects, in the order it expects them.
constexpr ULONG_PTR kCallCommand = 0x00020010;
constexpr ULONG_PTR kLookupCommand = 0x00030000;
constexpr ULONG_PTR kBlankCommands[] = {4, 5, 6, 7};
char kBlank[] = " ";

// One message, waited for at most kHandOverTimeoutMs (not at all when the
// window is known to hang): false when it was not delivered.
bool SendCopyData(HWND host, HWND sender, ULONG_PTR code, char* bytes, DWORD size) {
  COPYDATASTRUCT data{};
  data.dwData = code;
  data.cbData = size;
  data.lpData = bytes;
  DWORD_PTR answer = 0;
  return SendMessageTimeoutA(host, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&data),
                             SMTO_ABORTIFHUNG, kHandOverTimeoutMs, &answer) != 0;
}

}  // namespace

void OnListDoubleClick(CListView& list, HWND sender) {
  char call[kCallBufferSize] = {};
  const int row = list.GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0) {
    char cell[CListView::kMaxCellText];
    list.GetItemText(row, kCallColumn, cell, sizeof cell);
    // Bytes, not characters: the cut may split a double-byte character.
    std::memcpy(call, cell, strnlen(cell, kCallBytes));
  }
  if (call[0] == '\0' || call[0] == ' ') return;
  SendCallToHost(sender, call);
}

void SendCallToHost(HWND sender, const char* callText) {
  HWND host = FindWindowA(kHostWindowClass, nullptr);
  if (!host) {
    ShowMessage(sender, msg::kOrivelNotRunning);
    return;
  }
  char call[kCallBufferSize] = {};
  std::strncpy(call, callText, kCallBufferSize - 1);
  const DWORD length = static_cast<DWORD>(std::strlen(call));
  struct Part {
    ULONG_PTR code;
    char* bytes;
    DWORD size;
  };
  constexpr DWORD kBlankSize = sizeof kBlank - 1;
  const Part parts[] = {{kCallCommand, call, length},          {kLookupCommand, call, length},
                        {kBlankCommands[0], kBlank, kBlankSize}, {kBlankCommands[1], kBlank, kBlankSize},
                        {kBlankCommands[2], kBlank, kBlankSize}, {kBlankCommands[3], kBlank, kBlankSize}};
  for (const Part& part : parts) {
    // A window that does not take one message gets none of the rest.
    if (!SendCopyData(host, sender, part.code, part.bytes, part.size)) {
      ShowMessage(sender, msg::kOrivelNotResponding);
      return;
    }
  }
}

}  // namespace cw
