#pragma once
// Whether two names reach one file on the disk: the same volume and file
// index, whatever the names (a long name and its 8.3 short name).
#include <string_view>

namespace cantava {

bool SameFileOnDisk(std::string_view a, std::string_view b);

}  // namespace cantava
