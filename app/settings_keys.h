#pragma once
// The sample settings file shipped beside the program: every key of the
// program's key table (settings/program_keys.h), explained.
#include <string>

namespace cw {

// The sample CardWatch.ini: section [Aplication] with every key the program
// reads, in the key table's order, each commented out with its default (the
// place keys, which have none, with their templates' numbers as an example),
// explained in Japanese. Shift-JIS text, CRLF line ends.
std::string SampleSettingsText();

}  // namespace cw
