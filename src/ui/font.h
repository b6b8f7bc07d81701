#pragma once
// A font description with change notification: face, size in points (or height
// in pixels: negative is the character height, positive the cell height),
// colour and styles. The Win32 font object is made from it on demand
// (see canvas_win32.h) and cached here until the next change.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "util/font_value.h"

namespace cantava {

// Something the platform side caches in an object and drops on a change.
struct TCachedResource {
  virtual ~TCachedResource() = default;
};

class TFont {
 public:
  TFont();
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);  // like Assign, but keeps OnChange
  ~TFont();

  // Copies every attribute (not OnChange) and notifies once.
  void Assign(const TFont& other);

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name);
  int Size() const;
  void SetSize(int points);
  int Height() const { return height_; }
  void SetHeight(int pixels);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  int Charset() const { return charset_; }
  void SetCharset(int charset);
  // The resolution that size and height convert with (the screen's at creation).
  int PixelsPerInch() const { return pixels_per_inch_; }
  void SetPixelsPerInch(int ppi) { pixels_per_inch_ = ppi > 0 ? ppi : 96; }

  // The settings' form of a font.
  TFontValue ToValue() const;
  void FromValue(const TFontValue& value);

  // Called after every change.
  std::function<void()> OnChange;

  TCachedResource* Cache() const { return cache_.get(); }
  // The cache when it holds a T (put there as one by SetCache), else null.
  template <class T>
  T* CacheAs() const {
    return cache_kind_ == CacheKind<T>() ? static_cast<T*>(cache_.get()) : nullptr;
  }
  template <class T>
  void SetCache(std::unique_ptr<T> cache) const {
    cache_kind_ = CacheKind<T>();
    cache_ = std::move(cache);
  }

  bool SameAttributes(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
           charset_ == o.charset_;
  }

 private:
  void Changed();

  std::string name_ = "MS Sans Serif";
  int height_;
  TColor color_ = 0;
  TFontStyles style_ = 0;
  int charset_ = kDefaultCharset;
  int pixels_per_inch_;
  // One address per cached class, in place of its RTTI (the Win32 build has none).
  template <class T>
  static const void* CacheKind() {
    static const char kind = 0;
    return &kind;
  }

  mutable std::unique_ptr<TCachedResource> cache_;
  mutable const void* cache_kind_ = nullptr;
};

}  // namespace cantava
