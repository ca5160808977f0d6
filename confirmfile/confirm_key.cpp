/*
 * Hands the key's letter, the message and the command to the shared shortcut key.
 */
#include "confirmfile/confirm_key.h"

namespace cw::confirmfile {
namespace {

constexpr WPARAM kKey = 'L';

}  // namespace

void CConfirmKey::Attach(HWND main, UINT command) { key_.Attach(main, kKey, WM_SYSCOMMAND, command); }

}  // namespace cw::confirmfile
