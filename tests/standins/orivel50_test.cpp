// The stand-in library loaded by name from a scratch folder, as CardWatch
// loads ORIVEL50.DLL, and driven through its five entry points.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "standin_harness.h"
#include "test_support.h"

namespace {

using namespace cw::orivel;
using cwtest::Contact;
using cwtest::LogLine;
using cwtest::ScratchFolder;
using standins_test::Context;
using standins_test::Library;
using standins_test::Record;
using standins_test::TraceAddress;

// Results the library documents.
constexpr int kOk = 0;
// Open and read both use 2 and 5, with separate meanings. Other failures have no number here, so
// the tests only check that they differ from kOk.
constexpr int kOpenNoLog = 2;
constexpr int kOpenFaultInjected = 5;
constexpr int kReadNoRecord = 2;
constexpr int kReadFaultInjected = 5;

constexpr char kLog[] = "orivel.ovd";
constexpr std::size_t kFixedFieldsEnd = kMyAddress;  // bytes before the address fields
// The address fields take four bytes each and QTH is the last one, so from here to kRecordSize a
// read must leave zeros.
constexpr std::size_t kAddressFieldsEnd = kQthAddress + 4;
// A fill that is not zero, so that a byte the library leaves alone can be told from one it has
// cleared.
constexpr unsigned char kGarbage = 0xCC;

constexpr std::size_t kLineEndSize = 2;           // CRLF, as cwtest::WriteLog ends lines
constexpr std::size_t kTabsBeforeQsl = 4;          // after Call, Date, Time and Code
// Index of the receipt mark inside the QSL text: in "J *" it is the '*' at index 2.
constexpr std::size_t kReceiptMarkInQsl = kReceiptMarkOffset - kQslOffset;
// One byte less than the room up to His, because the last byte of the QSL field stays NUL even
// when the text is cut.
constexpr std::size_t kQslLongest = kHisOffset - kQslOffset - 1;

// Offset in the log file of the third QSL byte of line `index` (0-based),
// for a file written by cwtest::WriteLog.
std::size_t MarkOffset(const std::vector<LogLine>& lines, std::size_t index) {
  // Skips the earlier lines whole, then the four fields before QSL with their tabs. With fields of
  // 9, 8, 4 and 6 bytes, the mark lies 9 + 8 + 4 + 6 + 4 + 2 = 33 bytes into its line. `index`
  // must be below lines.size().
  std::size_t offset = 0;
  for (std::size_t i = 0; i < index; ++i) offset += cwtest::FormatLogLine(lines[i]).size() + kLineEndSize;
  const LogLine& r = lines[index];
  return offset + r.call.size() + r.date.size() + r.time.size() + r.code.size() + kTabsBeforeQsl +
         kReceiptMarkInQsl;
}

// Offsets at which two byte strings differ.
std::vector<std::size_t> Differences(const std::string& a, const std::string& b) {
  // Only the length the two strings share is compared, so a longer tail goes unreported. MarkTest
  // therefore asserts equal sizes before it checks the final file.
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) at.push_back(i);
  }
  return at;
}

// Base of nearly all the tests here. gtest builds a new fixture for each test, so each one starts
// with its own folder and library copy and with an open count set back to its start.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The open count lasts as long as the process, not the library load. Without this reset, a
    // fail_open list would hit different opens depending on which tests ran earlier in the same
    // process.
    standins_test::ResetOpenCount();
    folder_.CopyFromBin();
  }
  // Outlives each Library declared in a test body, since the body's locals are destroyed before
  // the fixture is. The DLL is thus unloaded while the folder object still exists.
  ScratchFolder folder_;
};

// ---- entry points -------------------------------------------------------

TEST_F(LibraryTest, ExportsTheFiveEntryPointsByBareNameOnly) {
  // Loading by name has to pick up the copy in the scratch folder. The handle is asserted first
  // because GetProcAddress with a null handle would search the test program itself.
  Library lib;
  ASSERT_NE(lib.Handle(), nullptr);
  for (const char* name : {"SetDbsShare", "OrivelOpen", "OrivelClose", "ORV_readv", "QSL_Rcv"}) {
    EXPECT_NE(GetProcAddress(lib.Handle(), name), nullptr) << name;
  }
  // These are the names 32-bit stdcall functions get by default, where the number is the size of
  // the arguments in bytes: four 4-byte arguments make OrivelOpen@16. GetProcAddress matches names
  // exactly, so an export under such a name would not be found by its bare name.
  for (const char* decorated : {"SetDbsShare@4", "OrivelOpen@16", "OrivelClose@8", "ORV_readv@12", "QSL_Rcv@12",
                                "_OrivelOpen@16"}) {
    EXPECT_EQ(GetProcAddress(lib.Handle(), decorated), nullptr) << decorated;
  }
}

// Uses TEST rather than the fixture, which would put the complete library into the folder. The
// variant must still load, and only the pointer of the absent entry may be null, so that a
// caller's check of each pointer can be exercised.
TEST(LibraryVariant, MissingEntryVariantLacksOnlyReadv) {
  ScratchFolder folder;
  folder.CopyFromBin("variants\\missing_entry\\orivel50.dll");
  Library lib;
  ASSERT_NE(lib.Handle(), nullptr);
  EXPECT_EQ(lib.read, nullptr);
  EXPECT_NE(lib.setDbsShare, nullptr);
  EXPECT_NE(lib.open, nullptr);
  EXPECT_NE(lib.close, nullptr);
  EXPECT_NE(lib.mark, nullptr);
}

// ---- the context ---------------------------------------------------------

class GarbageContextTest : public LibraryTest, public ::testing::WithParamInterface<unsigned char> {};

