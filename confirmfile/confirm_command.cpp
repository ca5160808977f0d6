#include "confirmfile/confirm_command.h"

#include <shlwapi.h>

#include <cstdlib>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

#include "adif/adif_reader.h"
#include "confirm/contact_detail.h"
#include "confirm/matcher.h"
#include "confirm/report_text.h"
#include "confirmfile/file_choice.h"
#include "confirmfile/log_time_zone.h"
#include "confirmfile/report_dialog.h"
#include "framework/message_box.h"
#include "framework/wait_cursor.h"
#include "newawards/list_awards.h"
#include "qsllist/operations.h"
#include "qsllist/row_text.h"
#include "res/messages.h"

namespace cw::confirmfile {
namespace {

// A file's bytes; false when it cannot be opened or read whole, with
// *tooLarge set when it is too large to hold.
bool ReadWholeFile(const std::string& path, std::vector<char>* bytes, bool* tooLarge) {
  *tooLarge = false;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) != FALSE && size.QuadPart >= 0;
  *tooLarge = ok && adif::TooLargeToRead(static_cast<unsigned long long>(size.QuadPart));
  if (ok && !*tooLarge) {
    try {
      bytes->resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
      *tooLarge = true;  // no memory for it in this process
    }
  }
  ok = ok && !*tooLarge;
  if (ok) {
    DWORD read = 0;
    ok = bytes->empty() || (ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) &&
                            read == bytes->size());
  }
  CloseHandle(file);
  return ok;
}

std::vector<confirm::ListedRow> ListedRows(const CListView& list) {
  const int count = list.GetItemCount();
  std::vector<confirm::ListedRow> rows(static_cast<std::size_t>(count));
  for (int item = 0; item < count; ++item) {
    confirm::ListedRow& row = rows[static_cast<std::size_t>(item)];
    row.call = list.GetItemText(item, kColCall);
    row.date = list.GetItemText(item, kColDate);
    row.time = list.GetItemText(item, kColTime);
    row.freq = list.GetItemText(item, kColFreq);
    row.mode = list.GetItemText(item, kColMode);
    row.ticked = list.GetCheck(item);
    row.record = RowRecordNumber(list, item);
  }
  return rows;
}

// Whether the zone matters to the rows: some row's time names no zone of its own.
bool SomeRowWantsTheZone(const CListView& list) {
  const int count = list.GetItemCount();
  for (int item = 0; item < count; ++item) {
    if (!confirm::LogTimeNamesZone(list.GetItemText(item, kColTime).c_str())) return true;
  }
  return false;
}

confirm::LogTimeZone OtherZone(confirm::LogTimeZone zone) {
  return zone == confirm::LogTimeZone::kJst ? confirm::LogTimeZone::kUtc : confirm::LogTimeZone::kJst;
}

// A file's name as the report shows it: without its folder.
std::string FileNameOf(const std::string& path) { return PathFindFileNameA(path.c_str()); }

// One file's matching, as often as the operator matches it again in the
// other zone: each match's ticks replace the last one's.
class CFileMatch {
 public:
  CFileMatch(adif::ReadResult read, CListView& list, CUnlistedContacts* unlisted, std::string fileName,
             std::string markText)
      : read_(std::move(read)),
        list_(list),
        unlisted_(unlisted),
        fileName_(std::move(fileName)),
        markText_(std::move(markText)) {
    for (const adif::Record& record : read_.records) stations_.insert(confirm::StationOf(record.call));
    // What the last search read, for the received check and the report alike.
    if (unlisted_ != nullptr && unlisted_->State() == CUnlistedContacts::IndexState::kReady) {
      range_ = {true, unlisted_->FirstRead(), unlisted_->LastRead(), unlisted_->WholeLogRead()};
    }
  }

  // Ticks the rows the file confirms, read in zone, and gives the report.
  ConfirmReport Match(confirm::LogTimeZone zone);
  // Takes the last match's ticks back and matches in the other zone.
  ConfirmReport Rematch() {
    for (int row : match_.rowsToTick) list_.SetCheck(row, false);
    return Match(OtherZone(zone_));
  }
  confirm::LogTimeZone Zone() const { return zone_; }

 private:
  confirm::SearchedContacts Searched(confirm::LogTimeZone zone) const;

