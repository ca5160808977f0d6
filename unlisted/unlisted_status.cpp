#include "unlisted/unlisted_status.h"

#include <cstdio>

#include "confirm/searched_range.h"
#include "halfwidth/full_width.h"
#include "res/messages.h"

namespace cw {
namespace {

// Room for the longest status: two record numbers or a number and a count,
// a cut date (at most a cell's 255 bytes) and the fixed words.
constexpr std::size_t kStatusRoom = 512;
// A mark that cannot stand alone in the status line (a control byte, the
// first byte of a double-byte character) shows as this.
constexpr char kUnshownMark = '?';

char ShownMark(unsigned char mark) {
  constexpr unsigned char kFirstPrintable = 0x21;
  constexpr unsigned char kDelete = 0x7F;
  if (mark < kFirstPrintable || mark == kDelete || IsLeadByte(mark)) return kUnshownMark;
  return static_cast<char>(mark);
}

// " ほかN件" after a contact's text, when there are more than the one named.
std::string WithMoreContacts(const char* contact, int count) {
  std::string text = contact;
  if (count > 1) {
    char more[kStatusRoom];
    std::snprintf(more, sizeof more, msg::kMoreContactsPattern, count - 1);
    text += more;
  }
  return text;
}

}  // namespace

std::string NotListedStatusText(const CUnlistedContacts& contacts, const char* typed) {
  char text[kStatusRoom];
  const CUnlistedContacts::Lookup lookup = contacts.Find(typed);
  if (lookup.state != CUnlistedContacts::IndexState::kReady) return msg::kCallNotFound;
  if (lookup.count > 0) {
    const CUnlistedContacts::Contact& latest = lookup.latest;
    if (latest.reason == CUnlistedContacts::kNMarked) {
      std::snprintf(text, sizeof text, msg::kNMarkedContactPattern, latest.record, latest.date);
    } else {
      std::snprintf(text, sizeof text, msg::kReceivedContactPattern, latest.record, latest.date,
                    ShownMark(latest.reason));
    }
    return WithMoreContacts(text, lookup.count);
  }
  if (lookup.prefix || lookup.listed) return msg::kCallNotFound;
  return confirm::NotInSearchedText({true, contacts.FirstRead(), contacts.LastRead(), contacts.WholeLogRead()});
}

std::string StationReceivedText(const CUnlistedContacts& contacts, const char* typed) {
  const CUnlistedContacts::Lookup lookup = contacts.Find(typed);
  if (lookup.state != CUnlistedContacts::IndexState::kReady || lookup.received == 0) return {};
  const CUnlistedContacts::Contact& latest = lookup.latestReceived;
  char text[kStatusRoom];
  std::snprintf(text, sizeof text, msg::kStationReceivedPattern, latest.record, latest.date, ShownMark(latest.reason));
  return WithMoreContacts(text, lookup.received);
}

}  // namespace cw
