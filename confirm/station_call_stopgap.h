#pragma once
// Stand-in for the station-call folding until the call-folding room
// (callfold/call_fold.h) carries it; the declaration is the same.
namespace cw {

// The call folded as the find box folds it, cut at the first space, without a
// portable or area suffix after "/" ("JA1ABC/1", "JA1ABC/P"), a prefix
// before "/" kept ("KH0/JA1ABC"). Two calls name the same station exactly
// when these are equal bytes. folded needs room for the call and its NUL.
void FoldStationCall(const char* call, char* folded);

}  // namespace cw
