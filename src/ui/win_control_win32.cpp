#include <algorithm>
#include <vector>

#include "ui/align.h"
#include "ui/application_win32.h"
#include "ui/controls_internal_win32.h"
#include "ui/controls_win32.h"
#include "ui/window_classes_win32.h"
#include "util/errors.h"
#include "util/scope_exit.h"
#include "util/wide_text_win32.h"

namespace cantava {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  destroying_ = true;
  for (TControl* c : controls_) c->parent_ = nullptr;  // their windows go with ours
  controls_.clear();
  captured_ = hover_ = nullptr;
  Application().ForgetControl(*this);
  if (handle_) DestroyWindow(handle_);
  handle_ = nullptr;
}

HWND TWinControl::Handle() {
  if (!handle_ && !destroying_) {
    if (parent_) parent_->HandleNeeded();  // may already make ours
    if (!handle_) {
      CreateWnd();
      CreateChildHandles();
      Realign();
      // Tooltips of windowless children live on this window.
      for (TControl* c : std::vector<TControl*>(controls_))
        if (IsGraphic(c)) c->HintChanged();
    }
  }
  return handle_;
}

void TWinControl::CreateParams(TCreateParams& p) {
  p.Caption = caption_;
  p.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (parent_) {
    p.Style |= WS_CHILD;
    p.WndParent = parent_->Handle();
  } else if (parent_window_) {
    p.Style |= WS_CHILD;
    p.WndParent = parent_window_;
  } else {
    p.Style |= WS_POPUP;
  }
  if (Visible() && (parent_ || parent_window_)) p.Style |= WS_VISIBLE;
  if (!Enabled()) p.Style |= WS_DISABLED;
  if (tab_stop_) p.Style |= WS_TABSTOP;
  p.X = Left(), p.Y = Top(), p.Width = Width(), p.Height = Height();
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  const TClassEntry cls = BeginCreating(p.ClassName, p.ClassStyle);
  own_class_ = !p.ClassName;
  default_proc_ = cls.original;
  HMENU id = (p.Style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextChildId())) : nullptr;
  HWND made = CreateWindowExW(p.ExStyle, Widen(cls.name.view()).c_str(), Widen(p.Caption).c_str(), p.Style,
                              p.X, p.Y, p.Width, p.Height, p.WndParent, id, ModuleInstance(), this);
  EndCreating(cls.atom);
  if (!made) ThrowWindowError("cannot create a window of class ", cls.name.view());
  handle_ = made;
  if (!own_class_) ApplyWindowFont();
  UpdateBoundsFromWindow();
  HintChanged();
}

void TWinControl::CreateChildHandles() {
  for (TControl* c : std::vector<TControl*>(controls_))
    if (auto* w = ControlAs<TWinControl>(c); w && w->Visible()) w->HandleNeeded();
}

void TWinControl::DestroyHandle() {
  if (!handle_) return;
  for (TControl* c : controls_)
    if (auto* w = ControlAs<TWinControl>(c)) w->DestroyHandle();
  caption_ = Caption();
  DestroyWnd();
  if (handle_) DestroyWindow(handle_);
  handle_ = nullptr;
}

void TWinControl::RecreateWnd() {
  if (!handle_) return;
  const bool had_focus = Focused();
  DestroyHandle();
  HandleNeeded();
  if (had_focus) SetFocus();
}

void TWinControl::SetParentWindow(HWND wnd) {
  if (wnd == parent_window_) return;
  parent_window_ = wnd;
  if (handle_ && !parent_) RecreateWnd();
}

void TWinControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot be its own parent");
  const bool was_child = parent_ != nullptr;
  if (handle_ && was_child && parent && parent->HandleAllocated()) {
    TControl::SetParent(parent);
    ::SetParent(handle_, parent->handle_);
    SetWindowPos(handle_, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    DestroyHandle();
    TControl::SetParent(parent);
    if (parent && parent->HandleAllocated() && Visible()) HandleNeeded();
  }
  RequestAlign();
}

