// Working through a stack of cards with the real CardWatch.exe, typed from
// this process through the system's input queue as an operator would: the
// find box, Ctrl+A and Space on the list, Ctrl+C, and the capped list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "awards/award_keys.h"
#include "awards/award_tally.h"
#include "awards/country_file.h"
#include "callfold/call_fold.h"
#include "listkeys/clipboard.h"
#include "listkeys/copy_text.h"
#include "remote_dialog.h"
#include "res/messages.h"
#include "res/resource.h"
#include "test_support.h"

namespace {

using cwtest::Contact;
using cwtest::ControlText;
using cwtest::LogLine;
using cwtest::PressKey;
using cwtest::RemoteList;
using cwtest::TypeText;
using cwtest::WaitUntil;
using Rows = std::vector<int>;
using Strings = std::vector<std::string>;

constexpr char kFindCaption[] = "コール検索";
constexpr int kCallColumn = 2;

// Seven contacts, all unreceived: a call listed three times, one with "/",
// one in double-byte characters.
std::vector<LogLine> Cards() {
  LogLine japanese = Contact("東京", "J  ");
  japanese.name = "山田　花子";
  japanese.qth = "東京都";
  return {Contact("JA1ABC", "J  "), Contact("JA1ABD", "J  "), Contact("JA1ABC", "J  "), Contact("W1AW/P", "J  "),
          japanese, Contact("JA1ABC", "J  "), Contact("JH1XYZ", "J  ")};
}

class StackOfCardsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.CopyFromBin("CardWatch.exe");
    folder_.CopyFromBin();
    cwtest::WriteLog(Cards());
  }

  void Start() {
    ASSERT_TRUE(program_.StartCardWatch(folder_.Path()));
    ASSERT_TRUE(cwtest::BringToForeground(Main()));
  }
  HWND Main() const { return program_.Main(); }
  RemoteList List() const { return RemoteList(program_, GetDlgItem(Main(), IDC_LIST)); }

  // Ctrl+F where the focus is; waits for the box and its focused edit box.
  HWND OpenFindBox() {
    PressKey('F', true);
    HWND box = program_.WaitForDialog(kFindCaption);
    if (box != nullptr) WaitUntil([box] { return GetForegroundWindow() == box; });
    return box;
  }
  std::string Typed(HWND box) const { return ControlText(box, IDC_FIND_TEXT); }
  std::string Status(HWND box) const { return ControlText(box, IDC_FIND_STATUS); }
  // Types into the box and waits until it holds `holds`.
  bool TypeInto(HWND box, const std::string& text, const std::string& holds) {
    TypeText(text);
    return WaitUntil([&] { return Typed(box) == holds; });
  }
  bool SelectedBecomes(const Rows& rows) {
    return WaitUntil([&] { return List().Selected() == rows; });
  }
  // The box's list of a station's open contacts.
  RemoteList Choices(HWND box) const { return RemoteList(program_, GetDlgItem(box, IDC_FIND_CONTACTS)); }
  // Each card's whole call typed and Enter pressed: the status line each tick leaves.
  struct TickedCard {
    std::string typed, status;
  };
  void TickEach(HWND box, const std::vector<TickedCard>& cards) {
    for (const TickedCard& card : cards) {
      ASSERT_TRUE(TypeInto(box, card.typed, card.typed));
      ASSERT_TRUE(WaitUntil([&] { return List().Selected().size() == 1; })) << card.typed;
      PressKey(VK_RETURN);
      ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); })) << card.typed;
      EXPECT_EQ(Status(box), card.status);
    }
  }

  cwtest::ScratchFolder folder_;
  cwtest::RemoteProgram program_;  // after the folder: the program ends before the folder goes
};

TEST_F(StackOfCardsTest, TypingSelectsTheFirstMatchEnterTicksF3WalksEscCloses) {
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(GetWindow(box, GW_OWNER), Main());

  ASSERT_TRUE(TypeInto(box, "ja1ab", "ja1ab"));
  ASSERT_TRUE(SelectedBecomes({0}));
  EXPECT_EQ(List().Focused(), 0);
  ASSERT_TRUE(TypeInto(box, "d", "ja1abd"));
  EXPECT_TRUE(SelectedBecomes({1}));
  PressKey(VK_BACK);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box) == "ja1ab"; }));
  EXPECT_TRUE(SelectedBecomes({0}));
  EXPECT_EQ(Status(box), "");

  // F3 walks the matches below, in list order, and wraps to the top.
  for (int expected : {1, 2, 5, 0}) {
    PressKey(VK_F3);
    EXPECT_TRUE(SelectedBecomes({expected})) << expected;
  }

  // What only begins a call ticks nothing: the card may be for another station.
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Status(box) == cw::msg::kTypeWholeCall; })) << Status(box);
  EXPECT_EQ(Typed(box), "ja1ab");
  EXPECT_TRUE(List().TickedRows().empty());

  // The whole call, typed over the selected text: its three contacts to
  // choose from, the first chosen.
  ASSERT_TRUE(TypeInto(box, "ja1abc", "ja1abc"));
  ASSERT_TRUE(WaitUntil([&] { return Choices(box).Count() == 3; }));
  EXPECT_TRUE(SelectedBecomes({0}));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  EXPECT_EQ(List().TickedRows(), (Rows{0}));
  // The search read the whole log, and no card of Japan has come yet.
  EXPECT_EQ(Status(box), "JA1ABC（No 1 26/12/01 7）にチェックを付けました（チェック済み 1件）"
                         "（新: DXCC Japan, WAJA 東京都, JCC 1001）");
  EXPECT_FALSE(IsWindowVisible(Choices(box).Handle())) << "an empty box lists nothing";

  // The next card of the same call: two left to choose from, then one, which
  // is simply selected.
  ASSERT_TRUE(TypeInto(box, "JA1ABC", "JA1ABC"));
  ASSERT_TRUE(WaitUntil([&] { return Choices(box).Count() == 2; }));
  EXPECT_TRUE(SelectedBecomes({2}));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  ASSERT_TRUE(TypeInto(box, "JA1ABC", "JA1ABC"));
  EXPECT_TRUE(SelectedBecomes({5}));
  EXPECT_FALSE(IsWindowVisible(Choices(box).Handle()));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  EXPECT_EQ(Status(box), "JA1ABC（No 6 26/12/01 7）にチェックを付けました（チェック済み 3件）");

  // Every match ticked: said so, and Enter changes nothing.
  ASSERT_TRUE(TypeInto(box, "JA1ABC", "JA1ABC"));
  ASSERT_TRUE(WaitUntil([&] { return Status(box) == cw::msg::kAllMatchesTicked; }));
  PressKey(VK_RETURN);
  // A key typed after Enter: once it has arrived, Enter has been handled.
  ASSERT_TRUE(TypeInto(box, "X", "X")) << Typed(box);
  EXPECT_EQ(List().TickedRows(), (Rows{0, 2, 5}));

  // No match: nothing selected, and no record read holds such a call.
  EXPECT_TRUE(SelectedBecomes({}));
  EXPECT_EQ(Status(box), "ログにありません（No 1～7 を検索）");

  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([box] { return !IsWindow(box); }));
  EXPECT_TRUE(program_.Running());
  EXPECT_EQ(List().TickedRows(), (Rows{0, 2, 5})) << "closing the box keeps the ticks";
}

