#pragma once
// The time zone the log's times are written in: kept in the settings file,
// asked of the operator the first time it is needed.
#include <windows.h>

#include "confirm/contact_time.h"
#include "settings/ini_settings.h"

namespace cw::confirmfile {

// The zone from the settings file; when it holds neither value, the operator
// is asked (Yes: JST, No: UTC) and the answer is kept.
confirm::LogTimeZone LogTimeZoneSetting(HWND owner, CIniSettings& settings);
// The zone from the settings file without asking: false when it holds neither value.
bool KeptLogTimeZone(CIniSettings& settings, confirm::LogTimeZone* zone);
// The zone kept for the next time (the operator matched again in it).
void KeepLogTimeZone(CIniSettings& settings, confirm::LogTimeZone zone);

}  // namespace cw::confirmfile
