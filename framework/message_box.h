#pragma once
// Every message the operator sees goes through ShowMessage: a modal box with
// an OK button and the exclamation icon, captioned with the program's title.
#include <windows.h>
#include <string>

namespace cw {

// Replaces the box, for tests: receives the text, returns what the box would.
using MessageSink = int (*)(HWND owner, const char* text);

// Shows the text; returns the button pressed (IDOK).
int ShowMessage(HWND owner, const char* text);

// Installs a sink (nullptr restores the real box); returns the previous one.
MessageSink SetMessageSink(MessageSink sink);

// The program file's base name without extension, e.g. "CardWatch".
std::string ApplicationTitle();

// Formats with a printf pattern that holds one %d and shows the result.
int ShowMessageWithCount(HWND owner, const char* pattern, int count);

// Which button Enter presses in a question: No where Yes would lose work.
enum QuestionDefault { kYesByDefault, kNoByDefault };

// A question with Yes and No buttons, captioned like the messages; returns
// IDYES or IDNO.
int AskYesNo(HWND owner, const char* text, QuestionDefault byDefault = kYesByDefault);
// Formats as ShowMessageWithCount does and asks.
int AskYesNoWithCount(HWND owner, const char* pattern, int count, QuestionDefault byDefault = kYesByDefault);

// Only inside a catch block: tells the operator that what was under way could
// not be finished, for want of memory (std::bad_alloc) or for any other
// fault. Throws nothing. While its box is up, a fault that the box's own
// message loop meets again (a paint that fails each time) is not shown twice.
void ReportCaughtException(HWND owner) noexcept;

// Replaces the question box, for tests: receives the text, returns the answer.
MessageSink SetQuestionSink(MessageSink sink);

}  // namespace cw
