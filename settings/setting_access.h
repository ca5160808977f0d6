#pragma once
// The one way CardWatch reads and writes its own keys (program_keys.h), each
// by its kind, over the settings store. Every figure goes through
// ParseFigure with its key's bounds, and every value is read into a buffer
// of its own (never the store's shared one).
#include <optional>
#include <string>

#include "settings/ini_settings.h"
#include "settings/program_keys.h"

namespace cw {

// A figure as the file holds it, read the C way (framework/decimal_text.h):
// white space, an optional sign and decimal digits, whatever follows passed
// over; a text without digits reads as 0. Null or empty text is no figure.
// A figure beyond the bounds (one too long for an int too: it never wraps)
// is no figure, or the nearer bound, as the bounds say.
std::optional<int> ParseFigure(const char* text, const FigureBounds& bounds);

// A figure key's default: its template's number for a key that takes one.
std::optional<int> DefaultFigure(const SettingKey& key);

// What a figure key's text gives: ParseFigure with the key's bounds, or,
// where that gives no figure, the key's default.
std::optional<int> FigureOf(const SettingKey& key, const char* text);

// "0,1,2,...": an order as an order key holds it.
std::string OrderText(const int* order, int entries);

// An order key's text into order: entries indices separated by commas,
// blanks around each allowed, every index from 0 to entries - 1 exactly
// once, without a sign and with no more digits than the largest index has.
// Anything else is false, with order left as it was: a bad order is ignored whole.
bool ParseOrder(const char* text, int entries, int* order);

// A text key's value: whole, or, too long, its first longest + 1 bytes.
struct SettingText {
  std::string text;
  bool tooLong = false;
};

// The key's figure (FigureOf the file's text); none when the file gives
// none and the key has no default, or the key is not a figure key.
std::optional<int> ReadFigure(CIniSettings& settings, const SettingKey& key);
// The text key's value; empty when missing.
SettingText ReadText(CIniSettings& settings, const SettingKey& key);
// The order key's order into order (key.entries indices): false, order left
// as it was, when the file holds none or a bad one.
bool ReadOrder(CIniSettings& settings, const SettingKey& key, int* order);

// Each write is true when the file took it; false when it did not (a file
// that cannot be written, no settings path), for a key of another kind, and
// for a text longer than the key's longest, which is not written at all.
bool WriteFigure(CIniSettings& settings, const SettingKey& key, int figure);
bool WriteText(CIniSettings& settings, const SettingKey& key, const std::string& text);
bool WriteOrder(CIniSettings& settings, const SettingKey& key, const int* order);

}  // namespace cw
