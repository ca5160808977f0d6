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

void SendCopyData(HWND host, HWND sender, ULONG_PTR code, char* bytes, DWORD size) {
  COPYDATASTRUCT data{};
  data.dwData = code;
  data.cbData = size;
  data.lpData = bytes;
  SendMessageA(host, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&data));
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
  SendCopyData(host, sender, kCallCommand, call, length);
  SendCopyData(host, sender, kLookupCommand, call, length);
  for (ULONG_PTR code : kBlankCommands) SendCopyData(host, sender, code, kBlank, sizeof kBlank - 1);
}

}  // namespace cw
