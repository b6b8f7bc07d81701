#pragma once
// Hebrew stored in visual order: files written for systems without
// bidirectional layout hold each line as it looks from left to right, so the
// last letter of a word comes first. Such a file is recognised by its final
// letters (ך ם ן ף ץ), which close a word in logical text and so open it in
// visual text, and is turned back to logical order for the system's own
// layout. Portable; text is UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace cantava {

class TStringList;

// Final letters of words of two or more Hebrew letters, by where they stand.
struct TFinalLetterCounts {
  int atWordStart = 0;  // as visual order puts them
  int atWordEnd = 0;    // as logical order puts them
};

// Adds the final letters of the text to counts. Ill-formed UTF-8 counts nothing.
void CountFinalLetters(std::string_view utf8, TFinalLetterCounts& counts);

// Visual order only on clear evidence: enough final letters at word starts and
// a strong majority of them there. A short or mixed text stays as it is.
bool LooksVisualOrder(const TFinalLetterCounts& counts);

// Whether the lines, taken together as one file, are Hebrew in visual order.
bool IsVisualOrder(const std::vector<std::string_view>& lines);

// One line from visual to logical order: reversed by characters (a letter
// keeps its points), then every stretch of Latin letters and digits with what
// lies between them turned back, and brackets outside those stretches
// mirrored. Time stamps at the start of the line ("[00:12.34]") stay in front.
// Ill-formed UTF-8 is given back unchanged.
std::string VisualToLogical(std::string_view utf8);

// Decides for the lines of one file (the lyric lines and the extra
// information read with them) and, when they are in visual order, turns
// every line of both lists to logical order. True when it did.
bool TurnVisualOrderToLogical(TStringList& lyrics, TStringList* info);

}  // namespace cantava
