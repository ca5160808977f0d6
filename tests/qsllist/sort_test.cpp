// Column sorting on a real list view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qsllist/operations.h"
#include "qsllist/sort.h"
#include "qsllist/sort_keys.h"
#include "sort_directions.h"
#include "test_list_host.h"
#include "test_support.h"

namespace {

using Strings = std::vector<std::string>;

// A log of one unreceived contact per mode, record n with modes[n - 1].
void WriteLogOfModes(const Strings& modes) {
  std::vector<cwtest::LogLine> log;
  for (const std::string& mode : modes) {
    cwtest::LogLine line = cwtest::Contact("JA1AAA", "   ");
    line.mode = mode;
    log.push_back(line);
  }
  cwtest::WriteLog(log);
}

// Lists every record of the log in folder.
void SearchAll(cwtest::TestListHost& host, const cw::OrivelFolder& folder) {
  host.startText = "1";
  cw::OnSearch(host, folder);
}

// A host like the main dialog, but with nowhere to keep sort texts.
class HostWithoutKeys : public cwtest::TestListHost {
 public:
  cw::CSortKeys* SortKeys() override { return nullptr; }
};

// The search's six rows sorted by Mode, two of them updated away, then
// sorted by Mode and by No again: the rest come out in order. The
// directions must be the program's first ones.
void SortAroundAnUpdate(cwtest::TestListHost& host, const cw::OrivelFolder& folder) {
  WriteLogOfModes({"SSB", "CW", "FM", "RTTY", "AM", "FT8"});
  cwtest::MessageCapture messages;
  SearchAll(host, folder);
  cw::OnColumnClick(host, cw::kColMode);  // AM, CW, FM, FT8, RTTY, SSB
  host.Tick(0);                           // AM, record 5
  host.Tick(3);                           // FT8, record 6
  host.markText = "*";
  cw::OnUpdateReceipts(host, folder);
  ASSERT_EQ(host.List().GetItemCount(), 4);
  cw::OnColumnClick(host, cw::kColMode);  // descending
  EXPECT_EQ(host.Column(cw::kColMode), (Strings{"SSB", "RTTY", "FM", "CW"}));
  cw::OnColumnClick(host, cw::kColNo);  // descending by record number
  EXPECT_EQ(host.Column(0), (Strings{"     4", "     3", "     2", "     1"}));
  EXPECT_EQ(host.Column(cw::kColMode), (Strings{"RTTY", "FM", "CW", "SSB"}));
}

class SortTest : public ::testing::Test {
 protected:
  // Rows: No, QSL, Call, Date, Time, His, My, Freq, Mode, Code.
  void AddRow(const std::string& no, const std::string& freq, const std::string& mode, const std::string& code,
              const std::string& name = "") {
    host_.AddRow({no, "", "JA1" + no.substr(no.find_first_not_of(' ')), "", "", "", "", freq, mode, code, name, ""});
  }

  void Click(int column) { cw::OnColumnClick(host_, column); }

