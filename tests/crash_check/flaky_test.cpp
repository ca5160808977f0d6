// Not part of the suite: scripts/crash-check.sh runs it to show that a case
// which passes only on its retry is named FLAKY rather than passed silently.
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Left in the current folder by the first run; the check starts in a new folder.
constexpr char kFirstRunMarker[] = "flaky-check.ran";

TEST(FlakyCheck, PassesEveryTime) { SUCCEED(); }

TEST(FlakyCheck, FailsOnlyOnItsFirstRun) {
  if (std::FILE* seen = std::fopen(kFirstRunMarker, "r")) {
    std::fclose(seen);
    return;
  }
  if (std::FILE* mark = std::fopen(kFirstRunMarker, "w")) std::fclose(mark);
  FAIL() << "the first run in this folder fails on purpose";
}

}  // namespace
