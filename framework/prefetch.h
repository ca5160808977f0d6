#pragma once
// A hint that a line of memory is wanted soon, so that it comes into the
// processor's cache while other work goes on. It is an SSE instruction: the
// product is built for every 32-bit x86 processor Windows XP runs on, so the
// hint is given only where the processor has SSE (every one since about
// 2000); elsewhere, and where the compiler has no word for it, nothing.
#if defined(_MSC_VER)
#include <xmmintrin.h>
#endif

namespace cw {

// Whether the processor takes the hint: asked of Windows once.
bool ProcessorPrefetches();

inline void PrefetchLine(const void* at) {
  static const bool prefetches = ProcessorPrefetches();
  if (!prefetches) return;
#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
  __asm__ volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(at)));
#elif defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
  _mm_prefetch(static_cast<const char*>(at), _MM_HINT_T0);
#else
  static_cast<void>(at);
#endif
}

}  // namespace cw
