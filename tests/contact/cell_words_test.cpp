// Cell texts read a word at a time give what CellTextLength gives, byte for
// byte, whatever follows the text's end and wherever it lies.
#include "contact/cell_words.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr std::size_t kCallRoom = cw::kContactPlaces[cw::kContactCall].room;

// A field of room bytes holding text, filled with fill after it.
std::string Field(const std::string& text, std::size_t room, char fill) {
  std::string field = text.substr(0, room);
  field.resize(room, fill);
  return field;
}

// The words' bytes as a text, up to their first NUL.
template <std::size_t kWords>
std::string TextOf(const std::uint32_t (&words)[kWords]) {
  char bytes[kWords * sizeof(std::uint32_t) + 1] = {};
  std::memcpy(bytes, words, sizeof words);
  return bytes;
}

const struct {
  const char* text;
  const char* note;
} kTexts[] = {
    {"", "empty"},
    {"7", "one byte"},
    {"CW", ""},
    {"SSB", ""},
    {"1200", "a whole word"},
    {"JA1AB", "a word and one"},
    {"JA1ABC", ""},
    {"JA1ABC/P", "two whole words"},
    {"JA1ABC/QRP", ""},
    {"JA1ABC /P", "a space ends it"},
    {" JA1ABC", "a space first: nothing"},
    {"\x93\x8C\x8B\x9E", "Shift-JIS bytes above 0x80"},
    {"\x81\x40X", "a lead byte before 0x40"},
    {"\x01\x7F\x80\xFF", "bytes next to the ones that end a text"},
    {"KH6/JA1ABC/MM12345", "longer than most"},
    {"ABCDEFGHIJKLMNOPQRSTU", "the whole room of a call"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "more than the room"},
};

TEST(CellWords, AFieldsLengthIsTheCellsWhateverFollowsItsEnd) {
  for (const auto& c : kTexts) {
    for (const char fill : {'\0', ' ', 'Z', '\x80'}) {
      const std::string field = Field(c.text, kCallRoom, fill);
      EXPECT_EQ(cw::FieldCellLength<kCallRoom>(field.data()), cw::CellTextLength(field.data(), kCallRoom))
          << c.text << " (" << c.note << "), fill " << static_cast<int>(fill);
    }
  }
}

TEST(CellWords, AFieldsWordsHoldItsCellAndNulsAfterItOrSayItDoesNotFit) {
  constexpr std::size_t kWords = 2;
  for (const auto& c : kTexts) {
    for (const std::size_t room : {std::size_t{3}, std::size_t{7}, std::size_t{8}, std::size_t{14}}) {
      const std::string field = Field(c.text, room, 'Z');
      const std::size_t length = cw::CellTextLength(field.data(), room);
      std::uint32_t words[kWords];
      const std::size_t read = cw::FieldCellWords(field.data(), room, words);
      if (length <= sizeof words) {
        EXPECT_EQ(read, length) << c.text << ", room " << room;
        EXPECT_EQ(TextOf(words), field.substr(0, length)) << c.text << ", room " << room;
      } else {
        EXPECT_GT(read, sizeof words) << c.text << ", room " << room;
      }
    }
  }
}

// A library's text may end a byte before a page that cannot be read: the
// words must not touch it.
TEST(CellWords, ALibraryTextIsReadWithinItsPageAndUpToItsNul) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const std::size_t page = system.dwPageSize;
  char* pages = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(pages, nullptr);
  DWORD old = 0;
  ASSERT_TRUE(VirtualProtect(pages + page, page, PAGE_NOACCESS, &old));
  for (const auto& c : kTexts) {
    const std::size_t length = std::strlen(c.text);
    for (const bool atPageEnd : {false, true}) {
      char* text = atPageEnd ? pages + page - length - 1 : pages + 64;
      std::memcpy(text, c.text, length + 1);
      if (!atPageEnd) std::memset(text + length + 1, 'Q', 16);  // what follows its NUL
      std::uint32_t words[2];
      const std::size_t read = cw::TextCellWords(text, words);
      const std::size_t cell = cw::CellTextLength(text, cw::kCellTextMax);
      if (cell <= sizeof words) {
        EXPECT_EQ(read, cell) << c.text;
        EXPECT_EQ(TextOf(words), std::string(text, cell)) << c.text;
      } else {
        EXPECT_GT(read, sizeof words) << c.text;
      }
    }
  }
  VirtualFree(pages, 0, MEM_RELEASE);
}

}  // namespace
