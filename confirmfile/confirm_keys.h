#pragma once
// The settings keys of ticking rows from a confirmation file, in section
// Aplication of the settings file.
namespace cw::confirmfile {

// The folder the last confirmation file was picked from.
inline constexpr char kAdifFolderKey[] = "ADIFPATH";
// The time zone the log's times are in: kJstValue or kUtcValue; asked once
// when it is neither.
inline constexpr char kLogTimeZoneKey[] = "LOGTZ";
inline constexpr char kJstValue[] = "JST";
inline constexpr char kUtcValue[] = "UTC";

}  // namespace cw::confirmfile
