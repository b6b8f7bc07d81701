/*
 * Draws small button pictures with GDI and implements the two button classes that show them.
 * MakeGlyph paints strokes from a table into a strip with one cell per state; TGlyphStrip owns
 * such a strip, and DrawGlyph copies one cell to the screen without its transparent pixels.
 * TSpeedButton turns mouse events into pressed_, down_ and hot_, from which Paint picks the cell
 * and the frame. TBitBtn lays out a glyph and caption inside a push button. The strip's cell order
 * and its blank bottom row are shared assumptions of the painting and drawing code.
 */
#include "ui/buttons_win32.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "ui/canvas_win32.h"

namespace cantava {

// ------------------------------------------------------------------ glyphs

namespace {

// The pictures are drawn from a table of strokes on a 16x16 grid.
enum TStrokeKind : std::uint8_t {
  skPolygon,    // filled, outline included
  skLine,       // a polyline one pixel wide
  skThickLine,  // a polyline two pixels wide
  skBox,        // a filled rectangle between two corners, both included
  skFrame,      // the one-pixel outline of such a rectangle
  skClockFace,  // an ellipse in such a rectangle: outlined, filled white (pale yellow when down)
};
// Which colour a stroke takes.
enum TStrokeInk : std::uint8_t {
  siInk,     // the main strokes
  siAccent,  // the colour accent
  siSignal,  // red while the button is down, else ink
  siGreen,
  siRed,
};
// One drawing step of a picture. Boxes, frames and the clock face use exactly two points, top left
// corner first; polygons and lines use `count` of them.
struct TStroke {
  TGlyphKind glyph;
  TStrokeKind kind;
  TStrokeInk ink;
  std::uint8_t count;  // points used
  struct {
    std::int8_t x, y;
  } points[5];
};

// Rows of one glyph are painted in table order, so a later row covers an earlier one: a slider's
// knob must follow its rail. MakeGlyph clips row 15 away, so what reaches that row does not show.
constexpr TStroke kStrokes[] = {
    {gkPlay, skPolygon, siAccent, 4, {{5, 2}, {5, 13}, {12, 8}, {12, 7}}},
    {gkPause, skBox, siInk, 2, {{4, 3}, {6, 12}}},
    {gkPause, skBox, siInk, 2, {{9, 3}, {11, 12}}},
    {gkStop, skBox, siInk, 2, {{4, 4}, {11, 11}}},
    {gkPrevious, skBox, siInk, 2, {{3, 3}, {4, 12}}},
    {gkPrevious, skPolygon, siInk, 4, {{12, 3}, {12, 12}, {6, 8}, {6, 7}}},
    {gkNext, skBox, siInk, 2, {{11, 3}, {12, 12}}},
    {gkNext, skPolygon, siInk, 4, {{3, 3}, {3, 12}, {9, 8}, {9, 7}}},
    {gkPreviousPicture, skFrame, siInk, 2, {{6, 4}, {14, 11}}},
    {gkPreviousPicture, skBox, siAccent, 2, {{8, 8}, {12, 9}}},
    {gkPreviousPicture, skPolygon, siInk, 4, {{1, 7}, {4, 4}, {4, 11}, {1, 8}}},
    {gkNextPicture, skFrame, siInk, 2, {{1, 4}, {9, 11}}},
    {gkNextPicture, skBox, siAccent, 2, {{3, 8}, {7, 9}}},
    {gkNextPicture, skPolygon, siInk, 4, {{14, 7}, {11, 4}, {11, 11}, {14, 8}}},
    // A small window with an arrow rising above it; the arrow turns red when on.
    {gkOnTop, skFrame, siInk, 2, {{2, 8}, {13, 14}}},
    {gkOnTop, skBox, siAccent, 2, {{3, 9}, {12, 9}}},
    {gkOnTop, skPolygon, siSignal, 4, {{7, 1}, {3, 5}, {12, 5}, {8, 1}}},
    {gkOnTop, skBox, siSignal, 2, {{6, 5}, {9, 7}}},
    // Three sliders, each a rail and its knob.
    {gkPreferences, skBox, siInk, 2, {{2, 3}, {13, 3}}},
    {gkPreferences, skBox, siAccent, 2, {{3, 1}, {5, 5}}},
    {gkPreferences, skBox, siInk, 2, {{2, 8}, {13, 8}}},
    {gkPreferences, skBox, siAccent, 2, {{8, 6}, {10, 10}}},
    {gkPreferences, skBox, siInk, 2, {{2, 13}, {13, 13}}},
    {gkPreferences, skBox, siAccent, 2, {{6, 11}, {8, 15}}},
    // A pencil across a sheet.
    {gkEdit, skFrame, siInk, 2, {{2, 2}, {10, 14}}},
    {gkEdit, skLine, siInk, 2, {{4, 5}, {9, 5}}},
    {gkEdit, skLine, siInk, 2, {{4, 8}, {8, 8}}},
    {gkEdit, skPolygon, siAccent, 5, {{13, 3}, {15, 5}, {8, 12}, {6, 12}, {6, 10}}},
    {gkEdit, skBox, siInk, 2, {{6, 12}, {6, 12}}},
    // A clock face with its hands.
    {gkTimeStamps, skClockFace, siInk, 2, {{1, 1}, {14, 14}}},
    {gkTimeStamps, skLine, siAccent, 3, {{8, 3}, {8, 8}, {11, 10}}},
    // Four corners pointing outwards around a screen.
    {gkFullScreen, skFrame, siInk, 2, {{4, 5}, {11, 10}}},
    {gkFullScreen, skLine, siAccent, 3, {{1, 4}, {1, 1}, {4, 1}}},
    {gkFullScreen, skLine, siAccent, 3, {{11, 1}, {14, 1}, {14, 4}}},
    {gkFullScreen, skLine, siAccent, 3, {{1, 11}, {1, 14}, {4, 14}}},
    {gkFullScreen, skLine, siAccent, 3, {{14, 11}, {14, 14}, {11, 14}}},
    {gkOk, skThickLine, siGreen, 3, {{2, 8}, {6, 12}, {13, 3}}},
    {gkCancel, skThickLine, siRed, 2, {{3, 3}, {12, 12}}},
    {gkCancel, skThickLine, siRed, 2, {{12, 3}, {3, 12}}},
};

COLORREF StrokeColor(TStrokeInk role, COLORREF ink, COLORREF accent, bool down) {
  switch (role) {
    case siAccent:
      return accent;
    case siSignal:
      return down ? RGB(200, 0, 0) : ink;
    case siGreen:
      return RGB(0, 128, 0);
    case siRed:
      return RGB(200, 0, 0);
    default:
      return ink;
  }
}

void DrawStroke(HDC dc, const TStroke& stroke, COLORREF color, bool down) {
  POINT pts[std::size(stroke.points)];
  for (int i = 0; i < stroke.count; ++i) pts[i] = POINT{stroke.points[i].x, stroke.points[i].y};
  // GDI leaves out the right and bottom edges, hence the + 1: corners (4, 3) and (6, 12) become 4,
  // 3, 7, 13, which is 3 pixels wide and 10 high. It reads two points, so every stroke needs at
  // least two.
  const RECT box{pts[0].x, pts[0].y, pts[1].x + 1, pts[1].y + 1};
  const COLORREF fill = stroke.kind != skClockFace ? color : down ? RGB(255, 255, 200) : RGB(255, 255, 255);
  TOwnedPen pen(CreatePen(PS_SOLID, stroke.kind == skThickLine ? 2 : 1, color));
  TOwnedBrush brush(CreateSolidBrush(fill));
  TSelection sp(dc, pen.Get()), sb(dc, brush.Get());
  switch (stroke.kind) {
    case skPolygon:
      Polygon(dc, pts, stroke.count);
      break;
    case skLine:
    case skThickLine:
      // A one-pixel line leaves out its end point: from (4, 5) to (9, 5) it covers x 4 to 8.
      Polyline(dc, pts, stroke.count);
      break;
    case skBox:
      FillRect(dc, &box, brush.Get());
      break;
    case skFrame:
      FrameRect(dc, &box, brush.Get());
      break;
    case skClockFace:
      Ellipse(dc, box.left, box.top, box.right, box.bottom);
      break;
  }
}

// One picture at the DC's origin; `ink` for the main strokes, `accent` for colour.
void PaintPicture(TGlyphKind kind, HDC dc, COLORREF ink, COLORREF accent, bool down) {
  for (const TStroke& stroke : kStrokes)
    if (stroke.glyph == kind) DrawStroke(dc, stroke, StrokeColor(stroke.ink, ink, accent, down), down);
}

}  // namespace

// Paints the cells from left to right, so two states give a 32 x 16 bitmap. Counts outside 1 to 4
// are clamped, and a caller that stores the strip must pass the matching count.
TOwnedBitmap MakeGlyph(TGlyphKind kind, int states) {
  states = std::clamp(states, 1, 4);
  TClientDC screen(nullptr);
  // Made for the screen DC, because a bitmap compatible with a fresh memory DC would be
  // monochrome.
  TOwnedBitmap bmp(CreateCompatibleBitmap(screen.Get(), kGlyphSize * states, kGlyphSize));
  TMemoryDC mem(screen.Get());
  TSelection sel(mem.Get(), bmp.Get());
  RECT all{0, 0, kGlyphSize * states, kGlyphSize};
  TOwnedBrush key(CreateSolidBrush(kGlyphTransparent));
  FillRect(mem.Get(), &all, key.Get());
  static constexpr COLORREF kInk = RGB(0, 0, 0), kAccent = RGB(0, 90, 200);
  static constexpr COLORREF kGrey = RGB(128, 128, 128);
  for (int s = 0; s < states; ++s) {
    // Clipping only narrows, so each cell must start from the saved state: the clips of cell 0 (x
    // 0 to 15) and cell 1 (x 16 to 31) share no pixel.
    TSavedDC saved(mem.Get());
    SetViewportOrgEx(mem.Get(), s * kGlyphSize, 0, nullptr);
    // The clip is kept in device coordinates, so moving the origin for the embossed copy does not
    // move it, and that copy cannot spill into the next cell.
    IntersectClipRect(mem.Get(), 0, 0, kGlyphSize, kGlyphSize - 1);  // the bottom row stays transparent
    const bool disabled = s == 1;
    COLORREF accent = kind == gkPlay ? RGB(0, 140, 0) : kAccent;
    if (disabled) {
      // Embossed: a white copy one pixel down and right, grey on top.
      SetViewportOrgEx(mem.Get(), s * kGlyphSize + 1, 1, nullptr);
      // `down` is false in both passes, so a siSignal stroke takes the ink given here instead of
      // red.
      PaintPicture(kind, mem.Get(), RGB(255, 255, 255), RGB(255, 255, 255), false);
      SetViewportOrgEx(mem.Get(), s * kGlyphSize, 0, nullptr);
      PaintPicture(kind, mem.Get(), kGrey, kGrey, false);
    } else {
      PaintPicture(kind, mem.Get(), kInk, accent, s == 3);
    }
  }
  return bmp;
}

// Cuts cell `index` out of the strip and draws it. No bitmap, a state count below 1 or a cell of
// zero width draws nothing.
void DrawGlyph(HDC dc, HBITMAP glyph, int states, int index, int x, int y, bool embossed) {
  BITMAP info{};
  if (!glyph || !GetObjectW(glyph, sizeof info, &info) || states < 1) return;
  const int w = info.bmWidth / states, h = info.bmHeight;
  if (w <= 0 || h <= 0) return;
  // An index outside the strip falls back to the first cell.
  if (index < 0 || index >= states) index = 0;
  TMemoryDC mem(dc);
  TSelection sel(mem.Get(), glyph);
  // The transparent colour is read from the cell's own bottom left pixel, so strips with another
  // key colour work too. That pixel must therefore never belong to the picture.
  const COLORREF key = GetPixel(mem.Get(), index * w, h - 1);
  if (!embossed) {
    TransparentBlt(dc, x, y, w, h, mem.Get(), index * w, 0, w, h, key);
    return;
  }
  // The shape as a mask: transparent pixels 1, drawn pixels 0.
  TOwnedBitmap mask(CreateBitmap(w, h, 1, 1, nullptr));
  TMemoryDC mask_dc(dc);
  TSelection mask_sel(mask_dc.Get(), mask.Get());
  // When a colour bitmap is copied to a monochrome one, pixels equal to the source's background
  // colour become 1 and all others 0. This must be set before the BitBlt.
  SetBkColor(mem.Get(), key);
  BitBlt(mask_dc.Get(), 0, 0, w, h, mem.Get(), index * w, 0, SRCCOPY);
  TSavedDC saved(dc);
  // Copying the mask back to colour turns 1 into the background colour and 0 into the text colour.
  // The raster operation needs pure white and black here; other colours would mix brush and
  // destination.
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 0, 0));
  // The brush where the mask is 0, the destination kept where it is 1 (PSDPxax).
  constexpr DWORD kBrushThroughMask = 0x00B8074A;
  const struct {
    int offset;
    int color;
  } layers[] = {{1, COLOR_BTNHIGHLIGHT}, {0, COLOR_BTNSHADOW}};
  // The highlight goes first, one pixel down and right, so that the shadow layer covers it where
  // they overlap.
  for (const auto& layer : layers) {
    TOwnedBrush brush(CreateSolidBrush(GetSysColor(layer.color)));
    TSelection brush_sel(dc, brush.Get());
    BitBlt(dc, x + layer.offset, y + layer.offset, w, h, mask_dc.Get(), 0, 0, kBrushThroughMask);
  }
}

