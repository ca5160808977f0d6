#include "journal/undo.h"

#include <optional>
#include <string>

#include "framework/message_box.h"
#include "hostlog/log_gateway.h"
#include "journal/journal_file.h"
#include "journal/journal_text.h"
#include "journal/journaled_batch.h"
#include "qsllist/row_text.h"
#include "res/messages.h"
#include "res/resource.h"

namespace cw::journal {
namespace {

// Whether the record still shows what the update left there: its mark, in
// the contact whose call the update journaled (cut as the list shows it).
bool StillHoldsTheUpdate(unsigned char* record, const JournaledWrite& write, char mark) {
  if (record[orivel::kReceiptMarkOffset] != static_cast<unsigned char>(mark)) return false;
  char work[kWorkTextSize];
  return write.call == CellText(record, kColCall, write.recordNumber, work);
}

}  // namespace

int UndoableMarkCount() {
  const std::optional<Batch> update = UndoableUpdate(ReadJournal());
  return update ? update->HeldCount() : 0;
}

void OnUndoLastUpdate(HWND owner) {
  const std::optional<Batch> update = UndoableUpdate(ReadJournal());
  if (!update) return;
  const int toUndo = update->HeldCount();
  if (AskYesNoWithCount(owner, msg::kUndoAskPattern, toUndo) != IDYES) return;

  CHostLibraryScope library;
  if (!LogOpenedOrSaid(owner, library)) return;
  // The undo goes on record before it reads or writes anything, so that even
  // one that finds nothing to do is not offered again.
  CJournaledBatch batch(BatchKind::kUndo, update->mark);
  if (!batch.Begin()) {
    ShowMessage(owner, msg::kJournalUnwritable);
    CloseLog();
    return;
  }

  int undone = 0;
  for (const JournaledWrite& write : update->writes) {
    if (!write.held) continue;
    unsigned char* record = ReadRecord(write.recordNumber);
    if (!record || !StillHoldsTheUpdate(record, write, update->mark)) {
      // Changed since the update (another mark, another contact, a shorter log): not ours to touch.
      std::optional<unsigned char> seen;
      if (record) seen = record[orivel::kReceiptMarkOffset];
      batch.Leave(write.recordNumber, write.call, seen);
    } else {
      const unsigned char current = record[orivel::kReceiptMarkOffset];
      if (batch.Write(write.recordNumber, write.call, current, write.before) == CJournaledBatch::Outcome::kHeld) {
        ++undone;
      }
    }
    if (batch.Failed()) break;
  }
  batch.Finish();

  ShowMessageWithCount(owner, msg::kUndonePattern, undone);
  if (undone < toUndo) ShowMessageWithCount(owner, msg::kNotUndonePattern, toUndo - undone);
  if (batch.Failed()) ShowMessage(owner, msg::kJournalUnwritable);
  CloseLog();
}

void AddUndoMenuItem(HMENU systemMenu, UINT beforeCommand) {
  if (!InsertMenuA(systemMenu, beforeCommand, MF_BYCOMMAND | MF_STRING, IDM_UNDO_UPDATE, msg::kUndoMenuItem)) {
    AppendMenuA(systemMenu, MF_STRING, IDM_UNDO_UPDATE, msg::kUndoMenuItem);  // no such item: last, then
  }
  RefreshUndoMenuItem(systemMenu);
}

void RefreshUndoMenuItem(HMENU systemMenu) {
  EnableMenuItem(systemMenu, IDM_UNDO_UPDATE, MF_BYCOMMAND | (UndoableMarkCount() > 0 ? MF_ENABLED : MF_GRAYED));
}

}  // namespace cw::journal
