#include "app/settings_keys.h"

#include "qsllist/row_text.h"
#include "settings/ini_settings.h"

namespace cw {

namespace {

constexpr char kColumnWidthKey[] = "COLUMN";
// Windows editors expect CRLF; a private-profile file reads either.
constexpr char kLineEnd[] = "\r\n";
// What makes a line of the file a comment.
constexpr char kCommentMark[] = ";";

// The section that owns the key in the key table.
const char* SectionOf(const std::string& key) {
  SettingsKeyPlace place{};
  LookUpSettingsKey(key.c_str(), &place);
  return kSettingsSections[place.section];
}

int DefaultOf(const std::string& key) {
  SettingsKeyPlace place{};
  LookUpSettingsKey(key.c_str(), &place);
  return TemplateDefault(kSettingsKeyTemplates[place.position]);
}

}  // namespace

std::string ColumnWidthKey(int column) { return kColumnWidthKey + std::to_string(column); }

std::string SampleSettingsText() {
  const char* const introduction[] = {
      "CardWatch の設定ファイルの見本です。",
      "CardWatch.exe と同じフォルダに CardWatch.ini の名前で置くと読み込まれます。",
      "行頭の ; を消した行の値が使われます。; が付いたままの行は、書いてある既定値が使われます。",
      "COLUMN0 から COLUMN11 は一覧の各列の幅(ピクセル)です。",
  };
  std::string text;
  for (const char* line : introduction) text += std::string(kCommentMark) + " " + line + kLineEnd;
  const char* section = nullptr;
  for (int column = 0; column < kColumnCount; ++column) {
    const std::string key = ColumnWidthKey(column);
    if (SectionOf(key) != section) {
      section = SectionOf(key);
      text += std::string(kLineEnd) + "[" + section + "]" + kLineEnd;
    }
    text += std::string(kCommentMark) + " 「" + kColumnHeaders[column] + "」列の幅" + kLineEnd;
    text += kCommentMark + key + "=" + std::to_string(DefaultOf(key)) + kLineEnd;
  }
  return text;
}

}  // namespace cw
