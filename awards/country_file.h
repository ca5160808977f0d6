#pragma once
// The country file (cty.csv of the country-files project): which DXCC entity
// a call sign counts for. Pure: it reads bytes and answers from them.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace cw::awards {

// The entity of a call that no entry places (and of /MM and /AM calls).
inline constexpr int kNoEntity = 0;

class CCountryFile {
 public:
  // Reads the file's lines, each one entity with its prefixes and whole
  // calls ("=" entries) and their overrides in brackets, replacing what was
  // read before. A line that is no entity is passed over. False (and nothing
  // held) when the bytes hold no entity.
  bool Parse(const char* data, std::size_t size);

  // The ADIF DXCC number of the call: its longest matching prefix, a whole
  // call entry winning. Portable forms: the part that names another entity
  // (JA1ABC/KH6, KH6/JA1ABC); /P, /M, /QRP and a lone digit change nothing;
  // /MM and /AM count for none. A call no entry places: kNoEntity.
  int EntityOf(const char* call) const;

  // The entity's name as the file gives it ("Japan"); for a number whose
  // entries all begin with "*" the first of them; "" when unknown.
  const std::string& EntityName(int dxcc) const;

  // The file's version entry ("VER20230502"); "" when it carries none.
  const std::string& Version() const;

  // How many entities the file names (distinct numbers).
  std::size_t EntityCount() const { return names_.size(); }

 private:
  int EntityOfPart(const std::string& part) const;

  std::unordered_map<std::string, int> wholeCalls_;
  std::unordered_map<std::string, int> prefixes_;
  std::size_t longestPrefix_ = 0;
  std::unordered_map<int, std::string> names_;
  std::string version_;
};

}  // namespace cw::awards
