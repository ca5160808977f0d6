// The byte rules of the list, on crafted records and texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hostlog/log_record.h"
#include "qsllist/row_cap.h"
#include "qsllist/row_text.h"
#include "test_support.h"

namespace {

using cw::CellText;
namespace orivel = cw::orivel;

TEST(CutCellText, EndsAtTheFirstAsciiSpaceOnly) {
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
    // A writable copy, since the cut puts a NUL into the text it is given.
    std::string text = c.text;
    EXPECT_EQ(cw::CellTextLength(text.c_str(), cw::kCellTextMax), std::strlen(c.expected)) << c.text;
    char copy[cw::kWorkTextSize];
    // Getting the text's own address back means that the copy was not needed: an end, either a
    // space or a NUL, was found within the limit.
    EXPECT_EQ(cw::CutCellText(text.data(), cw::kCellTextMax, copy), text.data()) << "cut in place: " << c.text;
    EXPECT_STREQ(text.c_str(), c.expected) << c.text;
  }
}

// Bytes that end exactly where readable memory ends: a read past them faults.
class GuardedBytes {
 public:
  // Places the bytes right-aligned against a page that can't be accessed, with no NUL after them.
  // Code that looks for an end beyond its room then crashes the test instead of passing by luck.
  explicit GuardedBytes(const std::string& bytes) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    // Rounds up to whole pages and adds one to guard. With pages of 4096 bytes, 21 bytes need 2
    // pages and 5000 bytes need 3.
    const std::size_t pages = (bytes.size() + page - 1) / page + 1;
    base_ = static_cast<char*>(VirtualAlloc(nullptr, pages * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    VirtualProtect(base_ + (pages - 1) * page, page, PAGE_NOACCESS, &old);
    // The last byte lies directly before the guard page. With 4096-byte pages, 5000 bytes start at
    // 8192 - 5000 = 3192 from the base.
    text_ = base_ + (pages - 1) * page - bytes.size();
    memcpy(text_, bytes.data(), bytes.size());
  }
  // MEM_RELEASE takes a size of 0 and the address VirtualAlloc returned, which is why base_ is
  // kept beside text_.
  ~GuardedBytes() { VirtualFree(base_, 0, MEM_RELEASE); }
  // A copy would release the same pages a second time.
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  char* Text() const { return text_; }

 private:
  char* base_ = nullptr;
  char* text_ = nullptr;
};

TEST(CutCellText, TextWithoutItsEndStopsAtItsRoomOrACell) {
  // The shown length is the smallest of the readable bytes, the room and kCellTextMax. In the last
  // case the bytes go on to 30, so the guard page can't catch an overrun there and only the length
  // of 21 does.
  struct Case {
    std::size_t bytes;  // readable, none of them NUL or space
    std::size_t room;
    std::size_t shown;
  } cases[] = {
      {21, 21, 21}, {7, 7, 7}, {1, 1, 1},
      {cw::kCellTextMax, cw::kCellTextMax, cw::kCellTextMax},
      {764, 764, cw::kCellTextMax},           // a field longer than a cell
      {5000, cw::kCellTextMax, cw::kCellTextMax},
      {30, 21, 21},                           // the room ends before the bytes do
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes, room " << c.room);
    std::string bytes(c.bytes, 'W');
    // A different first byte reveals a copy that starts at the wrong place, which a run of equal
    // letters would hide.
    bytes[0] = 'A';
    GuardedBytes text(bytes);
    EXPECT_EQ(cw::CellTextLength(text.Text(), c.room), c.shown);
    char copy[cw::kWorkTextSize + 1];
    // A marker one past the size the function may fill, checked after the call.
    copy[cw::kWorkTextSize] = '#';
    const char* shown = cw::CutCellText(text.Text(), c.room, copy);
    // No end was found within the room, so a terminated copy is returned. Writing a NUL after the
    // last byte would hit memory that belongs to something else.
    EXPECT_EQ(shown, copy);
    EXPECT_EQ(std::string(shown), bytes.substr(0, c.shown));
    EXPECT_EQ(copy[cw::kWorkTextSize], '#') << "written past the copy";
    EXPECT_EQ(std::string(text.Text(), c.bytes), bytes) << "the text itself is left alone";
  }
}

// The result is 64 bits wide on purpose. Narrowed to 32 bits, 4294967297 would become 1 and pass
// for a real record number.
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
  // Only the side of the limit is checked, not the exact value, so the test doesn't fix where the
  // number saturates.
  EXPECT_GT(cw::ParseLeadingNumber("99999999999999999999999999999"), INT_MAX);
  EXPECT_LT(cw::ParseLeadingNumber("-99999999999999999999999999999"), INT_MIN);
}

