#pragma once
// Reading a playlist file as plain lines, the way the link hands it on.
#include <string>
#include <string_view>

#include "util/string_list.h"

namespace cantava {

// The lines of a playlist's bytes, given piece by piece as they are read:
// CR LF, LF and a lone CR end a line (a CR LF split between two pieces too),
// and each line is cut to 255 characters.
class TPlaylistLineSplitter {
 public:
  explicit TPlaylistLineSplitter(TStringList* list) : list_(list) {}
  void Feed(std::string_view bytes);
  // Adds the last line when the bytes did not end with a line end.
  void Finish();

 private:
  void AddLine();

  TStringList* list_;
  std::string line_;
  bool pending_line_ = false;  // characters or a line start seen since the last end
  bool after_cr_ = false;
};

// Adds every line of the file to list (when given), in file order, as
// TPlaylistLineSplitter splits them. False when the file cannot be opened
// (nothing is added).
bool ReadPlaylistLines(std::string_view path, TStringList* list);

}  // namespace cantava
