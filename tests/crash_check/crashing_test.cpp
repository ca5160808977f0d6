// Not part of the suite: scripts/crash-check.sh runs it to show that a crash
// under Wine ends the program at once (no debugger waits for it), and that the
// runner names the case it crashed in and goes on with the next.
#include <gtest/gtest.h>

namespace {

TEST(CrashCheck, PassesBeforeTheCrash) { SUCCEED(); }

TEST(CrashCheck, WritesThroughANullPointer) {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
}

TEST(CrashCheck, PassesAfterTheCrash) { SUCCEED(); }

}  // namespace
