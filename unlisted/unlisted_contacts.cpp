#include "unlisted/unlisted_contacts.h"

#include <algorithm>
#include <utility>

namespace cw {

CUnlistedContacts::CUnlistedContacts(std::size_t blockSize)
    : CUnlistedContacts(std::make_unique<CKeptEntries>(blockSize)) {}

CUnlistedContacts::CUnlistedContacts(std::unique_ptr<CKeptEntries> entries)
    : entries_(std::move(entries)),
      builder_([this](const std::atomic<bool>& giveUp) { index_.Build(*entries_, &giveUp); }) {}

void CUnlistedContacts::Clear() {
  builder_.Cancel();  // first: its thread reads the entries
  entries_->Clear();
  index_.Clear();
  first_ = 0;
  last_ = 0;
  wholeLog_ = false;
}

void CUnlistedContacts::Read(int first, int last, bool wholeLog) {
  entries_->EndOfSearch();
  first_ = first;
  last_ = last;
  wholeLog_ = wholeLog;
  builder_.Schedule(entries_->Size());
}

CUnlistedContacts::IndexState CUnlistedContacts::State() const {
  if (!builder_.Ready()) return IndexState::kNotReady;
  // Without its index the find box says no more than before any search
  // ("見つかりません"), which is never wrong.
  if (builder_.Failed() || last_ < first_ || last_ <= 0) return IndexState::kNothingRead;
  return IndexState::kReady;
}

CUnlistedContacts::Lookup CUnlistedContacts::Find(const char* typed) const {
  Lookup lookup;
  lookup.state = State();
  if (lookup.state != IndexState::kReady) return lookup;
  const CCallIndex::Match match = index_.Find(typed);
  lookup.count = match.count;
  lookup.listed = match.listed;
  lookup.prefix = match.prefix;
  if (match.count > 0) {
    lookup.latest.record = entries_->RecordOf(match.latest);
    lookup.latest.date = entries_->DateOf(match.latest);
    lookup.latest.reason = match.reason;
  }
  return lookup;
}

// An index still being built is not counted: its thread is changing it.
std::size_t CUnlistedContacts::BytesHeld() const {
  return entries_->BytesHeld() + (builder_.Ready() ? index_.BytesHeld() : 0);
}

std::size_t CUnlistedContacts::PeakBytes() const {
  if (!builder_.Ready()) return entries_->PeakBytes();
  // The entries no longer change once the index is being built.
  return std::max(entries_->PeakBytes(), entries_->BytesHeld() + index_.PeakBytes());
}

}  // namespace cw
