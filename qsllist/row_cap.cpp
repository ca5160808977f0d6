/*
 * Turns a capped search's counts into the record to resume from and its message.
 */
#include "qsllist/row_cap.h"

#include "framework/message_box.h"
#include "res/messages.h"

namespace cw {

int ResumeRecordAfterCap(int lastRead, int recordCount, int listed) {
  // 5000 rows ending at record 7000 of 7000 give 0.
  if (listed < kRowCap || lastRead >= recordCount) return 0;
  return lastRead + 1;
}

void ReportRowCap(HWND owner, int resumeRecord) {
  if (resumeRecord == 0) return;
  ShowMessageWithCount(owner, msg::kRowCapPattern, resumeRecord);
}

}  // namespace cw
