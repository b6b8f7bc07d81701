#include "tablist/zubheb.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/wide_text_win32.h"

namespace cantava {

namespace {

// How a line goes out: through the system's layout read left to right or
// right to left, or as glyphs already standing in the order they are shown.
enum class TLayout { SystemLtr, SystemRtl, Visual };

// Very long lines are measured and drawn in parts: one measuring call stops
// counting somewhere past a thousand characters on some systems, and the glyph
// buffer holds 1000. A part is at most this many bytes of UTF-8, cut between
// characters, so it is at most as many UTF-16 units and never splits a
// surrogate pair.
constexpr std::size_t kPartBytes = 1000;

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The part of s that starts at from (from < s.size()); never empty.
std::string_view PartAt(std::string_view s, std::size_t from) {
  std::size_t end = std::min(s.size(), from + kPartBytes);
  for (std::size_t back = end, steps = 0; back < s.size() && back > from && steps < 4; --back, ++steps)
    if (!IsContinuation(s[back])) {
      end = back;
      break;
    }
  return s.substr(from, end - from);
}

int TextHeightOfT(HDC dc) {
  SIZE size{};
  GetTextExtentPoint32W(dc, L"T", 1, &size);
  return std::abs(static_cast<int>(size.cy));
}

// How far a glyph may reach past its own cell (italic and overhanging
// letters): parts within this distance of the rectangle are still drawn.
int InkReach(HDC dc) {
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  return std::max<int>(tm.tmHeight, tm.tmMaxCharWidth);
}

// The escape pairs of a text, counted without copying it.
int EscapePairs(std::string_view s) {
  if (ColorEscapeChar == '\0') return 0;
  int pairs = 0;
  for (std::size_t at = s.find(ColorEscapeChar); at != std::string_view::npos;
       at = at + 1 < s.size() ? s.find(ColorEscapeChar, at + 2) : std::string_view::npos)
    ++pairs;
  return pairs;
}

// Measures and draws the parts of one line. The rectangle is filled once,
// behind the first part drawn, or at the end when no part was drawn at all
// (an empty text, or one that lies wholly outside).
class TLineOut {
 public:
  TLineOut(HDC dc, const RECT& clip, int y, bool opaque, TLayout layout)
      : dc_(dc), clip_(clip), y_(y), options_(ETO_CLIPPED | (opaque ? ETO_OPAQUE : 0u)), layout_(layout) {}

  // Measured as it is drawn: right to left where the line reads so.
  int Width(std::string_view part) const {
    if (part.empty()) return 0;
    std::wstring wide = Widen(part);
    RECT r{0, 0, 0, 0};
    UINT format = DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX;
    if (layout_ == TLayout::SystemRtl) format |= DT_RTLREADING;
    DrawTextW(dc_, wide.data(), static_cast<int>(wide.size()), &r, format);
    return r.right - r.left;
  }

  void Draw(int x, std::string_view part) {
    std::wstring wide = Widen(part);
    if (layout_ == TLayout::Visual) {
      // Already in the order it is shown: glyphs, so that the system does not
      // reorder it a second time.
      glyphs_.assign(std::max<std::size_t>(wide.size(), 1), 0);
      GCP_RESULTSW gcp{};
      gcp.lStructSize = sizeof gcp;
      gcp.lpGlyphs = glyphs_.data();
      gcp.nGlyphs = static_cast<UINT>(glyphs_.size());
      UINT count = 0;
      if (!wide.empty() &&
          GetCharacterPlacementW(dc_, wide.data(), static_cast<int>(wide.size()), 2048, &gcp, 0))
        count = std::min<UINT>(gcp.nGlyphs, static_cast<UINT>(glyphs_.size()));
      ExtTextOutW(dc_, x, y_, options_ | ETO_GLYPH_INDEX, &clip_, glyphs_.data(), count, nullptr);
    } else {
      UINT options = options_ | (layout_ == TLayout::SystemRtl ? ETO_RTLREADING : 0u);
      ExtTextOutW(dc_, x, y_, options, &clip_, wide.data(), static_cast<UINT>(wide.size()), nullptr);
    }
    options_ &= ~static_cast<UINT>(ETO_OPAQUE);
  }

  void FillUnlessDrawn() {
    if (options_ & ETO_OPAQUE) ExtTextOutW(dc_, clip_.left, y_, options_, &clip_, L"", 0, nullptr);
  }

