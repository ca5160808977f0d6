#pragma once
// The award window's command, as the system menu and the list menu give it.
#include <string>

#include "hostlog/library_place.h"
#include "qsllist/list_host.h"

namespace cw::awardwindow {

// Opens the award window over the main window's list, with the marks that
// count (the AWARDMARKS key's text, as read at start) and the mark the update
// would write.
void OnShowAwards(CQslListHost& host, const OrivelFolder& folder, const std::string& awardMarks);

}  // namespace cw::awardwindow
