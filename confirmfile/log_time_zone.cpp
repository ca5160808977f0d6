#include "confirmfile/log_time_zone.h"

#include <string>

#include "confirmfile/confirm_keys.h"
#include "framework/message_box.h"
#include "res/messages.h"
#include "settings/setting_access.h"

namespace cw::confirmfile {

confirm::LogTimeZone LogTimeZoneSetting(HWND owner, CIniSettings& settings) {
  const SettingText kept = ReadText(settings, kLogTimeZoneKey);
  if (!kept.tooLong && kept.text == kJstValue) return confirm::LogTimeZone::kJst;
  if (!kept.tooLong && kept.text == kUtcValue) return confirm::LogTimeZone::kUtc;
  const std::string question = std::string(msg::kAskLogTimeZone) + "\r\n\r\n" + msg::kAskLogTimeZoneHint;
  const bool jst = AskYesNo(owner, question.c_str()) == IDYES;
  WriteText(settings, kLogTimeZoneKey, jst ? kJstValue : kUtcValue);
  return jst ? confirm::LogTimeZone::kJst : confirm::LogTimeZone::kUtc;
}

}  // namespace cw::confirmfile
