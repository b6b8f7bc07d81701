#include "caption_layout.h"

namespace cantava {

TCaptionLayout LayoutCaption(std::string_view caption, TRect& pictureArea, int lineHeight,
                             const TTextWidth& textWidth) {
  TCaptionLayout layout;
  layout.Box = Rect(pictureArea.Left + 1, pictureArea.Bottom - lineHeight - 2, pictureArea.Right - 2,
                    pictureArea.Bottom);
  pictureArea.Bottom = layout.Box.Top - 1;

  layout.Lower = caption;  // cut to the most that is laid out
  const int boxWidth = layout.Box.Width();
  // Words move, front first, onto the upper line while it stays narrower than
  // the box; what is left stays on the lower line.
  while (textWidth(layout.Lower) > boxWidth) {
    const std::string_view lower = layout.Lower.view();
    const std::size_t space = lower.find(' ');
    if (space == std::string_view::npos) break;
    const std::string_view word = lower.substr(0, space);
    // Measured with the blank before the word even while the upper line is empty.
    ShortString upper(layout.Upper);  // room for both lines and the blank
    upper += ' ';
    upper += word;
    if (textWidth(upper) >= boxWidth) break;
    if (layout.Upper.empty())
      layout.Upper = word;
    else
      layout.Upper = upper.view();  // cut to the most that is laid out
    layout.Lower = lower.substr(space + 1);
  }
  return layout;
}

}  // namespace cantava