void TWinControl::InsertControl(TControl* c) {
  c->parent_ = this;
  controls_.push_back(c);
  if (c->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  c->Invalidate();
  controls_.erase(it);
  c->parent_ = nullptr;
  if (captured_ == c) {
    captured_ = nullptr;
    if (handle_ && GetCapture() == handle_) ReleaseCapture();
  }
  if (hover_ == c) hover_ = nullptr;
  if (c->Align() != alNone) Realign();
}

TControl* TWinControl::ControlAtPos(int x, int y) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (IsGraphic(c) && c->Visible() && c->Enabled() && c->BoundsRect().Contains(x, y)) return c;
  }
  return nullptr;
}

TControl* TWinControl::MouseTarget(int x, int y) const {
  if (captured_) return captured_;
  if (TControl* c = ControlAtPos(x, y)) return c;
  return const_cast<TWinControl*>(this);
}

void TWinControl::Realign() {
  if (align_disabled_ > 0) {
    align_pending_ = true;
    return;
  }
  if (aligning_) return;
  aligning_ = true;
  TScopeExit done{[this] { aligning_ = false; }};
  TRect r = AlignRect();
  AlignControls(r);
}

void TWinControl::EnableAlign() {
  if (align_disabled_ > 0 && --align_disabled_ == 0 && align_pending_) {
    align_pending_ = false;
    Realign();
  }
}

void TWinControl::AlignControls(TRect& rect) {
  // One item per child; a hidden child stays alNone, which alignment leaves alone.
  std::vector<TAlignItem> items(controls_.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    if (controls_[i]->Visible()) items[i] = TAlignItem{controls_[i]->Align(), controls_[i]->BoundsRect()};
  rect = AlignItems(rect, items);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].Align != alNone) controls_[i]->SetBoundsRect(items[i].Bounds);
}

TRect TWinControl::ClientRect() const {
  if (handle_) {
    RECT r;
    GetClientRect(handle_, &r);
    return TRect{r.left, r.top, r.right, r.bottom};
  }
  return TControl::ClientRect();
}

void TWinControl::SetClientSize(int width, int height) {
  if (handle_) {
    TControl::SetClientSize(width, height);
    return;
  }
  SetBounds(Left(), Top(), width, height);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  if (handle_) {
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateBoundsFromWindow();
  } else {
    StoreBounds(left, top, width, height);
  }
  RequestAlign();
}

void TWinControl::UpdateBoundsFromWindow() {
  if (!handle_ || IsIconic(handle_)) return;
  RECT r;
  GetWindowRect(handle_, &r);
  if (GetWindowLongW(handle_, GWL_STYLE) & WS_CHILD) {
    if (HWND p = GetParent(handle_)) MapWindowPoints(HWND_DESKTOP, p, reinterpret_cast<POINT*>(&r), 2);
  }
  StoreBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TWinControl::BoundsChanged(bool size_changed) {
  if (size_changed) Realign();
  TControl::BoundsChanged(size_changed);
}

void TWinControl::SetVisible(bool visible) {
  if (visible == Visible()) return;
  TControl::SetVisible(visible);
  if (handle_)
    ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
  else if (visible && parent_ && parent_->HandleAllocated())
    HandleNeeded();
}

bool TWinControl::Showing() const {
  if (!Visible()) return false;
  if (parent_) return parent_->Showing();
  return handle_ && IsWindowVisible(handle_);
}

void TWinControl::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  TControl::SetEnabled(enabled);
}

void TWinControl::EnabledChanged() {
  if (handle_) EnableWindow(handle_, Enabled());
  Invalidate();
}

std::string TWinControl::Caption() const {
  if (!handle_) return TControl::Caption();
  const int n = GetWindowTextLengthW(handle_);
  std::wstring text(n + 1, L'\0');
  text.resize(GetWindowTextW(handle_, text.data(), n + 1));
  return Narrow(text);
}

void TWinControl::SetCaption(std::string_view text) {
  if (handle_) {
    if (text == Caption()) return;
    SetWindowTextW(handle_, Widen(text).c_str());
    TControl::caption_ = text;
    TextChanged();
    return;
  }
  TControl::SetCaption(text);
}

