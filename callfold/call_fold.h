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

// The station a call names, in the form in which stations compare: the call
// folded as FoldCall folds it, cut at the first space (a record may hold
// "JF1MOG /P"), and without the portable or area suffixes after "/". A part
// after "/" is such a suffix when it is all letters (P, M, MM, QRP, AM) or
// all digits (an area, 2): no call is either, for every call holds a letter
// and a digit. A part that holds both (JA1ABC in JD1/JA1ABC, KH6 in
// W1AW/KH6) names where or which the station is, and stays; so does the part
// before the first "/". An empty part after a trailing "/" goes as a suffix
// does. Two calls name the same station exactly when their forms are equal
// bytes; folded needs room for the call and its NUL.
void FoldStationCall(const char* call, char* folded);

}  // namespace cw
