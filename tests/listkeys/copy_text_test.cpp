// The text Ctrl+C copies, built from cell texts alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listkeys/copy_text.h"

namespace {

// The titles stand in the same order as the twelve cells of a row, so a column added or moved
// changes this line and the expected rows together.
constexpr char kHeaderLine[] = "No\tQSL\tCall\tDate\tTime\tHis\tMy\tFreq\tMode\tCode\tName\tQTH\r\n";

TEST(CopiedCell, RightAlignPaddingOfNoFreqAndCodeOnly) {
  struct Case {
    int column;
    const char* shown;
    const char* copied;
  } cases[] = {
      {cw::kColNo, "     1", "1"},        {cw::kColNo, "123456", "123456"},  {cw::kColNo, "1234567", "1234567"},
      {cw::kColFreq, "   7", "7"},        {cw::kColFreq, " 3.5", "3.5"},     {cw::kColFreq, "1200", "1200"},
      {cw::kColFreq, "14.074", "14.074"}, {cw::kColFreq, "    ", ""},        {cw::kColCode, "  1001", "1001"},
      {cw::kColCode, "", ""},
      // Other columns keep every byte, even where a space could be.
      {cw::kColQsl, "J", "J"},            {cw::kColName, "山田　花子", "山田　花子"},
      {cw::kColCall, "JA1ABC", "JA1ABC"},
  };
  // The column and the shown text go into the failure message because the cases share one loop and
  // several share a column.
  for (const auto& c : cases) EXPECT_EQ(cw::CopiedCell(c.column, c.shown), c.copied) << c.column << " '" << c.shown << "'";
}

TEST(TabSeparatedText, HeaderThenOneLinePerRowWithCrLf) {
  // Both rows carry padded cells that must lose their spaces, such as "   7" becoming "7". The
  // second also has an empty second cell, which leaves two tabs in a row, and an empty last cell,
  // which leaves a tab before CR LF, so each line keeps eleven tabs.
  const std::vector<cw::RowCells> rows = {
      {"     1", "J", "JA1ABC", "26/12/01", "1230", "599", "59", "   7", "CW", "  1001", "TARO", "東京都"},
      {"    12", "", "JH2XYZ", "26/12/02", "0805", "59", "59", "1200", "FM", "100110", "山田　花子", ""},
  };
  EXPECT_EQ(cw::TabSeparatedText(rows),
            std::string(kHeaderLine) +
                "1\tJ\tJA1ABC\t26/12/01\t1230\t599\t59\t7\tCW\t1001\tTARO\t東京都\r\n"
                "12\t\tJH2XYZ\t26/12/02\t0805\t59\t59\t1200\tFM\t100110\t山田　花子\t\r\n");
}

TEST(TabSeparatedText, NoRowsGiveTheHeaderAlone) { EXPECT_EQ(cw::TabSeparatedText({}), kHeaderLine); }

TEST(ShiftJisToUtf16, JapaneseAndAscii) {
  struct Case {
    const char* shiftJis;
    std::wstring utf16;
  } cases[] = {
      {"", L""},
      {"JA1ABC\r\n", L"JA1ABC\r\n"},
      {"東京都", L"\u6771\u4EAC\u90FD"},
      {"表示", L"\u8868\u793A"},  // 表 ends in 0x5C, the byte of "\"
      {"ｶﾞ", L"\uFF76\uFF9E"},    // half-width katakana: one byte each
      {"山田　花子", L"\u5C71\u7530\u3000\u82B1\u5B50"},
  };
  for (const Case& c : cases) EXPECT_EQ(cw::ShiftJisToUtf16(c.shiftJis), c.utf16) << c.shiftJis;
}

}  // namespace
