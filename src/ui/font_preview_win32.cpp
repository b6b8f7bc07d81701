/*
 * Draws captions as font previews on a button and a panel, shrunk or kept by a fitting search so
 * that they suit the space. Both painters fit a copy of the control's font, so its own font never
 * changes and no change notice starts another paint.
 */
#include "ui/font_preview_win32.h"

#include "ui/canvas_win32.h"

namespace cantava {

namespace {

// The caption's extent as DrawText lays it out on one line.
TSize CaptionExtent(HDC dc, const TFont& font, const std::string& caption) {
  TSelection sel(dc, FontHandle(font));
  RECT rc{0, 0, 0, 0};
  // DT_CALCRECT only measures: it draws nothing and writes the needed size into rc.
  DrawUtf8Text(dc, caption, rc, DT_SINGLELINE | DT_CALCRECT);
  return {rc.right - rc.left, rc.bottom - rc.top};
}

void DrawCaption(HDC dc, const std::string& caption, RECT rc, UINT flags) {
  DrawUtf8Text(dc, caption, rc, flags);
}

}  // namespace

TFont FittedCaptionFont(HDC dc, const TFont& font, const std::string& caption, const TRect& room) {
  TFont fitted(font);
  if (caption.empty() || room.Width() <= 0 || room.Height() <= 0) return fitted;
  const TSize inner{room.Width(), room.Height()};
  // The search calls back with trial heights; each is measured with a copy of the font that
  // differs in height alone. An empty caption or room has nothing to fit and has already returned
  // the font as it is.
  const int height = FittedFontHeight(font.Height(), inner, CaptionMargin(inner), [&](int h) {
    TFont probe(font);
    probe.SetHeight(h);
    return CaptionExtent(dc, probe, caption);
  });
  if (height != font.Height()) fitted.SetHeight(height);
  return fitted;
}

// ------------------------------------------------------ TFontPreviewButton

TFontPreviewButton::TFontPreviewButton(TComponent* owner) : TButton(owner) {}

void TFontPreviewButton::SetBackgroundSource(const TControl* source) {
  // Not owned, and read at each paint, so the source must live as long as it is set here.
  background_ = source;
  Invalidate();
}

TCaptionColors TFontPreviewButton::PreviewColors() const {
  return ReadableCaptionColors(ColorToRGB(Font().Color()),
                               ColorToRGB(background_ ? background_->Color() : Color()));
}

void TFontPreviewButton::DrawContent(TCanvas& canvas, TRect r, bool pressed) {
  const std::string text = Caption();
  const TCaptionColors colors = PreviewColors();
  HDC dc = canvas.Handle();
  {
    TOwnedBrush back(CreateSolidBrush(colors.Back));
    RECT fill{r.Left, r.Top, r.Right, r.Bottom};
    FillRect(dc, &fill, back.Get());
  }
  if (text.empty()) return;
  // Fitted to the face without the focus frame, so focus never changes the size.
  canvas.SetFont(FittedCaptionFont(dc, Font(), text, ButtonContentRect(*this)));
  canvas.RequireAll();
  SetBkMode(dc, TRANSPARENT);
  // The bool counts as 0 or 1: a pressed button moves its caption one pixel right and down without
  // changing the rectangle's size.
  RECT rc{r.Left + pressed, r.Top + pressed, r.Right + pressed, r.Bottom + pressed};
  const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  // A disabled caption is grey and gets no outline, whatever the preview colours say.
  if (!Enabled()) {
    SetTextColor(dc, ColorToRGB(clGrayText));
    DrawCaption(dc, text, rc, flags);
    return;
  }
  if (colors.Outlined) {
    // A one-pixel ring in the outline colour, the text on top.
    SetTextColor(dc, colors.Outline);
    // Eight copies, one for each neighbouring pixel offset; the centre is left to the final draw.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx || dy)
          DrawCaption(dc, text, RECT{rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy}, flags);
  }
  SetTextColor(dc, colors.Text);
  DrawCaption(dc, text, rc, flags);
}

// ------------------------------------------------------- TFontPreviewPanel

TFontPreviewPanel::TFontPreviewPanel(TComponent* owner) : TPanel(owner) {}

void TFontPreviewPanel::PaintCaption(TCanvas& canvas, const TRect& inside) {
  const std::string text = Caption();
  if (text.empty()) return;
  canvas.SetFont(FittedCaptionFont(canvas.Handle(), Font(), text, inside));
  canvas.RequireAll();
  SetBkMode(canvas.Handle(), TRANSPARENT);
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
  flags |= Alignment() == taCenter ? DT_CENTER : Alignment() == taRightJustify ? DT_RIGHT : DT_LEFT;
  DrawCaption(canvas.Handle(), text, RECT{inside.Left, inside.Top, inside.Right, inside.Bottom}, flags);
}

void TFontPreviewPanel::ColorChanged() {
  TPanel::ColorChanged();
  // PreviewColors reads its source's colour while painting, so a button showing this panel's
  // colour must be repainted when it changes.
  if (previewed_by_) previewed_by_->Invalidate();
}

}  // namespace cantava