TEST_F(StackOfCardsTest, SlashDoubleByteAndLowerCaseCallsAndF3AfterASort) {
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(TypeInto(box, "w1aw/", "w1aw/"));
  EXPECT_TRUE(SelectedBecomes({3}));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  EXPECT_EQ(Status(box), "W1AW/P（No 4 26/12/01 7）にチェックを付けました（チェック済み 1件）（新: DXCC United States）");

  // Double-byte text arrives whole, as from an input method; Wine's edit
  // boxes drop double-byte characters typed key by key, so it is pasted.
  ASSERT_TRUE(cw::PutTextOnClipboard(nullptr, "東京"));
  PressKey('V', true);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box) == "東京"; })) << "holds " << ::testing::PrintToString(Typed(box));
  EXPECT_TRUE(SelectedBecomes({4}));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  EXPECT_EQ(List().TickedRows(), (Rows{3, 4}));

  // After a sort on No (descending: records 7 down to 1), F3 walks the new order.
  ASSERT_TRUE(List().ClickHeader(0));
  ASSERT_TRUE(WaitUntil([&] { return List().Text(0, 0) == "     7"; }));
  ASSERT_TRUE(cwtest::BringToForeground(box));
  ASSERT_TRUE(TypeInto(box, "JA1ABC", "JA1ABC"));
  EXPECT_TRUE(SelectedBecomes({1})) << "record 6 now comes first";
  EXPECT_EQ(Choices(box).Column(0), (Strings{"6", "3", "1"})) << "the contacts in the list's order";
  PressKey(VK_F3);
  EXPECT_TRUE(SelectedBecomes({4}));  // record 3
  PressKey(VK_F3);
  EXPECT_TRUE(SelectedBecomes({6}));  // record 1
  PressKey(VK_F3);
  EXPECT_TRUE(SelectedBecomes({1}));
}

TEST_F(StackOfCardsTest, CtrlFAndTheSystemMenuOpenOneBoxAndBringItForward) {
  Start();
  HWND box = OpenFindBox();  // before any search: the list is empty
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(TypeInto(box, "JA1", "JA1"));
  EXPECT_TRUE(WaitUntil([&] { return Status(box) == cw::msg::kCallNotFound; }));

  // Back to the main window; Ctrl+F there brings the same box forward with its text selected.
  ASSERT_TRUE(cwtest::BringToForeground(Main()));
  cwtest::FocusControl(Main(), IDC_START_RECORD);
  PressKey('F', true);
  ASSERT_TRUE(WaitUntil([box] { return GetForegroundWindow() == box; }));
  EXPECT_EQ(program_.FindDialog(kFindCaption), box);
  ASSERT_TRUE(TypeInto(box, "JH", "JH")) << "the text was selected and is typed over";

  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([box] { return !IsWindow(box); }));
  PostMessageA(Main(), WM_SYSCOMMAND, IDM_FINDCALL, 0);
  HWND again = program_.WaitForDialog(kFindCaption);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Typed(again), "") << "a new box starts empty";

  // Closing the main window closes the box too.
  PostMessageA(Main(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(program_.WaitForExit());
}

TEST_F(StackOfCardsTest, BoxStaysUsableWhileASearchOrAnUpdateEmptiesTheList) {
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(TypeInto(box, "JH1", "JH1"));
  ASSERT_TRUE(SelectedBecomes({6}));

  // A search that is refused empties the list under the box.
  cwtest::SetControlText(Main(), IDC_START_RECORD, "99");
  cwtest::Click(Main(), IDC_SEARCH);
  EXPECT_EQ(program_.AnswerMessageBox(), cw::msg::kBadRecord);
  ASSERT_EQ(List().Count(), 0);
  ASSERT_TRUE(cwtest::BringToForeground(box));
  PressKey(VK_RETURN);
  ASSERT_TRUE(TypeInto(box, "JH1X", "JH1X"));
  EXPECT_TRUE(WaitUntil([&] { return Status(box) == cw::msg::kCallNotFound; })) << "no record read";

  // A new search fills it again; the typed call is found there.
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  ASSERT_TRUE(cwtest::BringToForeground(box));
  PressKey(VK_BACK);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box) == "JH1"; })) << "the box holds \"" << Typed(box) << "\"";
  EXPECT_TRUE(SelectedBecomes({6}));

  // Tick every row through the box's list, then update: the list empties.
  for (int row = 0; row < 7; ++row) ASSERT_TRUE(List().Tick(row));
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "*");
  cwtest::Click(Main(), IDC_UPDATE);
  EXPECT_EQ(program_.AnswerMessageBox(), "7個のQSLカード受領を更新しました");
  ASSERT_EQ(List().Count(), 0);
  ASSERT_TRUE(cwtest::BringToForeground(box));
  ASSERT_TRUE(TypeInto(box, "X", "JH1X"));
  // The search read JH1XYZ (its row went with the update): never "not in the log".
  EXPECT_TRUE(WaitUntil([&] { return Status(box) == cw::msg::kCallNotFound; })) << Status(box);
  PressKey(VK_RETURN);
  EXPECT_TRUE(program_.Running());
  EXPECT_EQ(program_.FindOtherDialog(), box) << "no message from the box";
}

// ---- a station's several contacts, portable calls, the box's place ----

