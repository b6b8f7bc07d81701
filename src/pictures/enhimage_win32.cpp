#include "pictures/enhimage.h"

#include <optional>

#include "ui/forms_win32.h"

namespace cantava {

// ---------------------------------------------------------------- TScaleImage

TScaleImage::TScaleImage(TComponent* owner) : TGraphicControl(owner) {
  // Every pixel is painted here: the parent need not erase beneath.
  SetControlStyle(ControlStyle() | csOpaque);
  SetBounds(Left(), Top(), 100, 100);
  SetCaption("");
  // The caption colour is the canvas font's colour at the start of a paint.
  Canvas().Font().SetColor(clWindowText);
}

TScaleImage::~TScaleImage() = default;

std::unique_ptr<TPicture> TScaleImage::SetPicture(std::unique_ptr<TPicture> picture) {
  std::unique_ptr<TPicture> previous = std::move(picture_);
  picture_ = std::move(picture);
  Invalidate();
  return previous;
}

void TScaleImage::SetScaleStyle(TScaleStyle style) {
  if (style == scale_style_) return;
  scale_style_ = style;
  Invalidate();
}

void TScaleImage::UpdatePictureSize() {
  picture_width_ = picture_ ? picture_->Width() : 0;
  picture_height_ = picture_ ? picture_->Height() : 0;
}

void TScaleImage::Paint() {
  TCanvas& canvas = Canvas();
  canvas.SetCopyMode(cmSrcCopy);
  // Owners choose the background through BackColor; Color follows it here.
  if (Color() != back_color_) SetColor(back_color_);
  canvas.Pen().SetColor(Color());
  canvas.Brush().SetColor(Color());
  const TColor captionColor = canvas.Font().Color();

  TRect r = ClientRect();
  DrawFrame(r);
  canvas.FillRect(r);

  picture_rect_ = PictureAreaOf(ClientWidth(), ClientHeight());
  UpdatePictureSize();

  std::optional<TCaptionLayout> caption;
  int lineHeight = 0;
  const std::string text = Caption();
  if (!text.empty()) {
    canvas.SetFont(Font());
    lineHeight = canvas.TextHeight("W");
    caption = LayoutCaption(text, picture_rect_, lineHeight,
                            [&canvas](std::string_view s) { return canvas.TextWidth(s); });
  }

  if (picture_) DrawPicture();
  if (caption) DrawCaption(*caption, lineHeight, captionColor);
  // Each paint ends with the font colour it began with.
  canvas.Font().SetColor(captionColor);
}

void TScaleImage::DrawFrame(TRect& r) {
  TFrameLayout frame = LayoutFrame(r, border_width_, bevel_outer_, bevel_inner_, bevel_width_);
  for (const TFrameStage& stage : frame.Stages) {
    TRect edge = stage.Outer;
    if (stage.Width > 0) Frame3D(Canvas(), edge, stage.TopLeft, stage.BottomRight, stage.Width);
  }
  r = frame.Inside;
  // The background fill uses the brush; the frame left the pen in its own colours.
  Canvas().Pen().SetColor(Color());
}

void TScaleImage::DrawPicture() {
  const std::optional<TPictureDraw> draw = PictureDestination(
      scale_style_, center_, picture_rect_, ClientWidth(), ClientHeight(), picture_width_, picture_height_);
  HBITMAP bitmap = picture_->Bitmap().Handle();
  if (!draw || !bitmap) return;
  HDC dc = Canvas().Handle();
  TMemoryDC source(dc);
  if (!source.Get()) return;
  TSelection selected(source.Get(), bitmap);
  const TRect& d = draw->Dest;
  if (draw->Stretched) {
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, d.Left, d.Top, d.Width(), d.Height(), source.Get(), 0, 0, picture_width_, picture_height_,
               SRCCOPY);
    SetStretchBltMode(dc, oldMode);
  } else {
    BitBlt(dc, d.Left, d.Top, d.Width(), d.Height(), source.Get(), 0, 0, SRCCOPY);
  }
}

void TScaleImage::DrawCaption(const TCaptionLayout& layout, int lineHeight, TColor color) {
  TCanvas& canvas = Canvas();
  canvas.Font().SetColor(color);
  canvas.Brush().SetStyle(bsClear);
  canvas.RequireAll();
  HDC dc = canvas.Handle();
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, ColorToRGB(color));
  // Without DT_SINGLELINE the vertical centring has no effect: the text sits at
  // the top of the box. DT_NOPREFIX keeps an "&" in a description visible.
  const UINT flags = DT_LEFT | DT_EXPANDTABS | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  RECT box{layout.Box.Left, layout.Box.Top, layout.Box.Right, layout.Box.Bottom};
  DrawUtf8Text(dc, layout.Lower, box, flags);
  if (!layout.Upper.empty()) {
    OffsetRect(&box, 0, -lineHeight);
    DrawUtf8Text(dc, layout.Upper, box, flags);
  }
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

// ----------------------------------------------------------------- TWrenImage

TWrenImage::TWrenImage(TComponent* owner) : TWrenImage(owner, Screen().Width()) {}

TWrenImage::TWrenImage(TComponent* owner, int screenWidth) : TScaleImage(owner) {
  SetBevelWidth(WrenBevelWidthFor(screenWidth));
  SetBevelOuter(bvNone);
  SetBorderWidth(1);
  win95_style_ = true;  // the flag only: the frame keeps the values just set
  SetParentFont(false);
  Font().SetName("MS Sans Serif");
  Font().SetSize(8);
  Font().SetStyle(fsBold);
}

void TWrenImage::SetWin95Style(bool on) {
  if (on) {
    SetBevelOuter(bvNone);
    SetBorderWidth(0);
  } else {
    SetBevelOuter(bvRaised);
    SetBorderWidth(1);
  }
  win95_style_ = on;
}

void TWrenImage::SetSide(std::uint8_t side) {
  if (side == side_) return;
  side_ = side;
  // Application cursors 5 and 6 mark the sides; without them the default shows.
  SetCursor(side == 2 ? 6 : side == 1 ? 5 : crDefault);
  Invalidate();
}

void TWrenImage::Paint() {
  Canvas().Font().SetColor(caption_color_);
  TScaleImage::Paint();
}

}  // namespace cantava
