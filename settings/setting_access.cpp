/*
 * Turns the store's text into checked figures, texts and orders, and back, as each key's table
 * entry directs. A figure is held to its bounds and may fall back to its template's default; an
 * order must name each index exactly once. The functions that take a store test the key's kind
 * first, so a key of the wrong kind yields nothing and is not written. ParseFigure and ParseOrder
 * work on plain text without a store.
 */
#include "settings/setting_access.h"

#include <vector>

#include "framework/decimal_text.h"

namespace cw {

namespace {

constexpr char kOrderSeparator = ',';
constexpr int kDecimalBase = 10;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t DigitsOf(int value) {
  std::size_t digits = 1;
  for (; value >= kDecimalBase; value /= kDecimalBase) ++digits;
  return digits;
}

// A figure's or an order's value: its first longest bytes, as the store's own
// text buffer held them.
std::string ValueText(CIniSettings& settings, const SettingKey& key) {
  std::string text;
  settings.ReadWholeString(key.name, key.longest, &text);
  // An overlong value arrives with longest + 1 bytes, so this drops the one extra.
  if (text.size() > key.longest) text.resize(key.longest);
  return text;
}

bool Write(CIniSettings& settings, const SettingKey& key, const std::string& text) {
  return settings.WriteString(key.name, text.c_str()) > 0;
}

}  // namespace

std::optional<int> ParseFigure(const char* text, const FigureBounds& bounds) {
  if (text == nullptr || text[0] == '\0') return std::nullopt;
  // Compared as long long before narrowing: a TOP of 200000 is cut to 100000, while a WIDTH of 0
  // counts as missing.
  const long long figure = ParseLeadingNumber(text);
  if (figure >= bounds.least && figure <= bounds.most) return static_cast<int>(figure);
  if (bounds.beyond == BeyondBounds::kMissing) return std::nullopt;
  return figure < bounds.least ? bounds.least : bounds.most;
}

std::optional<int> DefaultFigure(const SettingKey& key) {
  if (key.kind != SettingKind::kFigure || key.figureDefault != FigureDefault::kTemplate) return std::nullopt;
  return TemplateFigure(key);
}

std::optional<int> FigureOf(const SettingKey& key, const char* text) {
  if (key.kind != SettingKind::kFigure) return std::nullopt;
  const std::optional<int> figure = ParseFigure(text, key.bounds);
  // A COLUMN1 of 5000 exceeds 4000 and gives its template's 37; a key with no template default
  // stays without a value.
  return figure ? figure : DefaultFigure(key);
}

std::string OrderText(const int* order, int entries) {
  std::string text;
  for (int position = 0; position < entries; ++position) {
    if (position > 0) text += kOrderSeparator;
    text += std::to_string(order[position]);
  }
  return text;
}

bool ParseOrder(const char* text, int entries, int* order) {
  if (text == nullptr || entries <= 0) return false;
  // No index is longer than the largest, and none can overflow.
  const std::size_t longestIndex = DigitsOf(entries - 1);
  std::vector<int> parsed(static_cast<std::size_t>(entries));
  std::vector<bool> seen(static_cast<std::size_t>(entries));
  const char* p = text;
  for (int position = 0; position < entries; ++position) {
    if (position > 0) {
      if (*p != kOrderSeparator) return false;
      ++p;
    }
    while (IsBlank(*p)) ++p;
    const DecimalScan index = ScanDecimal(p);
    // With 12 entries an index has at most two digits; 12 fails the range test and a repeated 3
    // the seen test. Refusing a sign keeps the value usable as a vector index.
    if (index.sign || index.digits == 0 || index.digits > longestIndex || index.value >= entries ||
        seen[static_cast<std::size_t>(index.value)]) {
      return false;
    }
    seen[static_cast<std::size_t>(index.value)] = true;
    parsed[static_cast<std::size_t>(position)] = static_cast<int>(index.value);
    p = index.end;
    while (IsBlank(*p)) ++p;
  }
  if (*p != '\0') return false;
  // Copied only after the whole text has passed, so a refused order leaves the caller's array
  // untouched.
  for (int position = 0; position < entries; ++position) order[position] = parsed[static_cast<std::size_t>(position)];
  return true;
}

std::optional<int> ReadFigure(CIniSettings& settings, const SettingKey& key) {
  if (key.kind != SettingKind::kFigure) return std::nullopt;
  return FigureOf(key, ValueText(settings, key).c_str());
}

SettingText ReadText(CIniSettings& settings, const SettingKey& key) {
  SettingText value;
  if (key.kind != SettingKind::kText) return value;
  // A key the store does not know reads as empty, not as too long.
  value.tooLong = !settings.ReadWholeString(key.name, key.longest, &value.text) && value.text.size() > key.longest;
  // A text marked too long still holds its first longest + 1 bytes, so callers must test the flag
  // before using it.
  return value;
}

bool ReadOrder(CIniSettings& settings, const SettingKey& key, int* order) {
  if (key.kind != SettingKind::kOrder) return false;
  return ParseOrder(ValueText(settings, key).c_str(), key.entries, order);
}

bool WriteFigure(CIniSettings& settings, const SettingKey& key, int figure) {
  return key.kind == SettingKind::kFigure && Write(settings, key, std::to_string(figure));
}

bool WriteText(CIniSettings& settings, const SettingKey& key, const std::string& text) {
  // A longer text is refused whole, because ReadText would report it as too long.
  return key.kind == SettingKind::kText && text.size() <= key.longest && Write(settings, key, text);
}

bool WriteOrder(CIniSettings& settings, const SettingKey& key, const int* order) {
  return key.kind == SettingKind::kOrder && Write(settings, key, OrderText(order, key.entries));
}

}  // namespace cw