void TWinControl::SetTabStop(bool on) {
  if (on == tab_stop_) return;
  tab_stop_ = on;
  if (handle_) UpdateStyle(on ? WS_TABSTOP : 0, on ? 0 : WS_TABSTOP);
}

void TWinControl::UpdateStyle(DWORD add, DWORD remove) {
  if (!handle_) return;
  LONG style = GetWindowLongW(handle_, GWL_STYLE);
  SetWindowLongW(handle_, GWL_STYLE, (style | add) & ~remove);
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool TWinControl::CanFocus() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) return;
  ::SetFocus(Handle());
}

bool TWinControl::Focused() const {
  return handle_ && GetFocus() == handle_;
}

TWinControl* TWinControl::TopLevel() {
  TWinControl* c = this;
  while (c->parent_) c = c->parent_;
  return c;
}

namespace {

// A walk over the windowed controls that may take the focus, in tab order
// (visible and enabled, inside parents that are too), remembering the
// candidates around the current one.
struct TTabWalk {
  const TWinControl* current;
  bool tab_stops_only;
  bool passed_current = false;
  TWinControl* first = nullptr;   // the first candidate of all
  TWinControl* last = nullptr;    // the last candidate of all
  TWinControl* before = nullptr;  // the last candidate before current
  TWinControl* after = nullptr;   // the first candidate after current

  void Visit(const TWinControl& parent) {
    for (std::size_t i = 0; i < parent.ControlCount(); ++i) {
      auto* w = ControlAs<TWinControl>(parent.Controls(i));
      if (!w || !w->Visible() || !w->Enabled()) continue;
      if (w == current) {
        passed_current = true;
      } else if (!tab_stops_only || w->TabStop()) {
        if (!first) first = w;
        last = w;
        if (!passed_current)
          before = w;
        else if (!after)
          after = w;
      }
      Visit(*w);
    }
  }
};

}  // namespace

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool tab_stops_only) const {
  TTabWalk walk{current, tab_stops_only};
  walk.Visit(*this);
  // Round the end: after the last comes the first, before the first the last.
  if (forward) return walk.after ? walk.after : walk.first;
  return walk.before ? walk.before : walk.last;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(TKeyCode& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}
void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}
void TWinControl::KeyUp(TKeyCode& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}
bool TWinControl::DialogKey(TKeyCode key, TShiftState shift) {
  return false;
}

bool TWinControl::DialogChar(char key, TShiftState shift) {
  for (TControl* c : std::vector<TControl*>(controls_))
    if (auto* w = ControlAs<TWinControl>(c); w && w->Visible() && w->Enabled() && w->DialogChar(key, shift))
      return true;
  return false;
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  if (handle_ && !own_class_) ApplyWindowFont();
  NotifyChildren(true);
}

void TWinControl::ColorChanged() {
  color_brush_.Reset();
  TControl::ColorChanged();
  NotifyChildren(false);
}

void TWinControl::NotifyChildren(bool font) {
  for (TControl* c : std::vector<TControl*>(controls_)) {
    if (font)
      c->ParentFontChanged();
    else
      c->ParentColorChanged();
  }
}

void TWinControl::ApplyWindowFont() {
  auto res = FontResource(Font());
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(res->Handle.Get()), TRUE);
  window_font_ = std::move(res);  // the old object goes only now that the window lets go of it
}

HBRUSH TWinControl::ColorBrush() {
  if (!color_brush_ || color_brush_color_ != Color()) {
    color_brush_.Reset(CreateSolidBrush(ColorToRGB(Color())));
    color_brush_color_ = Color();
  }
  return color_brush_.Get();
}

void TWinControl::ChangeScale(int m, int d) {
  DisableAlign();
  TScopeExit done{[this] { EnableAlign(); }};
  for (TControl* c : std::vector<TControl*>(controls_)) c->ChangeScale(m, d);
  TControl::ChangeScale(m, d);
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, (ControlStyle() & csOpaque) ? FALSE : TRUE);
}

}  // namespace cantava
