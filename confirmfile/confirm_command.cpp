#include "confirmfile/confirm_command.h"

#include <new>
#include <vector>

#include "adif/adif_reader.h"
#include "confirm/matcher.h"
#include "confirm/report_text.h"
#include "confirmfile/file_choice.h"
#include "confirmfile/log_time_zone.h"
#include "confirmfile/report_dialog.h"
#include "framework/message_box.h"
#include "framework/wait_cursor.h"
#include "newawards/list_awards.h"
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
  }
  return rows;
}

}  // namespace

void OnConfirmFromFile(HWND owner, CListView& list, CUnlistedContacts* unlisted, CIniSettings& settings,
                       const std::string& firstFolder) {
  if (list.GetItemCount() == 0) {
    ShowMessage(owner, msg::kSearchFirst);
    return;
  }
  const std::string path = ChooseConfirmationFile(owner, settings, firstFolder);
  if (path.empty()) return;
  ConfirmFromFile(owner, path, list, unlisted, settings);
}

void ConfirmFromFile(HWND owner, const std::string& path, CListView& list, CUnlistedContacts* unlisted,
                     CIniSettings& settings) {
  const confirm::LogTimeZone zone = LogTimeZoneSetting(owner, settings);
  std::vector<std::string> summary;
  std::vector<std::string> unmatched;
  {
    CWaitCursor wait;
    std::vector<char> bytes;
    bool tooLarge = false;
    if (!ReadWholeFile(path, &bytes, &tooLarge)) {
      ShowMessage(owner, tooLarge ? msg::kConfirmFileTooLarge : msg::kConfirmFileUnreadable);
      return;
    }
    const adif::ReadResult read = adif::ReadAdif(bytes.data(), bytes.size());
    bytes = std::vector<char>();
    // The report tells what the last search read: its index complete first,
    // under this wait cursor.
    if (unlisted != nullptr) unlisted->WaitForIndex();
    const confirm::ReadNotListed readNotListed = [unlisted](const std::string& call) {
      // The kept contacts are looked up by station, as the matcher compares calls.
      return unlisted != nullptr && unlisted->Find(call.c_str()).count > 0;
    };
    const confirm::MatchResult match = confirm::MatchConfirmations(read.records, ListedRows(list), zone, readNotListed);
    // Against the rows ticked before the file's.
    const std::string awardsLine = NewAwardsReportLine(list, match.rowsToTick, unlisted);
    // The operator's own tick: the update, its journal and undo see no difference.
    for (int row : match.rowsToTick) list.SetCheck(row, true);
    if (!match.rowsToTick.empty()) list.EnsureVisible(match.rowsToTick.front());
    confirm::SearchedRange range;
    if (unlisted != nullptr && unlisted->State() == CUnlistedContacts::IndexState::kReady) {
      range = {true, unlisted->FirstRead(), unlisted->LastRead()};
    }
    summary = confirm::SummaryLines(read, match, range, awardsLine);
    unmatched = confirm::UnmatchedLines(read, match);
  }
  CConfirmReportDlg report(owner, std::move(summary), std::move(unmatched));
  report.DoModal();
}

}  // namespace cw::confirmfile
