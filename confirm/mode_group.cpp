/*
 * Sorts mode names into groups and compares a log's mode with a confirmation's. Each name is first
 * brought into a fixed buffer in upper case, then looked up in the tables of phone, CW and data
 * names. SameMode compares the names before their groups, so a name outside the tables still
 * matches its own equal. No state is kept between calls.
 */
#include "confirm/mode_group.h"

#include <cstring>

namespace cw::confirm {
namespace {

constexpr std::size_t kModeRoom = 32;

// The name in upper case, cut at the first blank; empty when too long to be a mode.
void UpperName(const char* mode, char (&out)[kModeRoom]) {
  std::size_t length = 0;
  if (mode != nullptr) {
    while (*mode == ' ' || *mode == '\t') ++mode;
    for (; mode[length] != '\0' && mode[length] != ' ' && mode[length] != '\t'; ++length) {
      // One place is kept for the NUL, so 31 characters fit. A longer name becomes empty and not a
      // shortened one, which could match a table entry by its beginning.
      if (length + 1 >= kModeRoom) {
        length = 0;
        break;
      }
      const char c = mode[length];
      out[length] = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    }
  }
  out[length] = '\0';
}

constexpr const char* kPhone[] = {"SSB", "USB", "LSB", "AM", "FM", "PHONE"};
constexpr const char* kCw[] = {"CW", "PCW", "A1A"};
// ADIF's data modes and submodes, and the names logs use for them.
constexpr const char* kData[] = {
    "RTTY", "RTTYM", "ASCI", "FT8", "FT4", "FST4", "FST4W", "JS8", "WSPR", "Q65", "MSK144", "ISCAT", "ARDOP", "CHIP",
    "CLO", "CONTESTI", "DATA", "DIGI", "DIGITAL", "FSK", "FSK31", "FSK441", "GTOR", "HFSK", "PAC", "PAX", "PKT",
    "PACKET", "ROS", "T10", "THRB", "TOR", "V4", "VOI", "WINMOR", "VARA", "OPERA", "MT63", "AMTOR", "SITORB",
    "PACTOR", "CLOVER", "FMHELL", "PSKHELL"};
// Families of data modes named by their beginning: PSK31, JT65, OLIVIA 8-500 ...
constexpr const char* kDataFamilies[] = {"PSK", "BPSK", "QPSK", "8PSK", "JT", "MFSK", "OLIVIA", "THOR", "HELL",
                                         "DOMINO", "QRA64", "CONTESTIA", "FSQ", "THROB", "OPERA"};

template <std::size_t N>
bool IsOneOf(const char* name, const char* const (&names)[N]) {
  for (const char* candidate : names) {
    if (std::strcmp(name, candidate) == 0) return true;
  }
  return false;
}

template <std::size_t N>
bool BeginsWithOneOf(const char* name, const char* const (&names)[N]) {
  for (const char* candidate : names) {
    if (std::strncmp(name, candidate, std::strlen(candidate)) == 0) return true;
  }
  return false;
}

ModeGroup GroupOfUpper(const char* name) {
  if (*name == '\0') return ModeGroup::kNone;
  if (IsOneOf(name, kPhone)) return ModeGroup::kPhone;
  if (IsOneOf(name, kCw)) return ModeGroup::kCw;
  // Phone and CW names must match whole, so FMHELL is not taken for FM above and is found here
  // among the data names.
  if (IsOneOf(name, kData) || BeginsWithOneOf(name, kDataFamilies)) return ModeGroup::kData;
  return ModeGroup::kNone;
}

}  // namespace

ModeGroup GroupOfMode(const char* mode) {
  char name[kModeRoom];
  UpperName(mode, name);
  return GroupOfUpper(name);
}

ModeGroup GroupOfAdifMode(const char* adifMode, const char* adifSubmode) {
  // The SUBMODE is read only when MODE is empty: a MODE outside the tables gives kNone even beside
  // a known SUBMODE. adifMode is read here and must not be null.
  return GroupOfMode(*adifMode != '\0' ? adifMode : adifSubmode);
}

bool SameMode(const char* logMode, const char* adifMode, const char* adifSubmode) {
  char log[kModeRoom], mode[kModeRoom], submode[kModeRoom];
  UpperName(logMode, log);
  UpperName(adifMode, mode);
  UpperName(adifSubmode, submode);
  // An empty log name would otherwise equal an empty SUBMODE and match every confirmation without
  // one.
  if (*log == '\0') return false;
  if (std::strcmp(log, mode) == 0 || std::strcmp(log, submode) == 0) return true;
  const ModeGroup logGroup = GroupOfUpper(log);
  // Two unknown names both have kNone, which must not pass for a group they share.
  if (logGroup == ModeGroup::kNone) return false;
  return logGroup == GroupOfAdifMode(adifMode, adifSubmode);
}

}  // namespace cw::confirm
