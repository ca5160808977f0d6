#pragma once
// The blocks exchanged with the ORIVEL library: the open-log context and one
// log record, as byte layouts with named offsets.
#include <cstddef>
#include <cstdint>
#include <cstring>

#if !defined(_M_IX86) && !defined(__i386__) && !defined(CARDWATCH_HOST64_TESTBED)
#error "CardWatch is a 32-bit Windows program: ORIVEL50.DLL is 32-bit and its record carries 32-bit addresses. Build it with the i686 toolchain (cmake/mingw-i686.cmake)."
#endif

namespace cw::orivel {

// Open-log context: the library's own state; the system reads one field.
inline constexpr std::size_t kContextSize = 3928;
inline constexpr std::size_t kContextRecordCount = 1745;  // int32, little-endian, unaligned

// One record as the library fills it.
inline constexpr std::size_t kRecordSize = 872;
inline constexpr std::size_t kCallOffset = 0;    // text up to byte 20
inline constexpr std::size_t kDateOffset = 21;   // text up to byte 29
inline constexpr std::size_t kTimeOffset = 30;   // text up to byte 36
inline constexpr std::size_t kCodeOffset = 37;   // text up to byte 50
inline constexpr std::size_t kQslOffset = 51;    // QSL status text; first byte: the N mark
inline constexpr std::size_t kReceiptMarkOffset = 53;  // third QSL byte: blank = not received
inline constexpr std::size_t kHisOffset = 57;    // text
inline constexpr std::size_t kMyAddress = 821;   // 32-bit address of a text
inline constexpr std::size_t kFreqAddress = 825;
inline constexpr std::size_t kModeAddress = 829;
inline constexpr std::size_t kNameAddress = 833;
inline constexpr std::size_t kQthAddress = 837;

inline constexpr char kNMark = 'N';

// The library's five entry points: standard calling convention, 32-bit arguments.
using SetDbsShareFn = int(__stdcall*)(int mode);
using OrivelOpenFn = int(__stdcall*)(int zero, void* context, const char* logName, int zero2);
using OrivelCloseFn = int(__stdcall*)(void* context, int zero);
using OrvReadvFn = int(__stdcall*)(void* context, int recordNumber, void* record);
using QslRcvFn = int(__stdcall*)(void* context, int recordNumber, int mark);

// The library's file name (loaded by its full path from the library's
// folder, or by this bare name where no folder is set:
// hostlog/library_place.h) and the two names the log is opened by, relative
// to the working folder (hostlog/log_gateway.h enters the log's folder).
inline constexpr char kLibraryName[] = "orivel50.dll";
inline constexpr char kProbeLogName[] = "orivel";
inline constexpr char kLogName[] = "orivel.ovd";

// ...looked up by these exact names.
inline constexpr char kSetDbsShareName[] = "SetDbsShare";
inline constexpr char kOrivelOpenName[] = "OrivelOpen";
inline constexpr char kOrivelCloseName[] = "OrivelClose";
inline constexpr char kOrvReadvName[] = "ORV_readv";
inline constexpr char kQslRcvName[] = "QSL_Rcv";

// Reads an unaligned little-endian 32-bit value.
inline std::uint32_t LoadU32(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
inline void StoreU32(unsigned char* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The text a 32-bit address field points at (the library owns it).
inline char* TextAt(const unsigned char* record, std::size_t addressOffset) {
  return reinterpret_cast<char*>(static_cast<std::uintptr_t>(LoadU32(record + addressOffset)));
}

}  // namespace cw::orivel