LogLine Worked(const std::string& call, const std::string& date, const std::string& freq, const std::string& mode) {
  LogLine line = Contact(call, "J  ");
  line.date = date;
  line.freq = freq;
  line.mode = mode;
  return line;
}

TEST_F(StackOfCardsTest, ThreeContactsOfAStationToChooseFromDownAndEnterTicksTheSecond) {
  cwtest::WriteLog({Worked("W1AW", "21/06/01", "14", "CW"), Worked("JA1AR", "21/06/02", "7", "SSB"),
                    Worked("W1AW", "22/01/15", "21", "FT8"), Worked("W1AWX", "22/02/01", "14", "CW"),
                    Worked("W1AW", "23/03/20", "7", "CW")});
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "5"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(TypeInto(box, "W1AW", "W1AW"));
  ASSERT_TRUE(WaitUntil([&] { return Choices(box).Count() == 3; }));
  EXPECT_TRUE(IsWindowVisible(Choices(box).Handle()));
  EXPECT_EQ(Choices(box).Rows(), (std::vector<Strings>{{"1", "21/06/01", "1230", "14", "CW"},
                                                       {"3", "22/01/15", "1230", "21", "FT8"},
                                                       {"5", "23/03/20", "1230", "7", "CW"}}));
  EXPECT_EQ(Choices(box).Selected(), (Rows{0}));
  EXPECT_TRUE(SelectedBecomes({0}));

  // Up wraps to the last, Down comes back and goes on; the main list follows.
  PressKey(VK_UP);
  EXPECT_TRUE(SelectedBecomes({4}));
  PressKey(VK_DOWN);
  EXPECT_TRUE(SelectedBecomes({0}));
  PressKey(VK_DOWN);
  EXPECT_TRUE(SelectedBecomes({2}));
  EXPECT_EQ(Choices(box).Selected(), (Rows{1}));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  EXPECT_EQ(List().TickedRows(), (Rows{2}));
  EXPECT_EQ(Status(box), "W1AW（No 3 22/01/15 21）にチェックを付けました（チェック済み 1件）（新: DXCC United States）");
}

TEST_F(StackOfCardsTest, PortableCallsAreFoundAndSaidWhy) {
  cwtest::WriteLog({Contact("JF1MOG /P", "J  "), Contact("JA1XYZ /M", "J *"), Contact("JA1ABCD", "J  "),
                    Contact("JD1/JA1ABC", "J  "), Contact("JA1ABC", "J  ")});
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "4"));
  ASSERT_EQ(List().Column(kCallColumn), (Strings{"JF1MOG", "JA1ABCD", "JD1/JA1ABC", "JA1ABC"}));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(TypeInto(box, "JF1MOG/P", "JF1MOG/P"));
  EXPECT_TRUE(SelectedBecomes({0}));
  EXPECT_EQ(Status(box), "");
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  EXPECT_EQ(List().TickedRows(), (Rows{0}));

  // A received portable contact: said so, from the call as typed on the card.
  ASSERT_TRUE(TypeInto(box, "JA1XYZ/M", "JA1XYZ/M"));
  EXPECT_TRUE(WaitUntil([&] { return Status(box) == "受領済みです（No 2  26/12/01  マーク*）"; })) << Status(box);
  EXPECT_TRUE(List().Selected().empty());

  // The whole call finds its own row, not the longer call above it, nor the
  // one with a prefix before "/", which names another station; F3 goes on
  // to the longer one.
  PressKey('F', true);
  ASSERT_TRUE(TypeInto(box, "JA1ABC", "JA1ABC"));
  EXPECT_TRUE(SelectedBecomes({3}));
  EXPECT_FALSE(IsWindowVisible(Choices(box).Handle()));
  PressKey(VK_F3);
  EXPECT_TRUE(SelectedBecomes({1}));
}

// The list fills the window; the card's row at the top, in the middle and
// at the bottom of the list: the box never stands over it, and rows show
// around it.
TEST_F(StackOfCardsTest, BoxNeverCoversTheRowItFound) {
  constexpr int kContacts = 120;
  std::vector<LogLine> log;
  auto callOf = [](int i) { return "JA" + std::to_string(1 + i % 9) + "Q" + std::string(1, static_cast<char>('A' + i / 9 % 26)) + std::string(1, static_cast<char>('A' + i % 26)); };
  for (int i = 0; i < kContacts; ++i) log.push_back(Contact(callOf(i), "J  "));
  cwtest::WriteLog(log);
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", std::to_string(kContacts)));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  RECT listClient{};
  GetClientRect(List().Handle(), &listClient);
  for (int row : {0, 1, kContacts / 2, kContacts - 1}) {
    PressKey('F', true);  // the text selected, to be typed over
    ASSERT_TRUE(WaitUntil([box] { return GetForegroundWindow() == box; }));
    ASSERT_TRUE(TypeInto(box, callOf(row), callOf(row)));
    ASSERT_TRUE(SelectedBecomes({row})) << row;
    RECT found{};
    ASSERT_TRUE(List().ItemRect(row, LVIR_BOUNDS, &found));
    found.right = listClient.right;
    MapWindowPoints(List().Handle(), nullptr, reinterpret_cast<POINT*>(&found), 2);
    RECT place{};
    GetWindowRect(box, &place);
    RECT overlap{};
    EXPECT_FALSE(IntersectRect(&overlap, &place, &found)) << "row " << row;
    // Two rows on either side show, where the list has them.
    for (int around : {row - 2, row + 2}) {
      if (around < 0 || around >= kContacts) continue;
      RECT aroundPlace{};
      ASSERT_TRUE(List().ItemRect(around, LVIR_BOUNDS, &aroundPlace));
      EXPECT_GE(aroundPlace.top, 0) << "row " << around << " around " << row;
      EXPECT_LE(aroundPlace.bottom, listClient.bottom) << "row " << around << " around " << row;
    }
  }
}

// ---- ticks are asked about before they go ----

