/*
 * Takes path text apart without asking the disk whether anything exists. The functions work on
 * ShortString copies, so lengths stay bounded and the results own their text. FileNameOf and
 * FolderOf cut at the same last separator, and FolderPathOf builds on FolderOf.
 */
#include "util/paths.h"

namespace cantava {

namespace {
bool IsSeparator(char c) {
  return c == ':' || c == '\\';
}

// Index (0-based) of the last ":" or "\"; npos when none.
std::size_t LastSeparator(std::string_view s) {
  // i runs one above the index, so the unsigned counter stops at 0 instead of wrapping.
  for (std::size_t i = s.size(); i > 0; --i)
    if (IsSeparator(s[i - 1])) return i - 1;
  return std::string_view::npos;
}
}  // namespace

bool HasExtension(std::string_view text, std::uint16_t& dotPos) {
  ShortString bounded(text);
  std::string_view s = bounded.view();
  std::size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) {
    dotPos = 0;
    return false;
  }
  // Set even when the answer is false: in "C:\a.b\song" the dot gives 5, but the backslash after
  // it means the name has no extension.
  dotPos = static_cast<std::uint16_t>(dot + 1);
  return s.find('\\', dot + 1) == std::string_view::npos;
}

ShortString ReplaceExtension(std::string_view s, std::string_view ext) {
  ShortString bounded(s);
  ext = ext.substr(0, 3);
  std::uint16_t dotPos = 0;
  if (HasExtension(bounded, dotPos)) {
    // dotPos counts from 1, so this keeps the dot itself: "song.mp3" gives 5 and leaves "song.".
    ShortString result(bounded.view().substr(0, dotPos));
    result += ext;
    return result;
  }
  if (bounded.empty()) return {};
  ShortString result(bounded);
  result += '.';
  result += ext;
  return result;
}

ShortString FileNameOf(std::string_view text) {
  ShortString bounded(text);
  std::string_view s = bounded.view();
  std::size_t i = LastSeparator(s);
  if (i == std::string_view::npos) return bounded;
  return ShortString(s.substr(i + 1));
}

ShortString FolderOf(std::string_view text) {
  ShortString bounded(text);
  std::string_view s = bounded.view();
  std::size_t i = LastSeparator(s);
  if (i == std::string_view::npos) return {};
  if (i == 0) return ShortString(s.substr(0, 1));
  // "C:song" gives "C:", since the colon is part of the drive name.
  if (s[i] == ':') return ShortString(s.substr(0, i + 1));
  // "C:\song" keeps "C:\", because a bare "C:" means the current folder on that drive.
  if (s[i - 1] == ':') return ShortString(s.substr(0, i + 1));
  return ShortString(s.substr(0, i));
}

ShortString FolderPathOf(std::string_view s) {
  return WithTrailingBackslash(FolderOf(s));
}

ShortString WithTrailingBackslash(std::string_view text) {
  ShortString result(text);
  if (result.empty() || IsSeparator(result[result.size() - 1])) return result;
  result += '\\';
  return result;
}

ShortString ParentFolder(std::string_view text) {
  ShortString bounded(text);
  std::string_view s = bounded.view();
  // Without this test the size() - 1 below would wrap. The search skips the final character, so
  // "C:\a\b\" gives "C:\a\", while "C:\" has no parent and gives an empty string.
  if (s.empty()) return {};
  // The last backslash before the final character.
  for (std::size_t i = s.size() - 1; i > 0; --i)
    if (s[i - 1] == '\\') return ShortString(s.substr(0, i));
  return {};
}

}  // namespace cantava