// ------------------------------------------------------------- TGlyphStrip

void TGlyphStrip::Set(TOwnedBitmap bitmap, int states) {
  bitmap_ = std::move(bitmap);
  // Never below 1, so StateSize can divide by it.
  states_ = std::clamp(states, 1, 4);
}

TSize TGlyphStrip::StateSize() const {
  BITMAP info{};
  if (!bitmap_ || !GetObjectW(bitmap_.Get(), sizeof info, &info)) return TSize{};
  return TSize{info.bmWidth / states_, info.bmHeight};
}

void TGlyphStrip::Draw(HDC dc, int state, bool enabled, int x, int y) const {
  // A strip with two or more states relies on the caller to pass its disabled state; only a single
  // picture is embossed.
  const bool embossed = !enabled && states_ < 2;
  DrawGlyph(dc, bitmap_.Get(), states_, embossed ? 0 : state, x, y, embossed);
}

// ------------------------------------------------------------ TSpeedButton

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(csCaptureMouse | csDoubleClicks);
  SetColor(clBtnFace);
  SetBounds(0, 0, 23, 22);
}

void TSpeedButton::SetGlyph(HBITMAP glyph, int num_glyphs) {
  // Zero sizes keep the original's size. The button owns the copy and the caller keeps its own
  // bitmap; null clears the glyph.
  SetGlyph(TOwnedBitmap(glyph ? static_cast<HBITMAP>(CopyImage(glyph, IMAGE_BITMAP, 0, 0, 0)) : nullptr),
           num_glyphs);
}