 private:
  HDC dc_;
  RECT clip_;
  int y_;
  UINT options_;
  TLayout layout_;
  std::vector<WCHAR> glyphs_;
};

}  // namespace

void DrawHebrewText(TCanvas& canvas, const TRect& rect, int xOffset, int yOffset, std::string_view text,
                    const TFont& font, TColor background, const TColorTable* colours, TAlignment alignment,
                    bool reverse, TTextDirection direction) {
  HDC dc = canvas.Handle();
  if (!dc) return;
  // A rectangle with no inside (a column squeezed to nothing, a row below the
  // client area) has nothing to show or fill.
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  int oldMode = SetBkMode(dc, background == -1 ? TRANSPARENT : OPAQUE);
  if (background != -1) SetBkColor(dc, ColorToRGB(background));
  TSelection fontSel(dc, FontHandle(font));
  int y =
      yOffset == kCentreVertically ? (rect.Top + rect.Bottom - TextHeightOfT(dc)) / 2 : rect.Top + yOffset;
  SetTextColor(dc, ColorToRGB(font.Color()));
  SetTextAlign(dc, TA_LEFT | TA_TOP);

  std::string reordered;
  TLayout layout = direction == TTextDirection::RightToLeft ? TLayout::SystemRtl : TLayout::SystemLtr;
  if (reverse) {
    reordered = HebrewReverse(LeadingCharacters(text, 255));
    text = reordered;
    layout = TLayout::Visual;
  }
  const bool rtl = layout == TLayout::SystemRtl;
  const RECT clip{rect.Left, rect.Top, rect.Right, rect.Bottom};
  TLineOut out(dc, clip, y, background != -1, layout);
  std::vector<TEscapePiece> pieces = SplitAtEscapes(text);
  const int pairs = EscapePairs(text);

  if (pieces.size() == 1 && pieces[0].Text.size() <= kPartBytes) {
    // One piece in one part, as nearly every line is: the system places it
    // at its aligned edge by its own measure of what it draws, joined and
    // reordered letters included.
    if (colours && pieces[0].Colour >= 0)
      SetTextColor(dc, ColorToRGB((*colours)[static_cast<std::size_t>(pieces[0].Colour)]));
    UINT align = TA_LEFT;
    int anchor = xOffset + rect.Left;
    if (alignment == taRightJustify) {
      align = TA_RIGHT;
      anchor = rect.Right - xOffset - 2 - pairs;
    } else if (alignment == taCenter) {
      align = TA_CENTER;
      anchor = xOffset + (rect.Left + rect.Right - 2 - pairs) / 2;
    }
    SetTextAlign(dc, align | TA_TOP);
    if (!pieces[0].Text.empty()) out.Draw(anchor, pieces[0].Text);
    out.FillUnlessDrawn();
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetBkMode(dc, oldMode);
    return;
  }

  // The line's box starts at its far edge only where that is the edge it is
  // aligned to, so a long line is measured to its end only when centred or
  // aligned to the side it does not start from.
  const bool needTotal = alignment == taCenter || (alignment == taRightJustify) != rtl;
  std::vector<std::vector<int>> widths(pieces.size());
  int total = 0;
  if (needTotal)
    for (std::size_t p = 0; p < pieces.size(); ++p)
      for (std::size_t from = 0; from < pieces[p].Text.size();) {
        std::string_view part = PartAt(pieces[p].Text, from);
        widths[p].push_back(out.Width(part));
        total += widths[p].back();
        from += part.size();
      }
  const int w = total + 2 + pairs;  // 2 pixels and one per escape pair of slack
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
  const int reach = InkReach(dc);
  // A line read right to left starts at the right end of its box; its parts
  // and pieces go out leftwards from there.
  int at = !rtl ? x : alignment == taRightJustify ? rect.Right - xOffset - 2 - pairs : x + total;
  bool done = false;
  for (std::size_t p = 0; p < pieces.size() && !done; ++p) {
    if (colours && pieces[p].Colour >= 0)
      SetTextColor(dc, ColorToRGB((*colours)[static_cast<std::size_t>(pieces[p].Colour)]));
    std::string_view s = pieces[p].Text;
    std::size_t k = 0;
    for (std::size_t from = 0; from < s.size(); ++k) {
      if (rtl ? at + reach <= clip.left : at - reach >= clip.right) {
        done = true;  // nothing further can show
        break;
      }
      std::string_view part = PartAt(s, from);
      from += part.size();
      int width = needTotal ? widths[p][k] : out.Width(part);
      int left = rtl ? at - width : at;
      if (left + width + reach > clip.left && left - reach < clip.right) out.Draw(left, part);
      at = rtl ? left : left + width;
    }
  }
  out.FillUnlessDrawn();
  SetBkMode(dc, oldMode);
}

}  // namespace cantava
