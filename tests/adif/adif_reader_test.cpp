// The ADIF reader on well-formed, odd and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "adif/adif_reader.h"
#include "test_support.h"

namespace {

using cw::adif::ReadAdif;
using cw::adif::ReadResult;
using cw::adif::Record;

// A record as the case expects it: call, date, time, band, freq, mode,
// submode, then the receive side and the satellite where a case names them.
struct Expected {
  std::string call;
  int date;
  int time;
  std::string band, freq, mode, submode;
  std::string bandRx = "", freqRx = "", propMode = "", satName = "";
};

void ExpectRecords(const std::vector<Expected>& expected, const std::vector<Record>& records) {
  ASSERT_EQ(expected.size(), records.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    const Record& r = records[i];
    SCOPED_TRACE(e.call);
    EXPECT_EQ(e.call, r.call);
    EXPECT_EQ(e.date, r.date);
    EXPECT_EQ(e.time, r.timeOn);
    EXPECT_EQ(e.band, r.band);
    EXPECT_EQ(e.freq, r.freq);
    EXPECT_EQ(e.mode, r.mode);
    EXPECT_EQ(e.submode, r.submode);
    EXPECT_EQ(e.bandRx, r.bandRx);
    EXPECT_EQ(e.freqRx, r.freqRx);
    EXPECT_EQ(e.propMode, r.propMode);
    EXPECT_EQ(e.satName, r.satName);
  }
}

struct Case {
  const char* name;
  std::string file;
  std::vector<Expected> records;
  int unreadable;
  bool damaged;
  std::size_t damageOffset;  // checked when damaged
  int cutByDamage = 0;
};

const std::string kOne = "<CALL:6>JA1ABC<QSO_DATE:8>20240503<TIME_ON:4>1234<BAND:3>40m<MODE:2>CW<EOR>";

TEST(AdifReader, ReadsWellFormedOddAndDamagedFiles) {
  const Case cases[] = {
      {"no header", kOne, {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}}, 0, false, 0},
      {"header of free text, with a '<' in it, ended by <eoh>",
       "LoTW report <of mine>\r\n<PROGRAMID:4>LoTW<eoh>\r\n" + kOne, {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}},
       0, false, 0},
      {"header of fields only: not a record", "<ADIF_VER:5>3.1.0<EOH>" + kOne,
       {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}}, 0, false, 0},
      {"names in any case, a type, seconds, blanks and unknown fields",
       "<call:6:s>7K1XYZ <App_X_Y:3>a<b\n<qso_date:8:d>20231231 <Time_On:6>235959 <freq:5>7.025 <mode:4>MFSK "
       "<submode:3>FT4 <eor>\n",
       {{"7K1XYZ", 20231231, 2359, "", "7.025", "MFSK", "FT4"}}, 0, false, 0},
      {"a tag without data is skipped", "<CALL:6>JA1ABC<QSO_DATE:8>20240503<APP_FLAG><TIME_ON:4>1234<EOR>",
       {{"JA1ABC", 20240503, 1234, "", "", "", ""}}, 0, false, 0},
      {"lengths in bytes: UTF-8 becomes Shift-JIS",
       "<CALL:18>\xEF\xBC\xAA\xEF\xBC\xA1\xEF\xBC\x91\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3<QSO_DATE:8>20240503"
       "<TIME_ON:4>1234<EOR>",
       {{"\x82\x69\x82\x60\x82\x50\x82\x60\x82\x61\x82\x62", 20240503, 1234, "", "", "", ""}}, 0, false, 0},
      {"a file that is not UTF-8 is Shift-JIS as it stands",
       "<CALL:6>JA1ABC<NAME:4>\x93\xFA\x96\x7B<QSO_DATE:8>20240503<TIME_ON:4>1234<MODE:4>\x83\x82\x81\x5B<EOR>",
       {{"JA1ABC", 20240503, 1234, "", "", "\x83\x82\x81\x5B", ""}}, 0, false, 0},
      {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + kOne, {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}}, 0, false,
       0},
      {"empty records between <EOR>s count for nothing", "<EOR>\r\n<eor>" + kOne + "<EOR>",
       {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}}, 0, false, 0},
      {"without a call, a date or a time: unreadable, never guessed",
       "<CALL:0><QSO_DATE:8>19700101<TIME_ON:4>0000<EOR>"
       "<CALL:6>JA1ABC<TIME_ON:4>1234<EOR>"
       "<CALL:6>JA1ABC<QSO_DATE:8>20240503<EOR>"
       "<CALL:6>JA1ABC<QSO_DATE:8>20240230<TIME_ON:4>1234<EOR>"
       "<CALL:6>JA1ABC<QSO_DATE:8>2024053<TIME_ON:4>1234<EOR>"
       "<CALL:6>JA1ABC<QSO_DATE:8>20240503<TIME_ON:4>2460<EOR>"
       "<CALL:6>JA1ABC<QSO_DATE:8>20240503<TIME_ON:3>123<EOR>" + kOne,
       {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}}, 7, false, 0},
      {"a leap day is a date", "<CALL:6>JA1ABC<QSO_DATE:8>20240229<TIME_ON:4>0000<EOR>",
       {{"JA1ABC", 20240229, 0, "", "", "", ""}}, 0, false, 0},
      {"empty file", "", {}, 0, false, 0},
      {"header only, no <EOH>", "just some text", {}, 0, false, 0},
      {"a length past the end", kOne + "<CALL:60>JA1ABC<EOR>", {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}}, 0,
       true, kOne.size()},
      {"a huge length", kOne + "<CALL:99999999999999999999999>X", {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}},
       0, true, kOne.size()},
      {"a tag without its '>'", kOne + "<CALL:6JA1XYZ<EOR>" + kOne, {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}},
       0, true, kOne.size()},
      {"a tag cut by the end of the file", kOne + "<QSO_DA", {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}}, 0,
       true, kOne.size()},
      {"a lone '<'", kOne + "<", {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}}, 0, true, kOne.size()},
      {"a length without digits", "<CALL:>JA1ABC<EOR>", {}, 0, true, 0},
      // The record cut off is counted with the damage: it may have had a call, a date and a time.
      {"the file ends inside a record", kOne + "<CALL:6>JA1XYZ<QSO_DATE:8>20240503<TIME_ON:4>1234",
       {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}}, 0, true, kOne.size() + 49, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult read = ReadAdif(c.file.data(), c.file.size());
    ExpectRecords(c.records, read.records);
    EXPECT_EQ(c.unreadable, read.unreadable);
    EXPECT_EQ(c.cutByDamage, read.cutByDamage);
    EXPECT_EQ(c.damaged, read.damaged);
    if (c.damaged) {
      EXPECT_EQ(c.damageOffset, read.damageOffset);
    }
  }
}