TEST_F(StackOfCardsTest, TicksSurviveEscAndEnterWithNoAndGoWithYes) {
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  ASSERT_TRUE(List().Tick(1));
  ASSERT_TRUE(List().Tick(4));
  const std::string question = "チェックした2件はまだ書き込まれていません。破棄しますか";
  for (WORD key : {VK_ESCAPE, VK_RETURN}) {
    ASSERT_TRUE(cwtest::BringToForeground(Main()));
    cwtest::FocusControl(Main(), IDC_START_RECORD);
    PressKey(key);
    HWND asked = program_.WaitForOtherDialog();
    ASSERT_NE(asked, nullptr) << key;
    const auto isDefault = [asked](int button) {
      return (GetWindowLongA(GetDlgItem(asked, button), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    EXPECT_TRUE(isDefault(IDNO) && !isDefault(IDYES)) << "No is the default answer";
    EXPECT_EQ(program_.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDNO), question) << key;
    ASSERT_TRUE(WaitUntil([&] { return program_.FindOtherDialog() == nullptr; }));
    EXPECT_TRUE(program_.Running());
    EXPECT_EQ(List().TickedRows(), (Rows{1, 4})) << key;
    EXPECT_EQ(List().Count(), 7);
  }
  // Yes to a search: the list anew, nothing ticked, nothing asked the next time.
  PressKey(VK_RETURN);
  EXPECT_EQ(program_.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDYES), question);
  ASSERT_TRUE(WaitUntil([&] { return List().Count() == 7 && List().TickedRows().empty(); }));
  ASSERT_TRUE(List().Tick(0));
  // Yes to Esc: the window closes.
  PressKey(VK_ESCAPE);
  EXPECT_EQ(program_.AnswerMessageBox(cwtest::kRemoteTimeoutMs, IDYES), "チェックした1件はまだ書き込まれていません。破棄しますか");
  EXPECT_TRUE(program_.WaitForExit());
}

// ---- why a card's call is not listed ----

LogLine Dated(const std::string& call, const std::string& date, const std::string& qsl) {
  LogLine line = Contact(call, qsl);
  line.date = date;
  return line;
}

// Searched from record 3 with hide-N ticked: a duplicate card, a call
// received three times, an N-marked contact, a call only before the start.
std::vector<LogLine> ReasonsLog() {
  return {Dated("JA1OLD", "25/01/01", "J *"), Dated("JH1PRE", "25/01/02", "J  "),
          Dated("JA1DUP", "25/02/01", "J *"), Dated("JR2NNN", "25/02/02", "N  "),
          Dated("ja1dup", "25/03/01", "J J"), Dated("JE1LST", "25/03/02", "J  "),
          Dated("JA1DUP", "25/04/01", "N *"), Dated("JF1ONE", "25/04/02", "J #")};
}

TEST_F(StackOfCardsTest, StatusSaysWhyACallIsNotListed) {
  cwtest::WriteLog(ReasonsLog());
  Start();
  ASSERT_TRUE(cwtest::IsChecked(Main(), IDC_HIDE_N));
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "3", "1"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  const struct Case {
    const char* typed;
    std::string status;
  } cases[] = {
      {"JF1ONE", "受領済みです（No 8  25/04/02  マーク#）"},            // a duplicate card
      {"ja1dup", "受領済みです（No 7  25/04/01  マーク*）ほか2件"},     // received three times, either case
      {"JR2NNN", "Nマークの交信です（No 4  25/02/02）"},                // hidden by hide-N
      {"JA1OLD", "検索した範囲にありません（No 3～8 を検索）"},         // only before the start record
      {"JH1PRE", "検索した範囲にありません（No 3～8 を検索）"},
      {"7K4NIL", "検索した範囲にありません（No 3～8 を検索）"},         // in no record read
      {"JA1D", cw::msg::kCallNotFound},                                   // still being typed
  };
  for (const Case& c : cases) {
    // Select all, then type over it: the box holds the call alone.
    ASSERT_TRUE(cwtest::BringToForeground(Main()));
    PressKey('F', true);
    ASSERT_TRUE(WaitUntil([box] { return GetForegroundWindow() == box; }));
    ASSERT_TRUE(TypeInto(box, c.typed, c.typed)) << Typed(box);
    EXPECT_TRUE(WaitUntil([&] { return Status(box) == c.status; })) << c.typed << ": " << Status(box);
    EXPECT_TRUE(List().Selected().empty()) << c.typed;
  }
  // F3 and Enter over no match say the same; nothing is ticked.
  PressKey(VK_F3);
  PressKey(VK_RETURN);
  ASSERT_TRUE(TypeInto(box, "JA1DQ", "JA1DQ"));
  EXPECT_TRUE(WaitUntil([&] { return Status(box) == "検索した範囲にありません（No 3～8 を検索）"; })) << Status(box);
  EXPECT_TRUE(List().TickedRows().empty());
  EXPECT_EQ(program_.FindOtherDialog(), box) << "no message from the box";

  // With hide-N cleared the N-marked contact is listed, and found as a row.
  ASSERT_TRUE(cwtest::BringToForeground(Main()));
  cwtest::Click(Main(), IDC_HIDE_N);
  ASSERT_TRUE(WaitUntil([&] { return !cwtest::IsChecked(Main(), IDC_HIDE_N); }));
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "3", "2"));
  ASSERT_TRUE(cwtest::BringToForeground(box));
  PressKey('F', true);
  ASSERT_TRUE(WaitUntil([box] { return GetForegroundWindow() == box; }));
  ASSERT_TRUE(TypeInto(box, "JR2NNN", "JR2NNN"));
  EXPECT_TRUE(SelectedBecomes({0}));
  EXPECT_EQ(Status(box), "");
  EXPECT_EQ(List().Text(0, 0), "     4");
}

