/*
 * Loads the library and resolves its entry points into typed pointers, and supplies the guarded
 * blocks that tests pass to them. The pointers are valid only while the module stays loaded, so
 * Release clears them together with it.
 */
#include "standin_harness.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "test_support.h"

namespace standins_test {
namespace {

constexpr char kOpenCounterVariable[] = "ORIVEL_STANDIN_OPENS";

// The untyped address as the entry point's own type (through void(*)(),
// the generic function pointer type, so the compiler accepts the cast).
template <typename Fn>
Fn Entry(HMODULE module, const char* name) {
  // A name the module does not export gives a null pointer here, not an error.
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

Library::Library(const char* name) {
  module_ = LoadLibraryA(name);
  if (module_ == nullptr) return;
  setDbsShare = Entry<SetDbsShareFn>(module_, cw::orivel::kSetDbsShareName);
  open = Entry<OpenFn>(module_, cw::orivel::kOrivelOpenName);
  close = Entry<CloseFn>(module_, cw::orivel::kOrivelCloseName);
  read = Entry<ReadFn>(module_, cw::orivel::kOrvReadvName);
  mark = Entry<MarkFn>(module_, cw::orivel::kQslRcvName);
}

Library::~Library() { Release(); }

// Clearing module_ lets the destructor run after an explicit Release without freeing the module
// twice.
void Library::Release() {
  if (module_ != nullptr) FreeLibrary(module_);
  module_ = nullptr;
  setDbsShare = nullptr;
  open = nullptr;
  close = nullptr;
  read = nullptr;
  mark = nullptr;
}

// The whole buffer starts as guard bytes, then the first size bytes take the fill: size 10 gives
// 266 bytes, with the guard from index 10.
GuardedBlock::GuardedBlock(std::size_t size, unsigned char fill) : size_(size), bytes_(size + kGuardSize, kGuardByte) {
  std::fill(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(size), fill);
}

bool GuardedBlock::GuardIntact() const {
  return std::all_of(bytes_.begin() + static_cast<std::ptrdiff_t>(size_), bytes_.end(),
                     [](unsigned char b) { return b == kGuardByte; });
}

std::string TraceAddress(const void* address) {
  char text[32];
  // Pads to at least eight digits, so 0x1A2B becomes 0x00001A2B.
  std::snprintf(text, sizeof text, "0x%08" PRIXPTR, reinterpret_cast<std::uintptr_t>(address));
  return text;
}

// A null value removes the variable instead of setting it to empty text.
void ResetOpenCount() { SetEnvironmentVariableA(kOpenCounterVariable, nullptr); }

}  // namespace standins_test