// Hostile bytes are only data: every cut of a file and every byte value read
// without a fault, and nothing is read from beyond the bytes given.
TEST(AdifReader, EveryPrefixAndByteOfAFileReadsSafely) {
  const std::string file = "hdr<EOH>" + kOne + "<CALL:18>\xEF\xBC\xAA\xEF\xBC\xA1\xEF\xBC\x91\xEF\xBC\xA1\xEF\xBC\xA2"
                           "\xEF\xBC\xA3<QSO_DATE:8>20240503<TIME_ON:6>123456<EOR>";
  for (std::size_t length = 0; length <= file.size(); ++length) {
    // A copy of exactly this length on the heap: a read past it is a fault the runtime may catch.
    const std::vector<char> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length));
    const ReadResult read = ReadAdif(cut.data(), cut.size());
    EXPECT_LE(read.records.size(), 2u);
    if (read.damaged) {
      EXPECT_LE(read.damageOffset, length);
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    for (std::size_t at = 0; at < kOne.size(); ++at) {
      std::string changed = kOne;
      changed[at] = static_cast<char>(byte);
      const ReadResult read = ReadAdif(changed.data(), changed.size());
      EXPECT_LE(read.records.size(), 1u);
    }
  }
}

std::string Fixture(const std::string& name) {
  return cwtest::ReadFileBytes(cwtest::BinPath("tests\\fixtures\\adif\\" + name));
}

