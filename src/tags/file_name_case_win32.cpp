#include "tags/file_name_case.h"

#include "util/paths.h"

namespace cantava {

// The file system itself matches names without regard to case.
std::optional<ShortString> ExistingFileNamedLike(std::string_view path) {
  if (!PathExists(path)) return std::nullopt;
  return ShortString(path);
}

}  // namespace cantava