void TSpeedButton::SetGlyph(TOwnedBitmap glyph, int num_glyphs) {
  glyph_.Set(std::move(glyph), num_glyphs);
  Invalidate();
}

// Calls f for the other speed buttons of the same parent and group, never for this one. Group 0
// means no group, so nothing is visited.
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
  // Cleared directly, because SetDown would refuse to raise the button while allow_all_up_ is off.
  if (g == 0) down_ = false;
  Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool on) {
  allow_all_up_ = on;
  // Each button checks its own copy of the flag in SetDown, so the group's copies have to agree.
  ForGroup([on](TSpeedButton& b) { b.allow_all_up_ = on; });
}

// Keeps at most one button of a group down when one is pressed in. With A down and allow_all_up_
// off, A.SetDown(false) does nothing, while B.SetDown(true) lowers B and raises A. Outside a group
// a button cannot stay down.
void TSpeedButton::SetDown(bool on) {
  if (group_index_ == 0) on = false;
  if (on == down_) return;
  if (down_ && !allow_all_up_) return;  // one of a group stays down
  down_ = on;
  if (on)
    ForGroup([](TSpeedButton& b) {
      if (b.down_) {
        // Written directly, since SetDown(false) on the sibling would be refused while
        // allow_all_up_ is off.
        b.down_ = false;
        b.Invalidate();
      }
    });
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  // dragging_ lasts until the left button is released; pressed_ follows whether the pointer is
  // over the button meanwhile.
  dragging_ = true;
  pressed_ = true;
  Invalidate();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  const bool inside = ClientRect().Contains(x, y);
  // Repaints only when the pointer crosses the edge, not on every move.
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
  // Releasing outside the button cancels the press: no toggle and no click.
  if (!ClientRect().Contains(x, y)) return;
  if (group_index_ != 0) {
    if (down_ && allow_all_up_)
      SetDown(false);
    else if (!down_)
      SetDown(true);
  }
  // Comes after the toggle, so a click handler sees the new Down(). It also runs when a button
  // that must stay down is clicked again.
  Click();
}

