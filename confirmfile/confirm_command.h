#pragma once
// Ticking the listed rows that a file of electronic confirmations (ADIF:
// LoTW, eQSL, Club Log) confirms. Ticks are the list's own check boxes, as
// the operator's, so the update, its journal and undo then run unchanged.
#include <windows.h>

#include <string>

#include "framework/list_view.h"
#include "settings/ini_settings.h"
#include "unlisted/unlisted_contacts.h"

namespace cw::confirmfile {

// Asks for the file (and, once, the log's time zone), reads it, ticks the
// rows it confirms and shows the report. unlisted, when given, holds what the
// last search read and did not list; markText is the mark the update would
// write the ticks with. The file dialog opens where the last file was taken
// from, or in firstFolder (the log's) until one was.
void OnConfirmFromFile(HWND owner, CListView& list, CUnlistedContacts* unlisted, CIniSettings& settings,
                       const std::string& firstFolder, const std::string& markText);

// The same from a file already chosen, for tests and for the above.
void ConfirmFromFile(HWND owner, const std::string& path, CListView& list, CUnlistedContacts* unlisted,
                     CIniSettings& settings, const std::string& markText);

}  // namespace cw::confirmfile
