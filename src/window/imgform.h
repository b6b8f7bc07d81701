#pragma once
// The full-screen form: a borderless black form with a top panel, a 2-pixel
// splitter below it and a bottom panel taking the rest. It has no behaviour
// of its own: the lyrics window moves its picture and its lyrics list into the
// panels while full-screen mode lasts and drives everything.
#include "ui/extctrls_win32.h"
#include "ui/forms_win32.h"

namespace cantava {

class TZubSplitter;

class TViewImageForm : public TForm {
 public:
  // The panels' height before the form is shown.
  static constexpr int kTopPanelDesignHeight = 65;
  static constexpr int kSplitterHeight = 2;

  explicit TViewImageForm(TComponent* owner);

  // The splitter as the lyrics window needs it, without its header (whose
  // drag arithmetic shares names with the lyrics list's).
  void ShowBand(bool on);
  void SetSplitterColor(TColor color);
  int SplitterHeight() const;
  int SplitterMinSize() const;
  // Whether the band's edge is being dragged, and giving that drag up.
  bool SplitterDragging() const;
  void CancelSplitterDrag();

  TPanel* TopPanel = nullptr;
  TZubSplitter* Splitter = nullptr;
  TPanel* BottomPanel = nullptr;
};

}  // namespace cantava
