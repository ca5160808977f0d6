// The chosen row's colours as a list's custom draw asks for them: the
// system's selection colours as they are at paint time, a High Contrast
// palette too; every other row as the list draws it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "findbox/chosen_row.h"

namespace {

// Hand-made custom-draw notices go straight to cw::DrawChosenRow, with no list window; the answer
// is read from its return code and from the fields it changed in the same struct. The system
// colours are the only state that outlasts a test, so the test that changes them holds a guard
// object.
constexpr int kChosen = 3;

NMLVCUSTOMDRAW Draw(DWORD stage, int row, UINT state) {
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.dwDrawStage = stage;
  draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
  draw.nmcd.uItemState = state;
  // CLR_DEFAULT marks both colours as untouched, so a row left alone can be told from a coloured
  // one.
  draw.clrText = CLR_DEFAULT;
  draw.clrTextBk = CLR_DEFAULT;
  return draw;
}

// The system's colours changed for a test, put back after.
class SystemColours {
 public:
  SystemColours() : highlight_(GetSysColor(COLOR_HIGHLIGHT)), text_(GetSysColor(COLOR_HIGHLIGHTTEXT)) {}
  ~SystemColours() { Set(highlight_, text_); }
  // SetSysColors acts on the whole desktop, not just this process.
  static bool Set(COLORREF highlight, COLORREF text) {
    const INT elements[] = {COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT};
    const COLORREF colours[] = {highlight, text};
    return SetSysColors(2, elements, colours) != FALSE;
  }

 private:
  COLORREF highlight_;
  COLORREF text_;
};

TEST(DrawChosenRow, OnlyTheChosenRowWhileSelectedTakesTheSelectionColours) {
  NMLVCUSTOMDRAW paint = Draw(CDDS_PREPAINT, 0, 0);
  EXPECT_EQ(cw::DrawChosenRow(paint, kChosen), CDRF_NOTIFYITEMDRAW);
  EXPECT_EQ(cw::DrawChosenRow(paint, -1), CDRF_DODEFAULT) << "none chosen: no notice per row";

  NMLVCUSTOMDRAW chosen = Draw(CDDS_ITEMPREPAINT, kChosen, CDIS_SELECTED | CDIS_FOCUS);
  EXPECT_EQ(cw::DrawChosenRow(chosen, kChosen), CDRF_NEWFONT);
  EXPECT_EQ(chosen.clrTextBk, GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(chosen.clrText, GetSysColor(COLOR_HIGHLIGHTTEXT));
  // With CDIS_SELECTED still set, the list would paint over both colours; the focus bit must
  // survive.
  EXPECT_EQ(chosen.nmcd.uItemState, static_cast<UINT>(CDIS_FOCUS)) << "the list's own selection colours left out";

  // In turn: row 4 selected but not chosen, row 3 chosen but not selected, row 0 neither.
  const struct Case {
    int row;
    UINT state;
  } asTheListDraws[] = {{kChosen + 1, CDIS_SELECTED}, {kChosen, 0}, {0, 0}};
  for (const Case& c : asTheListDraws) {
    NMLVCUSTOMDRAW other = Draw(CDDS_ITEMPREPAINT, c.row, c.state);
    EXPECT_EQ(cw::DrawChosenRow(other, kChosen), CDRF_DODEFAULT) << c.row;
    EXPECT_EQ(other.clrTextBk, CLR_DEFAULT) << c.row;
    EXPECT_EQ(other.nmcd.uItemState, c.state) << c.row;
  }
}

TEST(DrawChosenRow, AHighContrastPaletteIsFollowedAtPaintTime) {
  // Built before Set, so it saves the old colours; its destructor also runs when the ASSERT
  // returns early.
  SystemColours restore;
  constexpr COLORREF kHighlight = RGB(0, 255, 255);
  constexpr COLORREF kHighlightText = RGB(0, 0, 0);
  ASSERT_TRUE(SystemColours::Set(kHighlight, kHighlightText));
  NMLVCUSTOMDRAW chosen = Draw(CDDS_ITEMPREPAINT, kChosen, CDIS_SELECTED);
  cw::DrawChosenRow(chosen, kChosen);
  // Compared with the constants, so colours cached before the change would fail.
  EXPECT_EQ(chosen.clrTextBk, kHighlight);
  EXPECT_EQ(chosen.clrText, kHighlightText);
}

}  // namespace
