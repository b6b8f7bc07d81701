#pragma once
#include <string_view>

namespace cantava {
// The platform's case-insensitive, locale-aware comparison of 8-bit text:
// negative, zero or positive. On Win32, CompareStringA with NORM_IGNORECASE in
// the user's default locale. Natively a stand-in: ASCII letters folded to lower
// case, then bytes compared unsigned; it agrees with Win32 on letters and digits.
int CompareText(std::string_view a, std::string_view b);
}  // namespace cantava
