#include "awardwindow/japan_tiles.h"

#include <cstring>

#include "awards/award_keys.h"

namespace cw::awardwindow {
namespace {

constexpr std::array<PrefectureTile, kTileCount> kTiles = {{
    {1, 13, 0, 2, 1},   // 北海道
    {2, 13, 1, 1, 1},   // 青森
    {3, 13, 2, 1, 1},   // 岩手
    {4, 12, 2, 1, 1},   // 秋田
    {5, 12, 3, 1, 1},   // 山形
    {6, 13, 3, 1, 1},   // 宮城
    {7, 12, 4, 1, 1},   // 福島
    {8, 11, 4, 1, 1},   // 新潟
    {9, 10, 5, 1, 1},   // 長野
    {10, 11, 7, 1, 1},  // 東京
    {11, 11, 8, 1, 1},  // 神奈川
    {12, 12, 7, 1, 1},  // 千葉
    {13, 11, 6, 1, 1},  // 埼玉
    {14, 12, 6, 1, 1},  // 茨城
    {15, 12, 5, 1, 1},  // 栃木
    {16, 11, 5, 1, 1},  // 群馬
    {17, 10, 6, 1, 1},  // 山梨
    {18, 10, 7, 1, 1},  // 静岡
    {19, 9, 5, 1, 1},   // 岐阜
    {20, 9, 6, 1, 1},   // 愛知
    {21, 9, 7, 1, 1},   // 三重
    {22, 7, 6, 1, 1},   // 京都
    {23, 8, 6, 1, 1},   // 滋賀
    {24, 8, 7, 1, 1},   // 奈良
    {25, 7, 7, 1, 1},   // 大阪
    {26, 7, 8, 1, 1},   // 和歌山
    {27, 6, 6, 1, 1},   // 兵庫
    {28, 10, 4, 1, 1},  // 富山
    {29, 8, 5, 1, 1},   // 福井
    {30, 9, 4, 1, 1},   // 石川
    {31, 5, 7, 1, 1},   // 岡山
    {32, 4, 6, 1, 1},   // 島根
    {33, 3, 7, 1, 1},   // 山口
    {34, 5, 6, 1, 1},   // 鳥取
    {35, 4, 7, 1, 1},   // 広島
    {36, 5, 8, 1, 1},   // 香川
    {37, 5, 9, 1, 1},   // 徳島
    {38, 4, 8, 1, 1},   // 愛媛
    {39, 4, 9, 1, 1},   // 高知
    {40, 2, 8, 1, 1},   // 福岡
    {41, 1, 8, 1, 1},   // 佐賀
    {42, 0, 8, 1, 1},   // 長崎
    {43, 2, 9, 1, 1},   // 熊本
    {44, 3, 8, 1, 1},   // 大分
    {45, 3, 9, 1, 1},   // 宮崎
    {46, 2, 10, 1, 1},  // 鹿児島
    {47, 0, 11, 1, 1},  // 沖縄
}};

// The endings a tile leaves off (Shift-JIS at run time, as the names are).
constexpr const char* kEndings[] = {"都", "府", "県"};

}  // namespace

const std::array<PrefectureTile, kTileCount>& JapanTiles() { return kTiles; }

std::string TileLabel(int prefecture) {
  std::string name = awards::PrefectureName(prefecture);
  for (const char* ending : kEndings) {
    const std::size_t length = std::strlen(ending);
    if (name.size() > length && name.compare(name.size() - length, length, ending) == 0) {
      name.resize(name.size() - length);
      break;
    }
  }
  return name;
}

}  // namespace cw::awardwindow
