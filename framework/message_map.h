#pragma once
// Typed message maps: each window class keeps one static table of entries
// {message, notification code, control id, handler}; the first matching entry
// handles the message. No macros: the table is a plain array of aggregates.
#include <windows.h>
#include <commctrl.h>

#include <cstddef>

namespace cw {

// One message as a handler sees it. A handler that leaves `handled` true
// answers with `result`; one that sets it false lets the system's default
// processing run instead (as if no entry had matched).
struct Message {
  UINT id = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool handled = true;

  // For WM_NOTIFY: the header of the notification.
  NMHDR* Notify() const { return reinterpret_cast<NMHDR*>(lParam); }
  // For WM_SIZE: the new client size.
  int Width() const { return static_cast<short>(LOWORD(lParam)); }
  int Height() const { return static_cast<short>(HIWORD(lParam)); }
};

// The (code, control id) pair that selects among entries of one message:
// WM_COMMAND carries them in wParam, WM_NOTIFY in its header; other messages
// have none and match entries whose code and id are 0.
struct MessageKey {
  UINT code = 0;
  UINT_PTR control = 0;
};

inline MessageKey KeyOf(const Message& m) {
  if (m.id == WM_COMMAND) return {HIWORD(m.wParam), LOWORD(m.wParam)};
  if (m.id == WM_NOTIFY && m.lParam != 0) return {m.Notify()->code, m.Notify()->idFrom};
  return {};
}

template <class T>
struct MessageEntry {
  UINT message;
  UINT code;     // BN_CLICKED, NM_DBLCLK, ...; 0 for plain messages
  UINT control;  // control id; 0 for plain messages
  void (T::*handler)(Message&);
};

// Runs the first entry of map that matches; false when none does or the
// handler asked for default processing.
template <class T, std::size_t N>
bool DispatchMessageMap(T& target, const MessageEntry<T> (&map)[N], Message& m) {
  const MessageKey key = KeyOf(m);
  for (const MessageEntry<T>& entry : map) {
    if (entry.message != m.id || entry.code != key.code || entry.control != key.control) continue;
    m.handled = true;
    (target.*entry.handler)(m);
    return m.handled;
  }
  return false;
}

}  // namespace cw
