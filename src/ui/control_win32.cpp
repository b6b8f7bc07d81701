/*
 * Holds what windowed and graphic controls have in common and passes each change on to whatever
 * depends on it. New bounds go from SetBounds through StoreBounds to BoundsChanged and Resize,
 * with the area repainted and the parent asked to realign. Font, colour and hint display can
 * follow the parent until the control is given its own. Mouse input enters at DispatchMouse, where
 * the click logic decides on capture and clicks before the handlers run.
 */
#include <algorithm>
#include <vector>

#include "ui/application_win32.h"
#include "ui/control_bounds.h"
#include "ui/controls_internal_win32.h"
#include "ui/controls_win32.h"
#include "ui/scaling.h"
#include "util/errors.h"

namespace cantava {

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  // Unhooked first, so that no font change during the teardown calls back into this object.
  font_.OnChange = nullptr;
  Application().ForgetControl(*this);
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot be its own parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
  // These read the inherited values through parent_, so they come after the insertion. With a null
  // parent the font and colour stay as they were.
  ParentFontChanged();
  ParentColorChanged();
  HintsChanged();
  Invalidate();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // The first call marks the old area and the one after StoreBounds the new one.
  Invalidate();
  StoreBounds(left, top, width, height);
  Invalidate();
  RequestAlign();
}

void TControl::StoreBounds(int left, int top, int width, int height) {
  // Compared before the fields are overwritten, while the old bounds are still known. This method
  // neither repaints nor realigns; SetBounds adds both.
  const TBoundsChange change = CompareBounds(BoundsRect(), Bounds(left, top, width, height));
  left_ = left, top_ = top, width_ = width, height_ = height;
  if (change.Any()) BoundsChanged(change.Resized);
}

void TControl::BoundsChanged(bool size_changed) {
  if (IsGraphic(this)) HintChanged();
  if (size_changed) Resize();
}

void TControl::SetClientSize(int width, int height) {
  const TRect c = ClientRect();
  const TSize outer =
      SizeForClient(TSize{width_, height_}, TSize{c.Width(), c.Height()}, TSize{width, height});
  SetBounds(left_, top_, outer.cx, outer.cy);
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->Realign();
}

void TControl::RequestAlign() {
  // The aligning_ test keeps a child that is moved during its parent's layout from starting
  // another one.
  if (parent_ && align_ != alNone && !parent_->aligning_) parent_->Realign();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Invalidate does nothing for a hidden control, so of the two calls this one counts when hiding
  // and the one after the assignment when showing.
  Invalidate();
  visible_ = visible;
  Invalidate();
  if (parent_ && align_ != alNone) parent_->Realign();
}

bool TControl::Showing() const {
  return visible_ && parent_ && parent_->Showing();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  EnabledChanged();
}

