#pragma once
// The preview controls of the preferences dialog: a font button that shows
// its caption in its font on the background its row stands for, and a colour
// panel that shows its caption in its row's font on its colour. Both shrink
// the caption, and only the caption's drawing, until it fits: the control's
// own font stays exactly the one the user chose.
#include <windows.h>

#include <string>

#include "ui/caption_fit.h"
#include "ui/extctrls_win32.h"
#include "ui/stdctrls_win32.h"

namespace cantava {

// The font a caption is drawn in inside `room`: `font` itself when the caption
// fits, otherwise a copy at the fitted height (see FittedFontHeight).
TFont FittedCaptionFont(HDC dc, const TFont& font, const std::string& caption, const TRect& room);

// The inner size of a button face as TButton hands it to DrawContent.
inline TRect ButtonContentRect(const TControl& button) {
  return Shrunk(Shrunk(button.ClientRect(), 1), 2);
}

class TFontPreviewButton : public TButton {
 public:
  explicit TFontPreviewButton(TComponent* owner);
  // The control whose colour the preview is drawn on (null: the button face).
  void SetBackgroundSource(const TControl* source);
  const TControl* BackgroundSource() const { return background_; }
  // The colours and font height of the preview as the button draws it now.
  TCaptionColors PreviewColors() const;
  int PreviewFontHeight() {
    TClientDC screen(nullptr);
    return FittedCaptionFont(screen.Get(), Font(), Caption(), ButtonContentRect(*this)).Height();
  }

 protected:
  void DrawContent(TCanvas& canvas, TRect r, bool pressed) override;

 private:
  const TControl* background_ = nullptr;
};

class TFontPreviewPanel : public TPanel {
 public:
  explicit TFontPreviewPanel(TComponent* owner);
  // A control drawn on this panel's colour, repainted whenever it changes.
  void SetPreviewedBy(TControl* control) { previewed_by_ = control; }
  // The font height the caption is drawn at now.
  int CaptionFontHeight() {
    TClientDC screen(nullptr);
    return FittedCaptionFont(screen.Get(), Font(), Caption(), AlignRect()).Height();
  }

 protected:
  void PaintCaption(TCanvas& canvas, const TRect& inside) override;
  void ColorChanged() override;

 private:
  TControl* previewed_by_ = nullptr;
};

}  // namespace cantava
