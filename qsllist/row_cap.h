#pragma once
// The row cap of a search, and telling the operator where a capped list
// stopped: without that, a full list looks the same as a complete one.
#include <windows.h>

namespace cw {

// One search lists at most this many rows.
inline constexpr int kRowCap = 5000;

// The record a search that listed `listed` rows and read `lastRead` last
// should go on from: the record after it when the walk stopped at the cap
// before the end of a log of `recordCount` records; 0 when the list is whole.
int ResumeRecordAfterCap(int lastRead, int recordCount, int listed);

// Tells the operator which start record continues a capped list; says
// nothing when resumeRecord is 0.
void ReportRowCap(HWND owner, int resumeRecord);

}  // namespace cw