// Every kind of Enter that ticks nothing leaves the status line's reason and
// the typed text selected: the next card's call, typed, replaces it.
TEST_F(StackOfCardsTest, AnEnterThatTicksNothingLeavesTheTextSelectedForTheNextCall) {
  cwtest::WriteLog(ReasonsLog());
  Start();
  ASSERT_TRUE(cwtest::IsChecked(Main(), IDC_HIDE_N));
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "3", "1"));
  ASSERT_EQ(List().Column(kCallColumn), (Strings{"JE1LST"}));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  const HWND edit = GetDlgItem(box, IDC_FIND_TEXT);
  const auto allSelected = [&] {
    const DWORD selection = static_cast<DWORD>(SendMessageA(edit, EM_GETSEL, 0, 0));
    return LOWORD(selection) == 0 && HIWORD(selection) == Typed(box).size();
  };
  const struct Case {
    const char* typed;
    std::string before;  // the status as typed
    std::string after;   // and after Enter
    bool tickFirst;      // the only row ticked beforehand
  } cases[] = {
      {"JF1ONE", "受領済みです（No 8  25/04/02  マーク#）", "受領済みです（No 8  25/04/02  マーク#）", false},
      {"JR2NNN", "Nマークの交信です（No 4  25/02/02）", "Nマークの交信です（No 4  25/02/02）", false},
      {"7K4NIL", "検索した範囲にありません（No 3～8 を検索）", "検索した範囲にありません（No 3～8 を検索）", false},
      {"JE1L", "", cw::msg::kTypeWholeCall, false},
      {"JA1D", cw::msg::kCallNotFound, cw::msg::kCallNotFound, false},
      {"JE1LST", cw::msg::kAllMatchesTicked, cw::msg::kAllMatchesTicked, true},
  };
  for (const Case& c : cases) {
    if (c.tickFirst) {
      ASSERT_TRUE(List().Tick(0));
    }
    // Typed straight after the last case's Enter: the box holds this call alone.
    ASSERT_TRUE(TypeInto(box, c.typed, c.typed)) << "holds " << Typed(box);
    ASSERT_TRUE(WaitUntil([&] { return Status(box) == c.before; })) << c.typed << ": " << Status(box);
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil(allSelected)) << c.typed;
    EXPECT_EQ(Status(box), c.after) << c.typed;
    EXPECT_EQ(Typed(box), c.typed);
    EXPECT_EQ(cwtest::ControlText(box, IDC_FIND_NEXT_TICK), "") << c.typed;
  }
  EXPECT_EQ(List().TickedRows(), (Rows{0})) << "no Enter ticked";
  ASSERT_TRUE(TypeInto(box, "JH1PRE", "JH1PRE"));
  EXPECT_TRUE(WaitUntil([&] { return Status(box) == "検索した範囲にありません（No 3～8 を検索）"; })) << Status(box);
}

// ---- the contact Enter will tick ----

// The colour of a pixel of window's client area as the screen shows it.
COLORREF PixelAt(HWND window, POINT point) {
  ClientToScreen(window, &point);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

// A point of a row's background, clear of its texts: the right end of a
// column whose texts are short and left-aligned.
POINT BackgroundOf(const RemoteList& list, int row, int column) {
  RECT place{};
  list.ItemRect(row, LVIR_BOUNDS, &place);
  int right = 0;
  for (int c = 0; c <= column; ++c) right += list.ColumnWidth(c);
  constexpr int kInsideEdge = 4;
  return POINT{place.left + right - kInsideEdge, (place.top + place.bottom) / 2};
}

std::string Hex(COLORREF colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(colour));
  return text;
}

// A station with three open contacts, and one with a received card and an
// open contact: the lines under the edit box name the contact Enter will
// tick, and the received one; the chosen contact is drawn in the selection
// colours in both lists while the keyboard is in the box.
TEST_F(StackOfCardsTest, TheContactEnterWillTickIsNamedAndDrawnInTheSelectionColours) {
  cwtest::WriteLog({Worked("JA1AR", "21/06/01", "14", "CW"), Dated("JH6YZ", "19/01/01", "J *"),
                    Worked("JA1AR", "22/01/15", "21", "FT8"), Worked("JH6YZ", "23/02/12", "7", "SSB"),
                    Worked("JA1AR", "23/03/20", "7", "CW")});
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "4"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  const auto nextTick = [&] { return ControlText(box, IDC_FIND_NEXT_TICK); };
  const auto received = [&] { return ControlText(box, IDC_FIND_RECEIVED); };

  ASSERT_TRUE(TypeInto(box, "JA1AR", "JA1AR"));
  ASSERT_TRUE(WaitUntil([&] { return Choices(box).Count() == 3; }));
  EXPECT_TRUE(WaitUntil([&] { return nextTick() == "Enterで No 1（21/06/01 1230 14）にチェックを付けます"; })) << nextTick();
  EXPECT_EQ(received(), "");
  PressKey(VK_DOWN);
  ASSERT_TRUE(SelectedBecomes({1}));
  EXPECT_TRUE(WaitUntil([&] { return nextTick() == "Enterで No 3（22/01/15 1230 21）にチェックを付けます"; })) << nextTick();

  // The keyboard is in the edit box: neither list has the focus, and both
  // draw the chosen contact in the system's selection colours, not in grey.
  ASSERT_EQ(GetForegroundWindow(), box);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  ASSERT_NE(highlight, GetSysColor(COLOR_BTNFACE));
  const POINT inChoices = BackgroundOf(Choices(box), 1, 0);
  EXPECT_TRUE(WaitUntil([&] { return PixelAt(Choices(box).Handle(), inChoices) == highlight; }))
      << "the box's list: " << Hex(PixelAt(Choices(box).Handle(), inChoices)) << ", highlight " << Hex(highlight);
  const POINT inList = BackgroundOf(List(), 1, 1);
  EXPECT_TRUE(WaitUntil([&] { return PixelAt(List().Handle(), inList) == highlight; }))
      << "the main list: " << Hex(PixelAt(List().Handle(), inList)) << ", highlight " << Hex(highlight);
  const POINT otherRow = BackgroundOf(List(), 0, 1);
  EXPECT_EQ(PixelAt(List().Handle(), otherRow), GetSysColor(COLOR_WINDOW)) << "a row not chosen";

  // A station with a received card: Enter would tick its open contact, and
  // the line below names the received one.
  PressKey('F', true);
  ASSERT_TRUE(WaitUntil([box] { return GetForegroundWindow() == box; }));
  ASSERT_TRUE(TypeInto(box, "JH6YZ", "JH6YZ"));
  EXPECT_TRUE(SelectedBecomes({2}));
  EXPECT_TRUE(WaitUntil([&] { return nextTick() == "Enterで No 4（23/02/12 1230 7）にチェックを付けます"; })) << nextTick();
  EXPECT_TRUE(WaitUntil([&] { return received() == "この局の受領済み: No 2（19/01/01 マーク*）"; })) << received();
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); }));
  EXPECT_EQ(List().TickedRows(), (Rows{2}));
  EXPECT_EQ(nextTick(), "");
  EXPECT_EQ(received(), "");

  // A prefix ticks nothing: nothing is named.
  ASSERT_TRUE(TypeInto(box, "JA1", "JA1"));
  ASSERT_TRUE(SelectedBecomes({0}));
  EXPECT_EQ(nextTick(), "");
}