// The files of tests/fixtures/adif: which records confirm, what they hold,
// and the service the header names.
TEST(AdifReader, ReadsTheFilesAsTheServicesWriteThem) {
  const Expected w1abcLotw = {"W1ABC", 20240503, 1234, "20M", "14.07400", "FT8", "", "", "", "", ""};
  const Expected dl1abcLotw = {"DL1ABC", 20240504, 2105, "40M", "7.02500", "CW", "", "", "", "", ""};
  const Expected vk3abcLotw = {"VK3ABC", 20240505, 12,  "2M", "145.85000", "FM", "", "70CM", "436.79500",
                                   "SAT",    "SO-50"};
  const Expected k2xyzLotw = {"K2XYZ", 20240506, 900, "20M", "14.08000", "MFSK", "FT4", "", "", "", ""};
  struct FileCase {
    const char* file;
    const char* service;
    std::vector<Expected> confirmations;
    int notConfirmations;
  };
  const FileCase cases[] = {
      {"lotw-qsl-report.adi", "LoTW", {w1abcLotw, dl1abcLotw, vk3abcLotw, k2xyzLotw}, 0},
      {"lotw-all-qsos.adi", "LoTW", {w1abcLotw, dl1abcLotw}, 3},
      {"lotw-qsl-detail.adi", "LoTW", {w1abcLotw, vk3abcLotw}, 0},
      {"eqsl-inbox.adi",
       "eQSL.cc",
       {{"W1ABC", 20240503, 1234, "20M", "", "FT8", "", "", "", "", ""},
        {"EA5XYZ", 20240504, 815, "15M", "", "SSB", "", "", "", "", ""},
        {"VK3ABC", 20240505, 12, "2M", "", "FM", "", "", "", "SAT", "SO-50"},
        {"K2XYZ", 20240506, 900, "20M", "", "MFSK", "FT4", "", "", "", ""}},
       0},
      {"clublog-export.adi",
       "Club Log",
       {{"W1ABC", 20240503, 1234, "20m", "14.074", "FT8", "", "", "", "", ""},
        {"DL1ABC", 20240504, 2105, "40m", "7.025", "CW", "", "", "", "", ""},
        {"EA5XYZ", 20240504, 815, "15m", "21.250", "SSB", "", "", "", "", ""}},
       2},
      {"qrz-logbook.adi",
       "QRZ.com",
       {{"W1ABC", 20240503, 1234, "20m", "14.074", "FT8", "", "20m", "14.074", "", ""},
        {"DL1ABC", 20240504, 2105, "40m", "7.025", "CW", "", "40m", "7.025", "", ""}},
       1},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = Fixture(c.file);
    ASSERT_FALSE(file.empty());
    const ReadResult read = ReadAdif(file.data(), file.size());
    ExpectRecords(c.confirmations, read.records);
    EXPECT_EQ(c.notConfirmations, read.notConfirmations);
    EXPECT_EQ(0, read.unreadable);
    EXPECT_EQ(0, read.cutByDamage);
    EXPECT_FALSE(read.damaged);
    EXPECT_STREQ(c.service, cw::adif::ServiceName(read.programId));
  }
}

