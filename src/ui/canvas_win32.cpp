#include "ui/canvas_win32.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "util/lock.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {
// Gives GetSysColor the exact signature of TSystemColorLookup; the API function returns a DWORD,
// so its own address does not fit that pointer type.
std::uint32_t SysColor(int index) {
  return GetSysColor(index);
}
}  // namespace

COLORREF ColorToRGB(TColor color) {
  // Neither value is a real colour. Masked to 24 bits by ResolveColor, clNone would come out as
  // white (0xFFFFFF), so both answer black here.
  if (color == clNone || color == clDefault) return 0;
  return ResolveColor(color, &SysColor);
}

namespace {

// Font objects alive now, by their attributes: a canvas that is given the same
// font again on every row shares one object instead of making a new one.
struct TLiveFont {
  LOGFONTW key;
  std::weak_ptr<TFontResource> res;
};

// Shared by every thread that paints (a dialog on Winamp's main thread, the
// lyrics window on its vis thread): used under its lock only.
struct TLiveFonts {
  TLock mutex;
  std::vector<TLiveFont> fonts;
};

TLiveFonts& LiveFonts() {
  static TLiveFonts live;
  return live;
}

// The live font object made from these attributes, or a new one (kept in the
// slot of one that is gone, if any).
std::shared_ptr<TFontResource> SharedFontObject(const LOGFONTW& key) {
  TLiveFonts& table = LiveFonts();
  std::lock_guard<TLock> lock(table.mutex);
  TLiveFont* free_slot = nullptr;
  for (TLiveFont& live : table.fonts) {
    std::shared_ptr<TFontResource> res = live.res.lock();
    if (!res)
      free_slot = &live;
    else if (std::memcmp(&live.key, &key, sizeof key) == 0)
      return res;
  }
  auto res = std::make_shared<TFontResource>();
  res->Handle.Reset(CreateFontIndirectW(&key));
  if (!free_slot) free_slot = &table.fonts.emplace_back();
  *free_slot = TLiveFont{key, res};
  return res;
}

// The font keeps a shared holder, so that a DC still using the old object is
// not left with a deleted one after a change.
struct TFontHolder : TCachedResource {
  std::shared_ptr<TFontResource> res;
};

}  // namespace

