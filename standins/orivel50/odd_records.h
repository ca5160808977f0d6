#pragma once
// Records as a damaged log may give them, switched on per record number by
// orivel.ctl (see docs/standins.md): address fields holding 0, texts in the
// record that fill their fields without a NUL, addressed texts thousands of
// bytes long, and texts holding bytes of every value.
#include <cstddef>
#include <string>

#include "log_store.h"
#include "test_hooks.h"

namespace orivel_standin {

// One of the five texts a record reaches through its address fields.
struct TextView {
  const char* bytes = nullptr;
  std::size_t length = 0;
};

// The addressed texts grow to this many bytes under long_texts.
inline constexpr std::size_t kLongTextBytes = 8192;

// Replaces the five addressed texts (My, Freq, Mode, Name, QTH) of record n
// as the switches say; `keep` holds any bytes the replacements need.
void MakeAddressedTextsOdd(const TestHooks& hooks, int recordNumber, TextView texts[], std::string keep[]);

// Changes the six texts inside the filled record as the switches say, and
// clears its address fields under zero_address. The QSL field's first three
// bytes (N mark and receipt mark) always stay as the log holds them.
void MakeRecordOdd(const TestHooks& hooks, int recordNumber, unsigned char* record);

}  // namespace orivel_standin
