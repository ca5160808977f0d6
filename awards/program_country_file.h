#pragma once
// The program's own country file: a cty.csv beside CardWatch.exe when one
// reads, else the copy built into the program.
#include <cstddef>
#include <string>

#include "awards/country_file.h"

namespace cw::awards {

// Loaded on first use, once for the process; safe to call from any thread.
const CCountryFile& ProgramCountryFile();

// The message to show once when a cty.csv beside the program could not be
// read (the built-in copy serves then); "" otherwise and after the first call.
// The window that first uses the program's copy shows it (ShowMessage, on
// its own thread).
std::string TakeCountryFileProblem();

// How the program's copy is read, apart from where: the file at path when
// it exists, else (or when it cannot be read or holds no entity) the bytes
// built in. Returns the message for a file at path that could not serve; ""
// when it served or is not there.
std::string LoadCountryFile(const char* path, const char* builtIn, std::size_t builtInSize,
                            CCountryFile& countries);

}  // namespace cw::awards
