#pragma once
// The values of the log's time zone key (LOGTZ in the program's key table,
// settings/program_keys.h): asked once when it holds neither.
namespace cw::confirmfile {

inline constexpr char kJstValue[] = "JST";
inline constexpr char kUtcValue[] = "UTC";

}  // namespace cw::confirmfile
