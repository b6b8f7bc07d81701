#pragma once
// The caption of the scaled picture control, laid out on at most two lines
// along the bottom of the picture area. Pure arithmetic: the text widths come
// from the caller's measure.
#include <cstddef>
#include <functional>
#include <string_view>

#include "ui/types.h"
#include "util/bounded_string.h"

namespace cantava {

// Only this much of a caption is laid out; the rest is cut.
constexpr std::size_t kMaxCaptionLength = 80;

using TTextWidth = std::function<int(std::string_view)>;
using TCaptionLine = TBoundedString<kMaxCaptionLength>;

struct TCaptionLayout {
  TRect Box;           // where the lower line is drawn; the upper one sits LineHeight above
  TCaptionLine Lower;  // the rest of the caption, drawn with an ellipsis when too wide
  TCaptionLine Upper;  // the words moved up, front first; empty for a one-line caption
};

// Lays caption out at the bottom of pictureArea, whose bottom edge moves up to
// just above the caption box. lineHeight is the height of a line of the
// caption's font.
TCaptionLayout LayoutCaption(std::string_view caption, TRect& pictureArea, int lineHeight,
                             const TTextWidth& textWidth);

}  // namespace cantava
