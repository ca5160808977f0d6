#pragma once
// The keys CardWatch itself reads and writes, all in section Aplication of
// the settings file: one table of their names, their defaults and the values
// each takes. The store (ini_settings.h) finds each by its name among its
// templates; setting_access.h reads and writes them by this table, and the
// sample settings file lists them from it.
#include <windows.h>

#include <cstddef>

#include "settings/ini_settings.h"

namespace cw {

enum class SettingKind {
  kFigure,  // a decimal number within bounds
  kText,    // a text, whole up to its longest
  kOrder,   // indices 0 to entries - 1, each once, separated by commas
};

// What a figure beyond its key's bounds counts as.
enum class BeyondBounds {
  kMissing,  // no figure: as if the key were not there
  kCut,      // the nearer bound
};

struct FigureBounds {
  int least;
  int most;
  BeyondBounds beyond;
};

// Where a figure key's default comes from.
enum class FigureDefault {
  kNone,      // a missing figure stays missing: the caller's own fallback stands
  kTemplate,  // the number of the key's template in the store's table
};

struct SettingKey {
  const char* name;
  SettingKind kind;
  FigureBounds bounds;           // kFigure
  FigureDefault figureDefault;  // kFigure
  // The longest value read, in bytes. A text longer than that is told as
  // too long; a figure or an order is read from its first longest bytes.
  std::size_t longest;
  int entries;  // kOrder
};

// What the store's own text buffer holds: no figure or order comes near it.
inline constexpr std::size_t kLongestStoreText = kSettingsTextSize - 1;
// The longest folder path the folder keys hold, in bytes: a path the system
// takes (MAX_PATH) less its NUL.
inline constexpr std::size_t kLongestFolderPath = MAX_PATH - 1;

constexpr SettingKey FigureKey(const char* name, FigureBounds bounds, FigureDefault figureDefault) {
  return SettingKey{name, SettingKind::kFigure, bounds, figureDefault, kLongestStoreText, 0};
}
constexpr SettingKey TextKey(const char* name, std::size_t longest) {
  return SettingKey{name, SettingKind::kText, {0, 0, BeyondBounds::kMissing}, FigureDefault::kNone, longest, 0};
}
constexpr SettingKey OrderKey(const char* name, int entries) {
  return SettingKey{name, SettingKind::kOrder, {0, 0, BeyondBounds::kMissing}, FigureDefault::kNone,
                    kLongestStoreText, entries};
}

// ---- ORIVEL's folder (hostfolder/) ----

// The log's folder, made the working folder at start.
inline constexpr SettingKey kLogFolderKey = TextKey("PATH", kLongestFolderPath);
// The folder ORIVEL50.DLL is loaded from.
inline constexpr SettingKey kLibraryFolderKey = TextKey("DLLPATH", kLongestFolderPath);

// ---- the main window's state (windowstate/) ----

// No desktop is this many pixels across: a place beyond it (a damaged
// file's) is cut to it, so that no sum or scaling of it can overflow.
inline constexpr int kFarthestFigure = 100000;
// No window is this many pixels wide or high at 96 DPI: three large monitors
// side by side stay well within it. A larger size is a damaged file's, and
// such a window could not even be made on some systems (X11 under Wine
// takes no side beyond 32767 pixels, which this stays under at 200%).
inline constexpr int kLargestSide = 16000;
// The widest column a file may give, at 96 DPI; 0 hides the column.
inline constexpr int kWidestColumn = 4000;

// The window's normal place, the screen position itself: the same on every monitor.
inline constexpr FigureBounds kPlaceBounds{-kFarthestFigure, kFarthestFigure, BeyondBounds::kCut};
// The window's size at 96 DPI: a size of nothing (or less) is no size.
inline constexpr FigureBounds kSideBounds{1, kLargestSide, BeyondBounds::kMissing};
// A column's width at 96 DPI: beyond it, the column's default.
inline constexpr FigureBounds kColumnWidthBounds{0, kWidestColumn, BeyondBounds::kMissing};

// Without the place keys the window keeps the dialog template's place.
inline constexpr SettingKey kTopKey = FigureKey("TOP", kPlaceBounds, FigureDefault::kNone);
inline constexpr SettingKey kLeftKey = FigureKey("LEFT", kPlaceBounds, FigureDefault::kNone);
inline constexpr SettingKey kWidthKey = FigureKey("WIDTH", kSideBounds, FigureDefault::kNone);
// The file's own spelling, kept so that existing files read the same.
inline constexpr SettingKey kHeightKey = FigureKey("HIGHT", kSideBounds, FigureDefault::kNone);

// The list's columns, No to QTH (qsllist/row_text.h), whose widths the file keeps.
inline constexpr int kColumnWidthKeyCount = 12;
// "COLUMN" and the column index; the defaults are their templates'.
inline constexpr SettingKey kColumnWidthKeys[kColumnWidthKeyCount] = {
    FigureKey("COLUMN0", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN1", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN2", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN3", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN4", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN5", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN6", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN7", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN8", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN9", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN10", kColumnWidthBounds, FigureDefault::kTemplate),
    FigureKey("COLUMN11", kColumnWidthBounds, FigureDefault::kTemplate),
};
// The columns' display order: the column indices left to right.
inline constexpr SettingKey kColumnOrderKey = OrderKey("ORDER", kColumnWidthKeyCount);

// ---- ticking rows from a confirmation file (confirmfile/) ----

// The folder the last confirmation file was picked from, as long as PATH's: a
// longer one is not written, and the dialog opens where the last kept one was.
inline constexpr SettingKey kAdifFolderKey = TextKey("ADIFPATH", kLongestFolderPath);
// The time zone the log's times are in (confirmfile/confirm_keys.h).
inline constexpr SettingKey kLogTimeZoneKey = TextKey("LOGTZ", kLongestStoreText);

// ---- the awards (awards/) ----

// The receipt marks that count as a confirmation (awards/award_marks.h);
// empty or missing, every mark counts.
inline constexpr SettingKey kAwardMarksKey = TextKey("AWARDMARKS", kLongestStoreText);

// Every key of the program, in the order the sample settings file lists them.
inline constexpr const SettingKey* kProgramKeys[] = {
    &kLogFolderKey,        &kLibraryFolderKey,    &kTopKey,              &kLeftKey,
    &kWidthKey,            &kHeightKey,           &kColumnWidthKeys[0],  &kColumnWidthKeys[1],
    &kColumnWidthKeys[2],  &kColumnWidthKeys[3],  &kColumnWidthKeys[4],  &kColumnWidthKeys[5],
    &kColumnWidthKeys[6],  &kColumnWidthKeys[7],  &kColumnWidthKeys[8],  &kColumnWidthKeys[9],
    &kColumnWidthKeys[10], &kColumnWidthKeys[11], &kColumnOrderKey,      &kAdifFolderKey,
    &kLogTimeZoneKey,      &kAwardMarksKey,
};

// The number of the key's template in the store's table (0 when it has none):
// a figure key's default, or, for a key without one, the sample's example.
int TemplateFigure(const SettingKey& key);

}  // namespace cw
