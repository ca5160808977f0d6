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

  // The ADIF DXCC number of the call (any case, spaces left out): its
  // longest matching prefix, a whole call entry winning (also one the file
  // lists with its suffix). Portable forms: the part that names another
  // entity, the shorter of two (JA1ABC/KH6, KH6/JA1ABC); a later part of
  // letters alone (/P, /M, /QRP) or digits alone (/3) changes nothing; /MM
  // and /AM count for none. A call no entry places, or a text longer than
  // any call: kNoEntity.
  int EntityOf(const char* call) const;

  // The entity's name as the file gives it ("Japan"); for a number whose
  // entries all begin with "*" the first of them; "" when unknown.
  const std::string& EntityName(int dxcc) const;

  // The file's version entry ("VER20230502"); "" when it carries none.
  const std::string& Version() const;

  // How many entities the file names (distinct numbers).
  std::size_t EntityCount() const { return names_.size(); }

 private:
  // The prefixes as a tree of characters (0-9, A-Z, "/"): the longest that
  // begins a call is one walk along it, however many the file holds.
  static constexpr int kSymbols = 37;
  struct PrefixNode {
    int entity = kNoEntity;  // the entity of the prefix ending here
    int child[kSymbols] = {};  // 0: none (the root is no one's child)
  };
  // Whole calls in one open-addressed table over their texts.
  struct WholeCall {
    std::size_t offset;
    std::size_t length;
    int entity;
  };

  void Clear();
  void AddPrefix(const std::string& prefix, int entity);
  void AddWholeCall(const std::string& call, int entity);
  void IndexWholeCalls();
  int WholeCallEntity(const char* call, std::size_t length) const;
  int LongestPrefixEntity(const char* call, std::size_t length) const;
  int EntityOfPart(const char* part, std::size_t length) const;

  std::vector<PrefixNode> prefixes_;
  std::string wholeCallText_;
  std::vector<WholeCall> wholeCalls_;
  std::vector<int> wholeCallSlots_;  // indices into wholeCalls_; -1 empty
  std::unordered_map<int, std::string> names_;
  std::string version_;
};

}  // namespace cw::awards
