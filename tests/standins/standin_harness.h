#pragma once
// Drives the stand-ins as CardWatch does: the library loaded by its bare name
// from the scratch folder, and orvwin.exe started as a process of its own.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hostlog/log_record.h"

namespace standins_test {

// The library's five entry points, looked up by name after loading.
class Library {
 public:
  using SetDbsShareFn = cw::orivel::SetDbsShareFn;
  using OpenFn = cw::orivel::OrivelOpenFn;
  using CloseFn = cw::orivel::OrivelCloseFn;
  using ReadFn = cw::orivel::OrvReadvFn;
  using MarkFn = cw::orivel::QslRcvFn;

  explicit Library(const char* name = "orivel50.dll");
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  HMODULE Handle() const { return module_; }
  void Release();

  SetDbsShareFn setDbsShare = nullptr;
  OpenFn open = nullptr;
  CloseFn close = nullptr;
  ReadFn read = nullptr;
  MarkFn mark = nullptr;

 private:
  HMODULE module_ = nullptr;
};

// Filler of the guard bytes that follow a block handed to the library.
inline constexpr unsigned char kGuardByte = 0xE7;
inline constexpr std::size_t kGuardSize = 256;

// A caller-owned block (context or record) followed by guard bytes that the
// library must never touch.
class GuardedBlock {
 public:
  GuardedBlock(std::size_t size, unsigned char fill);
  unsigned char* Data() { return bytes_.data(); }
  std::size_t Size() const { return size_; }
  bool GuardIntact() const;

 private:
  std::size_t size_;
  std::vector<unsigned char> bytes_;
};

struct Context : GuardedBlock {
  explicit Context(unsigned char fill = 0) : GuardedBlock(cw::orivel::kContextSize, fill) {}
  std::int32_t Count() { return static_cast<std::int32_t>(cw::orivel::LoadU32(Data() + cw::orivel::kContextRecordCount)); }
};

struct Record : GuardedBlock {
  explicit Record(unsigned char fill = 0) : GuardedBlock(cw::orivel::kRecordSize, fill) {}
  std::string Text(std::size_t offset) { return reinterpret_cast<const char*>(Data() + offset); }
  char* Addressed(std::size_t addressOffset) { return cw::orivel::TextAt(Data(), addressOffset); }
};

// A context address as the trace writes it.
std::string TraceAddress(const void* address);

// The number of this process's library opens starts again from zero.
void ResetOpenCount();

}  // namespace standins_test
