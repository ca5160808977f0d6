#include "journal/undo.h"

#include <optional>
#include <string>

#include "contact/record_contact.h"
#include "framework/message_box.h"
#include "hostlog/log_gateway.h"
#include "journal/journal_tail.h"
#include "journal/journal_text.h"
#include "journal/journaled_batch.h"
#include "res/messages.h"
#include "res/resource.h"

namespace cw::journal {
namespace {

// What undo does with one record the update may have written.
enum class Verdict { kRestore, kUntouched, kLeave };

// The record's text of a contact field, as the journal writes it.
std::string JournaledText(unsigned char* record, ContactField field) {
  return JournalField(ContactText(record, field));
}

// Whether the record shows the contact that the write line names: its call,
// date and time (older journals name the call alone).
bool ShowsJournaledContact(unsigned char* record, const JournaledWrite& write) {
  if (JournaledText(record, kContactCall) != write.call) return false;
  return !write.dated ||
         (JournaledText(record, kContactDate) == write.date && JournaledText(record, kContactTime) == write.time);
}

// Restore: the record still shows what the update left there, its mark in
// the contact the update journaled. Untouched: where the outcome of the write
// is not known (the batch was cut, an update or an undo of one, or the
// read-back after the write failed), the record shows the byte from before
// the update, so there is nothing to take back (the write never happened, or
// it was taken back already). Anything else was changed since (another mark,
// another contact moved to that number): not ours to touch.
Verdict Judge(unsigned char* record, const JournaledWrite& write, char mark, bool cut) {
  if (!record || !ShowsJournaledContact(record, write)) return Verdict::kLeave;
  const unsigned char now = record[orivel::kReceiptMarkOffset];
  if (now == static_cast<unsigned char>(mark)) return Verdict::kRestore;
  if ((cut || write.OutcomeUnknown()) && now == write.before) return Verdict::kUntouched;
  return Verdict::kLeave;
}

// The contact the record shows, for the undo's own write line.
void ReadContact(unsigned char* record, ContactTexts& contact) {
  for (int field = 0; field < kContactFieldCount; ++field) {
    contact[field] = ContactText(record, static_cast<ContactField>(field));
  }
}

}  // namespace

int UndoableMarkCount(const OrivelFolder& folder) { return PlanUndoIn(folder).plan.count; }

PlannedUndo PlanUndoIn(const OrivelFolder& folder) {
  PlannedUndo planned;
  // First: a write after it shows as a change, even one the read below saw.
  planned.stamp = StampOfJournal(folder.logFolder);
  planned.plan = PlanUndo(ReadJournalTail(folder.logFolder));
  return planned;
}

UndoOutcome OnUndoLastUpdate(HWND owner, const OrivelFolder& folder) {
  return UndoPlanned(owner, folder, PlanUndoIn(folder));
}

UndoOutcome UndoPlanned(HWND owner, const OrivelFolder& folder, PlannedUndo asked) {
  UndoOutcome outcome;
  for (;;) {
    if (StampOfJournal(folder.logFolder) != asked.stamp) asked = PlanUndoIn(folder);
    if (asked.plan.kind == UndoKind::kNothing) return outcome;
    if (AskYesNo(owner, UndoQuestion(asked.plan).c_str()) != IDYES) return outcome;
    // The answer was to what the journal says now.
    if (StampOfJournal(folder.logFolder) == asked.stamp) break;
  }
  const UndoPlan& plan = asked.plan;

  CHostLibraryScope library(folder);
  COpenLogScope log(library);
  if (!LogOpenedOrSaid(owner, library, log)) return outcome;
  // Every record is read before anything is written, and the whole undo goes
  // on record before its first write; even one that finds nothing to do is
  // journaled, so that it is not offered again.
  CJournaledBatch batch(folder.logFolder, BatchKind::kUndo, plan.mark);
  const bool cut = plan.kind != UndoKind::kCompleteUpdate;
  std::vector<int> planned;  // the record of each planned write, in order
  int left = 0;
  for (const JournaledWrite& write : plan.writes) {
    unsigned char* record = ReadRecord(write.recordNumber);
    switch (Judge(record, write, plan.mark, cut)) {
      case Verdict::kRestore: {
        ContactTexts contact;
        ReadContact(record, contact);
        batch.PlanWrite(write.recordNumber, contact, record[orivel::kReceiptMarkOffset], write.before);
        planned.push_back(write.recordNumber);
        break;
      }
      case Verdict::kUntouched:
        break;
      case Verdict::kLeave: {
        // Changed since the update (another mark, another contact, a shorter log).
        std::optional<unsigned char> seen;
        if (record) seen = record[orivel::kReceiptMarkOffset];
        batch.PlanLeave(write.recordNumber, write.call, seen);
        ++left;
        break;
      }
    }
  }
  const CJournaledBatch::CommitResult committed = batch.Commit();
  if (committed != CJournaledBatch::CommitResult::kOnDisk) {
    ShowMessage(owner, UnwritableJournalText(committed));
    return outcome;
  }
  const std::vector<WriteOutcome>& written = batch.WritePlanned();
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (written[i] == WriteOutcome::kHeld) outcome.restored.push_back(planned[i]);
  }
  const int undone = static_cast<int>(outcome.restored.size());
  const int notUndone = left + batch.PlannedWrites() - undone;
  const bool finished = batch.Finish();

  ShowMessageWithCount(owner, msg::kUndonePattern, undone);
  if (notUndone > 0) ShowMessageWithCount(owner, msg::kNotUndonePattern, notUndone);
  if (!finished) ShowMessage(owner, msg::kJournalUnwritable);
  outcome.listedFrom = plan.listedFrom;
  return outcome;
}

void AddUndoMenuItem(HMENU systemMenu, UINT beforeCommand, const OrivelFolder& folder) {
  if (!InsertMenuA(systemMenu, beforeCommand, MF_BYCOMMAND | MF_STRING, IDM_UNDO_UPDATE, msg::kUndoMenuItem)) {
    AppendMenuA(systemMenu, MF_STRING, IDM_UNDO_UPDATE, msg::kUndoMenuItem);  // no such item: last, then
  }
  RefreshUndoMenuItem(systemMenu, folder);
}

void RefreshUndoMenuItem(HMENU systemMenu, const OrivelFolder& folder) {
  EnableMenuItem(systemMenu, IDM_UNDO_UPDATE,
                 MF_BYCOMMAND | (UndoableMarkCount(folder) > 0 ? MF_ENABLED : MF_GRAYED));
}

}  // namespace cw::journal
