#include "confirmfile/log_time_zone.h"

#include <cstring>
#include <string>

#include "confirmfile/confirm_keys.h"
#include "framework/message_box.h"
#include "res/messages.h"

namespace cw::confirmfile {

confirm::LogTimeZone LogTimeZoneSetting(HWND owner, CIniSettings& settings) {
  if (const char* kept = settings.ReadString(kLogTimeZoneKey)) {
    if (std::strcmp(kept, kJstValue) == 0) return confirm::LogTimeZone::kJst;
    if (std::strcmp(kept, kUtcValue) == 0) return confirm::LogTimeZone::kUtc;
  }
  const std::string question = std::string(msg::kAskLogTimeZone) + "\r\n\r\n" + msg::kAskLogTimeZoneHint;
  const bool jst = AskYesNo(owner, question.c_str()) == IDYES;
  settings.WriteString(kLogTimeZoneKey, jst ? kJstValue : kUtcValue);
  return jst ? confirm::LogTimeZone::kJst : confirm::LogTimeZone::kUtc;
}

}  // namespace cw::confirmfile
