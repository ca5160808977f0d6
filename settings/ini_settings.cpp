/*
 * Reads and writes single values in an INI file whose path is derived from the program's own. Each
 * access first runs FindKey, which turns the key into a section and a table position and stores
 * both in the object; the section name and the default are then taken from that stored place. An
 * unknown key ends the call before the file is touched. With an empty path, reads give defaults or
 * empty text and writes return FALSE.
 */
#include "settings/ini_settings.h"

#include "framework/decimal_text.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace cw {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = -1;
constexpr char kSettingsExtension[] = ".ini";
constexpr char kDefaultMark = '_';

constexpr int SumOfSectionKeys() {
  int total = 0;
  for (int count : kSettingsSectionKeys) total += count;
  return total;
}
// LookUpSettingsKey adds up these counts until the sum passes a position; a smaller total would
// let it run beyond the section array.
static_assert(SumOfSectionKeys() == kSettingsKeyCount, "every template belongs to one section");

bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// Length of text, but never looks further than limit bytes (limit when longer).
std::size_t BoundedLength(const char* text, std::size_t limit) {
  std::size_t length = 0;
  while (length < limit && text[length] != '\0') ++length;
  return length;
}

}  // namespace

bool SettingsPathFor(const char* programPath, char* out, std::size_t outSize) {
  if (out == nullptr || outSize == 0) return false;
  out[0] = '\0';
  if (programPath == nullptr) return false;

  // A dot counts only after the last separator: dots in folder names are not extensions.
  const char* lastDot = nullptr;
  const char* p = programPath;
  while (*p != '\0') {
    if (IsSeparator(*p)) {
      // In C:\my.app\tool the dot is forgotten at the next backslash, so .ini is appended to tool
      // instead of replacing .app\tool.
      lastDot = nullptr;
    } else if (*p == '.') {
      lastDot = p;
    }
    p = CharNextA(p);
  }
  const std::size_t stemLength = static_cast<std::size_t>((lastDot != nullptr ? lastDot : p) - programPath);
  const std::size_t extensionLength = sizeof kSettingsExtension - 1;
  // The 1 is for the NUL: 128 bytes hold a stem of at most 123. On failure out keeps the empty
  // string set above.
  if (stemLength + extensionLength + 1 > outSize) return false;

  std::memcpy(out, programPath, stemLength);
  std::memcpy(out + stemLength, kSettingsExtension, extensionLength + 1);
  return true;
}

bool LookUpSettingsKey(const char* key, SettingsKeyPlace* place) {
  if (key == nullptr) return false;
  for (int position = 0; position < kSettingsKeyCount; ++position) {
    if (std::strstr(kSettingsKeyTemplates[position], key) == nullptr) continue;
    int section = 0;
    // The owner is the first section whose running total exceeds the position: STOP matches at 26,
    // the first total of 26 is not greater, so section 1 with total 30 owns it.
    int runningTotal = kSettingsSectionKeys[0];
    while (runningTotal <= position) runningTotal += kSettingsSectionKeys[++section];
    if (place != nullptr) *place = SettingsKeyPlace{section, position};
    return true;
  }
  return false;
}

int TemplateDefault(const char* keyTemplate) {
  const char* mark = keyTemplate != nullptr ? std::strchr(keyTemplate, kDefaultMark) : nullptr;
  return mark != nullptr ? ParseLeadingInt(mark + 1) : 0;
}

CIniSettings::CIniSettings() {
  char program[kSettingsPathSize] = {};
  const DWORD length = GetModuleFileNameA(nullptr, program, sizeof program);
  // A path that fills the buffer was cut short (and may lack its NUL).
  if (length == 0 || length >= sizeof program) return;
  TakePathFrom(program);
}

CIniSettings::CIniSettings(const char* programPath) { TakePathFrom(programPath); }

CIniSettings::~CIniSettings() = default;

void CIniSettings::TakePathFrom(const char* programPath) {
  // Emptied first, so a path that does not fit leaves the no-file state the other methods test
  // for.
  m_path[0] = '\0';
  // The program path itself must fit the same buffer as the module file name would.
  if (programPath == nullptr || BoundedLength(programPath, sizeof m_path) >= sizeof m_path) return;
  SettingsPathFor(programPath, m_path, sizeof m_path);
}

int CIniSettings::FindKey(const char* key) {
  SettingsKeyPlace place{};
  if (!LookUpSettingsKey(key, &place)) return kFailed;
  m_section = place.section;
  m_position = place.position;
  return kOk;
}

int CIniSettings::DefaultOf() const { return TemplateDefault(kSettingsKeyTemplates[m_position]); }

int CIniSettings::ReadInt(const char* key) {
  if (FindKey(key) != kOk) return kFailed;
  // Without a settings path there is no file to read: the default stands.
  if (m_path[0] == '\0') return DefaultOf();
  return static_cast<int>(GetPrivateProfileIntA(SectionName(), key, DefaultOf(), m_path));
}

char* CIniSettings::ReadString(const char* key) {
  // Cleared before the lookup, so text returned earlier is gone even when this key is unknown.
  std::memset(m_text, 0, sizeof m_text);
  if (FindKey(key) != kOk) return nullptr;
  if (m_path[0] != '\0') {
    GetPrivateProfileStringA(SectionName(), key, "", m_text, sizeof m_text, m_path);
  }
  return m_text;
}

bool CIniSettings::ReadWholeString(const char* key, std::size_t longest, std::string* text) {
  text->clear();
  if (FindKey(key) != kOk) return false;
  if (m_path[0] == '\0') return true;
  // One byte more than the longest text that fits: a text that fills it is too long.
  std::vector<char> buffer(longest + 2, '\0');
  const DWORD length =
      GetPrivateProfileStringA(SectionName(), key, "", buffer.data(), static_cast<DWORD>(buffer.size()), m_path);
  text->assign(buffer.data(), length);
  // With longest 259 the buffer has 261 bytes and the call returns at most 260, which marks the
  // text as too long.
  return length <= longest;
}

int CIniSettings::WriteString(const char* key, const char* text) {
  if (FindKey(key) != kOk) return kFailed;
  if (m_path[0] == '\0') return FALSE;
  // A null text makes the platform call delete the key.
  return WritePrivateProfileStringA(SectionName(), key, text, m_path);
}

int CIniSettings::WriteInt(const char* key, int value) {
  if (FindKey(key) != kOk) return kFailed;
  // Formatted before the path test, so an earlier ReadString result is overwritten even without a
  // file.
  std::snprintf(m_text, sizeof m_text, "%d", value);
  if (m_path[0] == '\0') return FALSE;
  return WritePrivateProfileStringA(SectionName(), key, m_text, m_path);
}

CIniSettings theSettings;

}  // namespace cw
