// Stand-in for ORIVEL50.DLL: the five entry points CardWatch calls, over a
// text log file (see docs/standins.md). Each open context points at a heap
// session that holds the indexed file and the texts of the last record read.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hostlog/log_record.h"
#include "log_store.h"
#include "low_text_arena.h"
#include "odd_records.h"
#include "test_hooks.h"

// Frees what the C++ runtime holds for the whole process (libstdc++).
namespace __gnu_cxx {
void __freeres() throw();
}

namespace orivel_standin {
namespace {

namespace layout = cw::orivel;

// Results of the entry points; 0 is success everywhere.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kOpenNoLog = 2;
constexpr int kOpenFaultInjected = 5;
constexpr int kOpenLocked = 32;  // the log is held by a running ORIVEL
constexpr int kOpenBadArgument = 87;
constexpr int kReadNotOpen = 1;
constexpr int kReadNoRecord = 2;
constexpr int kReadFaultInjected = 5;
constexpr int kReadNoMemory = 8;
constexpr int kMarkRefused = 1;

// Our header at the start of the caller's context block: a magic value and
// the session's address. The record count further on is the caller's field.
constexpr std::uint32_t kContextMagic = 0x5356524F;  // "ORVS"
constexpr std::size_t kMagicOffset = 0;
constexpr std::size_t kSessionOffset = 8;
static_assert(kSessionOffset + sizeof(void*) <= layout::kContextRecordCount, "header overlaps the count");

constexpr char kLogExtension[] = ".ovd";
constexpr unsigned kMarkBits = 0xFFu;

// Longest text each fixed field holds: up to the next field, less its NUL.
constexpr std::size_t kCallMax = layout::kDateOffset - layout::kCallOffset - 1;
constexpr std::size_t kDateMax = layout::kTimeOffset - layout::kDateOffset - 1;
constexpr std::size_t kTimeMax = layout::kCodeOffset - layout::kTimeOffset - 1;
constexpr std::size_t kCodeMax = layout::kQslOffset - layout::kCodeOffset - 1;
constexpr std::size_t kQslMax = layout::kHisOffset - layout::kQslOffset - 1;
constexpr std::size_t kHisMax = layout::kMyAddress - layout::kHisOffset - 1;

struct Session {
  unsigned char* context = nullptr;
  LogStore log;
  LowTextArena texts;
  // Calls through this open context, for the pause switches.
  long reads = 0;
  long writes = 0;
  // Records that fail_read_after_write keeps from reading from now on.
  std::vector<int> unreadable;
};

std::vector<Session*> g_sessions;
TestHooks g_hooks;

unsigned char* Bytes(void* context) { return static_cast<unsigned char*>(context); }

Session* SessionOf(void* context) {
  if (context == nullptr || layout::LoadU32(Bytes(context) + kMagicOffset) != kContextMagic) return nullptr;
  Session* session = nullptr;
  std::memcpy(&session, Bytes(context) + kSessionOffset, sizeof session);
  // The context may hold garbage that looks like ours: trust only live sessions.
  if (std::find(g_sessions.begin(), g_sessions.end(), session) == g_sessions.end()) return nullptr;
  return session->context == context ? session : nullptr;
}

void EndSession(Session* session) {
  g_sessions.erase(std::remove(g_sessions.begin(), g_sessions.end(), session), g_sessions.end());
  layout::StoreU32(session->context + kMagicOffset, 0);
  delete session;
}

void EndAllSessions() {
  while (!g_sessions.empty()) EndSession(g_sessions.back());
}

// "orivel" and "orivel.ovd" name the same file: a name without an extension gets ours.
std::string LogPath(const char* logName) {
  std::string path = logName;
  const std::size_t lastPart = path.find_last_of("\\/:");
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (lastPart != std::string::npos && dot < lastPart)) path += kLogExtension;
  return path;
}

int Open(void* context, const char* logName, long ordinal) {
  if (context == nullptr || logName == nullptr) return kOpenBadArgument;
  // Opening an open context again starts it afresh.
  if (Session* stale = SessionOf(context)) EndSession(stale);
  layout::StoreU32(Bytes(context) + kMagicOffset, 0);
  if (g_hooks.failOpens.Contains(ordinal)) return kOpenFaultInjected;

  Session* session = new Session;
  session->context = Bytes(context);
  switch (session->log.Open(LogPath(logName))) {
    case LogStore::OpenResult::kOpen:
      break;
    case LogStore::OpenResult::kMissing:
      delete session;
      return kOpenNoLog;
    case LogStore::OpenResult::kLocked:
      delete session;
      return kOpenLocked;
    default:
      delete session;
      return kFailed;
  }
  g_sessions.push_back(session);
  layout::StoreU32(Bytes(context) + kMagicOffset, kContextMagic);
  std::memcpy(Bytes(context) + kSessionOffset, &session, sizeof session);
  layout::StoreU32(Bytes(context) + layout::kContextRecordCount,
                   static_cast<std::uint32_t>(session->log.RecordCount()));
  return kOk;
}

#if !defined(ORIVEL_STANDIN_WITHOUT_READV)
void CopyField(unsigned char* to, std::size_t maxLength, const char* bytes, const FieldSpan& field) {
  std::memcpy(to, bytes + field.offset, std::min(field.length, maxLength));
}

int FillRecord(Session& session, int recordNumber, unsigned char* record) {
  RecordFields fields;
  if (!session.log.Fields(recordNumber, fields)) return kReadNoRecord;
  const char* bytes = session.log.Bytes();

  std::memset(record, 0, layout::kRecordSize);
  CopyField(record + layout::kCallOffset, kCallMax, bytes, fields[kCall]);
  CopyField(record + layout::kDateOffset, kDateMax, bytes, fields[kDate]);
  CopyField(record + layout::kTimeOffset, kTimeMax, bytes, fields[kTime]);
  CopyField(record + layout::kCodeOffset, kCodeMax, bytes, fields[kCode]);
  CopyField(record + layout::kQslOffset, kQslMax, bytes, fields[kQsl]);
  CopyField(record + layout::kHisOffset, kHisMax, bytes, fields[kHis]);

  struct AddressField {
    Field field;
    std::size_t offset;
  };
  const AddressField addressed[] = {{kMy, layout::kMyAddress},
                                    {kFreq, layout::kFreqAddress},
                                    {kMode, layout::kModeAddress},
                                    {kName, layout::kNameAddress},
                                    {kQth, layout::kQthAddress}};
  constexpr std::size_t kAddressed = sizeof addressed / sizeof addressed[0];
  TextView texts[kAddressed];
  std::string oddTexts[kAddressed];
  for (std::size_t i = 0; i < kAddressed; ++i) {
    texts[i] = TextView{bytes + fields[addressed[i].field].offset, fields[addressed[i].field].length};
  }
  MakeAddressedTextsOdd(g_hooks, recordNumber, texts, oddTexts);
  std::size_t room = 0;
  for (const TextView& text : texts) room += text.length + 1;
  if (!session.texts.Reset(room)) return kReadNoMemory;
  for (std::size_t i = 0; i < kAddressed; ++i) {
    const char* text = session.texts.Put(texts[i].bytes, texts[i].length);
    // The arena lies below 4 GB, so the 32-bit field holds the whole address.
    layout::StoreU32(record + addressed[i].offset,
                     static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(text)));
  }
  MakeRecordOdd(g_hooks, recordNumber, record);
  return kOk;
}
#endif

