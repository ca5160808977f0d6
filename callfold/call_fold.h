#pragma once
// How call signs compare when the operator types one: the byte rule of the
// find box's match, and the folded form by which calls are indexed so that
// an index answers exactly as the match does.
namespace cw {

// Whether call begins with typed. ASCII letters compare without regard to
// case, and a full-width letter, digit or "/" as its half-width form; every
// other character compares exactly, and the second byte of a double-byte
// character is never folded on its own (it may fall in the letter range).
bool CallStartsWith(const char* call, const char* typed);

// The form in which calls compare: folded writes call into folded (room for
// the call and its NUL) as CallStartsWith folds it, so that two calls are
// equal under the match exactly when their folded forms are equal bytes, and
// one begins with the other exactly when its folded form does.
void FoldCall(const char* call, char* folded);

}  // namespace cw
