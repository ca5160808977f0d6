#pragma once
// When and where the kept contacts' index is built, so that the search does
// not pay for it: the work is begun once the thread that scheduled it is
// idle (a timer's message comes only when nothing else is queued, the list's
// paint included), on a thread of its own below normal priority when it is
// long, so that what the operator does next comes first. Whoever needs it
// complete waits for that thread raised to normal priority
// (WaitForHelperThread), or has it done then and there when it has not
// begun. A new search gives up the work under way.
//
// The idle wait is a timer of a message-only window of the builder's own,
// whose window data lead the timer's message back to the builder: nothing
// outside it keeps track of builders. The thread that schedules is the one
// whose idleness counts: the builder is used and destroyed on it.
#include <atomic>
#include <cstddef>
#include <functional>

struct HWND__;  // a window, as <windows.h> declares it

namespace cw {

class CIndexBuilder {
 public:
  // The work: builds the index, looking every so often whether it is to give
  // up; may throw (std::bad_alloc: no memory for the index).
  using Work = std::function<void(const std::atomic<bool>& giveUp)>;

  // Less work than this is done at once, in less time than a thread takes to start.
  static constexpr std::size_t kOwnThreadFrom = 1u << 16;

  explicit CIndexBuilder(Work work);
  ~CIndexBuilder();
  CIndexBuilder(const CIndexBuilder&) = delete;
  CIndexBuilder& operator=(const CIndexBuilder&) = delete;

  // The work is due, over this many items: begun at this thread's next idle
  // moment. Work due or under way before is given up first.
  void Schedule(std::size_t items);
  // Begins the work due now, if it has not begun: on a thread of its own
  // when long, else here. What the idle moment does.
  void StartNow();
  // Gives up the work due or under way: returns once its thread has ended.
  void Cancel();

  // Nothing due nor under way: asking this waits not.
  bool Ready() const;
  // The last work threw (so the index is no use); known once Ready.
  bool Failed() const { return failed_; }
  // Returns once nothing is due nor under way: waits for the work's thread,
  // raised to normal priority, or does the work here when it has not begun.
  void Wait();

 private:
  static unsigned long __stdcall WorkThread(void* builder);
  // Sets the idle wait's timer, making its window first if need be.
  void SetIdleWait();
  void Run();
  void StopIdleWait();
  void JoinThread();

  const Work work_;
  std::size_t items_ = 0;
  // Set by Schedule, cleared once the work ended (or was given up) by
  // whichever thread ran it; read by this thread only after that one ended.
  bool due_ = false;
  bool failed_ = false;
  std::atomic<bool> giveUp_{false};
  HWND__* window_ = nullptr;  // the idle wait's, made at the first Schedule
  bool idleWait_ = false;     // its timer is set
  void* thread_ = nullptr;    // the work's, while it may run
};

}  // namespace cw