// The caller's context may hold anything before the open, so the library must not take old bytes
// for a session of its own. One fill value per run goes through open, read, mark and close, and
// the guards are checked last so that they cover all four calls.
TEST_P(GarbageContextTest, OpensWhateverTheContextHeldAndWritesNothingPastIt) {
  cwtest::WriteLog({Contact("JA1ABC", "J  "), Contact("JH1XYZ", "   ")});
  Library lib;
  Context context(GetParam());
  Record record;
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  EXPECT_EQ(context.Count(), 2);
  ASSERT_EQ(lib.read(context.Data(), 2, record.Data()), kOk);
  EXPECT_EQ(record.Text(kCallOffset), "JH1XYZ");
  EXPECT_EQ(lib.mark(context.Data(), 2, '*'), kOk);
  EXPECT_EQ(lib.close(context.Data(), 0), kOk);
  EXPECT_TRUE(context.GuardIntact());
  EXPECT_TRUE(record.GuardIntact());
}

// 0x4F is the first byte of the library's own context marker.
INSTANTIATE_TEST_SUITE_P(Fills, GarbageContextTest, ::testing::Values(0x00, 0xFF, 0xA5, 0x4F),
                         [](const ::testing::TestParamInfo<unsigned char>& info) {
                           // gtest accepts only letters, digits and underscores in these names and
                           // needs them to be unique. The fill 0x4F becomes "Fill4F", well within
                           // the 16 bytes.
                           char name[16];
                           std::snprintf(name, sizeof name, "Fill%02X", info.param);
                           return std::string(name);
                         });

TEST_F(LibraryTest, CountIsLittleEndianAtItsUnalignedOffset) {
  // 0x0102 is 258 records, stored as 02 01 00 00. The two low bytes differ, so a swapped order
  // would show. The upper zeros must really be written, because the context was filled with 0xCC.
  constexpr int kRecords = 0x0102;
  std::vector<LogLine> lines(kRecords, Contact("JA1ABC", "   "));
  cwtest::WriteLog(lines);
  Library lib;
  Context context(kGarbage);
  ASSERT_EQ(lib.open(0, context.Data(), "orivel", 0), kOk);
  // Compared byte by byte because the offset is not aligned for an int, and because this pins the
  // byte order without relying on the test's own.
  const unsigned char* count = context.Data() + kContextRecordCount;
  EXPECT_EQ(count[0], 0x02);
  EXPECT_EQ(count[1], 0x01);
  EXPECT_EQ(count[2], 0x00);
  EXPECT_EQ(count[3], 0x00);
  lib.close(context.Data(), 0);
}

// The open state belongs to the address of the context and not just to its bytes: an identical
// copy at another address is refused. Closing one context must also leave another one on the same
// log usable.
TEST_F(LibraryTest, TwoContextsAreOpenApartAndACopiedContextIsNotOpen) {
  cwtest::WriteLog({Contact("JA1ABC", "   "), Contact("JH1XYZ", "   ")});
  Library lib;
  Context probe(kGarbage), shared;
  Record record;
  ASSERT_EQ(lib.open(0, probe.Data(), "orivel", 0), kOk);
  ASSERT_EQ(lib.open(0, shared.Data(), "orivel.ovd", 0), kOk);
  // Taken while `shared` is open, so the copy carries all the bytes of a live session. It is used
  // again below, after that session has closed, as a context with stale contents.
  Context copy;
  std::memcpy(copy.Data(), shared.Data(), kContextSize);
  EXPECT_NE(lib.read(copy.Data(), 1, record.Data()), kOk) << "a copy is not the open context";

  EXPECT_EQ(lib.close(probe.Data(), 0), kOk);
  EXPECT_NE(lib.read(probe.Data(), 1, record.Data()), kOk) << "closed";
  EXPECT_EQ(lib.read(shared.Data(), 2, record.Data()), kOk) << "still open";
  EXPECT_EQ(lib.close(shared.Data(), 0), kOk);
  EXPECT_NE(lib.close(shared.Data(), 0), kOk) << "closed twice";

  // A context that still holds a closed session's contents opens afresh.
  ASSERT_EQ(lib.open(0, copy.Data(), "orivel", 0), kOk);
  EXPECT_EQ(lib.read(copy.Data(), 1, record.Data()), kOk);
  EXPECT_EQ(lib.close(copy.Data(), 0), kOk);
}

TEST_F(LibraryTest, ReopeningAnOpenContextStartsItAfresh) {
  cwtest::WriteLog({Contact("JA1ABC", "   ")});
  Library lib;
  Context context;
  Record record;
  // The first open is deliberately left without a close. The log then grows from one record to
  // two, so a count of 2 and a good read of record 2 prove that the second open loaded the file
  // again instead of keeping the old session. One close is enough afterwards.
  ASSERT_EQ(lib.open(0, context.Data(), "orivel", 0), kOk);
  cwtest::WriteLog({Contact("JA1ABC", "   "), Contact("JA2ABC", "   ")});
  ASSERT_EQ(lib.open(0, context.Data(), "orivel", 0), kOk);
  EXPECT_EQ(context.Count(), 2);
  EXPECT_EQ(lib.read(context.Data(), 2, record.Data()), kOk);
  EXPECT_EQ(lib.close(context.Data(), 0), kOk);
}

// ---- opening -------------------------------------------------------------

TEST_F(LibraryTest, BothLogNamesOpenTheSameFileInTheCurrentFolder) {
  cwtest::WriteLog({Contact("JA1ABC", "   "), Contact("JH1XYZ", "   "), Contact("7K1ZZZ", "   ")});
  Library lib;
  for (const char* name : {"orivel", "orivel.ovd"}) {
    // A new garbage-filled context for each name, so the second pass cannot succeed on what the
    // first one left behind.
    Context context(kGarbage);
    ASSERT_EQ(lib.open(0, context.Data(), name, 0), kOk) << name;
    EXPECT_EQ(context.Count(), 3) << name;
    EXPECT_EQ(lib.close(context.Data(), 0), kOk);
  }
}

TEST_F(LibraryTest, MissingLogFailsTheOpen) {
  Library lib;
  Context context(kGarbage);
  Record record;
  // Both names must report the missing log with the same result. A failed open must also leave the
  // context closed, which the read below checks.
  EXPECT_EQ(lib.open(0, context.Data(), "orivel", 0), kOpenNoLog);
  EXPECT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOpenNoLog);
  EXPECT_NE(lib.read(context.Data(), 1, record.Data()), kOk);
  EXPECT_TRUE(context.GuardIntact());
}

