#include "awardwindow/award_command.h"

#include "awardwindow/award_dialog.h"
#include "settings/setting_access.h"

namespace cw::awardwindow {

void OnShowAwards(CQslListHost& host, const OrivelFolder& folder, CIniSettings& settings) {
  AwardWindowInput input;
  input.folder = folder;
  input.awardMarks = ReadText(settings, kAwardMarksKey).text;
  input.markText = host.MarkText();
  ShowAwardWindow(host.Window(), host.List(), std::move(input));
}

}  // namespace cw::awardwindow
