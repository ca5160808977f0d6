#pragma once
// A table of bytes that starts as zeros and costs only the pages it touches:
// the system hands out fresh pages zeroed and faults each in at its first
// touch, so a table made for the largest case costs a small case no more
// than the pages its few entries fall on, and never has to grow (copying
// what it holds into a table twice the size, every page of both touched).
#include <cstddef>

namespace cw {

class CZeroPages {
 public:
  // Throws std::bad_alloc when the system has no memory for them.
  explicit CZeroPages(std::size_t bytes);
  ~CZeroPages();
  CZeroPages(const CZeroPages&) = delete;
  CZeroPages& operator=(const CZeroPages&) = delete;

  // Aligned to the system's allocation granularity (64 KB).
  void* Bytes() const { return bytes_; }

 private:
  void* bytes_;
};

}  // namespace cw