TEST_F(LibraryTest, EmptyLogOpensWithNoRecords) {
  cwtest::WriteLog({});
  Library lib;
  Context context(kGarbage);
  Record record;
  ASSERT_EQ(lib.open(0, context.Data(), "orivel", 0), kOk);
  // The count has to be written even when it is zero, or the 0xCC fill would show through. Reading
  // record 1 then gives kReadNoRecord, because the context itself is properly open.
  EXPECT_EQ(context.Count(), 0);
  EXPECT_EQ(lib.read(context.Data(), 1, record.Data()), kReadNoRecord);
  lib.close(context.Data(), 0);
}

// ---- reading -------------------------------------------------------------

TEST_F(LibraryTest, ReadsRecordsOneToCountAndNothingElse) {
  cwtest::WriteLog({Contact("JA1ABC", "   "), Contact("JH1XYZ", "   "), Contact("7K1ZZZ", "   ")});
  Library lib;
  Context context;
  Record record;
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  const char* calls[] = {"JA1ABC", "JH1XYZ", "7K1ZZZ"};
  // Record numbers start at 1, so record n is matched with calls[n - 1].
  for (int n = 1; n <= 3; ++n) {
    ASSERT_EQ(lib.read(context.Data(), n, record.Data()), kOk) << n;
    EXPECT_EQ(record.Text(kCallOffset), calls[n - 1]);
  }
  // 0 and 4 are the neighbours of the valid range 1 to 3. INT_MIN and INT_MAX would catch a range
  // check that first subtracts or adds one and overflows.
  for (int n : {0, 4, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(lib.read(context.Data(), n, record.Data()), kReadNoRecord) << n;
  }
  // A null record buffer must be refused with a result rather than written through. It is tried
  // with a valid record number, so the buffer is the only reason to fail.
  EXPECT_NE(lib.read(context.Data(), 1, nullptr), kOk);
  lib.close(context.Data(), 0);
  EXPECT_NE(lib.read(context.Data(), 1, record.Data()), kOk) << "after close";
  Context never(kGarbage);
  EXPECT_NE(lib.read(never.Data(), 1, record.Data()), kOk) << "never opened";
}

TEST_F(LibraryTest, FillsEveryFieldAtItsOffsetAndClearsTheRest) {
  const LogLine line{"JA1ABC /P", "26/12/01", "1230",     "100110", "N J",        "599",
                     "579",       "430",      "FM",       "山田　太郎", "東京都新宿区"};
  cwtest::WriteLog({line});
  Library lib;
  Context context;
  Record record(kGarbage);
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  ASSERT_EQ(lib.read(context.Data(), 1, record.Data()), kOk);

  // Starts as zeros and receives only the texts, so the comparison also demands NULs in the unused
  // bytes of each field. The record was filled with 0xCC, so those NULs must come from the read.
  std::vector<unsigned char> expected(kFixedFieldsEnd, 0);
  auto put = [&expected](std::size_t offset, const std::string& text) {
    std::memcpy(expected.data() + offset, text.data(), text.size());
  };
  put(kCallOffset, line.call);
  put(kDateOffset, line.date);
  put(kTimeOffset, line.time);
  put(kCodeOffset, line.code);
  put(kQslOffset, line.qsl);
  put(kHisOffset, line.his);
  EXPECT_EQ(std::vector<unsigned char>(record.Data(), record.Data() + kFixedFieldsEnd), expected);
  EXPECT_EQ(record.Data()[kReceiptMarkOffset], 'J');
  // The address fields are left out of both byte comparisons, since their values change from run
  // to run. They are checked below through the texts they point to.
  for (std::size_t at = kAddressFieldsEnd; at < kRecordSize; ++at) EXPECT_EQ(record.Data()[at], 0) << at;

  EXPECT_STREQ(record.Addressed(kMyAddress), "579");
  EXPECT_STREQ(record.Addressed(kFreqAddress), "430");
  EXPECT_STREQ(record.Addressed(kModeAddress), "FM");
  EXPECT_STREQ(record.Addressed(kNameAddress), "山田　太郎");
  EXPECT_STREQ(record.Addressed(kQthAddress), "東京都新宿区");
  EXPECT_TRUE(record.GuardIntact());
  lib.close(context.Data(), 0);
}

TEST_F(LibraryTest, CutsOverlongFixedFieldsAndHandsAddressedTextsWhole) {
  // Both are far longer than the fixed fields that get cut, so a fixed limit on addressed texts
  // would be likely to show here.
  const std::string longFreq(333, '7');
  const std::string longName(5000, 'N');
  const LogLine line{"ABCDEFGHIJKLMNOPQRSTUVWXY", "2026/12/01X", "12345678",   "12345678901234567",
                     "J *ABCDEF",                 std::string(1000, 'h'), "599", longFreq,
                     "CW",                        longName,    "TOKYO"};
  cwtest::WriteLog({line});
  Library lib;
  Context context;
  Record record(kGarbage);
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  ASSERT_EQ(lib.read(context.Data(), 1, record.Data()), kOk);

  struct Cut {
    std::size_t offset;
    std::string text;
  };
  // What is left of each text after the cut: the 25-letter call keeps 20 letters, the 11-byte date
  // keeps 8, and the 9-byte QSL "J *ABCDEF" keeps 5. The receipt mark is the third QSL byte, so it
  // survives the cut.
  const Cut cuts[] = {{kCallOffset, "ABCDEFGHIJKLMNOPQRST"},
                      {kDateOffset, "2026/12/"},
                      {kTimeOffset, "123456"},
                      {kCodeOffset, "1234567890123"},
                      {kQslOffset, "J *AB"},
                      {kHisOffset, std::string(kMyAddress - kHisOffset - 1, 'h')}};
  for (const Cut& cut : cuts) EXPECT_EQ(record.Text(cut.offset), cut.text) << cut.offset;
  EXPECT_EQ(record.Data()[kQslOffset + kQslLongest], 0) << "byte 56 stays NUL";
  EXPECT_EQ(record.Data()[kMyAddress - 1], 0) << "His ends by byte 820";
  EXPECT_EQ(std::string(record.Addressed(kFreqAddress)), longFreq);
  EXPECT_EQ(std::string(record.Addressed(kNameAddress)), longName);
  EXPECT_TRUE(record.GuardIntact());
  lib.close(context.Data(), 0);
}

TEST_F(LibraryTest, AddressedTextsAreWritableAndTheNextReadRestoresThem) {
  cwtest::WriteLog({LogLine{"JA1ABC", "26/12/01", "1230", "1001", "   ", "59", "5 9", "14", "S S B", "TARO YAMADA",
                            "SHINJUKU TOKYO"}});
  Library lib;
  Context context;
  Record record;
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  ASSERT_EQ(lib.read(context.Data(), 1, record.Data()), kOk);
  // Only the five texts behind addresses are damaged here. The fields inside the record belong to
  // the caller's own buffer.
  const std::size_t fields[] = {kMyAddress, kFreqAddress, kModeAddress, kNameAddress, kQthAddress};
  // As the scan does: cut each text at its first space, in place; then fill it whole.
  for (std::size_t field : fields) {
    char* text = record.Addressed(field);
    ASSERT_NE(text, nullptr);
    // "SHINJUKU TOKYO" becomes "SHINJUKU", and the fill then writes eight x's, as strlen stops at
    // the new NUL. "14" has no space and is overwritten whole. The next read must therefore
    // restore both the characters and the cut, not just reuse the same memory.
    if (char* space = std::strchr(text, ' ')) *space = '\0';
    std::memset(text, 'x', std::strlen(text));
  }
  ASSERT_EQ(lib.read(context.Data(), 1, record.Data()), kOk);
  EXPECT_STREQ(record.Addressed(kMyAddress), "5 9");
  EXPECT_STREQ(record.Addressed(kFreqAddress), "14");
  EXPECT_STREQ(record.Addressed(kModeAddress), "S S B");
  EXPECT_STREQ(record.Addressed(kNameAddress), "TARO YAMADA");
  EXPECT_STREQ(record.Addressed(kQthAddress), "SHINJUKU TOKYO");
  lib.close(context.Data(), 0);
}

TEST_F(LibraryTest, ReadsCommentsBlankLinesLfEndingsAndMissingFieldsAsTheFormatSays) {
  // Written as raw bytes because WriteLog ends its lines with CRLF, while this text mixes endings.
  // Comment lines and blank lines are not counted, which leaves four records: JA1ABC, JH1XYZ, the
  // line of ten tabs (eleven empty fields) and 7K1ZZZ. The QSL field with a NUL is built with an
  // explicit length, since a plain literal would end at the NUL.
  const std::string text =
      "# exported by hand\r\n"
      "JA1ABC /P\t26/12/01\t1230\t100110\tJ *\t599\t599\t7\tCW\tTARO YAMADA\t東京都\r\n"
      "\r\n"
      "JH1XYZ\t26/12/02\t0930\n"
      "#JR1AAA\t26/12/03\n"
      "\n"
      "\t\t\t\t\t\t\t\t\t\t\r\n"
      "7K1ZZZ\t26/12/04\t0000\t1001\t" + std::string("N\0J", 3) + "\t59\t59\t430\tFM\t佐藤　花子\t大阪府";
  cwtest::WriteFileBytes(kLog, text);
  Library lib;
  Context context;
  Record record(kGarbage);
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  ASSERT_EQ(context.Count(), 4);

  ASSERT_EQ(lib.read(context.Data(), 1, record.Data()), kOk);
  EXPECT_EQ(record.Text(kCallOffset), "JA1ABC /P");
  EXPECT_STREQ(record.Addressed(kNameAddress), "TARO YAMADA");

  ASSERT_EQ(lib.read(context.Data(), 2, record.Data()), kOk);
  EXPECT_EQ(record.Text(kCallOffset), "JH1XYZ");
  EXPECT_EQ(record.Text(kTimeOffset), "0930");
  EXPECT_EQ(record.Text(kCodeOffset), "");
  EXPECT_EQ(record.Text(kQslOffset), "");
  // A field missing from the line still gets an address, pointing to an empty text. Null is kept
  // for the zero_address switch, so callers may follow these addresses in an ordinary record.
  for (std::size_t field : {kMyAddress, kFreqAddress, kModeAddress, kNameAddress, kQthAddress}) {
    ASSERT_NE(record.Addressed(field), nullptr);
    EXPECT_STREQ(record.Addressed(field), "");
  }

  ASSERT_EQ(lib.read(context.Data(), 3, record.Data()), kOk);
  EXPECT_EQ(record.Text(kCallOffset), "") << "a line of empty fields is a record";

  ASSERT_EQ(lib.read(context.Data(), 4, record.Data()), kOk) << "last line without an ending";
  EXPECT_EQ(record.Text(kCallOffset), "7K1ZZZ");
  // Checked as single bytes because Text would stop at the NUL and never show the 'J' behind it.
  EXPECT_EQ(record.Data()[kQslOffset], 'N');
  EXPECT_EQ(record.Data()[kQslOffset + 1], 0) << "a raw NUL is taken as it stands";
  EXPECT_EQ(record.Data()[kReceiptMarkOffset], 'J');
  EXPECT_STREQ(record.Addressed(kQthAddress), "大阪府");
  lib.close(context.Data(), 0);
}

TEST_F(LibraryTest, ShortQslFieldsReadWithNulsInTheMissingPlaces) {
  cwtest::WriteLog({Contact("JA1ABC", ""), Contact("JA2ABC", "N"), Contact("JA3ABC", "NJ")});
  Library lib;
  Context context;
  Record record(kGarbage);
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  // With zero, one or two QSL bytes in the log there is no third byte, so the receipt mark must
  // read as NUL and not as the fill or the tab that follows in the file. The two checks after the
  // loop look at record 3, the last one read.
  for (int n = 1; n <= 3; ++n) {
    ASSERT_EQ(lib.read(context.Data(), n, record.Data()), kOk);
    EXPECT_EQ(record.Data()[kReceiptMarkOffset], 0) << n;
  }
  EXPECT_EQ(record.Data()[kQslOffset], 'N');
  EXPECT_EQ(record.Data()[kQslOffset + 1], 'J');
  lib.close(context.Data(), 0);
}

// ---- writing marks -------------------------------------------------------

struct MarkCase {
  const char* name;
  int argument;
  unsigned char stored;
};

// Cases print as their names: ctest lists them by what gtest prints.
void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

// Joins the scratch folder and count reset of LibraryTest with one MarkCase for each run.
class MarkTest : public LibraryTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkTest, PatchesOneByteOfTheFileWithTheLowBitsOfTheMark) {
  // Record 2 starts with a space as its mark, and no case stores a space, so exactly one byte must
  // change. It is the middle record with a longer call, so an offset worked out from a fixed line
  // length would miss.
  const std::vector<LogLine> lines = {Contact("JA1ABC", "N  "), Contact("JH1XYZ /P", "J  "),
                                      Contact("7K1ZZZ", "   ")};
  cwtest::WriteLog(lines);
  const std::string before = cwtest::ReadFileBytes(kLog);
  {
    Library lib;
    Context context;
    Record record;
    ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
    EXPECT_EQ(lib.mark(context.Data(), 2, GetParam().argument), kOk);
    // Read while the library still has the log open, to show that the mark reaches the file during
    // the call and does not wait for the close.
    const std::string written = cwtest::ReadFileBytes(kLog);
    EXPECT_EQ(Differences(before, written), std::vector<std::size_t>{MarkOffset(lines, 1)}) << "on disk at once";
    ASSERT_EQ(lib.read(context.Data(), 2, record.Data()), kOk);
    EXPECT_EQ(record.Data()[kReceiptMarkOffset], GetParam().stored);
    // The 'J' in the first QSL byte must stay, so a mark written at the start of the field is
    // noticed.
    EXPECT_EQ(record.Data()[kQslOffset], 'J');
    lib.close(context.Data(), 0);
  }
  const std::string after = cwtest::ReadFileBytes(kLog);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(Differences(before, after), std::vector<std::size_t>{MarkOffset(lines, 1)});
  EXPECT_EQ(static_cast<unsigned char>(after[MarkOffset(lines, 1)]), GetParam().stored);

