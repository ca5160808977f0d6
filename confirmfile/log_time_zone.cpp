/*
 * Reads, asks for and stores the zone a log's times are kept in. A kept value is returned without
 * a question; otherwise the operator's answer is written and returned. Reading and writing share
 * the same two texts, so they must change together.
 */
#include "confirmfile/log_time_zone.h"

#include <string>

#include "confirmfile/confirm_keys.h"
#include "framework/message_box.h"
#include "res/messages.h"
#include "settings/setting_access.h"

namespace cw::confirmfile {

// When this gives false, *zone is untouched and the caller's default stands.
bool KeptLogTimeZone(CIniSettings& settings, confirm::LogTimeZone* zone) {
  const SettingText kept = ReadText(settings, kLogTimeZoneKey);
  if (kept.tooLong) return false;
  if (kept.text == kJstValue) {
    *zone = confirm::LogTimeZone::kJst;
  } else if (kept.text == kUtcValue) {
    *zone = confirm::LogTimeZone::kUtc;
  } else {
    return false;
  }
  return true;
}

void KeepLogTimeZone(CIniSettings& settings, confirm::LogTimeZone zone) {
  WriteText(settings, kLogTimeZoneKey, zone == confirm::LogTimeZone::kJst ? kJstValue : kUtcValue);
}

confirm::LogTimeZone LogTimeZoneSetting(HWND owner, CIniSettings& settings) {
  confirm::LogTimeZone zone = confirm::LogTimeZone::kJst;
  if (KeptLogTimeZone(settings, &zone)) return zone;
  const std::string question = std::string(msg::kAskLogTimeZone) + "\r\n\r\n" + msg::kAskLogTimeZoneHint;
  // Any result but IDYES counts as UTC and is stored like an answer.
  zone = AskYesNo(owner, question.c_str()) == IDYES ? confirm::LogTimeZone::kJst : confirm::LogTimeZone::kUtc;
  KeepLogTimeZone(settings, zone);
  return zone;
}

}  // namespace cw::confirmfile
