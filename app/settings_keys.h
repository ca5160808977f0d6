#pragma once
// The settings keys CardWatch reads, and the sample settings file shipped
// beside the program that lists them.
#include <string>

namespace cw {

// The key of a list column's width: "COLUMN" and the column index, e.g. "COLUMN2".
std::string ColumnWidthKey(int column);

// The sample CardWatch.ini: section [Aplication] with every key the program
// reads, each commented out with its default from the key table, explained in
// Japanese. Shift-JIS text, CRLF line ends.
std::string SampleSettingsText();

}  // namespace cw
