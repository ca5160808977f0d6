// The sample CardWatch.ini of the release package, read back through the
// real settings store and the program's accessor, as the program reads it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/settings_keys.h"
#include "hostfolder/orivel_folder.h"
#include "qsllist/row_text.h"
#include "settings/ini_settings.h"
#include "settings/program_keys.h"
#include "settings/setting_access.h"
#include "test_support.h"

namespace {

using cwtest::ScratchFolder;

constexpr char kProgramName[] = "CardWatch.exe";
constexpr char kSettingsName[] = "CardWatch.ini";
constexpr UINT kJapaneseCodePage = 932;
// A width no default has, to see that an uncommented line takes effect.
constexpr int kChangedWidth = 1234;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// The widths the program reads for its columns, with the given settings file
// beside it (none when text is empty).
std::vector<int> ColumnWidthsWith(const std::string& text) {
  ScratchFolder folder;
  if (!text.empty()) cwtest::WriteFileBytes(folder.File(kSettingsName), text);
  cw::CIniSettings store(folder.File(kProgramName).c_str());
  std::vector<int> widths;
  for (int column = 0; column < cw::kColumnCount; ++column) {
    widths.push_back(cw::ReadFigure(store, cw::kColumnWidthKeys[column]).value_or(-1));
  }
  return widths;
}

// The sample with every key line's comment mark removed, values replaced when asked.
std::string Uncommented(const std::string& sample, int replacement = -1) {
  std::string text;
  for (const std::string& line : Lines(sample)) {
    const bool keyLine = line.size() > 1 && line[0] == ';' && line[1] != ' ';
    if (!keyLine) {
      text += line + "\r\n";
    } else if (replacement < 0) {
      text += line.substr(1) + "\r\n";
    } else {
      text += line.substr(1, line.find('=')) + std::to_string(replacement) + "\r\n";
    }
  }
  return text;
}

TEST(SampleSettings, ShiftJisTextWithCrlfLineEnds) {
  const std::string sample = cw::SampleSettingsText();
  ASSERT_FALSE(sample.empty());
  EXPECT_EQ("\r\n", sample.substr(sample.size() - 2));
  for (std::size_t at = sample.find('\n'); at != std::string::npos; at = sample.find('\n', at + 1)) {
    ASSERT_GT(at, 0u);
    EXPECT_EQ('\r', sample[at - 1]) << "a line ends in a bare LF at byte " << at;
  }
  EXPECT_NE(0, MultiByteToWideChar(kJapaneseCodePage, MB_ERR_INVALID_CHARS, sample.data(),
                                   static_cast<int>(sample.size()), nullptr, 0))
      << "the sample is not valid Shift-JIS";
}

TEST(SampleSettings, ListsEveryKeyTheProgramReadsOnceCommentedOut) {
  const std::vector<std::string> lines = Lines(cw::SampleSettingsText());
  EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "[Aplication]"));
  std::vector<std::string> keys = {"PATH", "DLLPATH", "TOP", "LEFT", "WIDTH", "HIGHT", "ORDER", "ADIFPATH", "LOGTZ",
                                   "AWARDMARKS"};
  for (int column = 0; column < cw::kColumnCount; ++column) keys.push_back("COLUMN" + std::to_string(column));
  // The table names no key the list above lacks.
  EXPECT_EQ(keys.size(), std::size(cw::kProgramKeys));
  for (const std::string& key : keys) {
    int commented = 0;
    for (const std::string& line : lines) {
      if (line.rfind(key + "=", 0) == 0) ADD_FAILURE() << key << " is not commented out";
      if (line.rfind(";" + key + "=", 0) == 0) ++commented;
    }
    EXPECT_EQ(1, commented) << key;
  }
}

// The comment lines right above a key's line, nearest last.
std::vector<std::string> CommentsAbove(const std::vector<std::string>& lines, const std::string& key) {
  const auto keyLine = std::find_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.rfind(";" + key + "=", 0) == 0; });
  if (keyLine == lines.end()) return {};
  auto first = keyLine;
  while (first != lines.begin() && (first - 1)->rfind("; ", 0) == 0) --first;
  return std::vector<std::string>(first, keyLine);
}

TEST(SampleSettings, FolderAndPlaceKeysFollowTheirOwnExplanation) {
  const std::vector<std::string> lines = Lines(cw::SampleSettingsText());
  const struct {
    std::string key;
    std::string named;  // what the explanation right above the key names
  } cases[] = {{"PATH", "PATH=C:\\ORIVEL"}, {"DLLPATH", "DLLPATH=C:\\ORIVEL"}, {"TOP", "TOP と LEFT"}};
  for (const auto& c : cases) {
    const std::vector<std::string> comments = CommentsAbove(lines, c.key);
    ASSERT_FALSE(comments.empty()) << c.key;
    bool named = false;
    for (const std::string& comment : comments) named = named || comment.find(c.named) != std::string::npos;
    EXPECT_TRUE(named) << c.key << " follows: " << comments.front();
  }
}

TEST(SampleSettings, AsShippedChangesNothing) {
  EXPECT_EQ(ColumnWidthsWith(""), ColumnWidthsWith(cw::SampleSettingsText()));
}

TEST(SampleSettings, ValuesWrittenAreTheDefaults) {
  // Uncommenting every line keeps every width: the sample states the real defaults.
  EXPECT_EQ(ColumnWidthsWith(""), ColumnWidthsWith(Uncommented(cw::SampleSettingsText())));
}

TEST(SampleSettings, UncommentedFolderKeysNameNoFolder) {
  // As shipped, and uncommented as they stand, ORIVEL's folder is left to the search order.
  for (const std::string& text : {cw::SampleSettingsText(), Uncommented(cw::SampleSettingsText())}) {
    ScratchFolder folder;
    cwtest::WriteFileBytes(folder.File(kSettingsName), text);
    cw::CIniSettings store(folder.File(kProgramName).c_str());
    EXPECT_FALSE(cw::hostfolder::ReadFolderKeys(store).AnySet());
  }
}

TEST(SampleSettings, ItsOrderIsTheDefaultOrder) {
  ScratchFolder folder;
  cwtest::WriteFileBytes(folder.File(kSettingsName), Uncommented(cw::SampleSettingsText()));
  cw::CIniSettings store(folder.File(kProgramName).c_str());
  int order[cw::kColumnCount] = {};
  ASSERT_TRUE(cw::ReadOrder(store, cw::kColumnOrderKey, order));
  for (int column = 0; column < cw::kColumnCount; ++column) EXPECT_EQ(order[column], column);
}

TEST(SampleSettings, AnUncommentedLineTakesEffect) {
  // The lines sit in the section the program reads them from.
  const std::vector<int> widths = ColumnWidthsWith(Uncommented(cw::SampleSettingsText(), kChangedWidth));
  EXPECT_EQ(std::vector<int>(cw::kColumnCount, kChangedWidth), widths);
}

}  // namespace