  // The first library was unloaded at the end of the block above, so this one can know the mark
  // only from the file.
  Library again;
  Context context;
  Record record;
  ASSERT_EQ(again.open(0, context.Data(), "orivel", 0), kOk);
  ASSERT_EQ(again.read(context.Data(), 2, record.Data()), kOk);
  EXPECT_EQ(record.Data()[kReceiptMarkOffset], GetParam().stored) << "after a new load";
  again.close(context.Data(), 0);
}

// The casts are needed because 0xFFFFFF2A and 0x80000081 do not fit an int, and braces do not
// allow a narrowing conversion. Both give negative arguments, and still only the low byte may
// count: 0x2A and 0x81.
INSTANTIATE_TEST_SUITE_P(Marks, MarkTest,
                         ::testing::Values(MarkCase{"Star", '*', '*'}, MarkCase{"UpperBitsSet", 0x1234564A, 'J'},
                                           MarkCase{"SignExtended", static_cast<int>(0xFFFFFF2Au), '*'},
                                           MarkCase{"NulLowByte", 0x00000100, 0x00},
                                           MarkCase{"HighByte", static_cast<int>(0x80000081u), 0x81}),
                         [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// One mark that must be turned down, because of the record's QSL text, the record number, the mark
// itself or a switch in the control file.
struct RefusalCase {
  const char* name;
  std::string qsl;  // QSL field of record 2
  int recordNumber;
  int mark;
  const char* control;
};

// gtest finds this function through the namespace of its argument, so it has to stay in the same
// one as RefusalCase.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class RefusalTest : public LibraryTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, StoresNothing) {
  const RefusalCase& c = GetParam();
  // The control file is read at open, so it must be in place before lib.open below.
  cwtest::WriteControl(c.control);
  cwtest::WriteLog({Contact("JA1ABC", "N  "), Contact("JH1XYZ", c.qsl), Contact("7K1ZZZ", "   ")});
  const std::string before = cwtest::ReadFileBytes(kLog);
  Library lib;
  Context context;
  Record record;
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  EXPECT_NE(lib.mark(context.Data(), c.recordNumber, c.mark), kOk) << c.name;
  ASSERT_EQ(lib.read(context.Data(), 2, record.Data()), kOk);
  // Text ends at the first NUL, so the expected text is cut there too. Without a NUL, find gives
  // npos and substr keeps the whole string.
  EXPECT_EQ(std::string(record.Text(kQslOffset)), c.qsl.substr(0, c.qsl.find('\0'))) << c.name;
  lib.close(context.Data(), 0);
  // Compared only after the close, so a change held back until then would be caught as well.
  EXPECT_EQ(cwtest::ReadFileBytes(kLog), before) << c.name;
}

// An empty, one-byte or two-byte QSL has no third byte to patch, and making room would move the
// rest of the file. Tab, line feed and carriage return would split a field or a line. ReturnMark
// passes 0x10D, whose low byte is 0x0D, so the refusal must look at the byte to be stored and not
// at the whole argument.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    ::testing::Values(RefusalCase{"EmptyQsl", "", 2, '*', ""}, RefusalCase{"OneByteQsl", "N", 2, '*', ""},
                      RefusalCase{"TwoByteQsl", "NJ", 2, '*', ""}, RefusalCase{"RecordZero", "   ", 0, '*', ""},
                      RefusalCase{"PastTheEnd", "   ", 4, '*', ""}, RefusalCase{"Negative", "   ", -1, '*', ""},
                      RefusalCase{"TabMark", "   ", 2, '\t', ""}, RefusalCase{"LineFeedMark", "   ", 2, '\n', ""},
                      RefusalCase{"ReturnMark", "   ", 2, 0x100 | '\r', ""},
                      RefusalCase{"Listed", "   ", 2, '*', "refuse_write=5, 2\r\n"},
                      RefusalCase{"AllRefused", "   ", 2, '*', "refuse_write=*\n"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The counterpart to RefusalTest: with only record 2 listed, the mark on record 3 must go through.
// The control file has no say in the last two refusals, which come from the context not being
// open.
TEST_F(LibraryTest, RefusalListSparesOtherRecordsAndClosedContextsRefuse) {
  cwtest::WriteControl("refuse_write=2\n");
  cwtest::WriteLog({Contact("JA1ABC", "   "), Contact("JH1XYZ", "   "), Contact("7K1ZZZ", "   ")});
  Library lib;
  Context context;
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  EXPECT_NE(lib.mark(context.Data(), 2, '*'), kOk);
  EXPECT_EQ(lib.mark(context.Data(), 3, '*'), kOk);
  lib.close(context.Data(), 0);
  EXPECT_NE(lib.mark(context.Data(), 1, '*'), kOk) << "closed";
  Context never(kGarbage);
  EXPECT_NE(lib.mark(never.Data(), 1, '*'), kOk) << "never opened";
}

TEST_F(LibraryTest, NulMarkIsStoredAsANulByte) {
  cwtest::WriteLog({Contact("JA1ABC", "J *")});
  Library lib;
  Context context;
  Record record;
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  ASSERT_EQ(lib.mark(context.Data(), 1, 0), kOk);
  ASSERT_EQ(lib.read(context.Data(), 1, record.Data()), kOk);
  EXPECT_EQ(record.Data()[kReceiptMarkOffset], 0);
  lib.close(context.Data(), 0);
  // The length 5 is given because the pattern contains a NUL: tab, 'J', space, NUL, tab. Finding
  // both tabs shows that the '*' was replaced in place and the field kept its three bytes.
  EXPECT_NE(cwtest::ReadFileBytes(kLog).find(std::string("\tJ \0\t", 5)), std::string::npos);
}

TEST_F(LibraryTest, ReadOnlyLogReadsButRefusesMarks) {
  cwtest::WriteLog({Contact("JA1ABC", "   ")});
  ASSERT_TRUE(SetFileAttributesA(kLog, FILE_ATTRIBUTE_READONLY));
  const std::string before = cwtest::ReadFileBytes(kLog);
  Library lib;
  Context context;
  Record record;
  // Opening and reading must not need write access to the log. Only the mark may fail.
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  EXPECT_EQ(lib.read(context.Data(), 1, record.Data()), kOk);
  EXPECT_NE(lib.mark(context.Data(), 1, '*'), kOk);
  lib.close(context.Data(), 0);
  EXPECT_EQ(cwtest::ReadFileBytes(kLog), before);
}

// ---- fault switches ------------------------------------------------------

struct FailOpenCase {
  const char* name;
  const char* control;
  // Its length also sets how many opens the test makes.
  std::vector<int> results;  // of successive opens, one library load each
};

void PrintTo(const FailOpenCase& c, std::ostream* out) { *out << c.name; }

class FailOpenTest : public LibraryTest, public ::testing::WithParamInterface<FailOpenCase> {};

// Each pass loads and unloads the library, so the count must survive the unload for "fail_open=2"
// to hit the second pass. The names take turns to show that both add to the same count.
TEST_P(FailOpenTest, FailsTheListedOpensOfTheProcessAcrossLoads) {
  cwtest::WriteLog({Contact("JA1ABC", "   ")});
  cwtest::WriteControl(GetParam().control);
  std::vector<int> results;
  for (std::size_t i = 0; i < GetParam().results.size(); ++i) {
    Library lib;
    Context context(kGarbage);
    const int result = lib.open(0, context.Data(), i % 2 == 0 ? "orivel" : "orivel.ovd", 0);
    results.push_back(result);
    // Only a successful open leaves a session to close.
    if (result == kOk) lib.close(context.Data(), 0);
  }
  EXPECT_EQ(results, GetParam().results);
}

// "fail_open = 1, 3" fails the first and third of four opens, and also covers a comment line,
// spaces around the signs and a CRLF ending. The star fails every open.
INSTANTIATE_TEST_SUITE_P(
    Lists, FailOpenTest,
    ::testing::Values(FailOpenCase{"Second", "fail_open=2\n", {kOk, kOpenFaultInjected, kOk}},
                      FailOpenCase{"FirstAndThird", "# the probe and the search\nfail_open = 1, 3\r\n",
                                   {kOpenFaultInjected, kOk, kOpenFaultInjected, kOk}},
                      FailOpenCase{"All", "fail_open=*\n", {kOpenFaultInjected, kOpenFaultInjected, kOpenFaultInjected}},
                      FailOpenCase{"NoControl", "", {kOk, kOk}}),
    [](const ::testing::TestParamInfo<FailOpenCase>& info) { return std::string(info.param.name); });

TEST_F(LibraryTest, OpenCountBelongsToTheProcessNotToOneLoad) {
  cwtest::WriteLog({Contact("JA1ABC", "   ")});
  cwtest::WriteControl("fail_open=3\n");
  Library lib;
  Context first, second, third;
  EXPECT_EQ(lib.open(0, first.Data(), "orivel", 0), kOk);
  EXPECT_EQ(lib.open(0, second.Data(), "orivel", 0), kOk);
  EXPECT_EQ(lib.open(0, third.Data(), "orivel", 0), kOpenFaultInjected);
  lib.close(first.Data(), 0);
  lib.close(second.Data(), 0);
  // The same load stays in use, yet after the reset the third open from here fails again. The
  // count is therefore kept where this call can reach it, and the library looks it up at each open
  // instead of holding a copy.
  standins_test::ResetOpenCount();
  Context fourth, fifth, sixth;
  EXPECT_EQ(lib.open(0, fourth.Data(), "orivel", 0), kOk) << "counted afresh";
  EXPECT_EQ(lib.open(0, fifth.Data(), "orivel", 0), kOk);
  EXPECT_EQ(lib.open(0, sixth.Data(), "orivel", 0), kOpenFaultInjected);
  lib.close(fourth.Data(), 0);
  lib.close(fifth.Data(), 0);
}

TEST_F(LibraryTest, FailReadFromStopsReadsThereAndTheControlFileIsReadAtEachOpen) {
  cwtest::WriteLog({Contact("JA1ABC", "   "), Contact("JH1XYZ", "   "), Contact("7K1ZZZ", "   "),
                    Contact("JR1AAA", "   ")});
  Library lib;  // loaded before the control file exists
  cwtest::WriteControl("fail_read_from=3\n");
  Context context;
  Record record;
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  // The switch limits reads, not the count: all four records are still reported. Records 3 and 4
  // then fail with the injected result, which a caller can tell from the end of the log.
  EXPECT_EQ(context.Count(), 4);
  EXPECT_EQ(lib.read(context.Data(), 1, record.Data()), kOk);
  EXPECT_EQ(lib.read(context.Data(), 2, record.Data()), kOk);
  EXPECT_EQ(lib.read(context.Data(), 3, record.Data()), kReadFaultInjected);
  EXPECT_EQ(lib.read(context.Data(), 4, record.Data()), kReadFaultInjected);
  lib.close(context.Data(), 0);

  // The same load opens again under a control file without switches. Record 4 can now be read, so
  // no fault may be carried over from the earlier open.
  cwtest::WriteControl("# no faults\n");
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  EXPECT_EQ(lib.read(context.Data(), 4, record.Data()), kOk);
  lib.close(context.Data(), 0);
}

// ---- odd records -----------------------------------------------------------

// What record 2 of OddRecordLog() reads as under one switch: each text field
// inside the record as its whole room of bytes, and the five addressed texts
// (nullptr for an address field holding 0).
struct OddRecordCase {
  const char* control;
  // In the order of kFieldRooms, each text exactly as long as its room, with terminator and
  // padding included.
  std::vector<std::string> fields;
  // In the order of kAddressFields. An empty list stands for all five address fields holding 0.
  std::vector<std::string> addressed;
};

// Record 2 is the one the switches name. Its neighbours are there to show that they leave other
// records alone.
std::vector<LogLine> OddRecordLog() {
  return {Contact("JA1AAA", "J  "), Contact("JA1BBB", "N  "), Contact("JA1CCC", "J  ")};
}

struct FieldRoom {
  std::size_t offset;
  std::size_t room;  // bytes up to the next field
};
// The order must match `values` in OddRecordCases, which is paired with this table by index. The
// same holds for kAddressFields and `addressed`.
constexpr FieldRoom kFieldRooms[] = {{kCallOffset, kDateOffset - kCallOffset}, {kDateOffset, kTimeOffset - kDateOffset},
                                     {kTimeOffset, kCodeOffset - kTimeOffset}, {kCodeOffset, kQslOffset - kCodeOffset},
                                     {kQslOffset, kHisOffset - kQslOffset},     {kHisOffset, kMyAddress - kHisOffset}};
constexpr std::size_t kAddressFields[] = {kMyAddress, kFreqAddress, kModeAddress, kNameAddress, kQthAddress};
constexpr std::size_t kQslMarks = 3;  // N mark, second byte, receipt mark: never changed
constexpr std::size_t kLongText = 8192;

std::vector<OddRecordCase> OddRecordCases() {
  const LogLine line = OddRecordLog()[1];
  const std::vector<std::string> values = {line.call, line.date, line.time, line.code, line.qsl, line.his};
  const std::vector<std::string> addressed = {line.my, line.freq, line.mode, line.name, line.qth};
  // Fills each field up to its room: '\0' gives the ordinary record, and '#' gives fields with no
  // terminator at all. Each value must fit its room, or the unsigned subtraction would wrap to a
  // huge count.
  auto padded = [&](char filler) {
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < values.size(); ++i) fields.push_back(values[i] + std::string(kFieldRooms[i].room - values[i].size(), filler));
    return fields;
  };
  const std::vector<std::string> plain = padded('\0');
  std::vector<std::string> everyByteFields;
  const unsigned firstValues[] = {0x01, 0x7F, 0xA0, 0xE0, 0xF0, 0x01};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::size_t kept = kFieldRooms[i].offset == kQslOffset ? kQslMarks : 0;
    // Kept bytes, generated bytes and the final NUL add up to the room. In a six-byte QSL field
    // that is 3 + 2 + 1, so the two marks and the byte between them stay as the log has them.
    everyByteFields.push_back(values[i].substr(0, kept) +
                              cwtest::EveryByteText(firstValues[i], kFieldRooms[i].room - 1 - kept) + '\0');
  }
  std::vector<std::string> longTexts;
  // The filler follows the original text, and each result is kLongText bytes long in total.
  for (const std::string& text : addressed) longTexts.push_back(text + std::string(kLongText - text.size(), '#'));
  // The last case sets two switches for the same record, and both must take effect: fields without
  // terminators together with null addresses.
  return {
      {"zero_address=2", plain, {}},
      {"unterminated=2", padded('#'), addressed},
      {"long_texts=2", plain, longTexts},
      {"every_byte=2", everyByteFields, std::vector<std::string>(5, cwtest::EveryByteText(0x01, 0xFF))},
      {"zero_address=2\nunterminated=2", padded('#'), {}},
  };
}