std::string Number(long long value) { return std::to_string(value); }

std::string Hex32(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// The full path this copy of the library was loaded from.
std::string ModulePath(HINSTANCE instance) {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(instance, path, sizeof path);
  return length > 0 && length < sizeof path ? std::string(path, length) : std::string("(unknown)");
}

}  // namespace
}  // namespace orivel_standin

using namespace orivel_standin;

// The entry points are exported by bare name through the .def file; none of
// them lets an exception out to the caller.
extern "C" {

int WINAPI SetDbsShare(int mode) {
  try {
    Trace(g_hooks, "SetDbsShare " + Number(mode));
  } catch (...) {
  }
  return kOk;
}

int WINAPI OrivelOpen(int zero, void* context, const char* logName, int zero2) {
  try {
    g_hooks = ReadTestHooks();
    const long ordinal = NextOpenOrdinal();
    int result = kFailed;
    try {
      result = Open(context, logName, ordinal);
    } catch (...) {
      result = kFailed;
    }
    Trace(g_hooks, "OrivelOpen " + Number(zero) + " " + TraceAddress(context) + " " +
                       (logName != nullptr ? logName : "(null)") + " " + Number(zero2) + " -> " + Number(result));
    return result;
  } catch (...) {
    return kFailed;
  }
}

int WINAPI OrivelClose(void* context, int zero) {
  try {
    Trace(g_hooks, "OrivelClose " + TraceAddress(context) + " " + Number(zero));
    Session* session = SessionOf(context);
    if (session == nullptr) return kFailed;
    EndSession(session);
    return kOk;
  } catch (...) {
    return kFailed;
  }
}

#if !defined(ORIVEL_STANDIN_WITHOUT_READV)
int WINAPI ORV_readv(void* context, int recordNumber, void* record) {
  try {
    int result = kReadNotOpen;
    Session* session = SessionOf(context);
    if (session != nullptr && record != nullptr) {
      if (recordNumber < 1 || recordNumber > session->log.RecordCount()) {
        result = kReadNoRecord;
      } else if ((g_hooks.failReadFrom > 0 && recordNumber >= g_hooks.failReadFrom) ||
                 std::find(session->unreadable.begin(), session->unreadable.end(), recordNumber) !=
                     session->unreadable.end()) {
        result = kReadFaultInjected;
      } else {
        result = FillRecord(*session, recordNumber, static_cast<unsigned char*>(record));
        if (g_hooks.readWaitMs > 0) Sleep(static_cast<DWORD>(g_hooks.readWaitMs));
      }
      if (++session->reads == g_hooks.pauseAfterRead) PauseForGood();
    }
    if (Tracing(g_hooks)) {
      Trace(g_hooks, "ORV_readv " + TraceAddress(context) + " " + Number(recordNumber) + " -> " + Number(result));
    }
    return result;
  } catch (...) {
    return kFailed;
  }
}
#endif

int WINAPI QSL_Rcv(void* context, int recordNumber, int mark) {
  try {
    // Only the low 8 bits carry the mark; the caller leaves the rest undefined.
    const unsigned char markByte = static_cast<unsigned char>(static_cast<unsigned>(mark) & kMarkBits);
    Session* session = SessionOf(context);
    const long ordinal = session != nullptr ? ++session->writes : 0;
    if (ordinal > 0 && ordinal == g_hooks.pauseBeforeWrite) PauseForGood();
    const bool stored = session != nullptr && !g_hooks.refuseWrites.Contains(recordNumber) &&
                        session->log.StoreMark(recordNumber, markByte, g_hooks.flushWrites) ==
                            LogStore::MarkResult::kStored;
    if (stored && g_hooks.failReadAfterWrite.Contains(recordNumber)) session->unreadable.push_back(recordNumber);
    Trace(g_hooks, "QSL_Rcv " + TraceAddress(context) + " " + Number(recordNumber) + " " +
                       Hex32(static_cast<unsigned>(mark)) + " -> " + (stored ? "stored" : "refused"));
    if (ordinal > 0 && ordinal == g_hooks.pauseAfterWrite) PauseForGood();
    return stored ? kOk : kMarkRefused;
  } catch (...) {
    return kMarkRefused;
  }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  try {
    if (reason == DLL_PROCESS_ATTACH) {
      DisableThreadLibraryCalls(instance);
      g_hooks = ReadTestHooks();
      // Which copy of the library was loaded: its own full path.
      if (Tracing(g_hooks)) Trace(g_hooks, "attach " + ModulePath(instance));
    } else if (reason == DLL_PROCESS_DETACH) {
      Trace(g_hooks, "detach");
      // At process end the system reclaims everything; on FreeLibrary we close the files.
      if (reserved == nullptr) {
        EndAllSessions();
        // The statically linked C++ runtime sets aside a pool for exceptions
        // at every load and never gives it back: CardWatch loads the library
        // for every operation, and each load would keep about 70 KB.
        __gnu_cxx::__freeres();
      }
    }
  } catch (...) {
  }
  return TRUE;
}

}  // extern "C"
