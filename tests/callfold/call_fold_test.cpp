// How calls compare: the byte rule of the find box's match, and the folded
// form by which the kept contacts index calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "callfold/call_fold.h"

namespace {

// One row of the match's tables: whether call begins with typed.
struct StartsWithCase {
  const char* call;
  const char* typed;
  bool matches;
};

template <std::size_t N>
void ExpectStartsWith(const StartsWithCase (&cases)[N]) {
  for (const StartsWithCase& c : cases) {
    EXPECT_EQ(cw::CallStartsWith(c.call, c.typed), c.matches) << "'" << c.call << "' begins with '" << c.typed << "'";
  }
}

TEST(CallStartsWith, AsciiLettersFoldOtherBytesCompareExactly) {
  const StartsWithCase cases[] = {
      {"JA1ABC", "", true},
      {"JA1ABC", "JA1", true},
      {"JA1ABC", "ja1a", true},  // lower case typed
      {"ja1abc", "JA1A", true},
      {"JA1ABC", "JA1ABC", true},
      {"JA1ABC", "JA1ABCD", false},  // longer than the call
      {"JA1ABC", "JA2", false},
      {"JA1ABC/P", "ja1abc/p", true},  // "/" compares as itself
      {"JA1ABC/P", "JA1ABC/", true},
      {"JA1ABC", "JA1ABC/", false},
      {"W1AW", "w1aw", true},
      {"JA1-1", "JA1_1", false},  // no folding beyond letters
      {"JA1@", "JA1`", false},    // 0x40 and 0x60 are no letters
      // Double-byte characters: "ア" is 0x83 0x41, "ャ" 0x83 0x83; "チ" 0x83 0x60.
      // The second byte 0x41 ("A") must not fold to match 0x61 ("a").
      {"アイウ", "ア", true},
      {"アイウ", "アイ", true},
      {"\x83\x41", "\x83\x61", false},
      {"\x83\x61", "\x83\x41", false},
      {"チ", "チ", true},
      {"チ", "ア", false},
      {"山田", "山", true},
      {"山田", "田", false},
      {"\x83\x41", "\x83\x81", false},  // a trail byte in the range of full-width letters: no folding
      {"\x83\x82" "0", "\x83\x82\x82\x4F", true},  // "モ" then a full-width "０"
      {"\x83\x82" "O", "\x83\x82\x82\x4F", false},
      {"\x83", "\x83", true},        // a lone lead byte typed so far
      {"\x83\x41", "\x83", true},
  };
  ExpectStartsWith(cases);
}

// Full-width text that reaches the box (pasted, say) matches the half-width call.
TEST(CallStartsWith, FullWidthLettersDigitsAndSlashMatchTheirHalfWidthForms) {
  const StartsWithCase cases[] = {
      {"JA1ABC", "ＪＡ１ＡＢＣ", true},
      {"JA1ABC", "ｊａ１", true},  // full-width small letters fold in case too
      {"JA1ABC", "JA１Ａbc", true},  // mixed as a paste may leave it
      {"JA1ABC/P", "ＪＡ１ＡＢＣ／Ｐ", true},
      {"JA1ABC/1", "JA1ABC／１", true},
      {"ＪＡ１", "ja1", true},  // a full-width call in the log meets the half-width one typed
      {"ＪＡ１", "ｊａ１", true},
      {"JA1ABC", "ＪＡ２", false},
      {"JA1ABC", "ＪＡ１ＡＢＣＤ", false},  // longer than the call
      {"JA1-1", "JA1－1", false},  // only letters, digits and "/" fold
      {"JA1*", "JA1＊", false},
      {"JA1 ", "JA1　", false},
      {"JA1", "ＪＡ\x82", false},  // a lone lead byte typed so far still matches itself only
      {"ＪＡ１", "ＪＡ\x82", true},
  };
  ExpectStartsWith(cases);
}

// The folded form indexes calls that the find box must match as it matches
// rows: over every pair of a table of calls, the folded forms begin with one
// another exactly when CallStartsWith says so (which also makes them equal
// exactly when each begins with the other). Any widening of the folding must
// hold for both.
TEST(FoldCall, AgreesWithCallStartsWithOverEveryPair) {
  const char* calls[] = {"",       "JA1ABC", "ja1abc", "JA1AB",  "Ja1",    "JA1ABC/P", "ja1abc/p", "W1AW",
                         "JA1-1",  "JA1_1",  "JA1@",   "JA1`",   "アイウ", "ア",       "\x83\x41", "\x83\x61",
                         "\x83",   "山田",   "ＪＡ１", "ｊａ１", "JA1",    "ＪＡ１ＡＢＣ", "JA1ABC／P", "７K1ABC"};
  for (const char* a : calls) {
    char foldedA[64];
    cw::FoldCall(a, foldedA);
    for (const char* b : calls) {
      char foldedB[64];
      cw::FoldCall(b, foldedB);
      const bool keyBegins = std::string(foldedA).compare(0, std::strlen(foldedB), foldedB) == 0;
      EXPECT_EQ(keyBegins, cw::CallStartsWith(a, b)) << "'" << a << "' and '" << b << "'";
    }
  }
}

// The station a call names: what the whole-call rule, the search as you
// type and the kept contacts' index compare.
TEST(FoldStationCall, SuffixesAfterSlashAndTheRecordsSpaceGo) {
  const struct Case {
    const char* call;
    const char* station;
  } cases[] = {
      {"JA1ABC", "JA1ABC"},
      {"ja1abc", "JA1ABC"},
      {"ＪＡ１ＡＢＣ／Ｐ", "JA1ABC"},  // full-width, as typed
      // Portable and area suffixes: all letters or all digits.
      {"JF1MOG/P", "JF1MOG"},
      {"JF1MOG/p", "JF1MOG"},
      {"W1AW/M", "W1AW"},
      {"W1AW/MM", "W1AW"},
      {"JA1ABC/QRP", "JA1ABC"},
      {"JA1ABC/2", "JA1ABC"},
      {"JA1ABC/10", "JA1ABC"},
      {"JA1ABC/2/P", "JA1ABC"},  // one after the other
      {"JA1ABC/", "JA1ABC"},     // being typed
      // The record's part after a space: "JF1MOG /P" is listed as JF1MOG.
      {"JF1MOG /P", "JF1MOG"},
      {"JF1MOG/P X", "JF1MOG"},
      {"JF1MOG ", "JF1MOG"},
      // A part with letters and digits is a call or a prefix, and stays.
      {"JD1/JA1ABC", "JD1/JA1ABC"},
      {"JD1/JA1ABC/P", "JD1/JA1ABC"},
      {"W1AW/KH6", "W1AW/KH6"},
      {"KH6/W1AW", "KH6/W1AW"},
      // The part before the first "/" always stays, whatever it is.
      {"P/JA1ABC", "P/JA1ABC"},
      {"JA", "JA"},
      {"/P", "/P"},
      {"", ""},
      // A double-byte character is neither letter nor digit, even where its
      // second byte looks like one ("ア" is 0x83 0x41).
      {"JA1ABC/ア", "JA1ABC/ア"},
      {"山田/P", "山田"},
  };
  for (const Case& c : cases) {
    char folded[64];
    cw::FoldStationCall(c.call, folded);
    EXPECT_STREQ(folded, c.station) << "'" << c.call << "'";
  }
}

}  // namespace
