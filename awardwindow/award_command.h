#pragma once
// The award window's command, as the system menu and the list menu give it.
#include "hostlog/library_place.h"
#include "qsllist/list_host.h"
#include "settings/ini_settings.h"

namespace cw::awardwindow {

// Opens the award window over the main window's list, with the marks that
// count from the settings and the mark the update would write.
void OnShowAwards(CQslListHost& host, const OrivelFolder& folder, CIniSettings& settings);

}  // namespace cw::awardwindow
