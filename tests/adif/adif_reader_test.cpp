// The ADIF reader on well-formed, odd and damaged files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adif/adif_reader.h"

namespace {

using cw::adif::ReadAdif;
using cw::adif::ReadResult;

// A record as the case expects it: call, date, time, band, freq, mode, submode.
struct Expected {
  std::string call;
  int date;
  int time;
  std::string band, freq, mode, submode;
};

struct Case {
  const char* name;
  std::string file;
  std::vector<Expected> records;
  int unreadable;
  bool damaged;
  std::size_t damageOffset;  // checked when damaged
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
      {"the file ends inside a record", kOne + "<CALL:6>JA1XYZ<QSO_DATE:8>20240503",
       {{"JA1ABC", 20240503, 1234, "40m", "", "CW", ""}}, 1, true, kOne.size() + 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadResult read = ReadAdif(c.file.data(), c.file.size());
    ASSERT_EQ(c.records.size(), read.records.size());
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      const Expected& e = c.records[i];
      const cw::adif::Record& r = read.records[i];
      EXPECT_EQ(e.call, r.call);
      EXPECT_EQ(e.date, r.date);
      EXPECT_EQ(e.time, r.timeOn);
      EXPECT_EQ(e.band, r.band);
      EXPECT_EQ(e.freq, r.freq);
      EXPECT_EQ(e.mode, r.mode);
      EXPECT_EQ(e.submode, r.submode);
    }
    EXPECT_EQ(c.unreadable, read.unreadable);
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

}  // namespace