// ---- what a ticked card newly confirms ----

LogLine Coded(const std::string& call, const std::string& code, const std::string& qsl) {
  LogLine line = Contact(call, qsl);
  line.code = code;
  return line;
}

// Received: a card of 東京都's city 1001 (by a ward) and, N-marked, one
// whose receipt mark is set; an N-marked contact without a card confirms nothing.
std::vector<LogLine> AwardsLog() {
  return {Coded("JA1ABC", "100110", "J *"), Coded("W1AW", "", "J  "),     Coded("JH1XYZ", "1001", "J  "),
          Coded("K1ABC", "", "J  "),        Coded("JA2AAA", "2001", "J  "), Coded("DL1ABC", "", "N  "),
          Coded("JR3BBB", "25001", "J  "),  Coded("JA3CCC", "2501", "N J")};
}

TEST_F(StackOfCardsTest, EnterOnACardThatCountsSaysWhatItNewlyConfirmsAfterASearchOfTheWholeLog) {
  cwtest::WriteLog(AwardsLog());
  Start();
  cwtest::Click(Main(), IDC_HIDE_N);  // DL1ABC's N-marked contact is listed
  ASSERT_TRUE(WaitUntil([&] { return !cwtest::IsChecked(Main(), IDC_HIDE_N); }));
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "6"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  TickEach(box, {
      {"W1AW", "W1AW（No 2 26/12/01 7）にチェックを付けました（チェック済み 1件）（新: DXCC United States）"},
      // The city of a card received: nothing new.
      {"JH1XYZ", "JH1XYZ（No 3 26/12/01 7）にチェックを付けました（チェック済み 2件）"},
      // The entity of a row ticked before: nothing new.
      {"K1ABC", "K1ABC（No 4 26/12/01 7）にチェックを付けました（チェック済み 3件）"},
      {"JA2AAA", "JA2AAA（No 5 26/12/01 7）にチェックを付けました（チェック済み 4件）（新: WAJA 愛知県, JCC 2001）"},
      {"DL1ABC", "DL1ABC（No 6 26/12/01 7）にチェックを付けました（チェック済み 5件）（新: DXCC Fed. Rep. of Germany）"},
      // 大阪府 came with JA3CCC's card, its N mark notwithstanding.
      {"JR3BBB", "JR3BBB（No 7 26/12/01 7）にチェックを付けました（チェック済み 6件）（新: JCG 25001）"},
  });
}

// AWARDMARKS=*: a card marked L (confirmed on LoTW, say) is no paper card,
// and neither is a tick the update would write with L.
TEST_F(StackOfCardsTest, OnlyTheMarksAwardMarksNamesCountAsCardsReceived) {
  cwtest::WriteLog({Coded("W1AW", "", "J L"), Coded("DL1ABC", "", "J *"), Coded("K1ABC", "", "J  "),
                    Coded("DL2XYZ", "", "J  "), Coded("JA1ABC", "1001", "J  "), Coded("JA2AAA", "2001", "J  ")});
  cwtest::WriteFileBytes(folder_.File("CardWatch.ini"), "[Aplication]\r\nAWARDMARKS=*\r\n");
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "4"));
  // Read at start, as the other keys are: an edit now waits for the next start.
  cwtest::WriteFileBytes(folder_.File("CardWatch.ini"), "[Aplication]\r\nAWARDMARKS=\r\n");
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "*");
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  TickEach(box, {
      {"K1ABC", "K1ABC（No 3 26/12/01 7）にチェックを付けました（チェック済み 1件）（新: DXCC United States）"},
      {"DL2XYZ", "DL2XYZ（No 4 26/12/01 7）にチェックを付けました（チェック済み 2件）"},
  });
  // Written with L, a card confirms nothing; with no mark typed yet, the
  // cards in hand count, those ticked before it with them (JA1ABC: Japan).
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "L");
  TickEach(box, {{"JA1ABC", "JA1ABC（No 5 26/12/01 7）にチェックを付けました（チェック済み 3件）"}});
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "");
  TickEach(box, {{"JA2AAA",
                  "JA2AAA（No 6 26/12/01 7）にチェックを付けました（チェック済み 4件）（新: WAJA 愛知県, JCC 2001）"}});
}

// The cards an update wrote are received cards from then on.
TEST_F(StackOfCardsTest, ACardTheUpdateWroteCountsAsReceived) {
  cwtest::WriteLog({Coded("W1AW", "", "J  "), Coded("JA1ABC", "1001", "J  "), Coded("K1ABC", "", "J  "),
                    Coded("JH1XYZ", "1001", "J  ")});
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "4"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  TickEach(box, {{"W1AW", "W1AW（No 1 26/12/01 7）にチェックを付けました（チェック済み 1件）（新: DXCC United States）"}});
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([box] { return !IsWindow(box); }));
  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "*");
  cwtest::Click(Main(), IDC_UPDATE);
  EXPECT_EQ(program_.AnswerMessageBox(), "1個のQSLカード受領を更新しました");
  ASSERT_TRUE(WaitUntil([&] { return List().Count() == 3; }));

  ASSERT_TRUE(cwtest::BringToForeground(Main()));
  box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  TickEach(box, {{"K1ABC", "K1ABC（No 3 26/12/01 7）にチェックを付けました（チェック済み 1件）"},
                 {"JA1ABC", "JA1ABC（No 2 26/12/01 7）にチェックを付けました（チェック済み 2件）（新: DXCC Japan, WAJA 東京都, JCC 1001）"}});
}

TEST_F(StackOfCardsTest, AfterASearchFromALaterRecordNothingIsSaidOfAwards) {
  cwtest::WriteLog(AwardsLog());
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "2", "5"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  TickEach(box, {{"W1AW", "W1AW（No 2 26/12/01 7）にチェックを付けました（チェック済み 1件）"}});
}

// ---- the list's keys ----

