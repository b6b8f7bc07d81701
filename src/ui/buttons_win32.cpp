#include "ui/buttons_win32.h"

#include <algorithm>
#include <utility>

#include "ui/canvas_win32.h"

namespace cantava {

// ------------------------------------------------------------------ glyphs

namespace {

struct TPainter {
  HDC dc;
  void Fill(std::initializer_list<POINT> pts, COLORREF c) {
    TOwnedBrush brush(CreateSolidBrush(c));
    TOwnedPen pen(CreatePen(PS_SOLID, 1, c));
    TSelection sb(dc, brush.Get()), sp(dc, pen.Get());
    std::vector<POINT> v(pts);
    Polygon(dc, v.data(), static_cast<int>(v.size()));
  }
  void Box(int l, int t, int r, int b, COLORREF c) {  // inclusive corners
    RECT rc{l, t, r + 1, b + 1};
    TOwnedBrush brush(CreateSolidBrush(c));
    FillRect(dc, &rc, brush.Get());
  }
  void Line(std::initializer_list<POINT> pts, COLORREF c, int width = 1) {
    TOwnedPen pen(CreatePen(PS_SOLID, width, c));
    TSelection sp(dc, pen.Get());
    std::vector<POINT> v(pts);
    Polyline(dc, v.data(), static_cast<int>(v.size()));
  }
  void Frame(int l, int t, int r, int b, COLORREF c) {
    Box(l, t, r, t, c), Box(l, b, r, b, c), Box(l, t, l, b, c), Box(r, t, r, b, c);
  }
};

// One picture at the DC's origin; `ink` for the main strokes, `accent` for colour.
void PaintPicture(TGlyphKind kind, TPainter p, COLORREF ink, COLORREF accent, bool down) {
  switch (kind) {
    case gkPlay:
      p.Fill({{5, 2}, {5, 13}, {12, 8}, {12, 7}}, accent);
      break;
    case gkPause:
      p.Box(4, 3, 6, 12, ink);
      p.Box(9, 3, 11, 12, ink);
      break;
    case gkStop:
      p.Box(4, 4, 11, 11, ink);
      break;
    case gkPrevious:
      p.Box(3, 3, 4, 12, ink);
      p.Fill({{12, 3}, {12, 12}, {6, 8}, {6, 7}}, ink);
      break;
    case gkNext:
      p.Box(11, 3, 12, 12, ink);
      p.Fill({{3, 3}, {3, 12}, {9, 8}, {9, 7}}, ink);
      break;
    case gkPreviousPicture:
      p.Frame(6, 4, 14, 11, ink);
      p.Box(8, 8, 12, 9, accent);
      p.Fill({{1, 7}, {4, 4}, {4, 11}, {1, 8}}, ink);
      break;
    case gkNextPicture:
      p.Frame(1, 4, 9, 11, ink);
      p.Box(3, 8, 7, 9, accent);
      p.Fill({{14, 7}, {11, 4}, {11, 11}, {14, 8}}, ink);
      break;
    case gkOnTop:
      // A small window with an arrow rising above it; the arrow turns red when on.
      p.Frame(2, 8, 13, 14, ink);
      p.Box(3, 9, 12, 9, accent);
      p.Fill({{7, 1}, {3, 5}, {12, 5}, {8, 1}}, down ? RGB(200, 0, 0) : ink);
      p.Box(6, 5, 9, 7, down ? RGB(200, 0, 0) : ink);
      break;
    case gkPreferences:
      // Three sliders.
      for (int i = 0; i < 3; ++i) {
        const int y = 3 + i * 5;
        p.Box(2, y, 13, y, ink);
        const int knob = i == 1 ? 9 : (i == 0 ? 4 : 7);
        p.Box(knob - 1, y - 2, knob + 1, y + 2, accent);
      }
      break;
    case gkEdit:
      // A pencil across a sheet.
      p.Frame(2, 2, 10, 14, ink);
      p.Line({{4, 5}, {9, 5}}, ink);
      p.Line({{4, 8}, {8, 8}}, ink);
      p.Fill({{13, 3}, {15, 5}, {8, 12}, {6, 12}, {6, 10}}, accent);
      p.Box(6, 12, 6, 12, ink);
      break;
    case gkTimeStamps:
      // A clock face with its hands.
      {
        TOwnedPen pen(CreatePen(PS_SOLID, 1, ink));
        TOwnedBrush brush(CreateSolidBrush(down ? RGB(255, 255, 200) : RGB(255, 255, 255)));
        TSelection sp(p.dc, pen.Get()), sb(p.dc, brush.Get());
        Ellipse(p.dc, 1, 1, 15, 15);
      }
      p.Line({{8, 3}, {8, 8}, {11, 10}}, accent);
      break;
    case gkFullScreen:
      // Four corners pointing outwards around a screen.
      p.Frame(4, 5, 11, 10, ink);
      p.Line({{1, 4}, {1, 1}, {4, 1}}, accent);
      p.Line({{11, 1}, {14, 1}, {14, 4}}, accent);
      p.Line({{1, 11}, {1, 14}, {4, 14}}, accent);
      p.Line({{14, 11}, {14, 14}, {11, 14}}, accent);
      break;
    case gkOk:
      p.Line({{2, 8}, {6, 12}, {13, 3}}, RGB(0, 128, 0), 2);
      break;
    case gkCancel:
      p.Line({{3, 3}, {12, 12}}, RGB(200, 0, 0), 2);
      p.Line({{12, 3}, {3, 12}}, RGB(200, 0, 0), 2);
      break;
  }
}

}  // namespace

TOwnedBitmap MakeGlyph(TGlyphKind kind, int states) {
  states = std::clamp(states, 1, 4);
  TClientDC screen(nullptr);
  TOwnedBitmap bmp(CreateCompatibleBitmap(screen.Get(), kGlyphSize * states, kGlyphSize));
  TMemoryDC mem(screen.Get());
  TSelection sel(mem.Get(), bmp.Get());
  RECT all{0, 0, kGlyphSize * states, kGlyphSize};
  TOwnedBrush key(CreateSolidBrush(kGlyphTransparent));
  FillRect(mem.Get(), &all, key.Get());
  static constexpr COLORREF kInk = RGB(0, 0, 0), kAccent = RGB(0, 90, 200);
  static constexpr COLORREF kGrey = RGB(128, 128, 128);
  for (int s = 0; s < states; ++s) {
    TSavedDC saved(mem.Get());
    SetViewportOrgEx(mem.Get(), s * kGlyphSize, 0, nullptr);
    IntersectClipRect(mem.Get(), 0, 0, kGlyphSize, kGlyphSize - 1);  // the bottom row stays transparent
    TPainter p{mem.Get()};
    const bool disabled = s == 1;
    COLORREF accent = kind == gkPlay ? RGB(0, 140, 0) : kAccent;
    if (disabled) {
      // Embossed: a white copy one pixel down and right, grey on top.
      SetViewportOrgEx(mem.Get(), s * kGlyphSize + 1, 1, nullptr);
      PaintPicture(kind, p, RGB(255, 255, 255), RGB(255, 255, 255), false);
      SetViewportOrgEx(mem.Get(), s * kGlyphSize, 0, nullptr);
      PaintPicture(kind, p, kGrey, kGrey, false);
    } else {
      PaintPicture(kind, p, kInk, accent, s == 3);
    }
  }
  return bmp;
}

void DrawGlyph(HDC dc, HBITMAP glyph, int states, int index, int x, int y) {
  BITMAP info{};
  if (!glyph || !GetObjectA(glyph, sizeof info, &info) || states < 1) return;
  const int w = info.bmWidth / states, h = info.bmHeight;
  if (index < 0 || index >= states) index = 0;
  TMemoryDC mem(dc);
  TSelection sel(mem.Get(), glyph);
  const COLORREF key = GetPixel(mem.Get(), index * w, h - 1);
  TransparentBlt(dc, x, y, w, h, mem.Get(), index * w, 0, w, h, key);
}

void DrawGlyphDisabled(HDC dc, HBITMAP glyph, int states, int index, int x, int y) {
  BITMAP info{};
  if (!glyph || !GetObjectA(glyph, sizeof info, &info) || states < 1) return;
  const int w = info.bmWidth / states, h = info.bmHeight;
  if (w <= 0 || h <= 0) return;
  if (index < 0 || index >= states) index = 0;
  TMemoryDC mem(dc);
  TSelection sel(mem.Get(), glyph);
  const COLORREF key = GetPixel(mem.Get(), index * w, h - 1);
  // The shape as a mask: transparent pixels 1, drawn pixels 0.
  TOwnedBitmap mask(CreateBitmap(w, h, 1, 1, nullptr));
  TMemoryDC mask_dc(dc);
  TSelection mask_sel(mask_dc.Get(), mask.Get());
  SetBkColor(mem.Get(), key);
  BitBlt(mask_dc.Get(), 0, 0, w, h, mem.Get(), index * w, 0, SRCCOPY);
  TSavedDC saved(dc);
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 0, 0));
  // The brush where the mask is 0, the destination kept where it is 1 (PSDPxax).
  constexpr DWORD kBrushThroughMask = 0x00B8074A;
  const struct {
    int offset;
    int color;
  } layers[] = {{1, COLOR_BTNHIGHLIGHT}, {0, COLOR_BTNSHADOW}};
  for (const auto& layer : layers) {
    TOwnedBrush brush(CreateSolidBrush(GetSysColor(layer.color)));
    TSelection brush_sel(dc, brush.Get());
    BitBlt(dc, x + layer.offset, y + layer.offset, w, h, mask_dc.Get(), 0, 0, kBrushThroughMask);
  }
}

