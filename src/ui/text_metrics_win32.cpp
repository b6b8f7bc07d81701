/*
 * Measures text on a DC of its own with the font selected into it, either by plain extent or by
 * DrawText's rules, and derives a font's line height from the latter.
 */
#include "ui/text_metrics_win32.h"

#include <windows.h>

#include "ui/canvas_win32.h"
#include "ui/gdi_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

TSize MeasureText(const TFont& font, std::string_view text) {
  TClientDC dc(nullptr);
  auto res = FontResource(font);
  // Declared last, so the selection ends before the font and the DC go.
  TSelection sel(dc.Get(), res->Handle.Get());
  SIZE size{0, 0};
  const std::wstring wide = Widen(text);
  GetTextExtentPoint32W(dc.Get(), wide.data(), static_cast<int>(wide.size()), &size);
  return TSize{size.cx, size.cy};
}

TSize MeasureText(const TFont& font, std::string_view text, unsigned flags) {
  TClientDC dc(nullptr);
  auto res = FontResource(font);
  TSelection sel(dc.Get(), res->Handle.Get());
  RECT r{0, 0, 0, 0};
  // Empty text has no width but still takes the height of a line.
  if (text.empty()) {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.Get(), &tm);
    return TSize{0, tm.tmHeight};
  }
  DrawUtf8Text(dc.Get(), text, r, flags | DT_CALCRECT);
  return TSize{r.right - r.left, r.bottom - r.top};
}

int FontTextHeight(const TFont& font) {
  return MeasureText(font, "0", 0).cy;
}

}  // namespace cantava
