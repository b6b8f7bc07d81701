/*
 * Draws one line of text through GDI glyph calls. The text is reordered first if asked, then
 * measured without its escapes to find the starting x for the alignment. After that it is split at
 * the colour escapes, and each piece starts where the measured width of the one before it ends.
 */
#include "tablist/zubheb.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace cantava {

namespace {

int TextHeightOfT(HDC dc) {
  SIZE size{};
  GetTextExtentPoint32A(dc, "T", 1, &size);
  return std::abs(static_cast<int>(size.cy));
}

int MeasuredWidth(HDC dc, std::string_view s) {
  if (s.empty()) return 0;
  RECT r{0, 0, 0, 0};
  // DT_CALCRECT only measures and draws nothing; DT_NOPREFIX makes "&" count as an ordinary
  // character.
  DrawTextA(dc, s.data(), static_cast<int>(s.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return r.right - r.left;
}

// Draws one piece from its glyphs at x; answers the measured width. Pieces
// longer than the glyph buffer go out in parts of at most its size.
int DrawSegment(HDC dc, int x, int y, const RECT& clip, UINT& options, std::string_view s) {
  constexpr std::size_t kGlyphs = 1000;
  int width = MeasuredWidth(dc, s);
  std::vector<WCHAR> glyphs(kGlyphs);
  int at = x;
  std::size_t from = 0;
  // Runs once even for an empty piece, so the background is still filled. 2500 characters go out
  // as 1000, 1000 and 500.
  do {
    std::string_view part = s.substr(from, kGlyphs);
    GCP_RESULTSA gcp{};
    gcp.lStructSize = sizeof gcp;
    gcp.lpGlyphs = glyphs.data();
    gcp.nGlyphs = kGlyphs;
    // Stays 0 when the placement fails, and then no glyphs are drawn.
    UINT count = 0;
    if (!part.empty() &&
        GetCharacterPlacementA(dc, part.data(), static_cast<int>(part.size()), 2048, &gcp, 0) != 0)
      count = gcp.nGlyphs;
    ExtTextOutA(dc, at, y, options | ETO_GLYPH_INDEX, &clip, reinterpret_cast<LPCSTR>(glyphs.data()), count,
                nullptr);
    options &= ~static_cast<UINT>(ETO_OPAQUE);  // the rectangle is filled once, behind the first piece
    at += MeasuredWidth(dc, part);
    from += kGlyphs;
  } while (from < s.size());
  return width;
}

}  // namespace

void DrawHebrewText(TCanvas& canvas, const TRect& rect, int xOffset, int yOffset, std::string_view text,
                    const TFont& font, TColor background, const TColorTable* colours, TAlignment alignment,
                    bool reverse) {
  HDC dc = canvas.Handle();
  if (!dc) return;
  UINT options = ETO_CLIPPED;
  int oldMode = SetBkMode(dc, background == -1 ? TRANSPARENT : OPAQUE);
  if (background != -1) {
    options |= ETO_OPAQUE;
    SetBkColor(dc, ColorToRGB(background));
  }
  // Selected before any measuring, since the height and widths below depend on the font in the
  // device context.
  TSelection fontSel(dc, FontHandle(font));
  int y =
      yOffset == kCentreVertically ? (rect.Top + rect.Bottom - TextHeightOfT(dc)) / 2 : rect.Top + yOffset;
  SetTextColor(dc, ColorToRGB(font.Color()));
  SetTextAlign(dc, TA_LEFT | TA_TOP);

  // Declared out here because text points into it until the last piece is drawn. Reordering keeps
  // only the first 255 characters.
  ShortString reordered;
  if (reverse) {
    reordered = HebrewReverse(text.substr(0, std::min<std::size_t>(text.size(), 255)));
    text = reordered.view();
  }
  int pairs = 0;
  int w = MeasuredWidth(dc, WithoutEscapes(text, pairs)) + 2 + pairs;
  int x;
  switch (alignment) {
    case taRightJustify:
      // The offset counts inwards from the right edge: right 200, width 50 and offset 5 give 145.
      x = rect.Right - w - xOffset;
      break;
    case taCenter:
      x = xOffset + (rect.Left + rect.Right - w) / 2;
      break;
    default:
      x = xOffset + rect.Left;
      break;
  }
  RECT clip{rect.Left, rect.Top, rect.Right, rect.Bottom};
  for (const TEscapePiece& piece : SplitAtEscapes(text)) {
    // Pieces advance to the right, so the rest would be clipped anyway.
    if (x > rect.Right) break;
    // A negative colour leaves the current text colour in force.
    if (colours && piece.Colour >= 0)
      SetTextColor(dc, ColorToRGB((*colours)[static_cast<std::size_t>(piece.Colour)]));
    x += DrawSegment(dc, x, y, clip, options, piece.Text);
  }
  SetBkMode(dc, oldMode);
}

}  // namespace cantava