void TSpeedButton::MouseEnter() {
  TGraphicControl::MouseEnter();
  hot_ = true;
  // Only a flat button paints differently under the pointer, so others need no repaint.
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
  // Also used as a number below: it moves the caption one pixel right and down.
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
    const int states = glyph_.States();
    int state = 0;
    if (!Enabled())
      state = 1;
    else if (pressed_)
      state = 2;
    else if (down_)
      state = 3;
    // Picks a substitute when the strip lacks the state. Disabled falls back to 0, as does clicked
    // or down with fewer than three states; down with three states takes 2, the clicked picture.
    if (state >= states) state = state == 1 || states < 3 ? 0 : states - 1;
    const int off = sunk ? 1 : 0;
    const TSize size = glyph_.StateSize();
    // Centres one cell: a 16 x 16 glyph in a 23 x 22 button lands at (3, 3), or (4, 4) when sunk.
    glyph_.Draw(c.Handle(), state, Enabled(), (r.Width() - size.cx) / 2 + off,
                (r.Height() - size.cy) / 2 + off);
  }
  const std::string text = Caption();
  if (!text.empty())
    DrawControlText(c, Font(), Enabled(), text,
                    RECT{r.Left + sunk, r.Top + sunk, r.Right + sunk, r.Bottom + sunk},
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// ----------------------------------------------------------------- TBitBtn

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

// bkCustom changes nothing but the kind, so caption, glyph and modal result stay as they were. The
// other kinds overwrite all three. Their two-state strips match the states 0 and 1 that
// DrawContent asks for.
void TBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  if (kind == bkOK) {
    SetCaption("OK");
    SetModalResult(mrOk);
    SetDefault(true);
    glyph_.Set(MakeGlyph(gkOk, 2), 2);
  } else if (kind == bkCancel) {
    SetCaption("Cancel");
    SetModalResult(mrCancel);
    SetCancel(true);
    glyph_.Set(MakeGlyph(gkCancel, 2), 2);
  }
  Invalidate();
}

