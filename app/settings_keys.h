#pragma once
// The settings keys CardWatch reads and writes, and the sample settings file
// shipped beside the program that lists them.
#include <string>

#include "windowstate/state_keys.h"

namespace cw {

// The sample CardWatch.ini: section [Aplication] with every key the program
// reads, each commented out with its default from the key table (the place
// keys, which have none, with an example), explained in Japanese. Shift-JIS
// text, CRLF line ends.
std::string SampleSettingsText();

}  // namespace cw