void TControl::SetColor(TColor color) {
  // Comes before the comparison, so that choosing the colour the control already has still counts
  // as a choice of its own.
  parent_color_.OwnValueSet();
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

void TControl::SetParentColor(bool on) {
  parent_color_.SetFollows(on);
  if (on) ParentColorChanged();
}

void TControl::SetParentFont(bool on) {
  parent_font_.SetFollows(on);
  if (on) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  // Assign can reach FontChanged, which marks the font as the control's own; that is why the
  // copying is handed to parent_font_ and not done directly.
  if (parent_) parent_font_.TakeFromParent([this] { font_.Assign(parent_->Font()); });
}

void TControl::ParentColorChanged() {
  if (parent_) parent_color_.TakeFromParent([this] { SetColor(parent_->Color()); });
}

void TControl::FontChanged() {
  parent_font_.OwnValueSet();
  Invalidate();
}

void TControl::ColorChanged() {
  Invalidate();
}

void TControl::SetHint(std::string_view hint) {
  if (hint == hint_) return;
  hint_ = hint;
  HintChanged();
}

bool TControl::ShowHint() const {
  // The parent is asked through a callback, with a flag saying whether there is one, since the
  // callback dereferences parent_.
  return parent_show_hint_.Value(show_hint_, parent_ != nullptr, [this] { return parent_->ShowHint(); });
}

void TControl::SetShowHint(bool on) {
  parent_show_hint_.OwnValueSet();
  show_hint_ = on;
  HintsChanged();
}

void TControl::HintsChanged() {
  HintChanged();
  if (auto* w = ControlAs<TWinControl>(this))
    for (TControl* c : std::vector<TControl*>(w->controls_)) c->HintsChanged();
}

void TControl::HintChanged() {
  Application().UpdateHint(*this);
}

void TControl::SetCaption(std::string_view text) {
  if (text == caption_) return;
  caption_ = text;
  TextChanged();
}

void TControl::Invalidate() {
  if (!parent_ || !parent_->HandleAllocated() || !visible_) return;
  RECT r{left_, top_, left_ + width_, top_ + height_};
  // The rectangle is in the parent's client coordinates, as the parent's window is the one
  // invalidated. An opaque control covers its whole area, so erasing first would only add flicker.
  InvalidateRect(parent_->handle_, &r, (control_style_ & csOpaque) ? FALSE : TRUE);
}

void TControl::Update() {
  if (parent_ && parent_->HandleAllocated()) UpdateWindow(parent_->handle_);
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  if (parent_) {
    // To the end of the list, the ones after it moving up one place.
    auto& list = parent_->controls_;
    // Relies on this control being in its parent's list, since at + 1 is taken without a test.
    const auto at = std::find(list.begin(), list.end(), this);
    // With A, B, C, D and this control as B, the move leaves A, C, D, D, and the last place then
    // takes B. PaintControls goes through the list in order, so the last one ends up on top.
    std::move(at + 1, list.end(), at);
    list.back() = this;
    Invalidate();
  }
  if (auto* w = ControlAs<TWinControl>(this); w && w->HandleAllocated())
    SetWindowPos(w->handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControl::ScaleBy(int m, int d) {
  if (m == d || d == 0) return;
  auto* self = ControlAs<TWinControl>(this);
  // Alignment is held while the scaling runs, so that the layout is not redone for sizes only
  // partly scaled.
  if (self) self->DisableAlign();
  ChangeScale(m, d);
  if (self) self->EnableAlign();
  RequestAlign();
}

void TControl::ChangeScale(int m, int d) {
  const TRect b = ScaledBounds(BoundsRect(), m, d);
  SetBounds(b.Left, b.Top, b.Width(), b.Height());
  // A font that follows the parent is left alone, as changing it here would make it the control's
  // own. MulDiv rounds to nearest: a height of -11 scaled by 120/96 is -13.75 and becomes -14.
  if (!parent_font_.Follows()) font_.SetHeight(MulDiv(font_.Height(), m, d));
}

bool TControl::MouseCapture() const {
  if (auto* w = ControlAs<TWinControl>(this)) return w->handle_ && GetCapture() == w->handle_;
  // A graphic control borrows its parent's window for capture, so both must agree: captured_ names
  // the child, and GetCapture tells whether the window still has the mouse.
  return parent_ && parent_->captured_ == this && parent_->handle_ && GetCapture() == parent_->handle_;
}

void TControl::SetMouseCapture(bool on) {
  // Also keeps a control that does not hold the capture from releasing another's.
  if (on == MouseCapture()) return;
  if (auto* w = ControlAs<TWinControl>(this)) {
    if (on)
      SetCapture(w->Handle());
    else
      ReleaseCapture();
    return;
  }
  if (!parent_) return;
  if (on) {
    parent_->captured_ = this;
    SetCapture(parent_->Handle());
  } else {
    // Cleared before ReleaseCapture, which notifies the window at once, so that code run by that
    // message finds no captured child.
    parent_->captured_ = nullptr;
    ReleaseCapture();
  }
}

void TControl::DispatchMouse(TMouseAction action, TMouseButton button, TShiftState shift, int x, int y) {
  if (action == TMouseAction::Move) {
    MouseMove(shift, x, y);
    return;
  }
  const bool press = action != TMouseAction::Up;
  const TMouseSteps steps = press ? clicks_.Press(button, control_style_, action == TMouseAction::DoubleDown)
                                  : clicks_.Release(button, control_style_, ClientRect().Contains(x, y));
  // Capture is settled before any handler runs, so a Click handler that opens a dialog does not
  // start with the mouse still held.
  if (steps.Capture != TMouseSteps::Keep) SetMouseCapture(steps.Capture == TMouseSteps::Take);
  if (press) {
    if (steps.DblClick) DblClick();
    MouseDown(button, shift | steps.ExtraShift, x, y);
  } else {
    if (steps.Click) Click();
    MouseUp(button, shift, x, y);
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}
void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}
void TControl::Resize() {
  if (OnResize) OnResize(this);
}

}  // namespace cantava