  // Each case leaves the directions as it found them.
  const cwtest::SortDirectionsScope directions_;
  cwtest::TestListHost host_;
};

TEST_F(SortTest, NoColumnStartsDescendingAndFlipsPerClick) {
  AddRow("     2", "   7", "CW", "100110");
  AddRow("    10", "  14", "SSB", "  1001");
  AddRow("     1", "1200", "FM", "  1002");
  Click(cw::kColNo);
  EXPECT_EQ(host_.Column(0), (Strings{"    10", "     2", "     1"}));
  Click(cw::kColNo);
  EXPECT_EQ(host_.Column(0), (Strings{"     1", "     2", "    10"}));
  Click(cw::kColNo);
  EXPECT_EQ(host_.Column(0), (Strings{"    10", "     2", "     1"}));
}

TEST_F(SortTest, FreqModeAndCodeStartAscending) {
  AddRow("     1", "  14", "SSB", "100110");
  AddRow("     2", "   7", "CW", "  1001");
  AddRow("     3", "1200", "FM", "  1002");
  Click(cw::kColMode);
  EXPECT_EQ(host_.Column(cw::kColMode), (Strings{"CW", "FM", "SSB"}));
  Click(cw::kColMode);
  EXPECT_EQ(host_.Column(cw::kColMode), (Strings{"SSB", "FM", "CW"}));
  Click(cw::kColFreq);
  EXPECT_EQ(host_.Column(cw::kColFreq), (Strings{"   7", "  14", "1200"}));
  Click(cw::kColCode);
  EXPECT_EQ(host_.Column(cw::kColCode), (Strings{"  1001", "  1002", "100110"}));
  Click(cw::kColCode);
  EXPECT_EQ(host_.Column(cw::kColCode), (Strings{"100110", "  1002", "  1001"}));
}

TEST_F(SortTest, OtherColumnsDoNotSort) {
  AddRow("     2", "   7", "CW", "1", "B");
  AddRow("     1", "  14", "AM", "2", "A");
  for (int column : {1, 2, 3, 4, 5, 6, 10, 11}) {
    Click(column);
    EXPECT_EQ(host_.Column(0), (Strings{"     2", "     1"})) << column;
    EXPECT_EQ(cw::SortDirectionTable[column], -1);
  }
}

TEST_F(SortTest, EmptyListStillFlipsTheDirection) {
  Click(cw::kColMode);
  EXPECT_EQ(cw::SortDirectionTable[cw::kColMode], 1);
  AddRow("     1", "", "CW", "");
  AddRow("     2", "", "FM", "");
  Click(cw::kColMode);
  EXPECT_EQ(host_.Column(cw::kColMode), (Strings{"FM", "CW"}));
}

// The header's arrows after each click: the arrow of the direction just sorted
// on the clicked column, none on the others; a column that does not sort
// leaves the header as it was. The Code column keeps its right alignment.
TEST_F(SortTest, HeaderShowsTheSortedColumnsArrowOnly) {
  AddRow("     1", "  14", "SSB", "100110");
  AddRow("     2", "   7", "CW", "  1001");
  const int kUp = HDF_SORTUP;
  const int kDown = HDF_SORTDOWN;
  const struct {
    int column;
    int sortedColumn;
    int arrow;
  } clicks[] = {
      {cw::kColNo, cw::kColNo, kDown},      {cw::kColNo, cw::kColNo, kUp},
      {cw::kColMode, cw::kColMode, kUp},    {cw::kColCall, cw::kColMode, kUp},
      {cw::kColCode, cw::kColCode, kUp},    {cw::kColCode, cw::kColCode, kDown},
      {cw::kColFreq, cw::kColFreq, kUp},
  };
  HWND header = ListView_GetHeader(host_.List().Handle());
  cwtest::SortDirectionsScope::Set(cwtest::kStartSortDirections);
  HDITEMA right{};
  right.mask = HDI_FORMAT;
  right.fmt = HDF_RIGHT | HDF_STRING;
  ASSERT_TRUE(Header_SetItem(header, cw::kColCode, &right));
  for (const auto& click : clicks) {
    Click(click.column);
    for (int column = 0; column < cw::kColumnCount; ++column) {
      HDITEMA item{};
      item.mask = HDI_FORMAT;
      ASSERT_TRUE(Header_GetItem(header, column, &item));
      EXPECT_EQ(item.fmt & (HDF_SORTUP | HDF_SORTDOWN), column == click.sortedColumn ? click.arrow : 0)
          << "column " << column << " after a click on " << click.column;
      if (column == cw::kColCode) {
        EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
      }
    }
  }
  cw::ClearSortArrows(host_.List());
  for (int column = 0; column < cw::kColumnCount; ++column) {
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(Header_GetItem(header, column, &item));
    EXPECT_EQ(item.fmt & (HDF_SORTUP | HDF_SORTDOWN), 0) << column;
  }
}

TEST_F(SortTest, UnsignedByteOrderPutsDoubleByteTextsLast) {
  AddRow("     1", "", "ＳＳＢ", "");
  AddRow("     2", "", "SSB", "");
  AddRow("     3", "", "ｶﾅ", "");  // half-width katakana: single bytes 0xB6 0xC5
  AddRow("     4", "", "", "");
  Click(cw::kColMode);
  EXPECT_EQ(host_.Column(cw::kColMode), (Strings{"", "SSB", "ＳＳＢ", "ｶﾅ"}));
}

TEST_F(SortTest, TicksAndSelectionTravelWithTheirRows) {
  AddRow("     1", "", "SSB", "");
  AddRow("     2", "", "CW", "");
  AddRow("     3", "", "FM", "");
  host_.Tick(0);  // SSB
  host_.Select(1);  // CW
  Click(cw::kColMode);
  ASSERT_EQ(host_.Column(cw::kColMode), (Strings{"CW", "FM", "SSB"}));
  EXPECT_EQ(host_.Column(0), (Strings{"     2", "     3", "     1"}));
  EXPECT_FALSE(host_.List().GetCheck(0));
  EXPECT_FALSE(host_.List().GetCheck(1));
  EXPECT_TRUE(host_.List().GetCheck(2));
  EXPECT_EQ(host_.List().GetNextItem(-1, LVNI_SELECTED), 0);
}

TEST_F(SortTest, DirectionSurvivesANewSearch) {
  cwtest::ScratchFolder folder;
  folder.CopyFromBin();
  cwtest::WriteLog({cwtest::Contact("JA1AAA", "   "), cwtest::Contact("JA1BBB", "   "),
                    cwtest::Contact("JA1CCC", "   ")});
  host_.startText = "1";
  cw::OnSearch(host_, folder.Orivel());
  Click(cw::kColNo);  // descending
  cw::OnSearch(host_, folder.Orivel());  // rows replaced, table kept
  Click(cw::kColNo);  // so this one is ascending
  EXPECT_EQ(host_.Column(0), (Strings{"     1", "     2", "     3"}));
  Click(cw::kColNo);
  EXPECT_EQ(host_.Column(0), (Strings{"     3", "     2", "     1"}));
}

TEST_F(SortTest, RowsOfASearchSortAfterSomeWereUpdated) {
  cwtest::ScratchFolder folder;
  folder.CopyFromBin();
  SortAroundAnUpdate(host_, folder.Orivel());
  // The update told the keys which rows went, so the sorts after it took
  // the kept texts: reading them back from the list would have cleared them.
  EXPECT_EQ(host_.sortKeys.Rows(), 4);
  EXPECT_TRUE(host_.sortKeys.Covers(host_.List(), cw::kColMode));
}

TEST_F(SortTest, AHostWithoutKeysSortsByTheListsOwnTexts) {
  cwtest::ScratchFolder folder;
  folder.CopyFromBin();
  HostWithoutKeys host;
  SortAroundAnUpdate(host, folder.Orivel());
}

// Rows gone by the update and as many come another way: the row count is the
// search's again, yet the new rows' user data names no kept text. Their own
// texts sort them.
TEST_F(SortTest, RowsAddedAfterAnUpdateSortByTheirOwnTexts) {
  cwtest::ScratchFolder folder;
  folder.CopyFromBin();
  WriteLogOfModes({"SSB", "CW", "FM", "RTTY", "AM"});
  cwtest::MessageCapture messages;
  SearchAll(host_, folder.Orivel());
  host_.Tick(0);  // SSB
  host_.Tick(1);  // CW
  host_.markText = "*";
  cw::OnUpdateReceipts(host_, folder.Orivel());
  ASSERT_EQ(host_.Column(cw::kColMode), (Strings{"FM", "RTTY", "AM"}));
  AddRow("     8", "", "FT8", "");
  AddRow("     9", "", "PSK", "");
  EXPECT_FALSE(host_.sortKeys.Covers(host_.List(), cw::kColMode));
  Click(cw::kColMode);
  EXPECT_EQ(host_.Column(cw::kColMode), (Strings{"AM", "FM", "FT8", "PSK", "RTTY"}));
  EXPECT_EQ(host_.Column(0), (Strings{"     5", "     3", "     8", "     9", "     4"}));
  Click(cw::kColNo);
  EXPECT_EQ(host_.Column(0), (Strings{"     9", "     8", "     5", "     4", "     3"}));
}

TEST_F(SortTest, ASearchStartsTheKeysAfresh) {
  cwtest::ScratchFolder folder;
  folder.CopyFromBin();
  cwtest::MessageCapture messages;
  WriteLogOfModes({"SSB", "CW", "FM"});
  SearchAll(host_, folder.Orivel());
  Click(cw::kColMode);  // ascending: the next is descending
  WriteLogOfModes({"RTTY", "AM"});
  SearchAll(host_, folder.Orivel());
  ASSERT_EQ(host_.sortKeys.Rows(), 2);
  EXPECT_TRUE(host_.sortKeys.Covers(host_.List(), cw::kColMode));
  EXPECT_STREQ(host_.sortKeys.Column(cw::kColMode).Text(0), "RTTY");
  EXPECT_STREQ(host_.sortKeys.Column(cw::kColMode).Text(1), "AM");
  Click(cw::kColMode);
  EXPECT_EQ(host_.Column(cw::kColMode), (Strings{"RTTY", "AM"}));

  // A sort of rows the keys did not describe read the texts from the list;
  // the next search keeps its own again.
  AddRow("     7", "", "FM", "");
  Click(cw::kColMode);
  EXPECT_EQ(host_.sortKeys.Rows(), 0);
  SearchAll(host_, folder.Orivel());
  EXPECT_EQ(host_.sortKeys.Rows(), 2);
  EXPECT_TRUE(host_.sortKeys.Covers(host_.List(), cw::kColNo));

  // A search that stops before its walk leaves no keys of the list before.
  DeleteFileA("orivel50.dll");
  SearchAll(host_, folder.Orivel());
  EXPECT_EQ(host_.sortKeys.Rows(), 0);
  EXPECT_EQ(host_.sortKeys.Column(cw::kColMode).Rows(), 0u);
}

TEST_F(SortTest, ForgettingTheListedLogForgetsItsKeys) {
  cwtest::ScratchFolder folder;
  folder.CopyFromBin();
  WriteLogOfModes({"SSB", "CW", "FM"});
  SearchAll(host_, folder.Orivel());
  ASSERT_EQ(host_.sortKeys.Rows(), 3);
  cw::ForgetListedLog(host_);
  EXPECT_EQ(host_.sortKeys.Rows(), 0);
  EXPECT_EQ(host_.sortKeys.Column(cw::kColNo).Rows(), 0u);
}

TEST_F(SortTest, TwoHostsKeepTheirOwnKeys) {
  cwtest::ScratchFolder folder;
  folder.CopyFromBin();
  WriteLogOfModes({"SSB", "CW", "FM"});
  SearchAll(host_, folder.Orivel());
  cwtest::TestListHost other;
  WriteLogOfModes({"RTTY", "AM", "FT8", "PSK"});
  SearchAll(other, folder.Orivel());
  // The other search emptied neither this host's keys nor its list.
  EXPECT_EQ(host_.sortKeys.Rows(), 3);
  EXPECT_EQ(other.sortKeys.Rows(), 4);
  EXPECT_TRUE(host_.sortKeys.Covers(host_.List(), cw::kColMode));
  Click(cw::kColMode);  // ascending
  EXPECT_EQ(host_.Column(cw::kColMode), (Strings{"CW", "FM", "SSB"}));
  EXPECT_TRUE(host_.sortKeys.Covers(host_.List(), cw::kColMode)) << "the sort did not take the kept texts";
  cw::OnColumnClick(other, cw::kColMode);  // the directions are the program's: descending now
  EXPECT_EQ(other.Column(cw::kColMode), (Strings{"RTTY", "PSK", "FT8", "AM"}));
  EXPECT_TRUE(other.sortKeys.Covers(other.List(), cw::kColMode));
  cw::ForgetListedLog(other);
  EXPECT_EQ(host_.sortKeys.Rows(), 3);
}

TEST_F(SortTest, LargeListSortsCompletely) {
  // 5000 rows in a scrambled order come out in exact byte order.
  char no[16];
  for (int i = 0; i < 5000; ++i) {
    std::snprintf(no, sizeof no, "%6d", (i * 7919) % 5000 + 1);
    host_.AddRow({no});
  }
  Click(cw::kColNo);
  const Strings column = host_.Column(0);
  ASSERT_EQ(column.size(), 5000u);
  EXPECT_EQ(column.front(), "  5000");
  EXPECT_EQ(column.back(), "     1");
  EXPECT_TRUE(std::is_sorted(column.rbegin(), column.rend()));
}

}  // namespace
