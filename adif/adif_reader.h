#pragma once
// Reading an ADIF file (.adi): <NAME:LENGTH[:TYPE]>data fields, names in any
// case, lengths in bytes, an optional header ended by <EOH>, records ended by
// <EOR>. Only the fields that name a contact, and whether it is confirmed,
// are kept; any other is skipped.
//
// The file is only data: whatever its bytes, reading never looks past them,
// never fails harder than stopping at the damage, and never guesses a field
// that is not there.
#include <cstddef>
#include <string>
#include <vector>

namespace cw::adif {

// One contact as a record gives it. Texts are Shift-JIS (converted from
// UTF-8 when the file is UTF-8), as the file wrote them otherwise; a control
// byte inside a text is '?', so that a line copied from it stays one line.
struct Record {
  std::string call;
  int date = 0;     // QSO_DATE as yyyymmdd
  int timeOn = 0;   // TIME_ON as hhmm (UTC); seconds are dropped
  std::string band;     // BAND, e.g. "40m"
  std::string freq;     // FREQ, in MHz
  std::string mode;     // MODE, e.g. "SSB", "MFSK"
  std::string submode;  // SUBMODE, e.g. "USB", "FT4"
  std::string bandRx;    // BAND_RX: the receive band of a cross-band or satellite contact
  std::string freqRx;    // FREQ_RX, in MHz
  std::string propMode;  // PROP_MODE, e.g. "SAT"
  std::string satName;   // SAT_NAME, e.g. "AO-91"
};

struct ReadResult {
  std::vector<Record> records;
  // Records without a call, a valid date or a valid time: counted, never guessed.
  int unreadable = 0;
  // Records that carry a QSL channel field (QSL_RCVD, LOTW_QSL_RCVD,
  // EQSL_QSL_RCVD, APP_QRZLOG_STATUS) of which none confirms: not in records.
  int notConfirmations = 0;
  // The record the damage cut off (0 or 1), whatever fields it held.
  int cutByDamage = 0;
  std::string programId;  // the header's PROGRAMID, as written
  // The file is damaged (a length past its end, a tag without its ">", a
  // record the file ends inside): what came before was read.
  bool damaged = false;
  std::size_t damageOffset = 0;  // the byte where reading stopped
};

ReadResult ReadAdif(const char* data, std::size_t size);

// The length a tag's digits give, or kLengthPastEnd when it is more than
// bound (the bytes left): counted so that it never wraps round.
inline constexpr std::size_t kLengthPastEnd = static_cast<std::size_t>(-1);
std::size_t FieldLength(const char* digits, std::size_t count, std::size_t bound);

// Files are read whole into memory: one this large or larger is refused
// before a byte is read (2 GB, the most a 32-bit process can hope to hold).
inline constexpr unsigned long long kLargestReadableFile = (1ull << 31) - 1;
inline bool TooLargeToRead(unsigned long long fileSize) { return fileSize > kLargestReadableFile; }

// The service that wrote a file, from its PROGRAMID (any case): "LoTW",
// "eQSL.cc", "Club Log", "QRZ.com", else "ADIF".
const char* ServiceName(const std::string& programId);

}  // namespace cw::adif
