#pragma once
// The system's font and colour dialogs, started with a value and answering the result.
#include <windows.h>

#include <commdlg.h>

#include "core/component.h"
#include "ui/colors.h"
#include "ui/font.h"

namespace cantava {

class TFontDialog : public TComponent {
 public:
  explicit TFontDialog(TComponent* owner) : TComponent(owner) {}
  TFont& Font() { return font_; }
  void SetFont(const TFont& f) { font_.Assign(f); }
  // Point size limits (0: none).
  int MinFontSize = 0, MaxFontSize = 0;
  // Shows the dialog; true when the user chose a font (then Font holds it).
  bool Execute(HWND owner = nullptr);
  // An optional hook procedure passed to the dialog.
  LPCFHOOKPROC Hook = nullptr;

 private:
  TFont font_;
};

class TColorDialog : public TComponent {
 public:
  explicit TColorDialog(TComponent* owner) : TComponent(owner) {}
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  // Shows the dialog; true when the user chose a colour (then Color holds it).
  bool Execute(HWND owner = nullptr);
  COLORREF CustomColors[16] = {};
  LPCCHOOKPROC Hook = nullptr;

 private:
  TColor color_ = clBlack;
};

}  // namespace cantava