// The answer is lastRead + 1 when 5000 rows were listed and records remain, as in 5002 to 5003,
// and 0 otherwise. At INT_MAX the addition would overflow, so the case with nothing after the last
// record must be ruled out before adding.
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

  // Runs over all byte values as an int, since an unsigned char counter could never reach 256 and
  // the loop would not end. The valid range leaves out the space at 0x20, so a blank mark can't be
  // written as a receipt.
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(cw::IsValidReceiptMark(static_cast<unsigned char>(byte)), byte >= 0x21 && byte <= 0x7E)
        << byte;
  }
}

TEST(CompareBytes, UnsignedByteOrderWithPrefixesFirst) {
  // In "     7" and "   100" the first difference is at index 3, where a space (0x20) meets "1"
  // (0x31), so 7 comes first. This works only while both texts are padded to the same width.
  // Signed characters would put bytes from 0x80 up before the ASCII ones.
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
    // Reduces the result to -1, 0 or 1, because only its sign matters here.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
  }
}

// A record as the library fills it, with its address fields pointing at
// writable texts below 4 GB.
struct CraftedRecord {
  unsigned char bytes[orivel::kRecordSize] = {};

  // Copies the closing NUL as well, so the text plus one byte has to fit its field or it runs into
  // the next one.
  void Put(std::size_t offset, const std::string& text) { memcpy(bytes + offset, text.c_str(), text.size() + 1); }
  void PutAddress(std::size_t field, const std::string& text) {
    // The record keeps addresses in 32 bits, and the cast below drops the upper half. The text
    // must therefore lie below 4 GB, and it must be writable because cells are cut in place.
    char* copy = cwtest::LowText(text);
    orivel::StoreU32(bytes + field, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(copy)));
  }
};

// Several texts hold a space on purpose, so a missing cut shows: "59 9" must become "59" and "TARO
// YAMADA" must become "TARO". The full-width space in the last text must survive.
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
    // Each text is compared before the next call, because all columns share one work buffer and a
    // later cell may overwrite it.
    EXPECT_STREQ(CellText(r.bytes, column, 42, work), expected[column]) << "column " << column;
  }
  // The cut is made in the record's own texts, as the list then shows them.
  EXPECT_STREQ(reinterpret_cast<char*>(r.bytes + orivel::kCallOffset), "JA1ABC");
  // The addressed text is cut where it lies, outside the record, so reading it again through the
  // address gives the short form.
  EXPECT_STREQ(orivel::TextAt(r.bytes, orivel::kNameAddress), "TARO");
}

TEST(CellText, FixedWidthColumns) {
  char work[cw::kWorkTextSize];
  // The widths are minimums of 4 for Freq and 6 for Code and No. Longer texts such as "14.050" or
  // "1234567" pass whole, and an empty frequency becomes four spaces.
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
      {"7", "1", INT_MAX, "   7", "     1", "2147483647"},  // the last possible record
  };
  for (const Case& c : cases) {
    // A new record for each case, since building a cell cuts the texts it reads.
    CraftedRecord r = Record(c.freq, c.code);
    EXPECT_STREQ(CellText(r.bytes, cw::kColFreq, c.number, work), c.freqText);
    EXPECT_STREQ(CellText(r.bytes, cw::kColCode, c.number, work), c.codeText);
    EXPECT_STREQ(CellText(r.bytes, cw::kColNo, c.number, work), c.noText);
  }
}