// ------------------------------------------------------------ TSpeedButton

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(csCaptureMouse | csDoubleClicks);
  SetColor(clBtnFace);
  SetBounds(0, 0, 23, 22);
}

void TSpeedButton::SetGlyph(HBITMAP glyph, int num_glyphs) {
  SetGlyph(TOwnedBitmap(glyph ? static_cast<HBITMAP>(CopyImage(glyph, IMAGE_BITMAP, 0, 0, 0)) : nullptr),
           num_glyphs);
}

void TSpeedButton::SetGlyph(TOwnedBitmap glyph, int num_glyphs) {
  glyph_ = std::move(glyph);
  num_glyphs_ = std::clamp(num_glyphs, 1, 4);
  Invalidate();
}

int TSpeedButton::GlyphWidth() const {
  BITMAP info{};
  return glyph_ && GetObjectA(glyph_.Get(), sizeof info, &info) ? info.bmWidth / num_glyphs_ : 0;
}

int TSpeedButton::GlyphHeight() const {
  BITMAP info{};
  return glyph_ && GetObjectA(glyph_.Get(), sizeof info, &info) ? info.bmHeight : 0;
}

template <class F>
void TSpeedButton::ForGroup(F f) {
  if (group_index_ == 0 || !Parent()) return;
  for (std::size_t i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* b = ControlAs<TSpeedButton>(Parent()->Controls(i));
        b && b != this && b->group_index_ == group_index_)
      f(*b);
}

