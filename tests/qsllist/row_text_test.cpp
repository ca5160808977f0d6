// The byte rules of the list, on crafted records and texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "hostlog/log_record.h"
#include "qsllist/row_cap.h"
#include "qsllist/row_text.h"
#include "test_support.h"

namespace {

using cw::CellText;
namespace orivel = cw::orivel;

TEST(CutAtSpace, EndsAtTheFirstAsciiSpaceOnly) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"JA1ABC /P", "JA1ABC"},
      {"TARO YAMADA", "TARO"},
      {" JA1ABC", ""},
      {"W1AW", "W1AW"},
      {"", ""},
      {"A  B", "A"},
      // Full-width space (0x81 0x40) and double-byte characters do not cut.
      {"山田　太郎", "山田　太郎"},
      {"東京都 新宿区", "東京都"},
      {"J\tK", "J\tK"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_STREQ(cw::CutAtSpace(text.data()), c.expected) << c.text;
  }
}

TEST(ParseLeadingNumber, ReadsLikeTheCLibraryButNeverWraps) {
  struct Case {
    const char* text;
    long long expected;
  } cases[] = {
      {"12abc", 12},  {"  7", 7},   {"\t\n\v\f\r 9", 9}, {"", 0},     {"abc", 0},
      {"-3", -3},     {"+5", 5},    {"0", 0},            {"   -", 0}, {"12 34", 12},
      {"１２", 0},  // full-width digits are not digits
      {"2147483647", INT_MAX},
      {"2147483648", 2147483648LL},
      {"-2147483649", -2147483649LL},
  };
  for (const Case& c : cases) EXPECT_EQ(cw::ParseLeadingNumber(c.text), c.expected) << c.text;

  // Far beyond 64 bits: saturates, stays far outside every record number.
  EXPECT_GT(cw::ParseLeadingNumber("4294967297"), INT_MAX);
  EXPECT_GT(cw::ParseLeadingNumber("99999999999999999999999999999"), INT_MAX);
  EXPECT_LT(cw::ParseLeadingNumber("-99999999999999999999999999999"), INT_MIN);
}

TEST(ResumeRecordAfterCap, TheRecordAfterTheLastReadOnlyWhenTheCapStoppedTheWalk) {
  struct Case {
    int lastRead, recordCount, listed, expected;
  } cases[] = {
      {5002, 6000, 5000, 5003},        // stopped at the cap, records remain
      {5000, 5000, 5000, 0},           // the cap fell on the last record
      {4000, 4000, 3999, 0},           // the end of the log stopped the walk
      {6000, 9000, 4999, 0},           // a read failed before the cap: not this message
      {INT_MAX, INT_MAX, 5000, 0},     // the last possible record: nothing after it
      {INT_MAX - 1, INT_MAX, 5000, INT_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cw::ResumeRecordAfterCap(c.lastRead, c.recordCount, c.listed), c.expected)
        << c.lastRead << " of " << c.recordCount << ", " << c.listed << " rows";
  }
}

TEST(ReceiptMark, BlankAndWritableMarks) {
  EXPECT_TRUE(cw::IsBlankMark(' '));
  EXPECT_TRUE(cw::IsBlankMark('\0'));
  EXPECT_FALSE(cw::IsBlankMark('*'));
  EXPECT_FALSE(cw::IsBlankMark('J'));

  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(cw::IsValidReceiptMark(static_cast<unsigned char>(byte)), byte >= 0x21 && byte <= 0x7E)
        << byte;
  }
}

TEST(CompareBytes, UnsignedByteOrderWithPrefixesFirst) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"CW", "FM", -1},
      {"SSB", "CW", 1},
      {"AB", "ABC", -1},
      {"ABC", "AB", 1},
      {"", "", 0},
      {"FT8", "FT8", 0},
      {"     7", "   100", -1},  // right-aligned texts sort by value
      {"   7", "  14", -1},
      {"Z", "あ", -1},           // bytes of 0x80 and above after all ASCII
      {"\x81\x40", "\x82\x40", -1},
  };
  for (const Case& c : cases) {
    const int result = cw::CompareBytes(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
  }
}

// A record as the library fills it, with its address fields pointing at
// writable texts below 4 GB.
struct CraftedRecord {
  unsigned char bytes[orivel::kRecordSize] = {};

