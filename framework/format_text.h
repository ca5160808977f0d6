#pragma once
// A printf pattern filled in, as long as the result comes out: the texts
// CardWatch builds from its message patterns and the operator's data.
#include <cstdio>
#include <string>
#include <vector>

namespace cw {

template <typename... Args>
std::string FormatText(const char* pattern, Args... args) {
  const int size = std::snprintf(nullptr, 0, pattern, args...);
  if (size < 0) return pattern;
  std::vector<char> text(static_cast<std::size_t>(size) + 1);
  std::snprintf(text.data(), text.size(), pattern, args...);
  return text.data();
}

}  // namespace cw