LOGFONTW LogFont(const TFont& font) {
  LOGFONTW lf{};
  const TFontStyles s = font.Style();
  lf.lfHeight = font.Height();
  lf.lfWeight = (s & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (s & fsItalic) != 0;
  lf.lfUnderline = (s & fsUnderline) != 0;
  lf.lfStrikeOut = (s & fsStrikeOut) != 0;
  lf.lfCharSet = static_cast<BYTE>(font.Charset());
  // The face name is UTF-8 in the font; the system takes up to 31 UTF-16 units.
  const std::wstring face = Widen(font.Name());
  std::size_t units = face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  if (units > 0 && IS_HIGH_SURROGATE(lf.lfFaceName[units - 1]))
    lf.lfFaceName[units - 1] = L'\0';  // half a letter
  return lf;
}

int DrawUtf8Text(HDC dc, std::string_view text, RECT& r, UINT flags) {
  const std::wstring wide = Widen(text);
  return DrawTextW(dc, wide.data(), static_cast<int>(wide.size()), &r, flags);
}

std::shared_ptr<TFontResource> FontResource(const TFont& font) {
  if (auto* h = font.CacheAs<TFontHolder>()) return h->res;
  auto holder = std::make_unique<TFontHolder>();
  holder->res = SharedFontObject(LogFont(font));
  std::shared_ptr<TFontResource> res = holder->res;
  font.SetCache(std::move(holder));
  return res;
}

TCanvas::TCanvas() {
  font_.OnChange = [this] { font_valid_ = false; };
}

TCanvas::~TCanvas() {
  Deselect();
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  Deselect();
  dc_ = dc;
}

void TCanvas::Deselect() {
  if (dc_) {
    if (old_pen_) SelectObject(dc_, old_pen_);
    if (old_brush_) SelectObject(dc_, old_brush_);
    if (old_font_) SelectObject(dc_, old_font_);
  }
  old_pen_ = old_brush_ = old_font_ = nullptr;
  brush_in_dc_ = nullptr;
  pen_valid_ = brush_valid_ = font_valid_ = false;
  pen_obj_.Reset();
  brush_obj_.Reset();
  font_obj_.reset();
}

void TCanvas::RequirePen() {
  HDC dc = Dc();
  if ((pen_valid_ && pen_ == selected_pen_) || !dc) return;
  static constexpr int kStyles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                    PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
  const COLORREF rgb = ColorToRGB(pen_.Color());
  TOwnedPen made(CreatePen(kStyles[pen_.Style()], pen_.Width(), rgb));
  // Without a pen of our own (GDI out of handles) a stock one of the colour
  // takes its place: the previous pen must leave the DC before it is deleted.
  HGDIOBJ obj = made.Get();
  if (!made) {
    obj = GetStockObject(pen_.Style() == psClear ? NULL_PEN : DC_PEN);
    SetDCPenColor(dc, rgb);
  }
  HGDIOBJ old = SelectObject(dc, obj);
  if (!old_pen_) old_pen_ = old;
  pen_valid_ = static_cast<bool>(made);  // a stand-in is tried again next time
  pen_obj_ = std::move(made);            // the previous one is out of the DC now
  selected_pen_ = pen_;
}

void TCanvas::RequireBrush() {
  HDC dc = Dc();
  if ((brush_valid_ && brush_ == selected_brush_) || !dc) return;
  TOwnedBrush made;
  const COLORREF rgb = ColorToRGB(brush_.Color());
  switch (brush_.Style()) {
    case bsSolid:
      made.Reset(CreateSolidBrush(rgb));
      break;
    case bsClear:
      break;
    default: {
      static constexpr int kHatch[] = {
          0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
      made.Reset(CreateHatchBrush(kHatch[brush_.Style()], rgb));
    }
  }
  HGDIOBJ obj = made.Get();
  const bool stand_in = !made && brush_.Style() != bsClear;
  if (stand_in) {
    // GDI out of handles: a stock brush of the colour, so that the previous
    // brush leaves the DC before it is deleted.
    obj = GetStockObject(DC_BRUSH);
    SetDCBrushColor(dc, rgb);
  } else if (!made) {
    obj = GetStockObject(NULL_BRUSH);
  }
  HGDIOBJ old = SelectObject(dc, obj);
  if (!old_brush_) old_brush_ = old;
  brush_in_dc_ = static_cast<HBRUSH>(obj);
  brush_obj_ = std::move(made);
  if (brush_.Style() == bsSolid) {
    SetBkColor(dc, rgb);
    SetBkMode(dc, OPAQUE);
  } else {
    SetBkMode(dc, TRANSPARENT);
  }
  selected_brush_ = brush_;
  brush_valid_ = !stand_in;  // a stand-in is tried again next time
}

void TCanvas::RequireFont() {
  HDC dc = Dc();
  if (font_valid_ || !dc) return;
  std::shared_ptr<TFontResource> res = FontResource(font_);
  HGDIOBJ old = SelectObject(dc, res->Handle.Get());
  if (!old_font_) old_font_ = old;
  // Sharing the font keeps its handle alive while it is selected, even if the TFont drops its
  // cache. The previous one is let go only now that it is out of the DC.
  font_obj_ = std::move(res);
  // The text colour belongs to the DC, not to the font object. That is why TFontKey leaves it out,
  // and fonts differing only in colour share one object.
  SetTextColor(dc, ColorToRGB(font_.Color()));
  font_valid_ = true;
}

void TCanvas::RequireAll() {
  RequirePen();
  RequireBrush();
  RequireFont();
}

void TCanvas::FillRect(const TRect& r) {
  RequireBrush();
  if (!dc_ || brush_.Style() == bsClear) return;
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  ::FillRect(dc_, &rc, brush_in_dc_);
}

void TCanvas::FrameRect(const TRect& r) {
  RequireBrush();
  if (!dc_ || brush_.Style() == bsClear) return;
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  ::FrameRect(dc_, &rc, brush_in_dc_);
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
  RequirePen();
  RequireBrush();
  if (dc_) ::Rectangle(dc_, l, t, r, b);
}

void TCanvas::MoveTo(int x, int y) {
  if (Dc()) MoveToEx(dc_, x, y, nullptr);
  pen_pos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  RequirePen();
  if (dc_) {
    // pen_pos_ is the position that counts. The DC's own can lag behind, since Polyline and
    // TextOut here update only the field.
    MoveToEx(dc_, pen_pos_.X, pen_pos_.Y, nullptr);
    ::LineTo(dc_, x, y);
  }
  pen_pos_ = {x, y};
}

void TCanvas::Polyline(const TPoint* points, int count) {
  RequirePen();
  // An empty list must stop here, because the last point is read below to set the pen position.
  if (!dc_ || count <= 0) return;
  std::vector<POINT> pts(count);
  for (int i = 0; i < count; ++i) pts[i] = POINT{points[i].X, points[i].Y};
  ::Polyline(dc_, pts.data(), count);
  pen_pos_ = points[count - 1];
}

TSize TCanvas::TextExtent(std::string_view text) {
  RequireFont();
  SIZE sz{0, 0};
  if (dc_) {
    const std::wstring wide = Widen(text);
    GetTextExtentPoint32W(dc_, wide.data(), static_cast<int>(wide.size()), &sz);
  }
  return TSize{sz.cx, sz.cy};
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
  RequireFont();
  RequireBrush();
  if (!dc_) return;
  RECT rc{r.Left, r.Top, r.Right, r.Bottom};
  UINT options = ETO_CLIPPED;
  if (brush_.Style() != bsClear) options |= ETO_OPAQUE;
  const std::wstring wide = Widen(text);
  ExtTextOutW(dc_, x, y, options, &rc, wide.data(), static_cast<UINT>(wide.size()), nullptr);
}

void DrawControlText(TCanvas& canvas, const TFont& font, bool enabled, std::string_view text, RECT r,
                     UINT flags) {
  canvas.SetFont(font);
  if (!enabled) canvas.Font().SetColor(clGrayText);
  canvas.RequireAll();
  SetBkMode(canvas.Handle(), TRANSPARENT);
  DrawUtf8Text(canvas.Handle(), text, r, flags);
}

void Frame3D(TCanvas& canvas, TRect& r, TColor top_left, TColor bottom_right, int width) {
  canvas.Pen().SetWidth(1);
  // Inclusive corners, as the lines are drawn.
  int left = r.Left, top = r.Top, right = r.Right - 1, bottom = r.Bottom - 1;
  for (; width > 0; --width) {
    canvas.Pen().SetColor(top_left);
    const TPoint tl[] = {{left, bottom}, {left, top}, {right, top}};
    canvas.Polyline(tl, 3);
    canvas.Pen().SetColor(bottom_right);
    // GDI leaves out the last point of a polyline, so this one runs to left - 1 to colour the
    // bottom left pixel. For r = (0, 0, 10, 10) it ends at x = -1 and paints down to x = 0; r
    // becomes (1, 1, 9, 9) after one round.
    const TPoint br[] = {{right, top}, {right, bottom}, {left - 1, bottom}};
    canvas.Polyline(br, 3);
    ++left, ++top, --right, --bottom;
  }
  r = TRect{left, top, right + 1, bottom + 1};
}

TRect DrawButtonFace(TCanvas& canvas, const TRect& rect, int bevel_width, bool down, bool focused) {
  TRect r = rect;
  if (focused) {
    canvas.Brush().SetColor(clBlack);
    canvas.FrameRect(r);
    r = Shrunk(r, 1);
  }
  if (bevel_width < 1) bevel_width = 1;
  if (down) {
    Frame3D(canvas, r, clBtnShadow, clBtnHighlight, bevel_width);
  } else {
    // A raised face: light edge outside, dark shadow at the far edges.
    Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
    // The outer ring took one pixel, the rest of the bevel follows inside it. With a focus frame
    // and bevel_width 2, a 20 x 20 face loses 3 pixels a side: (3, 3, 17, 17) is filled and
    // answered.
    if (bevel_width > 1) Frame3D(canvas, r, clBtnFace, clBtnShadow, bevel_width - 1);
  }
  canvas.Brush().SetColor(clBtnFace);
  canvas.FillRect(r);
  return r;
}

}  // namespace cantava