  void Put(std::size_t offset, const std::string& text) { memcpy(bytes + offset, text.c_str(), text.size() + 1); }
  void PutAddress(std::size_t field, const std::string& text) {
    char* copy = cwtest::LowText(text);
    orivel::StoreU32(bytes + field, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(copy)));
  }
};

CraftedRecord Record(const std::string& freq, const std::string& code) {
  CraftedRecord r;
  r.Put(orivel::kCallOffset, "JA1ABC /P");
  r.Put(orivel::kDateOffset, "26/12/01");
  r.Put(orivel::kTimeOffset, "1230");
  r.Put(orivel::kCodeOffset, code);
  r.Put(orivel::kQslOffset, "J  ");
  r.Put(orivel::kHisOffset, "599");
  r.PutAddress(orivel::kMyAddress, "59 9");
  r.PutAddress(orivel::kFreqAddress, freq);
  r.PutAddress(orivel::kModeAddress, "SSB");
  r.PutAddress(orivel::kNameAddress, "TARO YAMADA");
  r.PutAddress(orivel::kQthAddress, "東京都　新宿区");
  return r;
}

TEST(CellText, BuildsEveryColumnFromTheRecord) {
  CraftedRecord r = Record("7", "1001");
  char work[cw::kWorkTextSize];
  const char* expected[cw::kColumnCount] = {"    42", "J", "JA1ABC", "26/12/01", "1230", "599",
                                            "59",     "   7", "SSB", "  1001", "TARO", "東京都　新宿区"};
  for (int column = 0; column < cw::kColumnCount; ++column) {
    EXPECT_STREQ(CellText(r.bytes, column, 42, work), expected[column]) << "column " << column;
  }
  // The cut is made in the record's own texts, as the list then shows them.
  EXPECT_STREQ(reinterpret_cast<char*>(r.bytes + orivel::kCallOffset), "JA1ABC");
  EXPECT_STREQ(orivel::TextAt(r.bytes, orivel::kNameAddress), "TARO");
}

TEST(CellText, FixedWidthColumns) {
  char work[cw::kWorkTextSize];
  struct Case {
    const char* freq;
    const char* code;
    int number;
    const char* freqText;
    const char* codeText;
    const char* noText;
  } cases[] = {
      {"7", "100110", 1, "   7", "100110", "     1"},
      {"1200", "1001", 123456, "1200", "  1001", "123456"},
      {"14.050", "1234567", 1234567, "14.050", "1234567", "1234567"},
      {"3.5 MHz", "1001 X", 999, " 3.5", "  1001", "   999"},  // cut first, then aligned
      {"", "", 7, "    ", "      ", "     7"},
  };
  for (const Case& c : cases) {
    CraftedRecord r = Record(c.freq, c.code);
    EXPECT_STREQ(CellText(r.bytes, cw::kColFreq, c.number, work), c.freqText);
    EXPECT_STREQ(CellText(r.bytes, cw::kColCode, c.number, work), c.codeText);
    EXPECT_STREQ(CellText(r.bytes, cw::kColNo, c.number, work), c.noText);
  }
}

TEST(CellText, OverlongFrequencyIsCutToTheWorkingText) {
  const std::string longFreq(300, '7');
  CraftedRecord r = Record(longFreq, "1001");
  char work[cw::kWorkTextSize + 16];
  memset(work, '#', sizeof work);
  const char* text = CellText(r.bytes, cw::kColFreq, 1, work);
  EXPECT_EQ(std::string(text), longFreq.substr(0, cw::kWorkTextSize - 1));
  EXPECT_EQ(work[cw::kWorkTextSize], '#') << "written past the working text";
}

TEST(CellText, QslColumnShowsAtMostTwoBytes) {
  struct Case {
    std::string status;  // bytes 51 onward
    const char* shown;
  } cases[] = {
      {"J  ", "J"},
      {"NJ ", "NJ"},
      {std::string("NJ\0", 3), "NJ"},
      {"   ", ""},
      {"N", "N"},
      {"n  ", "n"},
  };
  char work[cw::kWorkTextSize];
  for (const Case& c : cases) {
    CraftedRecord r = Record("7", "1001");
    memcpy(r.bytes + orivel::kQslOffset, c.status.data(), c.status.size());
    EXPECT_STREQ(CellText(r.bytes, cw::kColQsl, 1, work), c.shown);
  }
}

}  // namespace
