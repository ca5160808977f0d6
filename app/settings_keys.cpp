#include "app/settings_keys.h"

#include <vector>

#include "hostfolder/orivel_folder.h"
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
      "PATH と DLLPATH は ORIVEL のフォルダ、COLUMN0 から COLUMN11 は一覧の各列の幅(ピクセル)です。",
  };
  // The folder keys: empty (not set) as shipped, whatever the table's number says.
  const struct {
    const char* key;
    std::vector<const char*> notes;
  } folderKeys[] = {
      {hostfolder::kLogFolderKey,
       {"ORIVEL のログ(orivel.ovd)があるフォルダ。起動するとここを作業フォルダにします(例: PATH=C:\\ORIVEL)。",
        "更新記録ファイル CardWatch.journal もここに書かれます。"}},
      {hostfolder::kLibraryFolderKey,
       {"ORIVEL50.DLL があるフォルダ。ORIVEL50.DLL はこのフォルダからだけ読み込みます(例: DLLPATH=C:\\ORIVEL)。",
        "PATH も DLLPATH もなければ、起動したフォルダで作業し、ORIVEL50.DLL は Windows の通常の順序で探します。",
        "ORIVEL50.DLL が見つからないときに ORIVEL のフォルダを選ぶと、PATH と DLLPATH の両方にそのフォルダが書かれます。"}},
  };
  std::string text;
  for (const char* line : introduction) text += std::string(kCommentMark) + " " + line + kLineEnd;
  const char* section = nullptr;
  auto enterSectionOf = [&](const std::string& key) {
    if (SectionOf(key) == section) return;
    section = SectionOf(key);
    text += std::string(kLineEnd) + "[" + section + "]" + kLineEnd;
  };
  for (const auto& folderKey : folderKeys) {
    enterSectionOf(folderKey.key);
    for (const char* note : folderKey.notes) text += std::string(kCommentMark) + " " + note + kLineEnd;
    text += std::string(kCommentMark) + folderKey.key + "=" + kLineEnd;
  }
  for (int column = 0; column < kColumnCount; ++column) {
    const std::string key = ColumnWidthKey(column);
    enterSectionOf(key);
    text += std::string(kCommentMark) + " 「" + kColumnHeaders[column] + "」列の幅" + kLineEnd;
    text += kCommentMark + key + "=" + std::to_string(DefaultOf(key)) + kLineEnd;
  }
  return text;
}

}  // namespace cw
