#pragma once
// Undo of the last update, worked out from the journal alone, so it also
// works after CardWatch was closed and started again.
#include <windows.h>

#include <optional>
#include <vector>

#include "hostlog/library_place.h"
#include "journal/journal_file.h"
#include "journal/journal_text.h"

namespace cw::journal {

// How many receipt marks undo would take back; 0 when there is nothing to
// undo. The journal's last batch decides, complete or cut short: an update is
// taken back, a cut undo finished, and after a complete undo (or a last batch
// that cannot be read) there is nothing to offer.
int UndoableMarkCount(const OrivelFolder& folder);

// What undo would take back, worked out from the journal in the folder, and
// the journal's stamp from just before it was read: the command plans once,
// for the question about ticks not yet written and for the undo alike.
struct PlannedUndo {
  UndoPlan plan;
  JournalStamp stamp;
};
PlannedUndo PlanUndoIn(const OrivelFolder& folder);

// What an undo took back, for the list the update was made from to be made again.
struct UndoOutcome {
  // The records whose old receipt byte is back (read back so), in the
  // order of the update's writes; empty when nothing was taken back.
  std::vector<int> restored;
  // The start record of the list the update was made from; none where the
  // journal does not say (written before it did).
  std::optional<int> listedFrom;
};

// The system-menu command: asks, then writes each record's old receipt byte
// back where the update's mark is still in place, journaling it as an undo;
// the journal and the log are those of ORIVEL's folder handed.
// After a batch cut short, a record that still holds its old byte is passed
// over: the write never happened, or was taken back already.
UndoOutcome OnUndoLastUpdate(HWND owner, const OrivelFolder& folder);
// The same after its plan was made. Another CardWatch over the same log
// folder may have written the journal since (while a question was up): a
// plan whose journal's stamp changed is made again before the question, and
// the question asked again when it changed while the question was up.
UndoOutcome UndoPlanned(HWND owner, const OrivelFolder& folder, PlannedUndo asked);

// The item in the system menu, just above the item with command beforeCommand.
void AddUndoMenuItem(HMENU systemMenu, UINT beforeCommand, const OrivelFolder& folder);
// Enables the item while there is an update to undo in the folder's journal,
// and grays it otherwise.
void RefreshUndoMenuItem(HMENU systemMenu, const OrivelFolder& folder);

}  // namespace cw::journal