// A record carrying a channel field confirms only when one says so; one
// carrying none confirms, as eQSL's inbox writes it.
TEST(AdifReader, ARecordConfirmsOnlyWhenOneOfItsChannelsSaysSo) {
  struct ChannelCase {
    const char* fields;
    bool confirms;
  };
  const ChannelCase cases[] = {
      {"", true},
      {"<QSL_RCVD:1>Y", true},
      {"<QSL_RCVD:1>y", true},
      {"<QSL_RCVD:1>V", true},
      {"<LOTW_QSL_RCVD:1>v", true},
      {"<EQSL_QSL_RCVD:1>Y", true},
      {"<APP_QRZLOG_STATUS:1>C", true},
      {"<app_qrzlog_status:1>c", true},
      {"<QSL_RCVD:1>N", false},
      {"<QSL_RCVD:1>R", false},  // requested
      {"<QSL_RCVD:1>I", false},  // ignored
      {"<QSL_RCVD:3>YES", false},
      {"<APP_QRZLOG_STATUS:1>N", false},
      {"<APP_QRZLOG_STATUS:1>Y", false},  // QRZ.com's status says C, never Y
      {"<QSL_RCVD:1>N<LOTW_QSL_RCVD:1>N<EQSL_QSL_RCVD:1>N", false},
      {"<QSL_RCVD:1>N<LOTW_QSL_RCVD:1>Y<EQSL_QSL_RCVD:1>N", true},
      {"<APP_QRZLOG_STATUS:1>N<LOTW_QSL_RCVD:1>Y", true},
      {"<QSL_RCVD:0><LOTW_QSL_RCVD:0>", true},  // empty fields say nothing
      {"<QSL_RCVD:0><EQSL_QSL_RCVD:1>N", false},
      {"<QSL_SENT:1>Y<QSL_SENT_VIA:1>E", true},  // what was sent is no channel
  };
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(c.fields);
    const std::string file = "<CALL:6>JA1ABC<QSO_DATE:8>20240503<TIME_ON:4>1234" + std::string(c.fields) + "<EOR>";
    const ReadResult read = ReadAdif(file.data(), file.size());
    EXPECT_EQ(c.confirms ? 1u : 0u, read.records.size());
    EXPECT_EQ(c.confirms ? 0 : 1, read.notConfirmations);
    EXPECT_EQ(0, read.unreadable);
  }
}

TEST(AdifReader, NamesTheServiceFromProgramId) {
  const std::pair<const char*, const char*> cases[] = {
      {"LoTW", "LoTW"},
      {"lotw", "LoTW"},
      {"eQSL.cc DownloadInBox", "eQSL.cc"},
      {"EQSL.CC DownloadADIF", "eQSL.cc"},
      {"Club Log", "Club Log"},
      {"CLUB LOG", "Club Log"},
      {"QRZLogbook", "QRZ.com"},
      {"QRZLogBook", "QRZ.com"},
      {" LoTW ", "LoTW"},
      {"LoTW2", "ADIF"},
      {"WSJT-X", "ADIF"},
      {"", "ADIF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    EXPECT_STREQ(c.second, cw::adif::ServiceName(c.first));
  }
  // From the header, free text before it or fields only.
  const std::string freeText = "Report\n<PROGRAMID:4>LoTW\n<eoh>\n" + kOne;
  EXPECT_EQ("LoTW", ReadAdif(freeText.data(), freeText.size()).programId);
  const std::string fieldsOnly = "<ADIF_VER:5>3.1.0<PROGRAMID:8>Club Log<EOH>" + kOne;
  EXPECT_EQ("Club Log", ReadAdif(fieldsOnly.data(), fieldsOnly.size()).programId);
  // A length past the line's end takes in no part of the next tag.
  const std::string overrun = "<PROGRAMID:10>LoTW\r\n<ADIF_VER:5>3.1.0<EOH>" + kOne;
  EXPECT_EQ("LoTW", ReadAdif(overrun.data(), overrun.size()).programId);
  // A PROGRAMID inside a record is no header's.
  const std::string inRecord = "<PROGRAMID:4>LoTW" + kOne;
  EXPECT_EQ("", ReadAdif(inRecord.data(), inRecord.size()).programId);
}

// Lengths are bounded by the bytes left: on a 32-bit build 4294967300 would
// wrap round to 4 if it were simply multiplied up.
TEST(AdifReader, LengthsNeverWrapRound) {
  struct LengthCase {
    const char* digits;
    std::size_t bound;
    std::size_t expected;
  };
  constexpr std::size_t kPast = cw::adif::kLengthPastEnd;
  const LengthCase cases[] = {
      {"6", 100, 6},
      {"0006", 100, 6},
      {"100", 100, 100},
      {"101", 100, kPast},
      {"0", 0, 0},
      {"1", 0, kPast},
      {"4294967300", 500000000, kPast},  // 2^32 + 4
      {"4294967302", 500000000, kPast},  // 2^32 + 6
      {"4294967295", 4294967294u, kPast},
      {"4294967294", 4294967294u, 4294967294u},
      {"99999999999999999999999", 4294967294u, kPast},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(c.expected, cw::adif::FieldLength(c.digits, std::string(c.digits).size(), c.bound));
  }
  // In a small file: damage, never a field of 4 or 6 bytes; the record it cut counted with the damage.
  for (const char* length : {"4294967300", "4294967302", "18446744073709551622"}) {
    SCOPED_TRACE(length);
    const std::string file =
        kOne + "<CALL:6>JA1DEF<QSO_DATE:8>20240503<TIME_ON:4>1234<BAND:" + length + ">40m<EOR>" + kOne;
    const ReadResult read = ReadAdif(file.data(), file.size());
    ASSERT_EQ(1u, read.records.size());
    EXPECT_EQ("JA1ABC", read.records[0].call);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(kOne.size() + 49, read.damageOffset);
    EXPECT_EQ(1, read.cutByDamage);
    EXPECT_EQ(0, read.unreadable);
  }
}

// A control byte in a kept value would split a copied line: it is '?', while
// Shift-JIS trail bytes (0x40 and up) and UTF-8 stay as they are.
TEST(AdifReader, ControlBytesInAValueAreQuestionMarks) {
  struct ControlCase {
    const char* name;
    std::string file;
    std::string call, mode;
  };
  const ControlCase cases[] = {
      {"CR, LF and TAB inside", std::string("<CALL:10>JA1DEF\r\n\tX<MODE:4>C\x01\x7FW"), "JA1DEF???X", "C??W"},
      {"blanks around are trimmed, not marked", "<CALL:9>\r\nJA1DEF\t<MODE:2>CW", "JA1DEF", "CW"},
      {"a NUL byte", std::string("<CALL:7>JA1\0DEF<MODE:2>CW", 25), "JA1?DEF", "CW"},
      {"Shift-JIS trail bytes 0x40 and 0x5C", "<CALL:6>JA1DEF<MODE:5>\x83\x40\x95\x5C\x1F", "JA1DEF",
       "\x83\x40\x95\x5C?"},
      {"UTF-8 beside a control byte", "<CALL:6>JA1DEF<MODE:5>\xEF\xBC\xA1\x0B\x41", "JA1DEF", "\x82\x60?A"},
  };
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = c.file + "<QSO_DATE:8>20240503<TIME_ON:4>1234<EOR>";
    const ReadResult read = ReadAdif(file.data(), file.size());
    ASSERT_EQ(1u, read.records.size());
    EXPECT_EQ(c.call, read.records[0].call);
    EXPECT_EQ(c.mode, read.records[0].mode);
  }
}

