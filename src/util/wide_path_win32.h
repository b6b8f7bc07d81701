#pragma once
// File names for the wide file calls: UTF-8 in, UTF-16 out, with the "\\?\"
// form where a full name is longer than the classic MAX_PATH limit, so that a
// song or lyric file deep in a folder tree is opened rather than refused.
#include <string>
#include <string_view>

namespace cantava {

// The name as the wide file calls take it. A name short enough for the
// classic calls is only converted; a longer one is made full and given the
// "\\?\" (or "\\?\UNC\") form. Empty when the name is empty.
std::wstring WidePath(std::string_view utf8);

// The same rule for a name already in UTF-16.
std::wstring LongPathForm(std::wstring path);

// The 8.3 short name of an existing file or folder, in the classic form
// (without "\\?\"); empty when the system has none.
std::wstring ShortPathName(const std::wstring& path);

// The file a module (null: the program) was loaded from, however long, as
// UTF-8; empty when the system cannot tell.
std::string ModuleFileNameOf(void* module);

}  // namespace cantava
