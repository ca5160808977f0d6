#pragma once
// What a screen reader hears: names for the edit boxes and the list, and the
// boxes whose changing text it reads out by itself (live regions). Where the
// system lacks the interfaces (older Windows, Wine), the windows work as
// before and nothing is said.
#include <windows.h>

#include <string>

namespace cw::access {

// The main window: its edit boxes named by their labels, the list by its
// own name; the count box a live region.
void AnnotateMainWindow(HWND dialog);
// The find box: its edit box named by the box's caption; the status line
// and the two lines above it (the contact Enter will tick, the station's
// received contact) live regions.
void AnnotateFindBox(HWND box);
// Takes the find box's annotations off as the box goes; it opens anew each time.
void ForgetFindBox(HWND box);

// Sets a live region's text and, when the text changed, tells screen readers.
void SetLiveText(HWND region, const std::string& text);

// The text of the label just before control in the dialog's order, without
// its access-key mark; empty when the window before it is no label.
std::string LabelBefore(HWND control);

}  // namespace cw::access
