#pragma once
// The picture controls: TScaleImage shows one bitmap inside an optional
// border and bevels, fitted by one of five scale styles, with a caption of at
// most two lines along its bottom edge; TWrenImage is the framed picture
// control of the lyrics window, with its own defaults and caption colour.
#include <cstdint>
#include <memory>
#include <string>

#include "pictures/caption_layout.h"
#include "pictures/picture_win32.h"
#include "pictures/scale_geometry.h"
#include "ui/controls_win32.h"
#include "util/bounded_string.h"

namespace cantava {

class TScaleImage : public TGraphicControl {
 public:
  explicit TScaleImage(TComponent* owner);
  ~TScaleImage() override;

  // The picture shown, held here and freed with the control. Assigning one
  // answers the picture held before, which becomes the caller's: the control
  // never frees a picture it no longer shows.
  TPicture* Picture() const { return picture_.get(); }
  std::unique_ptr<TPicture> SetPicture(std::unique_ptr<TPicture> picture);

  // The frame: plain values, shown at the next paint.
  TPanelBevel BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TPanelBevel v) { bevel_inner_ = v; }
  TPanelBevel BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TPanelBevel v) { bevel_outer_ = v; }
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int v) { bevel_width_ = v; }
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int v) { border_width_ = v; }

  TScaleStyle ScaleStyle() const { return scale_style_; }
  void SetScaleStyle(TScaleStyle style);
  bool Center() const { return center_; }
  void SetCenter(bool on) {
    if (on == center_) return;
    center_ = on;
    Invalidate();
  }

  // The background: every paint sets Color to it first.
  TColor BackColor() const { return back_color_; }
  void SetBackColor(TColor color) { back_color_ = color; }

  // Reads the size of the picture's bitmap (0 x 0 without a picture).
  void UpdatePictureSize();
  int PictureWidth() const { return picture_width_; }
  int PictureHeight() const { return picture_height_; }
  // The area the picture was fitted into at the last paint.
  const TRect& PictureRect() const { return picture_rect_; }

 protected:
  void Paint() override;

 private:
  void DrawFrame(TRect& r);
  void DrawPicture();
  void DrawCaption(const TCaptionLayout& layout, int lineHeight, TColor color);

  std::unique_ptr<TPicture> picture_;
  TPanelBevel bevel_inner_ = bvNone;
  TPanelBevel bevel_outer_ = bvNone;
  int bevel_width_ = 0;
  int border_width_ = 0;
  TScaleStyle scale_style_ = ssNormal;
  bool center_ = true;
  TColor back_color_ = clBtnFace;
  int picture_width_ = 0;
  int picture_height_ = 0;
  TRect picture_rect_;
};

using TImgID = TBoundedString<20>;

class TWrenImage : public TScaleImage {
 public:
  // Bevel width by the width of the screen the control is made for.
  explicit TWrenImage(TComponent* owner);
  TWrenImage(TComponent* owner, int screenWidth);

  // Kept with the control; it changes neither size nor painting.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on) { auto_size_ = on; }

  // A side singled out by the owner (0, 1 or 2); it chooses the cursor.
  std::uint8_t Side() const { return side_; }
  virtual void SetSide(std::uint8_t side);

  // For the owner's use; never read by the control.
  const TImgID& ImgID() const { return img_id_; }
  void SetImgID(const TImgID& id) { img_id_ = id; }

  // Flat frame (True: no outer bevel, no border) or raised (False: a raised
  // outer bevel inside a 1-pixel border). Shown at the next paint.
  bool Win95Style() const { return win95_style_; }
  void SetWin95Style(bool on);

  // The caption is always drawn in this colour, whatever the font says.
  TColor CaptionColor() const { return caption_color_; }

 protected:
  void Paint() override;

 private:
  bool auto_size_ = false;
  std::uint8_t side_ = 0;
  TImgID img_id_;
  bool win95_style_ = true;
  TColor caption_color_ = clBlack;
};

}  // namespace cantava
