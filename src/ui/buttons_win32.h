#pragma once
// Speed buttons (windowless, with a glyph of 1 to 4 states, toggle groups),
// bitmap buttons with the OK and Cancel kinds, and the glyphs we draw.
#include <windows.h>

#include <cstdint>

#include "ui/controls_win32.h"
#include "ui/gdi_win32.h"
#include "ui/stdctrls_win32.h"

namespace cantava {

// The pictures our buttons show, each 16 x 16 per state.
enum TGlyphKind : std::uint8_t {
  gkOnTop,
  gkPreferences,
  gkEdit,
  gkTimeStamps,
  gkFullScreen,
  gkPlay,
  gkPause,
  gkStop,
  gkPrevious,
  gkNext,
  gkPreviousPicture,
  gkNextPicture,
  gkOk,
  gkCancel,
};
constexpr int kGlyphSize = 16;
// The colour of the glyph's transparent pixels (the bottom left pixel is always one).
constexpr COLORREF kGlyphTransparent = RGB(255, 0, 255);

// A glyph bitmap of `states` pictures side by side, in the state order of the
// buttons: up, disabled, clicked, down.
TOwnedBitmap MakeGlyph(TGlyphKind kind, int states);

// Draws state `index` of a glyph strip at (x, y), its transparent colour left
// out. Embossed, it is drawn as the system draws a disabled image: every pixel
// that is not transparent embossed, a highlight copy one pixel down and right
// under a shadow-coloured one (for glyphs without a disabled picture of their own).
void DrawGlyph(HDC dc, HBITMAP glyph, int states, int index, int x, int y, bool embossed = false);

// A strip of one to four glyph states side by side in one bitmap.
class TGlyphStrip {
 public:
  void Set(TOwnedBitmap bitmap, int states);
  HBITMAP Bitmap() const { return bitmap_.Get(); }
  int States() const { return states_; }
  explicit operator bool() const { return static_cast<bool>(bitmap_); }
  // One state's size (0 x 0 without a bitmap).
  TSize StateSize() const;
  // Draws a state at (x, y); for a control that is not enabled, a strip
  // without a disabled state (fewer than two) shows state 0 embossed.
  void Draw(HDC dc, int state, bool enabled, int x, int y) const;

 private:
  TOwnedBitmap bitmap_;
  int states_ = 1;
};

class TSpeedButton : public TGraphicControl {
 public:
  static constexpr TControlKind kControlKind = ckSpeedButton;
  explicit TSpeedButton(TComponent* owner);
  bool IsKind(TControlKind kind) const override {
    return kind == kControlKind || TGraphicControl::IsKind(kind);
  }

  // The glyph is copied; NumGlyphs says how many states it holds side by side.
  void SetGlyph(HBITMAP glyph, int num_glyphs);
  void SetGlyph(TOwnedBitmap glyph, int num_glyphs);
  HBITMAP Glyph() const { return glyph_.Bitmap(); }
  int NumGlyphs() const { return glyph_.States(); }
  // One state's size (0 without a glyph).
  int GlyphWidth() const { return glyph_.StateSize().cx; }
  int GlyphHeight() const { return glyph_.StateSize().cy; }

  // Buttons with the same non-zero group index and parent form a toggle group.
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int g);
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool on);
  bool Down() const { return down_; }
  void SetDown(bool on);
  bool Flat() const { return flat_; }
  void SetFlat(bool on) {
    flat_ = on;
    Invalidate();
  }
  // Pressed by the mouse right now (the button is held on it).
  bool Pressed() const { return pressed_; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  template <class F>
  void ForGroup(F f);
  TGlyphStrip glyph_;
  int group_index_ = 0;
  bool allow_all_up_ = false, down_ = false, flat_ = false;
  bool pressed_ = false, dragging_ = false, hot_ = false;
};

enum TBitBtnKind : std::uint8_t { bkCustom, bkOK, bkCancel };

// A push button with a glyph before its caption; the OK and Cancel kinds set
// caption, glyph, modal result and the Enter / Escape role.
class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner);
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind kind);
  void SetGlyph(TOwnedBitmap glyph, int num_glyphs);

 protected:
  void DrawContent(TCanvas& canvas, TRect r, bool pressed) override;

 private:
  TBitBtnKind kind_ = bkCustom;
  TGlyphStrip glyph_;
};

}  // namespace cantava
