#pragma once
// The settings store: a private-profile (INI) file beside the program whose
// keys, sections and defaults come from a fixed key table.
#include <cstddef>
#include <cstdint>
#include <string>

namespace cw {

// Both the program path and the settings file path live in buffers of this size.
inline constexpr std::size_t kSettingsPathSize = 128;
// ReadString's buffer, which also holds the decimal text WriteInt writes.
inline constexpr std::size_t kSettingsTextSize = 128;

inline constexpr int kSettingsSectionCount = 2;
inline constexpr const char* kSettingsSections[kSettingsSectionCount] = {"Aplication", "List"};
// How many templates each section owns, in table order.
inline constexpr int kSettingsSectionKeys[kSettingsSectionCount] = {26, 4};
inline constexpr int kSettingsKeyCount = 30;

// Key name, optionally "_" and the key's decimal default. Lookup takes the
// first template that contains the key, so the order matters: "COLUMN1" must
// meet "COLUMN1_37" before "COLUMN10_111", "TOP" must meet "TOP_100" first.
inline constexpr const char* kSettingsKeyTemplates[kSettingsKeyCount] = {
    "TOP_100",      "LEFT_100",     "WIDTH_918",    "HIGHT_547",    "PATH",
    "DLLPATH",      "COLUMN0_78",   "COLUMN1_37",   "COLUMN2_94",   "COLUMN3_78",
    "COLUMN4_62",   "COLUMN5_40",   "COLUMN6_40",   "COLUMN7_68",   "COLUMN8_45",
    "COLUMN9_63",   "COLUMN10_111", "COLUMN11_236", "COLUMN12_305", "COLUMN13_305",
    "MAX_1000",     "MARK",         "ORDER",
    // The confirmation file's folder and the log's time zone (after "PATH",
    // so that "PATH" still meets its own template first).
    "ADIFPATH",     "LOGTZ",
    // The marks the awards count (after "MARK", which it contains).
    "AWARDMARKS",
    "STOP_100",     "SLEFT_100",    "SWIDTH_918",   "SHIGHT_547"};

// Where a key lives in the table.
struct SettingsKeyPlace {
  std::int32_t section;
  std::int32_t position;
};

// The settings file path of a program: its path with the file's extension
// (from the last dot of the file name on) replaced by ".ini", or ".ini"
// appended when the file name has no dot. The path is walked character by
// character in the ANSI code page, so a double-byte character's trail byte is
// never taken for a separator. Returns false, leaving out empty, when the
// result with its NUL does not fit outSize bytes.
bool SettingsPathFor(const char* programPath, char* out, std::size_t outSize);

// The first template (in table order) that contains key as a byte substring,
// and the section that owns it. False when none does (or key is null).
bool LookUpSettingsKey(const char* key, SettingsKeyPlace* place);

// The default a template carries after its first "_"; 0 without one.
int TemplateDefault(const char* keyTemplate);

class CIniSettings {
 public:
  // Settings file beside this program (GetModuleFileNameA of the process).
  CIniSettings();
  // Settings file beside the given program path (tests use this one).
  explicit CIniSettings(const char* programPath);
  virtual ~CIniSettings();

  CIniSettings(const CIniSettings&) = delete;
  CIniSettings& operator=(const CIniSettings&) = delete;

  // 0 and the key's place stored when the table knows the key; -1 otherwise,
  // the stored place left as it was.
  int FindKey(const char* key);
  // The default of the template at the stored position.
  int DefaultOf() const;
  // The key's value in the file, its default, or -1 for an unknown key.
  int ReadInt(const char* key);
  // The object's text buffer holding the key's text (empty by default), or
  // null for an unknown key. The next ReadString or WriteInt overwrites it.
  char* ReadString(const char* key);
  // The key's text whole into text, in a buffer of its own (the store's text
  // buffer is left alone): true when it is at most longest bytes; false when
  // it is longer (text then holds its first longest + 1 bytes, cut there) or
  // the key is unknown (text empty).
  bool ReadWholeString(const char* key, std::size_t longest, std::string* text);
  // The platform write's result, or -1 for an unknown key.
  int WriteString(const char* key, const char* text);
  int WriteInt(const char* key, int value);

  // Full path of the settings file; empty when it did not fit.
  const char* Path() const { return m_path; }
  std::int32_t SectionIndex() const { return m_section; }
  std::int32_t KeyPosition() const { return m_position; }

 private:
  void TakePathFrom(const char* programPath);
  const char* SectionName() const { return kSettingsSections[m_section]; }

  std::int32_t m_section = 0;
  std::int32_t m_position = 0;
  char m_text[kSettingsTextSize] = {};
  char m_path[kSettingsPathSize] = {};
};

// The program's one settings object.
extern CIniSettings theSettings;

}  // namespace cw