void TBitBtn::SetGlyph(TOwnedBitmap glyph, int num_glyphs) {
  glyph_.Set(std::move(glyph), num_glyphs);
  Invalidate();
}

void TBitBtn::DrawContent(TCanvas& canvas, TRect r, bool pressed) {
  // Must precede TextWidth, which would otherwise measure with whatever font the canvas had.
  canvas.SetFont(Font());  // for the text's width
  const std::string text = Caption();
  const int tw = text.empty() ? 0 : canvas.TextWidth(text);
  const TSize glyph = glyph_.StateSize();
  const bool has_glyph = glyph.cy > 0;
  const int spacing = has_glyph && tw ? 4 : 0;
  // Glyph, gap and text are centred as one block. With a width of 75, a 16 pixel glyph and 15
  // pixels of text, the block starts at (75 - 16 - 4 - 15) / 2 = 20 and the text at 40. The gap is
  // dropped when either part is absent, and a press adds one pixel.
  const int x = r.Left + (r.Width() - glyph.cx - spacing - tw) / 2 + pressed;
  const int mid = r.Top + r.Height() / 2 + pressed;
  if (has_glyph) glyph_.Draw(canvas.Handle(), Enabled() ? 0 : 1, Enabled(), x, mid - glyph.cy / 2);
  DrawControlText(canvas, Font(), Enabled(), text,
                  RECT{x + glyph.cx + spacing, r.Top + pressed, r.Right + pressed, r.Bottom + pressed},
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace cantava