TEST_F(StackOfCardsTest, CtrlAAndSpaceTickAndClearEveryRow) {
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  cwtest::FocusControl(Main(), IDC_LIST);
  ASSERT_TRUE(List().SelectOnly(0));  // the focused row
  PressKey('A', true);
  ASSERT_TRUE(SelectedBecomes({0, 1, 2, 3, 4, 5, 6}));
  PressKey(VK_SPACE);
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows() == Rows{0, 1, 2, 3, 4, 5, 6}; }));
  PressKey(VK_SPACE);
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows().empty(); }));

  // Some ticked already: all take the focused row's new state.
  ASSERT_TRUE(List().Tick(2));
  ASSERT_EQ(List().Focused(), 0);
  PressKey(VK_SPACE);
  EXPECT_TRUE(WaitUntil([&] { return List().TickedRows() == Rows{0, 1, 2, 3, 4, 5, 6}; }));
  EXPECT_EQ(List().Selected(), (Rows{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(StackOfCardsTest, CtrlCCopiesRowsAsTabSeparatedTextInBothFormats) {
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  cwtest::FocusControl(Main(), IDC_LIST);
  // Sentinel, so that the wait below sees the program's copy arrive.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();

  ASSERT_TRUE(List().SelectOnly(4));
  PressKey('C', true);
  ASSERT_TRUE(WaitUntil([] { return !cwtest::ClipboardText().empty(); }));
  const std::string expected =
      "No\tQSL\tCall\tDate\tTime\tHis\tMy\tFreq\tMode\tCode\tName\tQTH\r\n"
      "5\tJ\t東京\t26/12/01\t1230\t599\t599\t7\tCW\t100110\t山田　花子\t東京都\r\n";
  EXPECT_EQ(cwtest::ClipboardText(), expected);
  EXPECT_EQ(cwtest::ClipboardUnicodeText(), cw::ShiftJisToUtf16(expected));
  EXPECT_NE(cwtest::ClipboardUnicodeText().find(L"\u5C71\u7530\u3000\u82B1\u5B50"), std::wstring::npos);

  // Nothing selected: every row, in list order.
  ASSERT_TRUE(List().SelectOnly(-1));
  ASSERT_TRUE(cwtest::BringToForeground(Main()));
  cwtest::FocusControl(Main(), IDC_LIST);
  PressKey('C', true);
  ASSERT_TRUE(WaitUntil([] {
    const std::string text = cwtest::ClipboardText();
    return std::count(text.begin(), text.end(), '\n') == 8;
  }));
  const std::string all = cwtest::ClipboardText();
  EXPECT_EQ(all.substr(all.rfind("\r\n", all.size() - 3) + 2), "7\tJ\tJH1XYZ\t26/12/01\t1230\t599\t599\t7\tCW\t100110\tTARO\tTOKYO\r\n");
  EXPECT_EQ(cwtest::ClipboardUnicodeText(), cw::ShiftJisToUtf16(all));
}

// Another program (a clipboard manager) holding the clipboard for a moment
// as the operator presses Ctrl+C: the copy waits for it rather than being lost.
TEST_F(StackOfCardsTest, CtrlCWaitsForAClipboardAnotherProgramHoldsForAMoment) {
  constexpr DWORD kHoldMs = 300;
  Start();
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "7"));
  cwtest::FocusControl(Main(), IDC_LIST);
  ASSERT_TRUE(List().SelectOnly(4));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  PressKey('C', true);
  Sleep(kHoldMs);  // the other program's moment, not a wait for the copy
  CloseClipboard();
  ASSERT_TRUE(WaitUntil([] { return !cwtest::ClipboardText().empty(); }));
  EXPECT_EQ(cwtest::ClipboardText().rfind("No\tQSL\tCall", 0), 0u);
}

// ---- the capped list ----

TEST_F(StackOfCardsTest, CappedSearchSaysWhereToGoOnAndKeepsTheStartBox) {
  std::vector<LogLine> log(5002, Contact("JA1CAP", "J  "));
  log.push_back(Contact("JA1END", "J *"));
  cwtest::WriteLog(log);
  Start();
  // From record 1 and from record 2: either search stops at the cap short of
  // the last record, so a call found in none of the records read may be
  // beyond them, "not in the range searched".
  const struct Capped {
    const char* start;
    const char* resumeMessage;
    const char* status;
  } capped[] = {
      {"1", "表示は5000件までです。続きは開始レコード番号5001から検索して下さい", "検索した範囲にありません（No 1～5000 を検索）"},
      {"2", "表示は5000件までです。続きは開始レコード番号5002から検索して下さい", "検索した範囲にありません（No 2～5001 を検索）"},
  };
  for (const Capped& c : capped) {
    cwtest::SetControlText(Main(), IDC_START_RECORD, c.start);
    cwtest::Click(Main(), IDC_SEARCH);
    EXPECT_EQ(program_.AnswerMessageBox(), c.resumeMessage);
    HWND box = OpenFindBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(TypeInto(box, "JA1END", "JA1END"));
    EXPECT_TRUE(WaitUntil([&] { return Status(box) == c.status; })) << c.start << ": " << Status(box);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([box] { return !IsWindow(box); }));
    ASSERT_TRUE(cwtest::BringToForeground(Main()));
  }
  EXPECT_EQ(ControlText(Main(), IDC_SHOWN_COUNT), "5000");
  EXPECT_EQ(List().Count(), 5000) << "the list is shown before the message";
  EXPECT_EQ(ControlText(Main(), IDC_START_RECORD), "2");

  // The search it points to lists the rest, and reaches the end: no message.
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "5002", "1"));
  EXPECT_EQ(program_.FindOtherDialog(), nullptr);
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(TypeInto(box, "JA1END", "JA1END"));
  EXPECT_TRUE(WaitUntil([&] { return Status(box) == "受領済みです（No 5003  26/12/01  マーク*）"; })) << Status(box);
}

// ---- a whole stack ----

// The fields of a stand-in log line.
Strings Fields(const std::string& line) { return cwtest::LogFields(line); }
constexpr std::size_t kCallField = 0;
constexpr std::size_t kCodeField = 3;
constexpr std::size_t kQslField = 4;
constexpr int kCodeColumn = 9;

// A log text as the list shows it: up to its first space.
std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

std::string Station(const std::string& call) {
  std::vector<char> folded(call.size() + 1);
  cw::FoldStationCall(call.c_str(), folded.data());
  return folded.data();
}

bool Unreceived(const std::string& qsl) { return qsl.size() < 3 || qsl[2] == ' ' || qsl[2] == '\0'; }

