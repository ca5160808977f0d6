#include "app/settings_keys.h"

#include <numeric>
#include <vector>

#include "qsllist/row_text.h"
#include "settings/ini_settings.h"
#include "settings/program_keys.h"
#include "settings/setting_access.h"

namespace cw {

namespace {

// Windows editors expect CRLF; a private-profile file reads either.
constexpr char kLineEnd[] = "\r\n";
// What makes a line of the file a comment.
constexpr char kCommentMark[] = ";";

// The section that owns the key in the store's table.
const char* SectionOf(const SettingKey& key) {
  SettingsKeyPlace place{};
  LookUpSettingsKey(key.name, &place);
  return kSettingsSections[place.section];
}

// The lines that explain a key, above its own line.
std::vector<std::string> CommentsFor(const SettingKey& key) {
  if (&key == &kLogFolderKey) {
    return {"ORIVEL のログ(orivel.ovd)があるフォルダ。起動するとここを作業フォルダにします(例: PATH=C:\\ORIVEL)。",
            "更新記録ファイル CardWatch.journal もここに書かれます。"};
  }
  if (&key == &kLibraryFolderKey) {
    return {"ORIVEL50.DLL があるフォルダ。ORIVEL50.DLL はこのフォルダからだけ読み込みます(例: DLLPATH=C:\\ORIVEL)。",
            "PATH も DLLPATH もなければ、起動したフォルダで作業し、ORIVEL50.DLL は Windows の通常の順序で探します。",
            "ORIVEL50.DLL が見つからないときに ORIVEL のフォルダを選ぶと、PATH と DLLPATH の両方にそのフォルダが書かれます。"};
  }
  // The first of the place keys explains all four.
  if (&key == &kTopKey) {
    return {"TOP と LEFT はウィンドウの左上の隅の位置、WIDTH と HIGHT はウィンドウの幅と高さです。",
            "無い時は決まった位置と大きさで開きます。下の値は例です。",
            "タイトルバーの高さ全部と幅 40 ピクセル以上がどのモニターの作業領域にも入らない位置は、一番近い作業領域の中に移します。"};
  }
  for (int column = 0; column < kColumnCount; ++column) {
    if (&key == &kColumnWidthKeys[column]) return {std::string("「") + kColumnHeaders[column] + "」列の幅"};
  }
  if (&key == &kColumnOrderKey) {
    return {"列の並び順です。左の列から順に、列の番号(No が 0、QSL が 1 … QTH が 11)をカンマで区切って並べます。",
            "0 から 11 をちょうど一つずつ含まない値は、全体が無視されます。"};
  }
  if (&key == &kAdifFolderKey) {
    return {"確認ファイル(ADIF)を最後に選んだフォルダ。次に確認ファイルを選ぶ時はここから始めます。"};
  }
  if (&key == &kLogTimeZoneKey) {
    return {"ログの時刻の時間帯: JST(日本時間)か UTC。無い時は、確認ファイルを初めて使う時に尋ねて書き込みます。"};
  }
  if (&key == &kAwardMarksKey) {
    return {"アワード(DXCC・WAJA・JCC・JCG)で確認済みに数える受領マーク。例: AWARDMARKS=* なら * のカードだけを数え、L などのマークは数えません。",
            "無い時や空の時は、どのマークも数えます。"};
  }
  return {};
}

// A key's value as shipped: a figure's default (a place key's template
// number, as an example); texts empty, not set; an order in the columns' own order.
std::string SampleValue(const SettingKey& key) {
  switch (key.kind) {
    case SettingKind::kFigure:
      return std::to_string(TemplateFigure(key));
    case SettingKind::kOrder: {
      std::vector<int> order(static_cast<std::size_t>(key.entries));
      std::iota(order.begin(), order.end(), 0);
      return OrderText(order.data(), key.entries);
    }
    case SettingKind::kText:
      break;
  }
  return std::string();
}

}  // namespace

std::string SampleSettingsText() {
  const std::string columnBounds = "列の幅の 0 はその列を隠します。" + std::to_string(kColumnWidthBounds.least) +
                                   " より小さい値や " + std::to_string(kColumnWidthBounds.most) +
                                   " より大きい値は既定の幅になります。PATH と DLLPATH は " +
                                   std::to_string(kLogFolderKey.longest) + " バイトまでです。";
  const std::string introduction[] = {
      "CardWatch の設定ファイルの見本です。",
      "CardWatch.exe と同じフォルダに CardWatch.ini の名前で置くと読み込まれます。",
      "行頭の ; を消した行の値が使われます。; が付いたままの行は、書いてある既定値が使われます。",
      "PATH と DLLPATH は ORIVEL のフォルダ、TOP から HIGHT はウィンドウの位置と大きさ、COLUMN0 から COLUMN11 は一覧の各列の幅(ピクセル)、ORDER は列の並び順です。",
      "CardWatch は終了する時に、ウィンドウの位置と大きさ、各列の幅と並び順をこのファイルに書き込みます。",
      "書き込めない時(読み取り専用のフォルダなど)は何も言わずに書き込みを省きます。ほかの行とコメントはそのまま残ります。",
      "位置は画面上の位置そのままです。大きさと幅は 100% (96 DPI) の画面でのピクセルで、150% のモニターでは 1.5 倍になります。",
      columnBounds,
  };
  std::string text;
  for (const std::string& line : introduction) text += std::string(kCommentMark) + " " + line + kLineEnd;
  const char* section = nullptr;
  for (const SettingKey* key : kProgramKeys) {
    if (SectionOf(*key) != section) {
      section = SectionOf(*key);
      text += std::string(kLineEnd) + "[" + section + "]" + kLineEnd;
    }
    for (const std::string& comment : CommentsFor(*key)) text += std::string(kCommentMark) + " " + comment + kLineEnd;
    text += kCommentMark + std::string(key->name) + "=" + SampleValue(*key) + kLineEnd;
  }
  return text;
}

}  // namespace cw
