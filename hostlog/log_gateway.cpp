#include "hostlog/log_gateway.h"

#include <windows.h>

#include "framework/message_box.h"
#include "hostlog/library_place.h"
#include "res/messages.h"

namespace cw {
namespace {

constexpr int kShareMode = 1;
constexpr int kOpenOk = 0;
constexpr int kReadOk = 0;

struct EntryPoints {
  orivel::SetDbsShareFn setDbsShare;
  orivel::OrivelOpenFn orivelOpen;
  orivel::OrivelCloseFn orivelClose;
  orivel::OrvReadvFn orvReadv;
  orivel::QslRcvFn qslRcv;
};

// Process-wide: one operation at a time, on the user-interface thread, or on
// the award window's helper thread while that modal window keeps every other
// operation out.
HMODULE g_library = nullptr;
EntryPoints g_entry = {};
unsigned char g_context[orivel::kContextSize];
unsigned char g_record[orivel::kRecordSize];

template <typename Fn>
bool Lookup(const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(g_library, name)));
  return fn != nullptr;
}

}  // namespace

int LoadHostLibrary(const std::string& libraryFolder) {
  g_library = LoadOrivelLibrary(libraryFolder);  // by full path from the folder, or by the bare name
  if (!g_library) return -1;
  EntryPoints found = {};
  const bool complete =
      Lookup(orivel::kSetDbsShareName, found.setDbsShare) && Lookup(orivel::kOrivelOpenName, found.orivelOpen) &&
      Lookup(orivel::kOrivelCloseName, found.orivelClose) && Lookup(orivel::kOrvReadvName, found.orvReadv) &&
      Lookup(orivel::kQslRcvName, found.qslRcv);
  if (!complete) {
    // A library without all five entry points is not one we can work with.
    FreeLibrary(g_library);
    g_library = nullptr;
    return -1;
  }
  g_entry = found;
  return 0;
}

void UnloadHostLibrary() {
  if (g_library) FreeLibrary(g_library);
  g_library = nullptr;
  g_entry = {};
}

int ProbeRecordCount() {
  unsigned char probeContext[orivel::kContextSize];  // the library sets it up itself
  g_entry.setDbsShare(kShareMode);
  if (g_entry.orivelOpen(0, probeContext, orivel::kProbeLogName, 0) != kOpenOk) return -1;
  // Nothing between this open and its close can throw: the count is read from the context.
  int count = static_cast<int>(orivel::LoadU32(probeContext + orivel::kContextRecordCount));
  g_entry.orivelClose(probeContext, 0);
  return count;
}

int OpenLog() {
  g_entry.setDbsShare(kShareMode);
  return g_entry.orivelOpen(0, g_context, orivel::kLogName, 0);
}

void CloseLog() { g_entry.orivelClose(g_context, 0); }

unsigned char* ReadRecord(int recordNumber) {
  return g_entry.orvReadv(g_context, recordNumber, g_record) == kReadOk ? g_record : nullptr;
}

void MarkReceived(int recordNumber, char mark) {
  g_entry.qslRcv(g_context, recordNumber, static_cast<unsigned char>(mark));
}

// The one place CardWatch sets the working folder. The library opens the log
// by a relative name (kLogName, kProbeLogName), so the working folder must be
// the log's folder whenever the library opens it. It is entered before the
// load: a library taken by its bare name is looked for there too, and what
// the library reads as it loads is found beside the log. Nothing else
// depends on the working folder; it goes back when the library has gone.
CHostLibraryScope::CHostLibraryScope(const OrivelFolder& folder)
    : previousWorkingFolder_(WorkingFolder()),
      inLogFolder_(SetCurrentDirectoryA(folder.logFolder.c_str()) != FALSE),
      loaded_(inLogFolder_ && LoadHostLibrary(folder.libraryFolder) == 0) {}

CHostLibraryScope::~CHostLibraryScope() {
  if (loaded_) UnloadHostLibrary();
  if (inLogFolder_) SetCurrentDirectoryA(previousWorkingFolder_.c_str());
}

bool LogOpenedOrSaid(HWND owner, const CHostLibraryScope& library, const COpenLogScope& log) {
  if (!library.Loaded()) {
    ShowMessage(owner, msg::kLibraryMissing);
    return false;
  }
  if (!log.Opened()) {
    ShowMessage(owner, msg::kQuitOrivel);
    return false;
  }
  return true;
}

}  // namespace cw
