#pragma once
// Text is UTF-8 in our strings and UTF-16 at the Win32 calls: these are the
// two conversions every wide call goes through.
#include <string>
#include <string_view>

namespace cantava {

// UTF-8 as UTF-16; every ill-formed sequence becomes U+FFFD.
std::wstring Widen(std::string_view utf8);

// UTF-16 as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view utf16);

// A zero-terminated UTF-16 buffer of at most `limit` units (a fixed field of a
// Win32 record, or a string another process handed us), as UTF-8.
std::string NarrowBounded(const wchar_t* utf16, std::size_t limit);

}  // namespace cantava
