#include "app/settings_keys.h"

#include <vector>

#include "confirmfile/confirm_keys.h"
#include "hostfolder/orivel_folder.h"
#include "qsllist/row_text.h"
#include "settings/ini_settings.h"
#include "windowstate/state_text.h"

namespace cw {

namespace {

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

// One key of the sample: the comment lines above it, and its commented-out line.
struct SampleKey {
  std::vector<std::string> comments;
  std::string key;
  std::string value;
};

std::vector<SampleKey> SampleKeys() {
  // The folder keys: empty (not set) as shipped, whatever the table's number says.
  std::vector<SampleKey> keys = {
      {{"ORIVEL のログ(orivel.ovd)があるフォルダ。起動するとここを作業フォルダにします(例: PATH=C:\\ORIVEL)。",
        "更新記録ファイル CardWatch.journal もここに書かれます。"},
       hostfolder::kLogFolderKey,
       ""},
      {{"ORIVEL50.DLL があるフォルダ。ORIVEL50.DLL はこのフォルダからだけ読み込みます(例: DLLPATH=C:\\ORIVEL)。",
        "PATH も DLLPATH もなければ、起動したフォルダで作業し、ORIVEL50.DLL は Windows の通常の順序で探します。",
        "ORIVEL50.DLL が見つからないときに ORIVEL のフォルダを選ぶと、PATH と DLLPATH の両方にそのフォルダが書かれます。"},
       hostfolder::kLibraryFolderKey,
       ""},
  };
  const char* const placeKeys[] = {kTopKey, kLeftKey, kWidthKey, kHeightKey};
  const std::size_t firstPlaceKey = keys.size();
  for (const char* key : placeKeys) keys.push_back({{}, key, std::to_string(DefaultOf(key))});
  keys[firstPlaceKey].comments = {
      "TOP と LEFT はウィンドウの左上の隅の位置、WIDTH と HIGHT はウィンドウの幅と高さです。",
      "無い時は決まった位置と大きさで開きます。下の値は例です。",
      "タイトルバーの高さ全部と幅 40 ピクセル以上がどのモニターの作業領域にも入らない位置は、一番近い作業領域の中に移します。",
  };
  for (int column = 0; column < kColumnCount; ++column) {
    keys.push_back({{std::string("「") + kColumnHeaders[column] + "」列の幅"}, ColumnWidthKey(column),
                    std::to_string(DefaultOf(ColumnWidthKey(column)))});
  }
  int order[kColumnCount];
  for (int column = 0; column < kColumnCount; ++column) order[column] = column;
  keys.push_back({{"列の並び順です。左の列から順に、列の番号(No が 0、QSL が 1 … QTH が 11)をカンマで区切って並べます。",
                   "0 から 11 をちょうど一つずつ含まない値は、全体が無視されます。"},
                  kColumnOrderKey,
                  ColumnOrderText(order)});
  // Ticking rows from a confirmation file: both empty (not yet set) as shipped.
  keys.push_back({{"確認ファイル(ADIF)を最後に選んだフォルダ。次に確認ファイルを選ぶ時はここから始めます。"},
                  confirmfile::kAdifFolderKey,
                  ""});
  keys.push_back({{"ログの時刻の時間帯: JST(日本時間)か UTC。無い時は、確認ファイルを初めて使う時に尋ねて書き込みます。"},
                  confirmfile::kLogTimeZoneKey,
                  ""});
  return keys;
}

}  // namespace

std::string SampleSettingsText() {
  const char* const introduction[] = {
      "CardWatch の設定ファイルの見本です。",
      "CardWatch.exe と同じフォルダに CardWatch.ini の名前で置くと読み込まれます。",
      "行頭の ; を消した行の値が使われます。; が付いたままの行は、書いてある既定値が使われます。",
      "PATH と DLLPATH は ORIVEL のフォルダ、TOP から HIGHT はウィンドウの位置と大きさ、COLUMN0 から COLUMN11 は一覧の各列の幅(ピクセル)、ORDER は列の並び順です。",
      "CardWatch は終了する時に、ウィンドウの位置と大きさ、各列の幅と並び順をこのファイルに書き込みます。",
      "書き込めない時(読み取り専用のフォルダなど)は何も言わずに書き込みを省きます。ほかの行とコメントはそのまま残ります。",
      "位置は画面上の位置そのままです。大きさと幅は 100% (96 DPI) の画面でのピクセルで、150% のモニターでは 1.5 倍になります。",
      "列の幅の 0 はその列を隠します。0 より小さい値や 4000 より大きい値は既定の幅になります。PATH と DLLPATH は 259 バイトまでです。",
  };
  std::string text;
  for (const char* line : introduction) text += std::string(kCommentMark) + " " + line + kLineEnd;
  const char* section = nullptr;
  for (const SampleKey& key : SampleKeys()) {
    if (SectionOf(key.key) != section) {
      section = SectionOf(key.key);
      text += std::string(kLineEnd) + "[" + section + "]" + kLineEnd;
    }
    for (const std::string& comment : key.comments) text += std::string(kCommentMark) + " " + comment + kLineEnd;
    text += kCommentMark + key.key + "=" + key.value + kLineEnd;
  }
  return text;
}

}  // namespace cw
