// Stand-in until the call-folding room has FoldStationCall.
#include "confirm/station_call_stopgap.h"

#include <cstring>

#include "callfold/call_fold.h"

namespace cw {

void FoldStationCall(const char* call, char* folded) {
  FoldCall(call, folded);
  // The folded form holds "/" and " " only as themselves: no trail byte of a
  // double-byte character is either.
  if (char* space = std::strchr(folded, ' ')) *space = '\0';
  // The part after the last "/" is a suffix when it is shorter than what
  // stands before it ("JA1ABC/1"); otherwise what stands before is a prefix
  // of the station's own call ("KH0/JA1ABC"), and stays.
  while (char* slash = std::strrchr(folded, '/')) {
    const std::size_t before = static_cast<std::size_t>(slash - folded);
    const std::size_t after = std::strlen(slash + 1);
    if (after >= before) break;
    *slash = '\0';
  }
}

}  // namespace cw