TEST_F(LibraryTest, OddRecordSwitchesChangeTheListedRecordsOnly) {
  const std::vector<LogLine> log = OddRecordLog();
  cwtest::WriteLog(log);
  for (const OddRecordCase& c : OddRecordCases()) {
    SCOPED_TRACE(c.control);
    // Replaced on each pass, before the open that reads it. The log is written only once, since
    // the switches change what a read returns and not the file.
    cwtest::WriteControl(std::string(c.control) + "\n");
    Library lib;
    Context context;
    Record record(kGarbage);
    ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
    ASSERT_EQ(lib.read(context.Data(), 2, record.Data()), kOk);
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      // Built from the address and the full room, because an unterminated field has no NUL to stop
      // at and would run on into the next one.
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.Data() + kFieldRooms[i].offset), kFieldRooms[i].room),
                c.fields[i])
          << "field at " << kFieldRooms[i].offset;
    }
    for (std::size_t i = 0; i < std::size(kAddressFields); ++i) {
      if (c.addressed.empty()) {
        EXPECT_EQ(record.Addressed(kAddressFields[i]), nullptr) << "address at " << kAddressFields[i];
      } else {
        EXPECT_EQ(std::string(record.Addressed(kAddressFields[i])), c.addressed[i]) << "address at " << kAddressFields[i];
      }
    }
    EXPECT_TRUE(record.GuardIntact());
    // Records not listed read as the log holds them.
    ASSERT_EQ(lib.read(context.Data(), 3, record.Data()), kOk);
    EXPECT_EQ(record.Text(kCallOffset), "JA1CCC");
    // The last byte of the Call room is NUL again, although the read of record 2 into the same
    // buffer may have put a '#' there.
    EXPECT_EQ(record.Data()[kDateOffset - 1], 0);
    EXPECT_STREQ(record.Addressed(kNameAddress), "TARO");
    lib.close(context.Data(), 0);
  }
}

