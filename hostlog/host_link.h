#pragma once
// Hands a row's call sign to the running ORIVEL window.
#include <windows.h>

#include "framework/list_view.h"

namespace cw {

// Double click in the list: hands the first selected row's call sign over.
void OnListDoubleClick(CListView& list, HWND sender);

// How long one hand-over message waits for the ORIVEL window to take it.
inline constexpr UINT kHandOverTimeoutMs = 5000;

// Finds the ORIVEL window (class "TOrvwin") and sends it the six copy-data
// messages; tells the operator when ORIVEL is not running, or when its window
// does not take a message in time (the rest are then not sent).
void SendCallToHost(HWND sender, const char* callText);

}  // namespace cw
