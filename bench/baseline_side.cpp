/*
 * Times bare library calls and bare list messages as the yardstick for the same work done by the
 * program. BareLibrary wraps the DLL: Open fills a context that Read, Mark and Close then use,
 * while Probe opens and closes the log on a context of its own. That context and the record buffer
 * are shared by every BareLibrary object, so only one log can be open at a time through Open. The
 * timed functions create the library inside an inner block, so that both loading and unloading
 * fall within the time they return.
 */
#include "baseline_side.h"

#include <commctrl.h>

#include <cstdlib>

#include "contact/record_contact.h"
#include "qsllist/row_text.h"

namespace cwbench {
namespace {

using cw::orivel::kLibraryName;
using cw::orivel::kLogName;
using cw::orivel::kProbeLogName;
constexpr int kShareMode = 1;
constexpr int kOk = 0;

unsigned char g_context[cw::orivel::kContextSize];
// Every successful read lands here, so a pointer from Record shows other data once Read, Record or
// ReceiptMark is called again.
unsigned char g_record[cw::orivel::kRecordSize];

template <typename Fn>
void Lookup(HMODULE module, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (fn == nullptr) Fail(std::string("orivel50.dll has no ") + name);
}

// Holds a pointer to the caller's keys, which must outlive the sort; the sort message returns only
// when sorting is done.
struct SortKeys {
  const std::vector<std::string>* keys;
  bool descending;
};

// The list passes each item's user data, not its position, so a and b are insertion indexes and
// stay right after an earlier sort: the row inserted fourth reads keys[3] wherever it now stands.
// Descending swaps the operands, so equal keys still compare equal.
int CALLBACK CompareKeys(LPARAM a, LPARAM b, LPARAM extra) {
  const SortKeys& sort = *reinterpret_cast<const SortKeys*>(extra);
  const char* ta = (*sort.keys)[static_cast<std::size_t>(a)].c_str();
  const char* tb = (*sort.keys)[static_cast<std::size_t>(b)].c_str();
  return sort.descending ? cw::CompareBytes(tb, ta) : cw::CompareBytes(ta, tb);
}

// One insert and eleven text sets per row, redraw off; each row's user data
// is its index, given with the insert.
void InsertRows(HWND list, const Rows& rows) {
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  const int count = static_cast<int>(rows.size());
  for (int row = 0; row < count; ++row) {
    const RowTexts& texts = rows[static_cast<std::size_t>(row)];
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<char*>(texts[0].c_str());
    item.lParam = row;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    for (int column = 1; column < kColumns; ++column) {
      LVITEMA cell{};
      cell.iSubItem = column;
      cell.pszText = const_cast<char*>(texts[static_cast<std::size_t>(column)].c_str());
      // Addresses the item by its loop index, not by the index the insert returned, which holds
      // only if the list was empty at the start.
      SendMessageA(list, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
    }
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  // Turning redraw back on does not repaint by itself what changed meanwhile.
  InvalidateRect(list, nullptr, TRUE);
}

}  // namespace

BareLibrary::BareLibrary() : module_(LoadLibraryA(kLibraryName)) {
  if (module_ == nullptr) Fail("cannot load orivel50.dll");
  Lookup(module_, cw::orivel::kSetDbsShareName, setDbsShare_);
  Lookup(module_, cw::orivel::kOrivelOpenName, orivelOpen_);
  Lookup(module_, cw::orivel::kOrivelCloseName, orivelClose_);
  Lookup(module_, cw::orivel::kOrvReadvName, orvReadv_);
  Lookup(module_, cw::orivel::kQslRcvName, qslRcv_);
}

BareLibrary::~BareLibrary() { FreeLibrary(module_); }

// Uses a local context, so a probe leaves the one filled by Open untouched. The count is taken out
// before the close.
int BareLibrary::Probe() {
  unsigned char probe[cw::orivel::kContextSize];
  setDbsShare_(kShareMode);
  if (orivelOpen_(0, probe, kProbeLogName, 0) != kOk) Fail("the baseline's probe open failed");
  const int count = static_cast<int>(cw::orivel::LoadU32(probe + cw::orivel::kContextRecordCount));
  orivelClose_(probe, 0);
  return count;
}

void BareLibrary::Open() {
  // The share mode is set before each open, here as in Probe, so Open does not depend on an
  // earlier Probe.
  setDbsShare_(kShareMode);
  if (orivelOpen_(0, g_context, kLogName, 0) != kOk) Fail("the baseline's open failed");
}

void BareLibrary::Close() { orivelClose_(g_context, 0); }

bool BareLibrary::Read(int recordNumber) { return orvReadv_(g_context, recordNumber, g_record) == kOk; }

unsigned char* BareLibrary::Record(int recordNumber) { return Read(recordNumber) ? g_record : nullptr; }

char BareLibrary::ReceiptMark(int recordNumber) {
  return Read(recordNumber) ? static_cast<char>(g_record[cw::orivel::kReceiptMarkOffset]) : '\0';
}

void BareLibrary::Mark(int recordNumber, char mark) {
  qslRcv_(g_context, recordNumber, static_cast<unsigned char>(mark));
}

BaselineSearchTimes BaselineSearch(HWND list, const Rows& rows, int lastRecord) {
  const double start = NowMs();
  double walked = 0;
  double inserted = 0;
  {
    // Lives only to the end of this block, so its unloading is done before the end time is taken.
    BareLibrary library;
    // Record numbers start at 1, so a count equal to lastRecord is just enough.
    if (library.Probe() < lastRecord) Fail("the log is shorter than the baseline's walk");
    library.Open();
    for (int record = 1; record <= lastRecord; ++record) {
      if (!library.Read(record)) Fail("the baseline could not read record " + std::to_string(record));
    }
    walked = NowMs();
    // Inserted while the log is open, as a search does: the library's memory
    // and the list's are held at the same time on both sides.
    InsertRows(list, rows);
    inserted = NowMs();
    library.Close();
  }
  const double end = NowMs();
  if (ListView_GetItemCount(list) != static_cast<int>(rows.size())) Fail("the baseline list lost rows");
  BaselineSearchTimes times;
  times.insert = inserted - walked;
  // The walk is all but the insertion: with start 0, walked 80, inserted 100 and end 105, insert
  // is 20 and walk is 80 + 5 = 85.
  times.walk = (walked - start) + (end - inserted);
  return times;
}

double BaselineWalk(int lastRecord) {
  const double start = NowMs();
  {
    BareLibrary library;
    if (library.Probe() < lastRecord) Fail("the log is shorter than the baseline's walk");
    library.Open();
    for (int record = 1; record <= lastRecord; ++record) {
      if (!library.Read(record)) Fail("the baseline could not read record " + std::to_string(record));
    }
    library.Close();
  }
  return NowMs() - start;
}

void FillList(HWND list, const Rows& rows) {
  InsertRows(list, rows);
  if (ListView_GetItemCount(list) != static_cast<int>(rows.size())) Fail("the baseline list lost rows");
  PumpPending();
}

// The rows must come in the order they were inserted, since CompareKeys looks keys up by insertion
// index.
std::vector<std::string> KeysOf(const Rows& rows, int column) {
  std::vector<std::string> keys;
  keys.reserve(rows.size());
  for (const RowTexts& row : rows) keys.push_back(row[static_cast<std::size_t>(column)]);
  return keys;
}

double BaselineSort(HWND list, const std::vector<std::string>& keys, bool descending) {
  SortKeys sort{&keys, descending};
  // Pumping stands outside the timed span, before and after it.
  PumpPending();
  const double start = NowMs();
  ListView_SortItems(list, CompareKeys, reinterpret_cast<LPARAM>(&sort));
  const double elapsed = NowMs() - start;
  PumpPending();
  return elapsed;
}

double BaselineFindItem(HWND list, const std::string& text, int* foundRow) {
  constexpr UINT kBoth = LVIS_SELECTED | LVIS_FOCUSED;
  LVFINDINFOA find{};
  find.flags = LVFI_STRING | LVFI_PARTIAL;
  find.psz = text.c_str();
  PumpPending();
  const double start = NowMs();
  // A start index of -1 makes the search begin at the first row.
  const int row = static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
  const int selected = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  // Clears the old selection also when nothing matched, as row is then -1. A row that is already
  // the match is left alone.
  if (selected != -1 && selected != row) ListView_SetItemState(list, selected, 0, kBoth);
  // An index of -1 would set the state on every row of the list.
  if (row != -1) {
    ListView_SetItemState(list, row, kBoth, kBoth);
    ListView_EnsureVisible(list, row, FALSE);
  }
  const double elapsed = NowMs() - start;
  *foundRow = row;
  PumpPending();
  return elapsed;
}

double BaselineCheckedUpdate(HWND list, char mark) {
  const int before = ListView_GetItemCount(list);
  int ticked = 0;  // untimed, for the check at the end
  for (int row = 0; row < before; ++row) ticked += ListView_GetCheckState(list, row) != 0 ? 1 : 0;
  const double start = NowMs();
  std::vector<int> held;
  {
    BareLibrary library;
    // No probe comes first here; the row count of the list bounds the loop, not the record count.
    library.Open();
    char text[cw::kWorkTextSize];
    std::string contact[cw::kContactFieldCount];
    for (int row = 0; row < before; ++row) {
      if (!ListView_GetCheckState(list, row)) continue;
      ListView_GetItemText(list, row, cw::kColNo, text, sizeof text);
      // The record number comes from the row's No text, because a row's position says nothing
      // about its record.
      const int recordNumber = std::atoi(text);
      for (int field = 0; field < cw::kContactFieldCount; ++field) {
        ListView_GetItemText(list, row, cw::kContactColumns[field], text, sizeof text);
        contact[field] = text;
      }
      unsigned char* record = library.Record(recordNumber);
      // The null test must come first, as the other two look into the record. A row skipped here
      // stays out of held and so makes the check at the end fail.
      if (record == nullptr || !cw::IsBlankMark(record[cw::orivel::kReceiptMarkOffset]) ||
          !cw::RecordShowsContact(record, contact)) {
        continue;
      }
      library.Mark(recordNumber, mark);
      // Reads the record anew, overwriting the buffer that record points to; a row counts as held
      // only if the mark came back.
      if (library.ReceiptMark(recordNumber) == mark) held.push_back(row);
    }
    library.Close();
  }
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  // Rows were collected in ascending order, so going backwards keeps the remaining indexes valid:
  // with 2 and 5 held, deleting 2 first would move row 5 to 4.
  for (auto row = held.rbegin(); row != held.rend(); ++row) ListView_DeleteItem(list, *row);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  const double elapsed = NowMs() - start;
  // Of 5000 rows with 1000 ticked, 1000 must be held and 4000 left.
  if (static_cast<int>(held.size()) != ticked || ListView_GetItemCount(list) != before - ticked) {
    Fail("the checked baseline took " + std::to_string(held.size()) + " of " + std::to_string(ticked) +
         " ticked rows off");
  }
  PumpPending();
  return elapsed;
}

}  // namespace cwbench