TEST_F(StackOfCardsTest, TwentyCardsFromARealLogFoundTickedAndUpdated) {
  const std::string real = cwtest::BinPath("tests\\data\\real-log.ovd");
  if (!cwtest::FileExists(real)) GTEST_SKIP() << "the real log was not converted (no ADIF sample here)";
  ASSERT_TRUE(CopyFileA(real.c_str(), folder_.File("orivel.ovd").c_str(), FALSE));
  const Strings before = cwtest::ReadLines("orivel.ovd");

  // The stack: 20 calls spread over the log, each the beginning of no other
  // call and the only call of its station (so that the typed call finds its
  // own row), the card of the first unreceived contact with it.
  std::vector<std::string> calls;
  std::map<std::string, int> firstUnreceived;  // call -> record
  for (std::size_t i = 0; i < before.size(); ++i) {
    const Strings f = Fields(before[i]);
    if (f.size() <= kQslField || f[kCallField].empty() || !Unreceived(f[kQslField])) continue;
    if (firstUnreceived.emplace(f[kCallField], static_cast<int>(i) + 1).second) calls.push_back(f[kCallField]);
  }
  std::vector<std::string> candidates;
  for (const std::string& call : calls) {
    const bool prefixOfAnother = std::any_of(calls.begin(), calls.end(), [&](const std::string& other) {
      return other != call && (other.compare(0, call.size(), call) == 0 || Station(other) == Station(call));
    });
    if (!prefixOfAnother) candidates.push_back(call);
  }
  ASSERT_GE(candidates.size(), 20u);
  std::vector<std::string> stack;
  for (std::size_t i = 0; i < 20; ++i) stack.push_back(candidates[i * candidates.size() / 20]);
  ASSERT_TRUE(std::any_of(stack.begin(), stack.end(), [](const std::string& c) { return c.find('/') != std::string::npos; }))
      << "the stack holds a call with /";

  // What the log's received cards confirm, reckoned here from its lines and
  // the build's country file (the program's built-in one): each card of the
  // stack then tells what it adds to them and to the cards before it.
  cw::awards::CCountryFile countries;
  const std::string countryFile = cwtest::ReadFileBytes(cwtest::BinPath("tests\\data\\cty.csv"));
  ASSERT_TRUE(countries.Parse(countryFile.data(), countryFile.size()));
  cw::awards::CAwardTally confirmed;
  for (const std::string& line : before) {
    const Strings f = Fields(line);
    if (f.size() <= kQslField || f[kCallField].empty() || Unreceived(f[kQslField])) continue;
    const std::string call = FirstWord(f[kCallField]), code = FirstWord(f[kCodeField]);
    confirmed.AddConfirmed(cw::awards::KeysOf(countries, call.c_str(), code.c_str()));
  }
  int newWords = 0;

  Start();
  cwtest::Click(Main(), IDC_HIDE_N);  // every unreceived card, N-marked or not
  ASSERT_TRUE(WaitUntil([&] { return !cwtest::IsChecked(Main(), IDC_HIDE_N); }));
  ASSERT_TRUE(cwtest::SearchFrom(Main(), "1", "3495"));
  HWND box = OpenFindBox();
  ASSERT_NE(box, nullptr);
  std::vector<int> expectedRecords;
  for (std::size_t i = 0; i < stack.size(); ++i) {
    std::string typed = stack[i];
    if (i % 2 == 1) std::transform(typed.begin(), typed.end(), typed.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    ASSERT_TRUE(TypeInto(box, typed, typed));
    ASSERT_TRUE(WaitUntil([&] { return List().Selected().size() == 1; })) << typed;
    const int row = List().Selected()[0];
    EXPECT_EQ(List().Text(row, kCallColumn), stack[i]);
    EXPECT_EQ(ControlText(box, IDC_FIND_NEXT_TICK), "Enterで No " + cw::CopiedCell(0, List().Text(row, 0)) + "（" +
                                                         List().Text(row, 3) + " " + List().Text(row, 4) + " " +
                                                         cw::CopiedCell(7, List().Text(row, 7)) + "）にチェックを付けます");
    const cw::awards::AwardKeys keys =
        cw::awards::KeysOf(countries, stack[i].c_str(), cw::CopiedCell(kCodeColumn, List().Text(row, kCodeColumn)).c_str());
    const std::string gains = confirmed.NewText(keys, countries);
    confirmed.AddConfirmed(keys);
    if (!gains.empty()) ++newWords;
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return Typed(box).empty(); })) << typed;
    EXPECT_EQ(Status(box), stack[i] + "（No " + cw::CopiedCell(0, List().Text(row, 0)) + " " + List().Text(row, 3) +
                               " " + cw::CopiedCell(7, List().Text(row, 7)) + "）にチェックを付けました（チェック済み " +
                               std::to_string(i + 1) + "件）" + (gains.empty() ? "" : "（新: " + gains + "）"));
    expectedRecords.push_back(firstUnreceived[stack[i]]);
  }
  EXPECT_GT(newWords, 0) << "some card of the stack confirms something new";
  PressKey(VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([box] { return !IsWindow(box); }));

  cwtest::SetControlText(Main(), IDC_RECEIPT_MARK, "J");
  cwtest::Click(Main(), IDC_UPDATE);
  EXPECT_EQ(program_.AnswerMessageBox(), "20個のQSLカード受領を更新しました");
  ASSERT_TRUE(WaitUntil([&] { return ControlText(Main(), IDC_SHOWN_COUNT) == "3475"; }));

  // The log holds exactly those 20 marks, and nothing else changed.
  const Strings after = cwtest::ReadLines("orivel.ovd");
  ASSERT_EQ(after.size(), before.size());
  std::vector<int> changed;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] == before[i]) continue;
    changed.push_back(static_cast<int>(i) + 1);
    std::string marked = before[i];
    const std::size_t qsl = marked.find('\t', marked.find('\t', marked.find('\t', marked.find('\t') + 1) + 1) + 1) + 1;
    marked[qsl + 2] = 'J';
    EXPECT_EQ(after[i], marked) << "record " << i + 1;
  }
  std::sort(expectedRecords.begin(), expectedRecords.end());
  EXPECT_EQ(changed, expectedRecords);
}

}  // namespace
