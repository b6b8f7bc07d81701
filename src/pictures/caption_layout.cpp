#include "caption_layout.h"

namespace cantava {

namespace {
// The most of s a caption line holds, cut before a character rather than
// inside one (a cut UTF-8 sequence would draw as a replacement mark).
std::string_view WholeCharacters(std::string_view s) {
  if (s.size() <= kMaxCaptionLength) return s;
  std::size_t end = kMaxCaptionLength;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end);
}
}  // namespace

TCaptionLayout LayoutCaption(std::string_view caption, TRect& pictureArea, int lineHeight,
                             const TTextWidth& textWidth) {
  TCaptionLayout layout;
  layout.Box = Rect(pictureArea.Left + 1, pictureArea.Bottom - lineHeight - 2, pictureArea.Right - 2,
                    pictureArea.Bottom);
  pictureArea.Bottom = layout.Box.Top - 1;

  layout.Lower = WholeCharacters(caption);  // cut to the most that is laid out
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
      layout.Upper = WholeCharacters(upper.view());  // cut to the most that is laid out
    layout.Lower = lower.substr(space + 1);
  }
  return layout;
}

}  // namespace cantava
