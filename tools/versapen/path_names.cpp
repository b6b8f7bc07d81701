/*
 * Finds where the file name starts in a path and cuts or rebuilds the path around that point,
 * purely as text, without asking the disk.
 */
#include "versapen/path_names.h"

namespace cantava {

namespace {

std::size_t NameStart(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::string FileNameIn(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

std::string WithExtension(std::string_view path, std::string_view ext) {
  const std::size_t start = NameStart(path);
  const std::size_t dot = path.rfind('.');
  // A dot before the name belongs to a folder: "a.b\song" with "txt" gives "a.b\song.txt".
  const std::string_view stem = dot != std::string_view::npos && dot >= start ? path.substr(0, dot) : path;
  return std::string(stem) + "." + std::string(ext);
}

}  // namespace cantava
