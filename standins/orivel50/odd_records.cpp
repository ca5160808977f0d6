#include "odd_records.h"

#include <cstring>

#include "hostlog/log_record.h"

namespace orivel_standin {
namespace {

namespace layout = cw::orivel;

constexpr int kAddressedTexts = 5;
constexpr char kFiller = '#';
// A lead byte of Shift-JIS: at a text's end it is half a double-byte character.
constexpr unsigned char kHalfCharacter = 0x81;
constexpr unsigned char kSpace = 0x20;
// The QSL field's first bytes decide whether a record is listed: never changed.
constexpr std::size_t kQslKeptBytes = 3;

// A text field inside the record: where it starts, how many bytes it has up to
// the next field, and where every_byte starts its run of values.
struct FixedField {
  std::size_t offset;
  std::size_t room;
  unsigned char firstValue;
};
constexpr FixedField kFixedFields[] = {
    {layout::kCallOffset, layout::kDateOffset - layout::kCallOffset, 0x01},  // control characters
    {layout::kDateOffset, layout::kTimeOffset - layout::kDateOffset, 0x7F},  // DEL and the first high bytes
    {layout::kTimeOffset, layout::kCodeOffset - layout::kTimeOffset, 0xA0},  // half-width kana
    {layout::kCodeOffset, layout::kQslOffset - layout::kCodeOffset, 0xE0},
    {layout::kQslOffset, layout::kHisOffset - layout::kQslOffset, 0xF0},
    {layout::kHisOffset, layout::kMyAddress - layout::kHisOffset, 0x01},  // every value
};
constexpr std::size_t kAddressFields[kAddressedTexts] = {layout::kMyAddress, layout::kFreqAddress,
                                                         layout::kModeAddress, layout::kNameAddress,
                                                         layout::kQthAddress};

// `length` bytes rising from firstValue, wrapping, skipping NUL and the space
// (which would end the text), the last one half a double-byte character.
std::string EveryByte(unsigned char firstValue, std::size_t length) {
  std::string text;
  unsigned value = firstValue;
  while (text.size() + 1 < length) {
    if (value > 0xFF) value = 0x01;
    if (value != kSpace) text += static_cast<char>(value);
    ++value;
  }
  if (length > 0) text += static_cast<char>(kHalfCharacter);
  return text;
}

// Where a field's bytes may change: the QSL field keeps its marks.
std::size_t FirstChangeable(const FixedField& field) {
  return field.offset == layout::kQslOffset ? kQslKeptBytes : 0;
}

}  // namespace

void MakeAddressedTextsOdd(const TestHooks& hooks, int recordNumber, TextView texts[], std::string keep[]) {
  const bool everyByte = hooks.everyByte.Contains(recordNumber);
  const bool longTexts = hooks.longTexts.Contains(recordNumber);
  if (!everyByte && !longTexts) return;
  for (int i = 0; i < kAddressedTexts; ++i) {
    // Every value but NUL and the space, then half a character: 255 bytes.
    keep[i] = everyByte ? EveryByte(0x01, 0xFF) : std::string(texts[i].bytes, texts[i].length);
    if (longTexts && keep[i].size() < kLongTextBytes) keep[i].resize(kLongTextBytes, kFiller);
    texts[i] = TextView{keep[i].data(), keep[i].size()};
  }
}

void MakeRecordOdd(const TestHooks& hooks, int recordNumber, unsigned char* record) {
  if (hooks.everyByte.Contains(recordNumber)) {
    for (const FixedField& field : kFixedFields) {
      const std::size_t from = FirstChangeable(field);
      // The last byte of the field stays NUL: the texts end where the library's always do.
      const std::string text = EveryByte(field.firstValue, field.room - 1 - from);
      std::memcpy(record + field.offset + from, text.data(), text.size());
    }
  }
  if (hooks.unterminated.Contains(recordNumber)) {
    for (const FixedField& field : kFixedFields) {
      // From the text's NUL to the field's end: nothing ends the text inside its field.
      std::size_t end = FirstChangeable(field);
      while (end < field.room && record[field.offset + end] != '\0') ++end;
      std::memset(record + field.offset + end, kFiller, field.room - end);
    }
  }
  if (hooks.zeroAddress.Contains(recordNumber)) {
    for (std::size_t field : kAddressFields) layout::StoreU32(record + field, 0);
  }
}

}  // namespace orivel_standin
