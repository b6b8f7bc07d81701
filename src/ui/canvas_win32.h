#pragma once
// Drawing on a device context: pen, brush and font chosen as values, the GDI
// objects made and selected only when a drawing call needs them, and selected
// out again when the canvas lets go of the DC.
#include <windows.h>

#include <memory>
#include <string_view>

#include "ui/colors.h"
#include "ui/font.h"
#include "ui/gdi_win32.h"
#include "ui/types.h"

namespace cantava {

// The plain RGB value of a colour on this system (system colours resolved).
COLORREF ColorToRGB(TColor color);

// The attributes of a font as the system takes them (the rest left at their
// defaults, all zero). Also the key that finds a font object alive already.
LOGFONTW LogFont(const TFont& font);

// DrawTextW of UTF-8 text (what every caption and label is drawn with):
// answers DrawText's height; with DT_CALCRECT, r takes the measured box.
int DrawUtf8Text(HDC dc, std::string_view text, RECT& r, UINT flags);

// The font object of a font, made on first use and kept until the font changes.
struct TFontResource : TCachedResource {
  TOwnedFont Handle;
};
std::shared_ptr<TFontResource> FontResource(const TFont& font);
inline HFONT FontHandle(const TFont& font) {
  return FontResource(font)->Handle.Get();
}

// The pen and brush are plain values: the canvas compares them with the ones
// it selected last to know when to make new GDI objects.
class TPen {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  int Width() const { return width_; }
  void SetWidth(int w) { width_ = w < 1 ? 1 : w; }
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle s) { style_ = s; }
  bool operator==(const TPen&) const = default;

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
};

class TBrush {
 public:
  TColor Color() const { return color_; }
  // Choosing a colour makes a clear brush solid again.
  void SetColor(TColor c) {
    color_ = c;
    if (style_ == bsClear) style_ = bsSolid;
  }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s) { style_ = s; }
  bool operator==(const TBrush&) const = default;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
};

class TCanvas {
 public:
  TCanvas();
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The DC drawn on, or null: a canvas of a control has one only while it paints.
  HDC Handle() const { return dc_; }
  bool HandleAllocated() const { return dc_ != nullptr; }
  // Attaches a borrowed DC (null detaches, selecting our objects out).
  void SetHandle(HDC dc);

  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  void SetFont(const TFont& f) { font_.Assign(f); }
  TCopyMode CopyMode() const { return copy_mode_; }
  void SetCopyMode(TCopyMode m) { copy_mode_ = m; }
  TPoint PenPos() const { return pen_pos_; }

  void FillRect(const TRect& r);
  void FrameRect(const TRect& r);
  void Rectangle(int left, int top, int right, int bottom);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(const TPoint* points, int count);

  TSize TextExtent(std::string_view text);
  int TextWidth(std::string_view text) { return TextExtent(text).cx; }
  int TextHeight(std::string_view text) { return TextExtent(text).cy; }
  // Text at (x, y), clipped to r; r is filled with the brush first unless it is clear.
  void TextRect(const TRect& r, int x, int y, std::string_view text);

  // Block transfers of a bitmap with CopyMode (the bitmap must not be selected
  // into another DC meanwhile).
  void Draw(int x, int y, HBITMAP bitmap);
  void StretchDraw(const TRect& r, HBITMAP bitmap);

  TColor Pixel(int x, int y);
  void SetPixel(int x, int y, TColor c);

  // Selects pen, brush and font now (for direct GDI calls on Handle()).
  void RequireAll();

 private:
  HDC Dc() const { return dc_; }
  void RequirePen();
  void RequireBrush();
  void RequireFont();
  void Deselect();

  HDC dc_ = nullptr;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TCopyMode copy_mode_ = cmSrcCopy;
  TPoint pen_pos_;

  // Whether objects made from selected_pen_ and selected_brush_ (and from
  // font_ as it is) are in the DC.
  bool pen_valid_ = false, brush_valid_ = false, font_valid_ = false;
  TPen selected_pen_;
  TBrush selected_brush_;
  TOwnedPen pen_obj_;
  TOwnedBrush brush_obj_;
  HBRUSH brush_in_dc_ = nullptr;  // brush_obj_, or the stock brush standing in for it
  std::shared_ptr<TFontResource> font_obj_;
  HGDIOBJ old_pen_ = nullptr, old_brush_ = nullptr, old_font_ = nullptr;
};

// Draws text in r with DrawText's flags, in font (grey when the control is not
// enabled) and without a background: how controls draw their captions.
void DrawControlText(TCanvas& canvas, const TFont& font, bool enabled, std::string_view text, RECT r,
                     UINT flags);

// Draws a 3-D frame width pixels wide (top and left in top_left, bottom and right
// in bottom_right) and shrinks r to the area inside it. Leaves the pen in
// bottom_right.
void Frame3D(TCanvas& canvas, TRect& r, TColor top_left, TColor bottom_right, int width);

// Draws a button face (raised, or pressed when down) with bevels bevel_width
// wide and the face colour inside; answers the rectangle inside the bevels.
TRect DrawButtonFace(TCanvas& canvas, const TRect& r, int bevel_width, bool down, bool focused = false);

}  // namespace cantava
