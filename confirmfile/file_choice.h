#pragma once
// The system's file dialog for a confirmation file (*.adi;*.adif), opening in
// the folder the last one came from, or in the log's folder before any did.
#include <windows.h>

#include <string>

#include "settings/ini_settings.h"

namespace cw::confirmfile {

// The file the operator picked, or empty when the dialog was cancelled. The
// folder it came from goes into the settings file.
std::string ChooseConfirmationFile(HWND owner, CIniSettings& settings, const std::string& firstFolder);

}  // namespace cw::confirmfile