// The size check the confirmation command makes before reading a file whole.
TEST(AdifReader, AFileOfTwoGigabytesOrMoreIsTooLargeToRead) {
  EXPECT_FALSE(cw::adif::TooLargeToRead(0));
  EXPECT_FALSE(cw::adif::TooLargeToRead(410ull << 20));
  EXPECT_FALSE(cw::adif::TooLargeToRead((1ull << 31) - 1));
  EXPECT_TRUE(cw::adif::TooLargeToRead(1ull << 31));
  EXPECT_TRUE(cw::adif::TooLargeToRead((1ull << 32) + 6));
}

// A real log as Cloudlog exported it: 3546 records, most with qsl_rcvd N,
// 51 Y, 415 left empty, one "0". Only the Y and the empty ones confirm. Its
// header gives PROGRAMID a length of 14 for "Cloudlog", running into the next line.
TEST(AdifReader, ReadsARealLogKeepingOnlyWhatConfirms) {
  const std::string path = cwtest::BinPath("tests\\data\\real-log.adi");
  if (!cwtest::FileExists(path)) GTEST_SKIP() << "no real log beside the repository";
  const std::string file = cwtest::ReadFileBytes(path);
  const ReadResult read = ReadAdif(file.data(), file.size());
  EXPECT_FALSE(read.damaged);
  EXPECT_EQ(0, read.cutByDamage);
  EXPECT_EQ(3080, read.notConfirmations);
  EXPECT_EQ(0, read.unreadable);
  EXPECT_EQ(466u, read.records.size());
  EXPECT_EQ("Cloudlog", read.programId);
  EXPECT_STREQ("ADIF", cw::adif::ServiceName(read.programId));
  for (const Record& record : read.records) {
    for (char c : record.call + record.band + record.mode) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
  }
}

}  // namespace
