// The search: walks the log from the start record and lists every record
// whose card has not been received.
#include <climits>
#include <string>

#include "framework/list_batch.h"
#include "framework/message_box.h"
#include "halfwidth/full_width.h"
#include "hostlog/log_gateway.h"
#include "qsllist/operations.h"
#include "qsllist/row_cap.h"
#include "qsllist/row_text.h"
#include "qsllist/sort.h"
#include "qsllist/sort_keys.h"
#include "res/messages.h"

namespace cw {
namespace {

bool ShouldList(const unsigned char* record, CQslListHost& host) {
  if (!IsBlankMark(record[orivel::kReceiptMarkOffset])) return false;
  if (record[orivel::kQslOffset] != orivel::kNMark) return true;
  return !host.HideNChecked();
}

}  // namespace

// A record read and not listed: received, or N-marked while hide-N is ticked.
// The record goes as the library filled it, its Freq and Mode as the
// library's texts: the store cuts them as the list would, without the list's
// working copies.
void KeepUnlisted(CUnlistedContacts& unlisted, const unsigned char* record, int recordNumber) {
  const unsigned char mark = record[orivel::kReceiptMarkOffset];
  unlisted.KeepRecord(record, orivel::TextAt(record, orivel::kFreqAddress), orivel::TextAt(record, orivel::kModeAddress),
                      recordNumber, IsBlankMark(mark) ? CUnlistedContacts::kNMarked : mark);
}

void AddRow(CListView& list, CSortKeys* keys, unsigned char* record, int rowIndex, int recordNumber) {
  char work[kWorkTextSize];
  // The row index doubles as the row's lasting id: sorting reorders rows, the id stays.
  const char* text = CellText(record, kColNo, recordNumber, work);
  list.InsertItem(rowIndex, text, rowIndex);
  if (keys) keys->Keep(rowIndex, kColNo, text);
  for (int column = kColNo + 1; column < kColumnCount; ++column) {
    text = CellText(record, column, recordNumber, work);
    list.SetItemText(rowIndex, column, text);
    if (keys) keys->Keep(rowIndex, column, text);
  }
}

namespace {

// The search proper, from an empty list on. Its scopes close the log and
// release the library on every path, before an exception leaves it.
void SearchFromStart(CQslListHost& host, const OrivelFolder& folder, CListView& list, CUnlistedContacts* unlisted) {
  CHostLibraryScope library(folder);
  if (!library.Loaded()) {
    ShowMessage(host.Window(), msg::kLibraryMissing);
    return;
  }
  const int count = ProbeRecordCount();
  if (count == -1) {
    ShowMessage(host.Window(), msg::kQuitOrivel);
    return;
  }
  // Full-width digits (pasted, say) are the digits they look like.
  const long long start = ParseLeadingNumber(WithHalfWidthDigits(host.StartText()).c_str());
  if (start < 1 || start > count) {
    ShowMessage(host.Window(), msg::kBadRecord);
    return;
  }
  // Within the last kRowCap records only the end of the log stops the walk.
  const int rowCap = count - start >= kRowCap ? kRowCap : count;
  int listed = 0;
  int unreadable = 0;  // a record within the log that did not read, if any
  int lastRead = 0;
  {
    COpenLogScope log(library);  // closed at the end of the walk, before anything is said
    if (!log.Opened()) {
      // The probe just opened the log, so something took it in between: say so.
      ShowMessage(host.Window(), msg::kQuitOrivel);
      return;
    }
    // Only now, with records to read: a search that stops before its walk
    // leaves no thread readying blocks for it.
    if (unlisted) unlisted->Expect(static_cast<long long>(count) - start + 1);
    CRedrawPause pause(list);
    CSkippedNotices inserts(list, LVN_INSERTITEM);  // nothing here handles them
    CSortKeys* keys = host.SortKeys();
    for (int recordNumber = static_cast<int>(start);; ++recordNumber) {
      unsigned char* record = ReadRecord(recordNumber);
      if (!record) {
        // Past the probed count this is the normal end of the log; within it,
        // the list is incomplete and the operator must hear of it.
        if (recordNumber <= count) unreadable = recordNumber;
        break;
      }
      lastRead = recordNumber;
      if (ShouldList(record, host)) {
        AddRow(list, keys, record, listed++, recordNumber);
        if (unlisted) {
          char call[kWorkTextSize];
          unlisted->Listed(CellText(record, kColCall, recordNumber, call));
        }
      } else if (unlisted) {
        KeepUnlisted(*unlisted, record, recordNumber);
      }
      if (listed >= rowCap || recordNumber == INT_MAX) break;
    }
  }
  const int resumeRecord = ResumeRecordAfterCap(lastRead, count, listed);
  // Every record of the log read: only then is a call in none of them in no
  // record at all, and only then may the awards be reckoned from them.
  const bool wholeLog = start == 1 && unreadable == 0 && resumeRecord == 0;
  if (unlisted) unlisted->Read(static_cast<int>(start), lastRead, wholeLog);
  host.SetListedFrom(static_cast<int>(start));
  host.SetShownCountText(std::to_string(listed));
  if (unreadable > 0) ShowMessageWithCount(host.Window(), msg::kUnreadableRecordPattern, unreadable);
  ReportRowCap(host.Window(), resumeRecord);
}

}  // namespace

namespace {

// Every row goes, with the sort texts kept for them.
void RemoveAllRows(CQslListHost& host) {
  CListView& list = host.List();
  CSkippedNotices deletes(list, LVN_DELETEITEM);  // one per row, handled nowhere
  list.DeleteAllItems();
  if (CSortKeys* keys = host.SortKeys()) keys->Clear();
}

}  // namespace

void ForgetListedLog(CQslListHost& host) {
  CListView& list = host.List();
  RemoveAllRows(host);
  ClearSortArrows(list);
  if (CUnlistedContacts* unlisted = host.Unlisted()) unlisted->Clear();
  host.SetListedFrom(0);
  host.SetShownCountText(std::string());
}

void OnSearch(CQslListHost& host, const OrivelFolder& folder) {
  CListView& list = host.List();
  RemoveAllRows(host);  // first: a search that fails leaves the list empty
  host.SetListedFrom(0);
  ClearSortArrows(list);  // the rows come back in record order
  CUnlistedContacts* unlisted = host.Unlisted();
  if (unlisted) unlisted->Clear();  // they go with the list they explained
  try {
    SearchFromStart(host, folder, list, unlisted);
  } catch (...) {
    // A search that cannot finish (no memory for a row or a kept contact)
    // leaves nothing half done: no rows, no count, nothing kept, so the find
    // box says no more than before any search. The log is closed and the
    // library released by now; the dialog procedure tells the operator.
    ForgetListedLog(host);
    throw;
  }
}

}  // namespace cw
