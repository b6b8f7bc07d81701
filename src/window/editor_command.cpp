/*
 * Joins the two paths into one line, each in its own quotes.
 */
#include "window/editor_command.h"

namespace cantava {

std::string EditorCommandLine(std::string_view editorPath, std::string_view trackPath) {
  std::string line;
  // The 5 covers four quotes and the blank between the paths.
  line.reserve(editorPath.size() + trackPath.size() + 5);
  line += '"';
  line += editorPath;
  line += "\" \"";
  line += trackPath;
  line += '"';
  return line;
}

}  // namespace cantava
