#include "findbox/call_search.h"

#include <cstdio>

#include "qsllist/row_text.h"
#include "res/messages.h"

namespace cw {
namespace {

unsigned char FoldCase(unsigned char byte) { return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte; }

// One character of a call as the match compares it, and its length in bytes:
// letters in upper case, the full-width forms as their half-width letters,
// digits and "/", any other double-byte character as both of its bytes.
struct FoldedChar {
  unsigned code;
  int length;
};
FoldedChar FoldAscii(const unsigned char* p) {
  if (!IsLeadByte(*p) || p[1] == '\0') return {FoldCase(*p), 1};
  const char half = HalfWidthOf(p[0], p[1]);
  if (half != '\0') return {FoldCase(static_cast<unsigned char>(half)), 2};
  constexpr int kByteBits = 8;
  return {static_cast<unsigned>(p[0]) << kByteBits | p[1], 2};
}

bool CallMatches(const CListView& list, int row, const char* typed, char* call) {
  list.GetItemText(row, kColCall, call, CListView::kMaxCellText);
  return CallStartsWith(call, typed);
}

}  // namespace

bool CallStartsWith(const char* call, const char* typed) {
  const unsigned char* c = reinterpret_cast<const unsigned char*>(call);
  const unsigned char* t = reinterpret_cast<const unsigned char*>(typed);
  while (*t != '\0') {
    // A lone lead byte typed so far matches itself.
    if (IsLeadByte(*t) && t[1] == '\0') return *c == *t;
    const FoldedChar typedChar = FoldAscii(t);
    const FoldedChar callChar = FoldAscii(c);
    if (callChar.code != typedChar.code) return false;
    c += callChar.length;
    t += typedChar.length;
  }
  return true;
}

void FoldCall(const char* call, char* folded) {
  const unsigned char* c = reinterpret_cast<const unsigned char*>(call);
  unsigned char* f = reinterpret_cast<unsigned char*>(folded);
  // Each character as CallStartsWith compares it: a full-width form becomes its
  // one half-width byte, any other double-byte character stays both its bytes.
  while (*c != '\0') {
    const FoldedChar ch = FoldAscii(c);
    if (ch.length == 2 && ch.code > 0xFF) {
      *f++ = c[0];
      *f++ = c[1];
    } else {
      *f++ = static_cast<unsigned char>(ch.code);
    }
    c += ch.length;
  }
  *f = '\0';
}

CallMatch FindCall(const CListView& list, const char* typed, int firstRow) {
  CallMatch match;
  const int rows = list.GetItemCount();
  if (rows == 0) return match;
  if (firstRow < 0 || firstRow >= rows) firstRow = 0;
  char call[CListView::kMaxCellText];
  for (int step = 0; step < rows; ++step) {
    const int row = (firstRow + step) % rows;
    if (!CallMatches(list, row, typed, call)) continue;
    if (!list.GetCheck(row)) return CallMatch{row, false};
    if (match.row == -1) match = CallMatch{row, true};
  }
  return match;
}

void SelectOnlyRow(CListView& list, int row) {
  constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;
  // Only the rows that hold a state lose it: clearing all 5000 would cost more than the walk.
  for (int selected = list.GetNextItem(-1, LVNI_SELECTED); selected != -1;
       selected = list.GetNextItem(selected, LVNI_SELECTED)) {
    if (selected != row) list.SetItemState(selected, 0, kBoth);
  }
  const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
  if (focused != -1 && focused != row) list.SetItemState(focused, 0, LVIS_FOCUSED);
  if (row < 0) return;
  list.SetItemState(row, kBoth, kBoth);
  list.EnsureVisible(row);
}

int CountTickedRows(const CListView& list) {
  int ticked = 0;
  const int rows = list.GetItemCount();
  for (int row = 0; row < rows; ++row) ticked += list.GetCheck(row) ? 1 : 0;
  return ticked;
}

std::string TickedStatusText(const std::string& call, int tickedRows) {
  char text[CListView::kMaxCellText + 64];
  std::snprintf(text, sizeof text, msg::kCallTickedPattern, call.c_str(), tickedRows);
  return text;
}

}  // namespace cw
