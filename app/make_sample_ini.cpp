// Writes the sample CardWatch.ini to standard output, byte for byte, for the
// release package: make_sample_ini > CardWatch.ini
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "app/settings_keys.h"

int main() {
  // Binary: the text carries its own CRLF line ends.
  _setmode(_fileno(stdout), _O_BINARY);
  const std::string text = cw::SampleSettingsText();
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
