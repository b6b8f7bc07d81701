#include <windows.h>

#include <string>

#include "util/compare_text.h"
#include "util/wide_text_win32.h"

namespace cantava {

// By the user's locale on the characters themselves, not on their UTF-8 bytes.
int CompareText(std::string_view a, std::string_view b) {
  const std::wstring wa = Widen(a), wb = Widen(b);
  int r = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa.data(), static_cast<int>(wa.size()),
                         wb.data(), static_cast<int>(wb.size()));
  return r == 0 ? 0 : r - CSTR_EQUAL;
}

}  // namespace cantava
