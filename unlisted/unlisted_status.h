#pragma once
// What the find box's status line says when no listed row matches the typed
// call: why the records of that call are not listed, or that the records the
// search read hold no such call.
#include <string>

#include "unlisted/unlisted_contacts.h"

namespace cw {

// The status text for a typed call that no listed row begins with:
// - the latest kept contact of exactly that call, received or N-marked,
//   with how many more there are;
// - "見つかりません" while the call may still be being typed (a call read
//   begins with it), when the search listed that call (its rows were
//   updated away since), when no search has read any record, or while the
//   index of the last search is not complete (the caller waits for it first);
// - else that the records read (named) hold no such call: "not in the log"
//   only when they were the whole log, else "not in the range searched".
std::string NotListedStatusText(const CUnlistedContacts& contacts, const char* typed);

// The line that names the latest received contact (a receipt mark, not the N
// mark) of the typed call's station, with how many more there are; empty when
// it has none or the index of the last search is not complete.
std::string StationReceivedText(const CUnlistedContacts& contacts, const char* typed);

}  // namespace cw
