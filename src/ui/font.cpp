/*
 * Holds a font's attributes and funnels their changes through Changed, which drops the cached
 * platform object and then notifies. The height is what is stored; the point size is worked out
 * from it and the resolution.
 */
#include "ui/font.h"

#include "ui/scaling.h"

namespace cantava {

TFont::TFont() : pixels_per_inch_(ScreenPixelsPerInch()) {
  height_ = FontHeightFromSize(8, pixels_per_inch_);
}

// The copy gets neither OnChange nor the cache.
TFont::TFont(const TFont& other)
    : name_(other.name_),
      height_(other.height_),
      color_(other.color_),
      style_(other.style_),
      charset_(other.charset_),
      pixels_per_inch_(other.pixels_per_inch_) {}

TFont& TFont::operator=(const TFont& other) {
  Assign(other);
  return *this;
}

TFont::~TFont() = default;

void TFont::Assign(const TFont& other) {
  if (this == &other) return;
  name_ = other.name_;
  pixels_per_inch_ = other.pixels_per_inch_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  charset_ = other.charset_;
  Changed();
}

void TFont::Changed() {
  // Dropped before the call, so that a handler asking for the font object cannot get the old one.
  cache_.reset();
  if (OnChange) OnChange();
}

void TFont::SetName(std::string_view name) {
  // An empty name is ignored, so the font keeps the face it has.
  if (name == name_ || name.empty()) return;
  name_ = name;
  Changed();
}

int TFont::Size() const {
  return FontSizeFromHeight(height_, pixels_per_inch_);
}

void TFont::SetSize(int points) {
  SetHeight(FontHeightFromSize(points, pixels_per_inch_));
}

void TFont::SetHeight(int pixels) {
  if (pixels == height_) return;
  height_ = pixels;
  Changed();
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetCharset(int charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

TFontValue TFont::ToValue() const {
  TFontValue v;
  v.Name = name_;
  v.Size = Size();
  v.Color = color_;
  v.Style = style_;
  v.Charset = static_cast<TFontCharset>(charset_);
  return v;
}

void TFont::FromValue(const TFontValue& value) {
  std::string name(value.Name.c_str());
  if (!name.empty()) name_ = name;
  // The value carries points, converted here at this font's own resolution. Unlike the setters,
  // this notifies even when nothing differs.
  height_ = FontHeightFromSize(value.Size, pixels_per_inch_);
  color_ = value.Color;
  style_ = value.Style;
  charset_ = value.Charset;
  Changed();
}

}  // namespace cantava
