#include "message_box.h"

#include <cstdio>
#include <new>

#include "res/messages.h"

namespace cw {
namespace {
MessageSink g_sink = nullptr;
MessageSink g_questionSink = nullptr;
bool g_reportingFault = false;

// Room for a message with its count filled in.
constexpr std::size_t kMessageTextSize = 256;

std::string WithCount(const char* pattern, int count) {
  char text[kMessageTextSize];
  std::snprintf(text, sizeof text, pattern, count);
  return text;
}
}  // namespace

std::string ApplicationTitle() {
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return "CardWatch";
  // The base name starts after the last separator; CharPrevA-free scan that
  // steps over double-byte characters so a trail byte 0x5C is not taken for "\".
  const char* base = path;
  for (const char* p = path; *p; p = CharNextA(p)) {
    if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
  }
  std::string title(base);
  std::string::size_type dot = title.rfind('.');
  if (dot != std::string::npos && dot != 0) title.erase(dot);
  return title;
}

int ShowMessage(HWND owner, const char* text) {
  if (g_sink) return g_sink(owner, text);
  return MessageBoxA(owner, text, ApplicationTitle().c_str(), MB_OK | MB_ICONEXCLAMATION);
}

MessageSink SetMessageSink(MessageSink sink) {
  MessageSink previous = g_sink;
  g_sink = sink;
  return previous;
}

int ShowMessageWithCount(HWND owner, const char* pattern, int count) {
  return ShowMessage(owner, WithCount(pattern, count).c_str());
}

int AskYesNo(HWND owner, const char* text, QuestionDefault byDefault) {
  if (g_questionSink) return g_questionSink(owner, text);
  const UINT defaultButton = byDefault == kNoByDefault ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
  return MessageBoxA(owner, text, ApplicationTitle().c_str(), MB_YESNO | MB_ICONQUESTION | defaultButton);
}

int AskYesNoWithCount(HWND owner, const char* pattern, int count, QuestionDefault byDefault) {
  return AskYesNo(owner, WithCount(pattern, count).c_str(), byDefault);
}

void ReportCaughtException(HWND owner) noexcept {
  const char* text = msg::kInternalError;
  try {
    throw;
  } catch (const std::bad_alloc&) {
    text = msg::kOutOfMemory;
  } catch (...) {
    // Every other fault has the internal-error text.
  }
  if (g_reportingFault) return;
  g_reportingFault = true;
  try {
    ShowMessage(owner, text);
  } catch (...) {
    // Not even the box could be made (its caption takes memory): nothing more can be said.
  }
  g_reportingFault = false;
}

MessageSink SetQuestionSink(MessageSink sink) {
  MessageSink previous = g_questionSink;
  g_questionSink = sink;
  return previous;
}

}  // namespace cw
