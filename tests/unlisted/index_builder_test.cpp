// When and where the index is built, over a work that only notes how it ran:
// begun once the thread is idle, on a thread of its own below normal priority
// when long, done here by whoever waits before it began, given up by a new
// search or the end.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>

#include "pump_messages.h"
#include "test_support.h"
#include "unlisted/index_builder.h"

namespace {

using cw::CIndexBuilder;

constexpr DWORD kPatienceMs = 60000;
constexpr std::size_t kShort = 10;
constexpr std::size_t kLong = CIndexBuilder::kOwnThreadFrom;

// How the work ran; a work told to spin runs until it is given up.
struct WorkLog {
  std::atomic<int> runs{0};
  std::atomic<DWORD> thread{0};
  std::atomic<int> priority{THREAD_PRIORITY_ERROR_RETURN};
  std::atomic<bool> spin{false};
  std::atomic<bool> gaveUp{false};
  std::atomic<bool> noMemory{false};
};

CIndexBuilder::Work WorkOf(WorkLog& log) {
  return [&log](const std::atomic<bool>& giveUp) {
    log.thread = GetCurrentThreadId();
    log.priority = GetThreadPriority(GetCurrentThread());
    ++log.runs;
    if (log.noMemory) throw std::bad_alloc();
    while (log.spin && !giveUp) Sleep(1);
    log.gaveUp = giveUp.load();
  };
}

// Until the work has begun on its thread.
bool Begun(const WorkLog& log) {
  const DWORD start = GetTickCount();
  while (log.runs == 0 && GetTickCount() - start < kPatienceMs) Sleep(1);
  return log.runs > 0;
}

TEST(IndexBuilder, TheWorkBeginsOnceTheThreadIsIdleOnAThreadOfItsOwnWhenLong) {
  const struct Case {
    std::size_t items;
    bool ownThread;
  } cases[] = {{kShort, false}, {kLong - 1, false}, {kLong, true}};
  for (const Case& c : cases) {
    WorkLog log;
    CIndexBuilder builder(WorkOf(log));
    builder.Schedule(c.items);
    EXPECT_FALSE(builder.Ready()) << c.items;
    EXPECT_EQ(log.runs, 0) << "nothing within the search: " << c.items;
    EXPECT_TRUE(cwtest::PumpMessagesUntil([&] { return builder.Ready(); }, kPatienceMs)) << c.items;
    EXPECT_EQ(log.runs, 1) << c.items;
    EXPECT_EQ(log.thread != GetCurrentThreadId(), c.ownThread) << c.items;
    EXPECT_EQ(log.priority, c.ownThread ? THREAD_PRIORITY_BELOW_NORMAL : GetThreadPriority(GetCurrentThread()))
        << c.items;
    EXPECT_FALSE(builder.Failed());
  }
}

TEST(IndexBuilder, AWaitBeforeTheIdleMomentDoesTheWorkHereOnce) {
  WorkLog log;
  CIndexBuilder builder(WorkOf(log));
  builder.Schedule(kLong);
  builder.Wait();
  EXPECT_TRUE(builder.Ready());
  EXPECT_EQ(log.runs, 1);
  EXPECT_EQ(log.thread, GetCurrentThreadId());
  cwtest::PumpMessagesUntil([] { return false; }, 100);
  EXPECT_EQ(log.runs, 1) << "the idle moment finds nothing left to do";
}

TEST(IndexBuilder, AWaitRaisesTheWorksThreadAndWaitsForItOnce) {
  cwtest::HelperWaitCount waits;
  WorkLog log;
  CIndexBuilder builder(WorkOf(log));
  builder.Schedule(kLong);
  builder.StartNow();
  builder.Wait();
  EXPECT_TRUE(builder.Ready());
  EXPECT_EQ(log.runs, 1);
  EXPECT_NE(log.thread, GetCurrentThreadId());
  EXPECT_EQ(waits.Waits(), 1);
  EXPECT_EQ(waits.WaitsBelowNormal(), 0);
  builder.Wait();
  EXPECT_EQ(waits.Waits(), 1) << "nothing left to wait for";
}

TEST(IndexBuilder, CancelGivesUpTheWorkUnderWayAndTheWorkDue) {
  cwtest::HelperWaitCount waits;
  WorkLog log;
  log.spin = true;
  CIndexBuilder builder(WorkOf(log));
  builder.Schedule(kLong);
  builder.StartNow();
  ASSERT_TRUE(Begun(log));
  builder.Cancel();
  EXPECT_TRUE(log.gaveUp);
  EXPECT_TRUE(builder.Ready());
  EXPECT_EQ(waits.Waits(), 1);
  EXPECT_EQ(waits.WaitsBelowNormal(), 0);

  // Due and not begun: the idle moment finds nothing to do.
  log.spin = false;
  builder.Schedule(kShort);
  builder.Cancel();
  EXPECT_TRUE(builder.Ready());
  cwtest::PumpMessagesUntil([] { return false; }, 100);
  EXPECT_EQ(log.runs, 1);
}

TEST(IndexBuilder, AWorkWithoutMemoryFailsUntilTheNextIsDue) {
  WorkLog log;
  log.noMemory = true;
  CIndexBuilder builder(WorkOf(log));
  for (const std::size_t items : {kShort, kLong}) {
    builder.Schedule(items);
    if (items == kLong) builder.StartNow();
    builder.Wait();
    EXPECT_TRUE(builder.Ready()) << items;
    EXPECT_TRUE(builder.Failed()) << items;
  }
  log.noMemory = false;
  builder.Schedule(kShort);
  EXPECT_FALSE(builder.Failed()) << "a new work is due";
  builder.Wait();
  EXPECT_FALSE(builder.Failed());
  EXPECT_EQ(log.runs, 3);
}

// The end of the program while the work runs, or while it waits for the idle moment.
TEST(IndexBuilder, DestroyedItGivesUpItsWorkAndLeavesNothingToRun) {
  WorkLog log;
  log.spin = true;
  auto builder = std::make_unique<CIndexBuilder>(WorkOf(log));
  builder->Schedule(kLong);
  builder->StartNow();
  ASSERT_TRUE(Begun(log));
  builder.reset();
  EXPECT_TRUE(log.gaveUp);

  WorkLog waiting;
  builder = std::make_unique<CIndexBuilder>(WorkOf(waiting));
  builder->Schedule(kShort);
  builder.reset();
  cwtest::PumpMessagesUntil([] { return false; }, 100);
  EXPECT_EQ(waiting.runs, 0);
}

}  // namespace
