// Full-width ASCII read as half-width: the byte rules, over Shift-JIS bytes.
#include <gtest/gtest.h>

#include <string>

#include "halfwidth/full_width.h"

namespace {

TEST(HalfWidthOf, LettersDigitsAndSlashOnly) {
  struct Case {
    const char* fullWidth;  // one double-byte character
    char half;
  } cases[] = {
      {"０", '0'}, {"５", '5'}, {"９", '9'}, {"Ａ", 'A'}, {"Ｊ", 'J'}, {"Ｚ", 'Z'}, {"ａ", 'a'}, {"ｚ", 'z'},
      {"／", '/'},
      // The neighbours of those runs, and other full-width signs, stay what they are.
      {"\x82\x4E", '\0'}, {"\x82\x59", '\0'}, {"\x82\x5F", '\0'}, {"\x82\x7A", '\0'}, {"\x82\x80", '\0'},
      {"\x82\x9B", '\0'}, {"＊", '\0'}, {"－", '\0'}, {"＋", '\0'}, {"　", '\0'}, {"ア", '\0'}, {"山", '\0'},
      {"\x81\x5F", '\0'},  // "＼" beside "／"
  };
  for (const Case& c : cases) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.fullWidth);
    ASSERT_EQ(std::char_traits<char>::length(c.fullWidth), 2u) << c.fullWidth;
    EXPECT_EQ(cw::HalfWidthOf(bytes[0], bytes[1]), c.half) << c.fullWidth;
  }
}

TEST(WithHalfWidthDigits, DigitsFoldEverythingElseStays) {
  struct Case {
    std::string text, folded;
  } cases[] = {
      {"１２", "12"},
      {"1２3", "123"},
      {"  ７", "  7"},
      {"＋３", "＋3"},             // the sign is no digit: the number reads as none
      {"１２ａｂｃ", "12ａｂｃ"},  // full-width letters stay full-width here
      {"ＪＡ１", "ＪＡ1"},
      {"", ""},
      {"12abc", "12abc"},
      // The second byte of a character never starts one: here 0x82 is the trail byte
      // of the character 0x81 0x82, and the "O" after it stays an "O".
      {"\x81\x82O", "\x81\x82O"},
      {"\x82", "\x82"},  // a lone lead byte at the end
      {"\x88\x82\x82\x4F", "\x88\x82" "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(cw::WithHalfWidthDigits(c.text), c.folded) << c.text;
}

}  // namespace
