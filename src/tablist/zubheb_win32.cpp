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

// Pieces longer than the glyph buffer are measured and drawn in parts of at
// most its size.
constexpr std::size_t kGlyphs = 1000;

int MeasuredPartWidth(HDC dc, std::string_view s) {
  if (s.empty()) return 0;
  RECT r{0, 0, 0, 0};
  DrawTextA(dc, s.data(), static_cast<int>(s.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return r.right - r.left;
}

// The widths of a text's parts, measured part by part: one measuring call
// stops counting somewhere past a thousand characters on some systems.
std::vector<int> PartWidths(HDC dc, std::string_view s) {
  std::vector<int> widths;
  for (std::size_t from = 0; from < s.size(); from += kGlyphs)
    widths.push_back(MeasuredPartWidth(dc, s.substr(from, kGlyphs)));
  return widths;
}

// How far a glyph may reach past its own cell (italic and overhanging
// letters): parts within this distance of the rectangle are still drawn.
int InkReach(HDC dc) {
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  return std::max<int>(tm.tmHeight, tm.tmMaxCharWidth);
}

// Draws one piece from its glyphs at x; answers where the next piece starts.
// Only the parts that reach into the clip rectangle are drawn (the first one
// always while the rectangle still has to be filled); once a part starts past
// the right edge nothing further can show, and the walk stops there. widths,
// when given, are the piece's part widths, already measured.
int DrawSegment(HDC dc, int x, int y, const RECT& clip, int reach, UINT& options, std::string_view s,
                const std::vector<int>* widths) {
  std::vector<WCHAR> glyphs;
  int at = x;
  std::size_t from = 0;
  do {
    bool mustFill = (options & ETO_OPAQUE) != 0;
    if (at - reach >= clip.right && !mustFill) break;
    std::string_view part = s.substr(from, kGlyphs);
    // An empty text has no measured parts, yet it still fills the rectangle.
    const std::size_t index = from / kGlyphs;
    int width = widths && index < widths->size() ? (*widths)[index] : MeasuredPartWidth(dc, part);
    if (mustFill || (at + width + reach > clip.left && at - reach < clip.right)) {
      glyphs.resize(kGlyphs);
      GCP_RESULTSA gcp{};
      gcp.lStructSize = sizeof gcp;
      gcp.lpGlyphs = glyphs.data();
      gcp.nGlyphs = kGlyphs;
      UINT count = 0;
      if (!part.empty() &&
          GetCharacterPlacementA(dc, part.data(), static_cast<int>(part.size()), 2048, &gcp, 0) != 0)
        count = gcp.nGlyphs;
      ExtTextOutA(dc, at, y, options | ETO_GLYPH_INDEX, &clip, reinterpret_cast<LPCSTR>(glyphs.data()), count,
                  nullptr);
      options &= ~static_cast<UINT>(ETO_OPAQUE);  // the rectangle is filled once, behind the first piece
    }
    at += width;
    from += kGlyphs;
  } while (from < s.size());
  return at;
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
  TSelection fontSel(dc, FontHandle(font));
  int y =
      yOffset == kCentreVertically ? (rect.Top + rect.Bottom - TextHeightOfT(dc)) / 2 : rect.Top + yOffset;
  SetTextColor(dc, ColorToRGB(font.Color()));
  SetTextAlign(dc, TA_LEFT | TA_TOP);

  ShortString reordered;
  if (reverse) {
    reordered = HebrewReverse(text.substr(0, std::min<std::size_t>(text.size(), 255)));
    text = reordered.view();
  }
  std::vector<TEscapePiece> pieces = SplitAtEscapes(text);
  // Left-aligned text starts at the left edge whatever its width: a long
  // line is not measured to its end. A text without escapes is one piece,
  // whose parts are then measured once for both the start and the drawing.
  int w = 0;
  std::vector<int> widths;
  bool onePlainPiece = false;
  if (alignment != taLeftJustify) {
    int pairs = 0;
    std::string plain = WithoutEscapes(text, pairs);
    widths = PartWidths(dc, plain);
    for (int partWidth : widths) w += partWidth;
    w += 2 + pairs;
    onePlainPiece = pieces.size() == 1 && pieces[0].Text == plain;
  }
  int x;
  switch (alignment) {
    case taRightJustify:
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
  const int reach = InkReach(dc);
  for (const TEscapePiece& piece : pieces) {
    if (x > rect.Right) break;
    if (colours && piece.Colour >= 0)
      SetTextColor(dc, ColorToRGB((*colours)[static_cast<std::size_t>(piece.Colour)]));
    x = DrawSegment(dc, x, y, clip, reach, options, piece.Text, onePlainPiece ? &widths : nullptr);
  }
  SetBkMode(dc, oldMode);
}

}  // namespace cantava
