#include "caption_layout.h"

namespace cantava {

TCaptionLayout LayoutCaption(std::string_view caption, TRect& pictureArea, int lineHeight,
                             const TTextWidth& textWidth) {
  TCaptionLayout layout;
  layout.Box = Rect(pictureArea.Left + 1, pictureArea.Bottom - lineHeight - 2, pictureArea.Right - 2,
                    pictureArea.Bottom);
  pictureArea.Bottom = layout.Box.Top - 1;

  layout.Lower = std::string(caption.substr(0, kMaxCaptionLength));
  const int boxWidth = layout.Box.Width();
  // Words move, front first, onto the upper line while it stays narrower than
  // the box; what is left stays on the lower line.
  while (textWidth(layout.Lower) > boxWidth) {
    const std::size_t space = layout.Lower.find(' ');
    if (space == std::string::npos) break;
    const std::string word = layout.Lower.substr(0, space);
    if (textWidth(layout.Upper + " " + word) >= boxWidth) break;
    layout.Upper = layout.Upper.empty() ? word : layout.Upper + " " + word;
    if (layout.Upper.size() > kMaxCaptionLength) layout.Upper.resize(kMaxCaptionLength);
    layout.Lower.erase(0, space + 1);
  }
  return layout;
}

}  // namespace cantava
