#pragma once
// A rectangle as a test names it: "left,top right,bottom".
#include <windows.h>

#include <string>

namespace cwtest {

inline std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

}  // namespace cwtest
