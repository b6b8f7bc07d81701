/*
 * Builds the form's three children from top to bottom, each starting where the one above ends, and
 * passes the band calls on to the splitter. Those calls use the child pointers unchecked, relying
 * on the constructor having set them.
 */
#include "window/imgform.h"

#include "pictures/Splitter.h"
#include "ui/colors.h"

namespace cantava {

namespace {

// The width comes from the form's client area at the time of the call; the caller gives the top
// and height that fit the neighbouring children.
TPanel* MakeBlackPanel(TViewImageForm& form, const char* name, TAlign align, int top, int height) {
  TPanel& panel = MakeComponent<TPanel>(form);
  panel.SetName(name);
  panel.SetBevelOuter(bvNone);
  panel.SetBevelInner(bvNone);
  panel.SetColor(clBlack);
  panel.SetParentColor(false);
  panel.SetBounds(0, top, form.ClientWidth(), height);
  panel.SetAlign(align);
  panel.SetParent(&form);
  return &panel;
}

}  // namespace

TViewImageForm::TViewImageForm(TComponent* owner) : TForm(owner) {
  SetName("ViewImageForm");
  SetBorderStyle(bsNone);
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetHeight(-16);
  SetFont(font);

  TopPanel = MakeBlackPanel(*this, "TopPanel", alTop, 0, kTopPanelDesignHeight);

  TZubSplitter& bar = MakeComponent<TZubSplitter>(*this);
  bar.SetName("Splitter");
  bar.SetBounds(0, kTopPanelDesignHeight, ClientWidth(), kSplitterHeight);
  bar.SetAlign(alTop);
  bar.SetCursor(crVSplit);
  bar.SetBeveled(false);
  bar.SetParentColor(false);
  bar.SetColor(clGray);
  bar.SetParent(this);
  Splitter = &bar;

  // Starts at 65 + 2 = 67 and takes the client height less the same 67: a height of 480 leaves
  // 413.
  BottomPanel = MakeBlackPanel(*this, "BottomPanel", alClient, kTopPanelDesignHeight + kSplitterHeight,
                               ClientHeight() - kTopPanelDesignHeight - kSplitterHeight);
}

// Switches panel and splitter together, so the bar never stays behind without the panel above it.
void TViewImageForm::ShowBand(bool on) {
  TopPanel->SetVisible(on);
  Splitter->SetVisible(on);
}

void TViewImageForm::SetSplitterColor(TColor color) {
  Splitter->SetColor(color);
}

int TViewImageForm::SplitterHeight() const {
  return Splitter->Height();
}

int TViewImageForm::SplitterMinSize() const {
  return Splitter->MinSize();
}

bool TViewImageForm::SplitterDragging() const {
  return Splitter->Dragging();
}

void TViewImageForm::CancelSplitterDrag() {
  Splitter->CancelDrag();
}

}  // namespace cantava