void TSpeedButton::SetGroupIndex(int g) {
  group_index_ = g;
  if (g == 0) down_ = false;
  Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool on) {
  allow_all_up_ = on;
  ForGroup([on](TSpeedButton& b) { b.allow_all_up_ = on; });
}

void TSpeedButton::SetDown(bool on) {
  if (group_index_ == 0) on = false;
  if (on == down_) return;
  if (down_ && !allow_all_up_) return;  // one of a group stays down
  down_ = on;
  if (on)
    ForGroup([](TSpeedButton& b) {
      if (b.down_) {
        b.down_ = false;
        b.Invalidate();
      }
    });
  Invalidate();
}

void TSpeedButton::SetFlat(bool on) {
  flat_ = on;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  dragging_ = true;
  pressed_ = true;
  Invalidate();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  const bool inside = ClientRect().Contains(x, y);
  if (inside != pressed_) {
    pressed_ = inside;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (button != mbLeft || !dragging_) return;
  dragging_ = false;
  pressed_ = false;
  Invalidate();
  if (!ClientRect().Contains(x, y)) return;
  if (group_index_ != 0) {
    if (down_ && allow_all_up_)
      SetDown(false);
    else if (!down_)
      SetDown(true);
  }
  Click();
}

void TSpeedButton::Click() {
  TGraphicControl::Click();
}

void TSpeedButton::MouseEnter() {
  TGraphicControl::MouseEnter();
  hot_ = true;
  if (flat_) Invalidate();
}

void TSpeedButton::MouseLeave() {
  TGraphicControl::MouseLeave();
  hot_ = false;
  if (flat_) Invalidate();
}

void TSpeedButton::Paint() {
  TCanvas& c = Canvas();
  const TRect r = ClientRect();
  const bool sunk = pressed_ || down_;
  TRect inner = r;
  if (flat_) {
    c.Brush().SetColor(Color());
    c.FillRect(r);
    if (sunk)
      Frame3D(c, inner, clBtnShadow, clBtnHighlight, 1);
    else if (hot_ && Enabled())
      Frame3D(c, inner, clBtnHighlight, clBtnShadow, 1);
  } else {
    inner = DrawButtonFace(c, r, 1, sunk);
  }
  if (down_ && !pressed_) {
    // A held-down toggle shows a lighter face, as a checked button does.
    c.Brush().SetColor(cl3DLight);
    c.FillRect(inner);
  }
  if (glyph_) {
    int state = 0;
    if (!Enabled())
      state = 1;
    else if (pressed_)
      state = 2;
    else if (down_)
      state = 3;
    if (state >= num_glyphs_) state = state == 1 || num_glyphs_ < 3 ? 0 : num_glyphs_ - 1;
    const int off = sunk ? 1 : 0;
    const int x = (r.Width() - GlyphWidth()) / 2 + off, y = (r.Height() - GlyphHeight()) / 2 + off;
    if (!Enabled() && num_glyphs_ < 2)
      DrawGlyphDisabled(c.Handle(), glyph_.Get(), num_glyphs_, 0, x, y);
    else
      DrawGlyph(c.Handle(), glyph_.Get(), num_glyphs_, state, x, y);
  }
  const std::string text = Caption();
  if (!text.empty()) {
    c.SetFont(Font());
    if (!Enabled()) c.Font().SetColor(clGrayText);
    c.RequireAll();
    SetBkMode(c.Handle(), TRANSPARENT);
    RECT rc{r.Left + sunk, r.Top + sunk, r.Right + sunk, r.Bottom + sunk};
    DrawTextA(c.Handle(), text.c_str(), static_cast<int>(text.size()), &rc,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

// ----------------------------------------------------------------- TBitBtn

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  if (kind == bkOK) {
    SetCaption("OK");
    SetModalResult(mrOk);
    SetDefault(true);
    glyph_ = MakeGlyph(gkOk, 2);
    num_glyphs_ = 2;
  } else if (kind == bkCancel) {
    SetCaption("Cancel");
    SetModalResult(mrCancel);
    SetCancel(true);
    glyph_ = MakeGlyph(gkCancel, 2);
    num_glyphs_ = 2;
  }
  Invalidate();
}

void TBitBtn::SetGlyph(TOwnedBitmap glyph, int num_glyphs) {
  glyph_ = std::move(glyph);
  num_glyphs_ = std::clamp(num_glyphs, 1, 4);
  Invalidate();
}

void TBitBtn::DrawContent(TCanvas& canvas, TRect r, bool pressed) {
  canvas.SetFont(Font());
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  const std::string text = Caption();
  const int tw = text.empty() ? 0 : canvas.TextWidth(text);
  BITMAP info{};
  const bool has_glyph = glyph_ && GetObjectA(glyph_.Get(), sizeof info, &info);
  const int gw = has_glyph ? info.bmWidth / num_glyphs_ : 0, gh = has_glyph ? info.bmHeight : 0;
  const int spacing = has_glyph && tw ? 4 : 0;
  int x = r.Left + (r.Width() - gw - spacing - tw) / 2 + pressed;
  const int mid = r.Top + r.Height() / 2 + pressed;
  if (has_glyph) {
    if (!Enabled() && num_glyphs_ < 2)
      DrawGlyphDisabled(canvas.Handle(), glyph_.Get(), num_glyphs_, 0, x, mid - gh / 2);
    else
      DrawGlyph(canvas.Handle(), glyph_.Get(), num_glyphs_, Enabled() ? 0 : 1, x, mid - gh / 2);
  }
  x += gw + spacing;
  canvas.RequireAll();
  SetBkMode(canvas.Handle(), TRANSPARENT);
  RECT rc{x, r.Top + pressed, r.Right + pressed, r.Bottom + pressed};
  DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &rc,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace cantava