// ---- trace ---------------------------------------------------------------

TEST_F(LibraryTest, TracesEveryCallAndEachLoadAddsToTheSameFile) {
  cwtest::WriteLog({Contact("JA1ABC", "   ")});
  // Must come before the library is loaded, since the first line expected in the trace is the
  // attach itself.
  cwtest::EnableTrace();
  // Declared outside the blocks because their addresses are part of the expected lines. Both exist
  // at the same time, so the addresses differ.
  Context context, other;
  {
    Library lib;
    Record record;
    lib.setDbsShare(1);
    ASSERT_EQ(lib.open(0, context.Data(), "orivel", 0), kOk);
    lib.read(context.Data(), 1, record.Data());
    lib.read(context.Data(), 9, record.Data());
    lib.mark(context.Data(), 1, 0x1234562A);
    lib.mark(context.Data(), 9, '*');
    lib.close(context.Data(), 0);
  }
  {
    Library lib;
    lib.open(0, other.Data(), "nolog.ovd", 0);
  }
  const std::string ctx = TraceAddress(context.Data());
  const std::string otherCtx = TraceAddress(other.Data());
  const std::string attach = "attach " + folder_.File("orivel50.dll");
  // The trace shows the mark as the caller passed it, 0x1234562A, though only 0x2A is stored.
  // Failed calls are listed with their results too. The second load adds its lines after the first
  // "detach" instead of starting the file again.
  EXPECT_EQ(cwtest::TraceLines(), (std::vector<std::string>{attach,
                                                           "SetDbsShare 1",
                                                           "OrivelOpen 0 " + ctx + " orivel 0 -> 0",
                                                           "ORV_readv " + ctx + " 1 -> 0",
                                                           "ORV_readv " + ctx + " 9 -> 2",
                                                           "QSL_Rcv " + ctx + " 1 0x1234562A -> stored",
                                                           "QSL_Rcv " + ctx + " 9 0x0000002A -> refused",
                                                           "OrivelClose " + ctx + " 0",
                                                           "detach",
                                                           attach,
                                                           "OrivelOpen 0 " + otherCtx + " nolog.ovd 0 -> 2",
                                                           "detach"}));
}

