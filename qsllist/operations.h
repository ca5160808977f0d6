#pragma once
// The operations behind the main window's buttons and list headers. Those
// that reach the log take ORIVEL's folder from the window that holds it.
#include <optional>
#include <vector>

#include "hostlog/library_place.h"
#include "qsllist/list_host.h"

namespace cw {

// Search button: lists the unreceived cards from the start record on.
void OnSearch(CQslListHost& host, const OrivelFolder& folder);

// Forgets what the list showed of a log: its rows, their sort arrows, the
// count box and the contacts kept for the find box. The log is not the one
// they came from any more (or a search could not finish).
void ForgetListedLog(CQslListHost& host);

// Appends the row for one record read by the gateway at rowIndex, keeping
// its sort texts in keys (when given).
void AddRow(CListView& list, CSortKeys* keys, unsigned char* record, int rowIndex, int recordNumber);

// Keeps one record read by the gateway and not listed (card received, or
// N-marked while hide-N is ticked) for the find box and the awards.
void KeepUnlisted(CUnlistedContacts& unlisted, const unsigned char* record, int recordNumber);

// Update button: writes the typed receipt mark into the ticked rows' records,
// journaled in the log's folder.
void OnUpdateReceipts(CQslListHost& host, const OrivelFolder& folder);

// The record a row lists, as its No cell names it.
int RowRecordNumber(const CListView& list, int row);

// After undo: lists again from the start record of the list the update was
// made from (none known: from the start box's record) and ticks the rows of
// the records given, as they were before the update.
void ListAgainTicked(CQslListHost& host, const OrivelFolder& folder, std::optional<int> listedFrom,
                     const std::vector<int>& records);

// Header click: sorts the rows by the clicked column when that column sorts.
void OnColumnClick(CQslListHost& host, int column);

}  // namespace cw
