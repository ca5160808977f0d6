#pragma once
// The folder the running program was started from.
#include <string>

namespace cw {

// Without its last backslash; "" when the program's path is too long to
// have. The path is walked by characters: a trail byte of a double-byte
// character may equal the backslash.
std::string ProgramFolder();

}  // namespace cw