  const adif::ReadResult read_;
  CListView& list_;
  CUnlistedContacts* const unlisted_;
  const std::string fileName_;
  const std::string markText_;  // the mark the update would write the ticks with
  std::unordered_set<std::string> stations_;  // of the confirmations
  confirm::SearchedRange range_;               // unknown without the kept contacts' index
  confirm::LogTimeZone zone_ = confirm::LogTimeZone::kJst;
  confirm::MatchResult match_;
};

confirm::SearchedContacts CFileMatch::Searched(confirm::LogTimeZone zone) const {
  confirm::SearchedContacts searched;
  if (!range_.known) return searched;
  searched.wholeLog = range_.wholeLog;
  const CKeptEntries& entries = unlisted_->Entries();
  std::uint32_t entry = 0;
  entries.ForEachEntry([&](const char* call, unsigned char) {
    const std::uint32_t index = entry++;
    const bool named = stations_.count(confirm::StationOf(call)) > 0;
    // The span of times read matters only where the search did not read the whole log.
    if (!named && searched.wholeLog) return true;
    const confirm::ContactDetail detail = entries.DetailOf(index);
    const long long minutes = confirm::DetailMinutes(entries.DateOf(index), detail, zone);
    searched.Spans(minutes);
    if (named) searched.kept.push_back({call, minutes, confirm::DetailBand(detail), confirm::DetailGroup(detail)});
    return true;
  });
  return searched;
}

ConfirmReport CFileMatch::Match(confirm::LogTimeZone zone) {
  CWaitCursor wait;
  zone_ = zone;
  const std::vector<confirm::ListedRow> rows = ListedRows(list_);
  match_ = confirm::MatchConfirmations(read_.records, rows, zone, Searched(zone));
  // Against the rows ticked before the file's (the last match's taken back).
  std::string awardsLine = NewAwardsReportLine(list_, match_.rowsToTick, unlisted_, markText_);
  // The operator's own tick: the update, its journal and undo see no difference.
  for (int row : match_.rowsToTick) list_.SetCheck(row, true);
  if (!match_.rowsToTick.empty()) list_.EnsureVisible(match_.rowsToTick.front());
  const confirm::ReportInput input{read_, match_, rows, range_, zone, fileName_, std::move(awardsLine)};
  return {confirm::SummaryLines(input), confirm::TickedLines(input), confirm::UnmatchedLines(input), zone};
}

}  // namespace

void OnConfirmFromFile(HWND owner, CListView& list, CUnlistedContacts* unlisted, CIniSettings& settings,
                       const std::string& firstFolder, const std::string& markText) {
  if (list.GetItemCount() == 0) {
    ShowMessage(owner, msg::kSearchFirst);
    return;
  }
  const std::string path = ChooseConfirmationFile(owner, settings, firstFolder);
  if (path.empty()) return;
  ConfirmFromFile(owner, path, list, unlisted, settings, markText);
}

void ConfirmFromFile(HWND owner, const std::string& path, CListView& list, CUnlistedContacts* unlisted,
                     CIniSettings& settings, const std::string& markText) {
  // Asked only where it matters: rows whose times all name their zone need no answer.
  confirm::LogTimeZone zone = confirm::LogTimeZone::kJst;
  if (SomeRowWantsTheZone(list)) {
    zone = LogTimeZoneSetting(owner, settings);
  } else {
    KeptLogTimeZone(settings, &zone);
  }
  adif::ReadResult read;
  {
    CWaitCursor wait;
    std::vector<char> bytes;
    bool tooLarge = false;
    if (!ReadWholeFile(path, &bytes, &tooLarge)) {
      ShowMessage(owner, tooLarge ? msg::kConfirmFileTooLarge : msg::kConfirmFileUnreadable);
      return;
    }
    read = adif::ReadAdif(bytes.data(), bytes.size());
    // The report tells what the last search read: its index complete first,
    // under this wait cursor.
    if (unlisted != nullptr) unlisted->WaitForIndex();
  }
  CFileMatch match(std::move(read), list, unlisted, FileNameOf(path), markText);
  ConfirmReport first = match.Match(zone);
  CConfirmReportDlg report(owner, std::move(first), [&match, &settings] {
    ConfirmReport again = match.Rematch();
    KeepLogTimeZone(settings, match.Zone());
    return again;
  });
  report.DoModal();
}

}  // namespace cw::confirmfile
