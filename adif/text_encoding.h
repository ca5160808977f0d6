#pragma once
// The two encodings an ADIF file comes in: UTF-8 (as the standard gives it)
// and Shift-JIS (as Japanese programs long wrote it).
#include <cstddef>
#include <string>

namespace cw::adif {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(const char* data, std::size_t size);

// UTF-8 text as Shift-JIS (the code page the log and the list use); a
// character Shift-JIS lacks becomes '?'.
std::string Utf8ToShiftJis(const std::string& utf8);

}  // namespace cw::adif
