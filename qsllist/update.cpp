// The receipt update: writes the typed mark into the records of the ticked
// rows, the whole batch on record in the journal first, and takes the rows
// whose records now hold it off the list.
#include <optional>
#include <string>
#include <vector>

#include "framework/list_batch.h"
#include "framework/message_box.h"
#include "hostlog/log_gateway.h"
#include "journal/journaled_batch.h"
#include "qsllist/operations.h"
#include "qsllist/row_text.h"
#include "qsllist/sort_keys.h"
#include "res/messages.h"

namespace cw {
namespace {

// What a ticked row says of its contact: the record number and the cells
// that name the contact there.
struct ListedContact {
  int recordNumber = 0;
  ContactTexts cells;  // Call, Date, Time as listed
};

ListedContact ContactOf(const CListView& list, int row) {
  ListedContact contact;
  contact.recordNumber = RowRecordNumber(list, row);
  char text[kWorkTextSize];
  for (int i = 0; i < kContactColumnCount; ++i) {
    list.GetItemText(row, kContactColumns[i], text, sizeof text);
    contact.cells[i] = text;
  }
  return contact;
}

// A row whose card the update wrote is a received card from now on, for the
// awards the find box and the confirmation file reckon from the last search.
void NoteReceivedRow(CUnlistedContacts& unlisted, const CListView& list, int row, char mark) {
  unlisted.NoteReceived(list.GetItemText(row, kColCall), list.GetItemText(row, kColCode),
                        static_cast<unsigned char>(mark));
}

}  // namespace

int RowRecordNumber(const CListView& list, int row) {
  char text[kWorkTextSize];
  list.GetItemText(row, kColNo, text, sizeof text);
  return static_cast<int>(ParseLeadingNumber(text));
}

void OnUpdateReceipts(CQslListHost& host, const OrivelFolder& folder) {
  const std::string markText = host.MarkText();
  const char mark = markText.empty() ? '\0' : markText[0];
  CListView& list = host.List();
  if (list.GetItemCount() == 0) return;
  if (!IsValidReceiptMark(static_cast<unsigned char>(mark))) {
    ShowMessage(host.Window(), msg::kEnterMark);
    return;
  }
  // Never a mark without its journal line: a journal that cannot be written
  // stops the update before the library is even loaded.
  std::optional<int> listedFrom;
  if (host.ListedFrom() >= 1) listedFrom = host.ListedFrom();
  journal::CJournaledBatch journal(folder.logFolder, journal::BatchKind::kUpdate, mark, listedFrom);
  if (!journal.Ready()) {
    ShowMessage(host.Window(), msg::kJournalUnwritable);
    return;
  }
  CHostLibraryScope library(folder);
  COpenLogScope log(library);
  if (!LogOpenedOrSaid(host.Window(), library, log)) return;

  // Every ticked record is read once, before anything is written: the log
  // may have changed since the search (a contact added or deleted in ORIVEL
  // shifts every number after it, a mark put in elsewhere), so only a record
  // that still holds the row's contact with a blank mark is written. The
  // same read gives the journal the byte that the mark replaces.
  const int rows = list.GetItemCount();
  std::vector<int> plannedRows;
  int changed = 0;  // rows whose record no longer holds their contact unreceived
  for (int row = 0; row < rows; ++row) {
    if (!list.GetCheck(row)) continue;
    const ListedContact contact = ContactOf(list, row);
    unsigned char* record = ReadRecord(contact.recordNumber);
    if (!record || !IsBlankMark(record[orivel::kReceiptMarkOffset]) || !RecordShowsContact(record, contact.cells)) {
      ++changed;  // the row stays, still ticked
      continue;
    }
    journal.PlanWrite(contact.recordNumber, contact.cells, record[orivel::kReceiptMarkOffset],
                      static_cast<unsigned char>(mark));
    plannedRows.push_back(row);
  }

  std::vector<bool> held(static_cast<std::size_t>(rows), false);
  int updated = 0;
  int failed = 0;
  const char* journalFault = nullptr;  // the message when the journal could not be written
  if (!plannedRows.empty()) {
    // Never a mark without its journal line on the disk.
    const journal::CJournaledBatch::CommitResult committed = journal.Commit();
    if (committed != journal::CJournaledBatch::CommitResult::kOnDisk) {
      journalFault = journal::UnwritableJournalText(committed);
    }
    const std::vector<journal::WriteOutcome>& outcomes = journal.WritePlanned();
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
      // A record that did not read back counts as not updated, though the
      // mark may be in it: its row stays, and undo will read it to tell.
      if (outcomes[i] == journal::WriteOutcome::kHeld) {
        held[static_cast<std::size_t>(plannedRows[i])] = true;
        ++updated;
      } else {
        ++failed;  // the row stays, still ticked
      }
    }
    if (!journalFault && !journal.Finish()) journalFault = msg::kJournalUnwritable;
  }

  if (updated > 0) {
    long long shown = ParseLeadingNumber(host.ShownCountText().c_str());
    {
      CRedrawPause pause(list);
      CSkippedNotices deletes(list, LVN_DELETEITEM);  // nothing here handles them
      CSortKeys* keys = host.SortKeys();
      // Downwards, so the indices of the rows not yet visited stay valid.
      for (int row = rows - 1; row >= 0; --row) {
        if (!held[static_cast<std::size_t>(row)]) continue;
        --shown;
        if (keys) keys->Drop(list.GetItemData(row));  // by its id, whatever order the rows are in
        if (CUnlistedContacts* unlisted = host.Unlisted()) NoteReceivedRow(*unlisted, list, row, mark);
        list.DeleteItem(row);
      }
    }
    host.SetShownCountText(std::to_string(shown));
    ShowMessageWithCount(host.Window(), msg::kUpdatedPattern, updated);
  }
  if (failed + changed > 0) ShowMessageWithCount(host.Window(), msg::kNotUpdatedPattern, failed + changed);
  if (changed > 0) ShowMessage(host.Window(), msg::kLogChangedSinceSearch);
  if (journalFault) ShowMessage(host.Window(), journalFault);
}

}  // namespace cw
