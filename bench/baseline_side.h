#pragma once
// The least work that gives the same result: the same library calls in bare
// loops, and the same rows put into a bare list.
#include <windows.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "hostlog/log_record.h"

namespace cwbench {

// The ORIVEL library loaded by name, with its five entry points.
class BareLibrary {
 public:
  BareLibrary();  // fails the run when the library or an entry is missing
  ~BareLibrary();
  BareLibrary(const BareLibrary&) = delete;
  BareLibrary& operator=(const BareLibrary&) = delete;

  // The record count through a temporary open of the log, as a search probes it.
  int Probe();
  void Open();
  void Close();
  bool Read(int recordNumber);
  // The receipt mark of record n as the library reads it, or NUL when it does not.
  char ReceiptMark(int recordNumber);
  void Mark(int recordNumber, char mark);
  // The record as the library reads it, until the next read; null when it does not.
  unsigned char* Record(int recordNumber);

 private:
  HMODULE module_ = nullptr;
  cw::orivel::SetDbsShareFn setDbsShare_ = nullptr;
  cw::orivel::OrivelOpenFn orivelOpen_ = nullptr;
  cw::orivel::OrivelCloseFn orivelClose_ = nullptr;
  cw::orivel::OrvReadvFn orvReadv_ = nullptr;
  cw::orivel::QslRcvFn qslRcv_ = nullptr;
};

// Timings of one baseline search, in milliseconds.
struct BaselineSearchTimes {
  double walk = 0;    // load, probe, open, read records 1..lastRecord, close, unload
  double insert = 0;  // the rows into the list, redraw off
  double Total() const { return walk + insert; }
};

// Walks records 1..lastRecord through the library, then, with the log still
// open, puts the rows into the (empty) list: one insert and eleven text sets
// per row, redraw off.
BaselineSearchTimes BaselineSearch(HWND list, const Rows& rows, int lastRecord);

// Load, probe, open, read records 1..lastRecord, close, unload; milliseconds.
double BaselineWalk(int lastRecord);

// Sort keys taken beforehand: the column's text of each row, indexed by the
// row's user data (its index at insertion).
std::vector<std::string> KeysOf(const Rows& rows, int column);
// Sorts the list over the keys; milliseconds.
double BaselineSort(HWND list, const std::vector<std::string>& keys, bool descending);

// The list's own find: LVM_FINDITEM for the first row whose No text begins
// with text, then that row selected alone and scrolled into view, as the
// find box does; milliseconds. The row found goes to foundRow (-1: none).
double BaselineFindItem(HWND list, const std::string& text, int* foundRow);

// The same update with no journal, in the least work for its result: the
// ticked rows found by their state and their contacts read from the list,
// each record read once and written only while it holds the row's contact
// unreceived, each write read back, and the rows it held in deleted from the
// bottom up, redraw off; load to unload, milliseconds. Every ticked row must go.
double BaselineCheckedUpdate(HWND list, char mark);

// Puts the rows into the (empty) list as the search baseline does, untimed.
void FillList(HWND list, const Rows& rows);

}  // namespace cwbench
