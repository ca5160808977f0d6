/*
 * Looks up the number a key's template carries in the store's table.
 */
#include "settings/program_keys.h"

namespace cw {

int TemplateFigure(const SettingKey& key) {
  SettingsKeyPlace place{};
  return LookUpSettingsKey(key.name, &place) ? TemplateDefault(kSettingsKeyTemplates[place.position]) : 0;
}

}  // namespace cw
