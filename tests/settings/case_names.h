#pragma once
// Names for table cases: ctest shows a case by its printed form, so texts are
// printed with blanks at the ends and every character that runners treat
// specially as "~".
#include <string>
#include <string_view>

namespace cantava::test {

inline std::string Shown(std::string_view text) {
  if (text.empty()) return "(empty)";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool innerBlank = c == ' ' && i > 0 && i + 1 < text.size();
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || innerBlank ||
                 std::string_view("+-=,.'_").find(c) != std::string_view::npos;
    out += plain ? c : '~';
  }
  return out;
}

}  // namespace cantava::test
