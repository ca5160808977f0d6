/*
 * Hands the entries a search kept to two background builds, one for the call index and one for the
 * award tally, and answers lookups from what they produce. Read closes the entries and schedules
 * the builds; Clear cancels both before emptying what they work on. Find and ConfirmedAwards test
 * that their build is done before touching its output, so they give an empty answer instead of
 * racing it.
 */
#include "unlisted/unlisted_contacts.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "awards/award_keys.h"
#include "callfold/call_fold.h"
#include "unlisted/kept_awards.h"

namespace cw {

CUnlistedContacts::CUnlistedContacts(std::size_t blockSize)
    : CUnlistedContacts(std::make_unique<CKeptEntries>(blockSize)) {}

CUnlistedContacts::CUnlistedContacts(std::unique_ptr<CKeptEntries> entries)
    : entries_(std::move(entries)),
      builder_([this](const std::atomic<bool>& giveUp) { index_.Build(*entries_, &giveUp); }),
      awardsBuilder_([this](const std::atomic<bool>& giveUp) {
        // countrySource_ needs no null test here, since Read schedules this work only when it is
        // set.
        const awards::CCountryFile& countries = countrySource_();
        confirmed_ = ConfirmedByKept(*entries_, awardMarks_, countries, &giveUp);
        // Set last and only by a run that was not given up, so a partial tally leaves countries_
        // null and ConfirmedAwards returns nullptr.
        if (!giveUp) countries_ = &countries;
      }) {}

void CUnlistedContacts::CountAwards(CountryFileSource countries, const std::string& awardMarks) {
  countrySource_ = countries;
  awardMarks_ = awards::CAwardMarks(awardMarks);
}

void CUnlistedContacts::Clear() {
  // First: their threads read the entries.
  builder_.Cancel();
  awardsBuilder_.Cancel();
  entries_->Clear();
  index_.Clear();
  confirmed_ = awards::CAwardTally();
  noted_.clear();
  countries_ = nullptr;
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
  if (wholeLog && countrySource_ != nullptr) awardsBuilder_.Schedule(entries_->Size());
}

void CUnlistedContacts::NoteReceived(const std::string& call, const std::string& code, unsigned char mark) {
  if (wholeLog_ && awardMarks_.Counts(mark)) noted_.push_back({call, code});
}

const awards::CAwardTally* CUnlistedContacts::ConfirmedAwards() {
  const awards::CCountryFile* countries = AwardCountries();
  if (countries == nullptr) return nullptr;
  for (const NotedCard& card : noted_) {
    confirmed_.AddConfirmed(awards::KeysOf(*countries, card.call.c_str(), card.code.c_str()));
  }
  // Emptied so that the next call does not add the same cards twice; cards noted during the build
  // stay queued, as the early return above skips this.
  noted_.clear();
  return &confirmed_;
}

const awards::CCountryFile* CUnlistedContacts::AwardCountries() const {
  // Ready comes first because the awards thread writes countries_ while it works.
  if (!awardsBuilder_.Ready() || awardsBuilder_.Failed()) return nullptr;
  return countries_;
}

// Once the builder is ready, Read(1, 0, true) still gives kNothingRead, as 0 < 1; after Clear both
// ends are 0 and last_ <= 0 catches it.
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
  lookup.received = match.received;
  if (match.received > 0) {
    lookup.latestReceived.record = entries_->RecordOf(match.latestReceived);
    lookup.latestReceived.date = entries_->DateOf(match.latestReceived);
    lookup.latestReceived.reason = match.receivedMark;
  }
  return lookup;
}

// An index still being built is not counted: its thread is changing it.
std::size_t CUnlistedContacts::BytesHeld() const {
  return entries_->BytesHeld() + (builder_.Ready() ? index_.BytesHeld() : 0);
}

std::size_t CUnlistedContacts::PeakBytes() const {
  // With entries that peaked at 50 MB and now hold 40, an index peak of 20 gives max(50, 40 + 20)
  // = 60.
  if (!builder_.Ready()) return entries_->PeakBytes();
  // The entries no longer change once the index is being built.
  return std::max(entries_->PeakBytes(), entries_->BytesHeld() + index_.PeakBytes());
}

}  // namespace cw
