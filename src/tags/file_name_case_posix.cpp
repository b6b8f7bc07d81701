#include "tags/file_name_case.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "util/paths.h"

namespace cantava {

namespace {
// Windows folds case by its own table; ASCII letters are what lyric file
// names differ in (the extension above all).
char FoldedAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
  return true;
}

struct TDirCloser {
  void operator()(DIR* d) const { closedir(d); }
};
}  // namespace

std::optional<ShortString> ExistingFileNamedLike(std::string_view path) {
  if (path.empty()) return std::nullopt;
  if (PathExists(path)) return ShortString(path);
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string_view::npos ? std::string(".") : std::string(path.substr(0, slash + 1));
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty()) return std::nullopt;
  std::unique_ptr<DIR, TDirCloser> dir(opendir(folder.c_str()));
  if (!dir) return std::nullopt;
  // Of several spellings the first in byte order, so the answer does not
  // depend on the order the folder lists them in.
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir.get())) {
    std::string_view candidate = entry->d_name;
    if (!SameNameIgnoringCase(candidate, name)) continue;
    std::string full =
        slash == std::string_view::npos ? std::string(candidate) : folder + std::string(candidate);
    if (full.size() > ShortString::kCapacity || !PathExists(full)) continue;
    if (!best || full < *best) best = std::move(full);
  }
  if (!best) return std::nullopt;
  return ShortString(*best);
}

}  // namespace cantava
