#pragma once
// The find box's key hook: Ctrl+F anywhere in the main window (and in the
// box) opens the box or brings it forward, F3 in the box finds the next
// match, Up and Down choose among its contacts, and the box gets its dialog
// keys (Enter, Esc, Tab).
//
// The main dialog runs modally, so the only message loop is the dialog
// manager's, which knows nothing of a modeless box: the thread's key hook
// (framework/thread_key_hook) offers this every message that loop (or a
// message box's loop) takes from the queue, before they are translated.
#include <windows.h>

#include "findbox/find_call_dialog.h"
#include "framework/list_view.h"
#include "framework/thread_key_hook.h"
#include "qsllist/list_host.h"

namespace cw {

class CFindKeyHook : private CKeyRoute {
 public:
  CFindKeyHook() = default;
  ~CFindKeyHook();

  // Starts taking the keys of the host's window, whose list the box
  // searches; its Unlisted, when given, holds what the last search read and
  // did not list, and its mark box the mark the update would write.
  void Attach(CQslListHost& host);
  // Stops taking keys and closes the box.
  void Detach();

  // The system-menu item and Ctrl+F: opens the box, or brings it forward.
  void Open();
  // The box's window, or nullptr while it is closed.
  HWND Box() const { return box_.Handle(); }
  // The main list's NM_CUSTOMDRAW: the row the open box chose in the
  // selection colours, also while the keyboard is in the box.
  LRESULT DrawListRow(NMLVCUSTOMDRAW& draw) const;

 private:
  bool Route(MSG& msg) override;

  HWND main_ = nullptr;
  CQslListHost* host_ = nullptr;
  CFindCallDlg box_;
};

}  // namespace cw
