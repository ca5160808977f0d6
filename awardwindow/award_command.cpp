/*
 * Bundles the folder, award marks and host's mark text into one input and runs the modal award
 * window with it.
 */
#include "awardwindow/award_command.h"

#include "awardwindow/award_dialog.h"

namespace cw::awardwindow {

void OnShowAwards(CQslListHost& host, const OrivelFolder& folder, const std::string& awardMarks) {
  AwardWindowInput input;
  input.folder = folder;
  input.awardMarks = awardMarks;
  input.markText = host.MarkText();
  ShowAwardWindow(host.Window(), host.List(), std::move(input));
}

}  // namespace cw::awardwindow