TEST(CellText, OverlongFrequencyIsCutToTheWorkingText) {
  const std::string longFreq(300, '7');
  CraftedRecord r = Record(longFreq, "1001");
  // The 16 extra bytes lie behind the size the function knows and are filled with "#", so a write
  // past the end can be seen.
  char work[cw::kWorkTextSize + 16];
  memset(work, '#', sizeof work);
  const char* text = CellText(r.bytes, cw::kColFreq, 1, work);
  // One byte of the buffer is needed for the NUL, hence kWorkTextSize - 1 characters.
  EXPECT_EQ(std::string(text), longFreq.substr(0, cw::kWorkTextSize - 1));
  EXPECT_EQ(work[cw::kWorkTextSize], '#') << "written past the working text";
}

TEST(RecordShowsContact, ComparesCallDateAndTimeCutAsTheSearchCutsThem) {
  // The crafted record holds "JA1ABC /P", "26/12/01", "1230".
  struct Case {
    // Only the record's side is cut before comparing. "JA1ABC /P" in the record matches the cell
    // "JA1ABC", while the same uncut text given as a cell does not match.
    const char* call;
    const char* date;
    const char* time;
    bool same;
  } cases[] = {
      {"JA1ABC", "26/12/01", "1230", true},  // the cells as the search listed them
      {"JA1ABC /P", "26/12/01", "1230", false},  // an uncut cell is not what the search shows
      {"JA1ABD", "26/12/01", "1230", false},
      {"JA1ABC", "26/12/02", "1230", false},
      {"JA1ABC", "26/12/01", "1231", false},
      {"JA1AB", "26/12/01", "1230", false},  // a prefix is not the same text
      {"", "", "", false},
  };
  for (const Case& c : cases) {
    CraftedRecord r = Record("7", "1001");
    const std::string cells[cw::kContactColumnCount] = {c.call, c.date, c.time};
    EXPECT_EQ(cw::RecordShowsContact(r.bytes, cells), c.same) << c.call << " " << c.date << " " << c.time;
    EXPECT_EQ(r.bytes[orivel::kReceiptMarkOffset], ' ') << "the receipt mark is not touched";
  }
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
    // Copies without a NUL, so the bytes after a short status remain those of Record(). "N"
    // overwrites only the first byte of "J  " and the column then reads "N" up to the space.
    memcpy(r.bytes + orivel::kQslOffset, c.status.data(), c.status.size());
    EXPECT_STREQ(CellText(r.bytes, cw::kColQsl, 1, work), c.shown);
  }
}

// ---- Records from a damaged log ----

using Cells = std::vector<std::string>;

// Every column's text, made in column order as a row is (each cut in place).
Cells CellsOf(CraftedRecord& r, int recordNumber) {
  Cells cells;
  char work[cw::kWorkTextSize];
  // Each cell is stored as a string of its own before work is used again for the next column.
  for (int column = 0; column < cw::kColumnCount; ++column) cells.push_back(CellText(r.bytes, column, recordNumber, work));
  return cells;
}

// The cells of Record("7", "1001") numbered 42.
const Cells kPlainCells = {"    42", "J", "JA1ABC", "26/12/01", "1230", "599",
                           "59",     "   7", "SSB", "  1001", "TARO", "東京都　新宿区"};

struct AddressedColumn {
  int column;
  std::size_t addressField;
};
// These five columns read their text through an address. Six others lie in the record itself, as
// listed in kRecordFields below, and No is made from the record number.
constexpr AddressedColumn kAddressedColumns[] = {{cw::kColMy, orivel::kMyAddress},
                                                 {cw::kColFreq, orivel::kFreqAddress},
                                                 {cw::kColMode, orivel::kModeAddress},
                                                 {cw::kColName, orivel::kNameAddress},
                                                 {cw::kColQth, orivel::kQthAddress}};

TEST(CellTextOfDamagedRecords, AddressFieldHoldingZeroGivesAnEmptyCell) {
  for (const AddressedColumn& a : kAddressedColumns) {
    SCOPED_TRACE(cw::kColumnHeaders[a.column]);
    CraftedRecord r = Record("7", "1001");
    orivel::StoreU32(r.bytes + a.addressField, 0);
    Cells expected = kPlainCells;
    // Freq is empty here as well, not four spaces: a zero address skips the alignment that an
    // empty text still gets.
    expected[static_cast<std::size_t>(a.column)] = "";
    EXPECT_EQ(CellsOf(r, 42), expected);
  }
}