TEST_F(LibraryTest, NoControlFileMeansNoTrace) {
  cwtest::WriteLog({Contact("JA1ABC", "   ")});
  {
    Library lib;
    Context context;
    ASSERT_EQ(lib.open(0, context.Data(), "orivel", 0), kOk);
    lib.close(context.Data(), 0);
  }
  WIN32_FIND_DATAA found;
  // The scratch folder is new for this test, so no trace from another test can be found here.
  HANDLE search = FindFirstFileA("*.trace", &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

// ---- size ----------------------------------------------------------------

TEST_F(LibraryTest, OpensAMillionRecordsQuicklyAndReadsAnyAtOnce) {
  constexpr int kRecords = 1000000;
  // Far above the expected fraction of a second; only a slow index fails it.
  constexpr double kOpenBoundSeconds = 20.0;
  std::string text;
  // Each line comes to 76 bytes, so 100 per record leaves room to spare and the text never has to
  // be moved while it grows.
  text.reserve(static_cast<std::size_t>(kRecords) * 100);
  char line[160];
  for (int n = 1; n <= kRecords; ++n) {
    const int length = std::snprintf(line, sizeof line,
                                     "JA%dA%05d\t26/12/01\t1230\t100110\t%s\t599\t599\t7\tCW\tTARO YAMADA\tTOKYO SHINJUKU\r\n",
                                     n % 10, n % 100000, n % 3 == 0 ? "N  " : "J *");
    text.append(line, static_cast<std::size_t>(length));
  }
  cwtest::WriteFileBytes(kLog, text);
  // Gives back some 76 MB before the library loads the same data, so that both need not be in
  // memory during the timed open.
  text.clear();
  text.shrink_to_fit();

  Library lib;
  Context context;
  Record record;
  LARGE_INTEGER frequency, start, end;
  // Only the open is timed. Building and writing the log lie outside the measurement.
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  ASSERT_EQ(lib.open(0, context.Data(), "orivel.ovd", 0), kOk);
  QueryPerformanceCounter(&end);
  const double seconds = static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  std::printf("opening %d records took %.3f s\n", kRecords, seconds);
  RecordProperty("open_seconds", std::to_string(seconds));
  EXPECT_LT(seconds, kOpenBoundSeconds);
  EXPECT_EQ(context.Count(), kRecords);

  // The expected calls follow from the format above: 1000000 % 10 and 1000000 % 100000 are both 0,
  // giving JA0A00000, and 123457 gives 7 and 23457, so JA7A23457. The mark below also goes to the
  // last record, the farthest offset in the file.
  ASSERT_EQ(lib.read(context.Data(), kRecords, record.Data()), kOk);
  EXPECT_EQ(record.Text(kCallOffset), "JA0A00000");
  ASSERT_EQ(lib.read(context.Data(), 123457, record.Data()), kOk);
  EXPECT_EQ(record.Text(kCallOffset), "JA7A23457");
  EXPECT_EQ(lib.mark(context.Data(), kRecords, 'J'), kOk);
  lib.close(context.Data(), 0);
}

}  // namespace
