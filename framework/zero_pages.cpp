/*
 * Takes the block straight from the system with VirtualAlloc and turns a failure into an
 * exception.
 */
#include "framework/zero_pages.h"

#include <windows.h>

#include <new>

namespace cw {

CZeroPages::CZeroPages(std::size_t bytes)
    : bytes_(VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)) {
  if (bytes_ == nullptr) throw std::bad_alloc();
}

// MEM_RELEASE demands size 0 and frees the whole reservation.
CZeroPages::~CZeroPages() { VirtualFree(bytes_, 0, MEM_RELEASE); }

}  // namespace cw