// A text field inside the record and the bytes it has up to the next field.
struct RecordField {
  int column;
  std::size_t offset;
  // Counts every byte up to the next field, including the one normally used by the NUL.
  std::size_t room;
};
constexpr RecordField kRecordFields[] = {
    {cw::kColCall, orivel::kCallOffset, 21}, {cw::kColDate, orivel::kDateOffset, 9},
    {cw::kColTime, orivel::kTimeOffset, 7},  {cw::kColCode, orivel::kCodeOffset, 14},
    {cw::kColQsl, orivel::kQslOffset, 6},    {cw::kColHis, orivel::kHisOffset, 764},
};

TEST(CellTextOfDamagedRecords, TextWithoutItsNulEndsAtItsField) {
  CraftedRecord r = Record("7", "1001");
  Cells expected = kPlainCells;
  // Each field gets its own letter, so a cell that ran on into a neighbouring field would show a
  // foreign letter.
  char fill = 'a';
  for (const RecordField& f : kRecordFields) {
    memset(r.bytes + f.offset, fill, f.room);  // no NUL, no space: the text runs up to the next field
    // The room is the limit for the shorter fields, 21 letters for Call, while His with 764 is cut
    // to a cell. Code fills 14 bytes, more than its width, so it gets no padding.
    expected[static_cast<std::size_t>(f.column)] = std::string(f.room < cw::kCellTextMax ? f.room : cw::kCellTextMax, fill);
    ++fill;
  }
  // Taken after the fields are filled and before any cell is built. The addressed texts lie
  // outside these bytes and may still be cut.
  const std::string before(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes);
  EXPECT_EQ(CellsOf(r, 42), expected);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes), before)
      << "no byte of the record changes: a NUL at a field's end would be the next field's first byte";
}

TEST(CellTextOfDamagedRecords, SpaceBeyondACellDoesNotLengthenIt) {
  CraftedRecord r = Record("7", "1001");
  // The space comes after 300 letters, beyond what a cell holds. The cell limit has to win over a
  // space found later in the field.
  const std::string his = std::string(300, 'h') + " 59";
  r.Put(orivel::kHisOffset, his);
  char work[cw::kWorkTextSize];
  EXPECT_EQ(std::string(CellText(r.bytes, cw::kColHis, 1, work)), his.substr(0, cw::kCellTextMax));
}

TEST(CellTextOfDamagedRecords, LongAddressedTextsAreCutToACell) {
  const std::string longText(5000, 'L');
  CraftedRecord r = Record("7", "1001");
  Cells expected = kPlainCells;
  for (const AddressedColumn& a : kAddressedColumns) {
    r.PutAddress(a.addressField, longText);
    // This holds for Freq too: the text is already wider than its column, so nothing is put in
    // front of it.
    expected[static_cast<std::size_t>(a.column)] = longText.substr(0, cw::kCellTextMax);
  }
  EXPECT_EQ(CellsOf(r, 42), expected);
}

TEST(CellTextOfDamagedRecords, BytesOfEveryValuePassUnchanged) {
  CraftedRecord r = Record("7", "1001");
  Cells expected = kPlainCells;
  unsigned first = 0x01;
  for (const RecordField& f : kRecordFields) {
    // One byte less than the room, because Put adds the NUL.
    const std::string text = cwtest::EveryByteText(first, f.room - 1);
    r.Put(f.offset, text);
    // Longer than the Code column's width: shown unaligned; His is cut to a cell.
    expected[static_cast<std::size_t>(f.column)] = text.substr(0, cw::kCellTextMax);
    // Moves the starting byte for each field, 0x01, 0x32, 0x63 and so on, so that the short fields
    // do not all test the same values. The sixth starts at 0xF6, still within a byte.
    first += 0x31;
  }
  const std::string all = cwtest::EveryByteText(0x01, 0xFF);
  // The text has to fill a cell exactly; if it were longer, the addressed cells would be cut and
  // could not equal it.
  ASSERT_EQ(all.size(), cw::kCellTextMax);
  for (const AddressedColumn& a : kAddressedColumns) {
    r.PutAddress(a.addressField, all);
    expected[static_cast<std::size_t>(a.column)] = all;
  }
  EXPECT_EQ(CellsOf(r, 42), expected);
}

}  // namespace
