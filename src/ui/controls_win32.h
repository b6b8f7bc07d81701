#pragma once
// Controls over Win32. TControl is anything with bounds inside a parent;
// TWinControl has a window of its own (created on demand, re-created when a
// property needs it); TCustomControl paints itself on a canvas; TGraphicControl
// has no window and is painted and fed mouse input by its parent.
//
// One window procedure serves every window made here: the HWND -> object link
// is made in WM_NCCREATE and broken in WM_NCDESTROY, standard Win32 controls are
// superclassed so they go through it too, and notifications a child sends to
// its parent are reflected back to the child's own object.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "ui/canvas_win32.h"
#include "ui/click_logic.h"
#include "ui/control_style.h"
#include "ui/font.h"
#include "ui/parent_link.h"
#include "ui/types.h"
#include "ui/window_classes_win32.h"

namespace cantava {

class TWinControl;
class TForm;

using TNotifyEvent = std::function<void(TComponent* sender)>;
using TMouseEvent =
    std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TComponent* sender, TKeyCode& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TComponent* sender, char& key)>;

// The platform's shift state of the keyboard now, plus mouse buttons from MK_* flags.
TShiftState KeyboardShiftState();
TShiftState MouseShiftState(WPARAM mk_flags);

// The classes a control can be asked whether it is (see ControlAs): the Win32
// build has no RTTI, so no dynamic_cast.
enum TControlKind : std::uint8_t {
  ckWinControl,
  ckGraphicControl,
  ckForm,
  ckButton,
  ckCheckBox,
  ckRadioButton,
  ckSpeedButton,
  ckTabSheet,
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  // Whether this is the class of that kind or derives from it. A class with a
  // kind answers its own and asks its base for the rest.
  virtual bool IsKind(TControlKind kind) const { return false; }

  TWinControl* Parent() const { return parent_; }
  // Moves the control to another parent (null: none); its owner stays.
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }
  virtual void SetClientSize(int width, int height);
  void SetClientWidth(int w) { SetClientSize(w, ClientHeight()); }
  void SetClientHeight(int h) { SetClientSize(ClientWidth(), h); }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so is every parent up to a top-level window that is shown.
  virtual bool Showing() const;

  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parent_color_.Follows(); }
  void SetParentColor(bool on);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_.Assign(font); }
  bool ParentFont() const { return parent_font_.Follows(); }
  void SetParentFont(bool on);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string_view hint);
  // ShowHint: this control's own setting, or its parent's while ParentShowHint
  // is on (the default); setting it turns ParentShowHint off.
  bool ShowHint() const;
  void SetShowHint(bool on);
  bool ParentShowHint() const { return parent_show_hint_.Follows(); }
  void SetParentShowHint(bool on) {
    parent_show_hint_.SetFollows(on);
    HintsChanged();
  }
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }

  // The caption or text (the window text for windowed controls).
  virtual std::string Caption() const { return caption_; }
  virtual void SetCaption(std::string_view text);

  TControlStyle ControlStyle() const { return control_style_; }
  void SetControlStyle(TControlStyle style) { control_style_ = style; }

  virtual void Invalidate();
  void Update();
  void Repaint();
  void BringToFront();

  // Scales position, size and font by m/d (a form rescaling its layout).
  void ScaleBy(int m, int d);

  bool MouseCapture() const;
  void SetMouseCapture(bool on);
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;
  // The point's offset of this control's client area within its nearest window.
  TPoint OffsetInWindow() const;
  // The form this control is on (its top-level TForm), or null.
  TForm* ParentForm() const;

  TNotifyEvent OnClick, OnDblClick, OnResize;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // Raw mouse input in client coordinates, as the window procedure unpacks it.
  enum class TMouseAction { Down, Up, DoubleDown, Move };
  void DispatchMouse(TMouseAction action, TMouseButton button, TShiftState shift, int x, int y);
  void PerformClick() { Click(); }

 protected:
  virtual void Click();
  void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
  }
  // The mouse came onto the control, or left it.
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void Resize();
  virtual void ChangeScale(int m, int d);
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void EnabledChanged() { Invalidate(); }
  virtual void TextChanged() { Invalidate(); }
  void HintChanged();
  // The hint or ShowHint of this control (and of all it holds) may have changed.
  void HintsChanged();
  // The parent's font or colour changed (or a new parent): follow it when asked to.
  void ParentFontChanged();
  void ParentColorChanged();
  // Asks the parent to lay its children out again when this one is aligned.
  void RequestAlign();
  // Stores bounds the window system has already applied.
  void StoreBounds(int left, int top, int width, int height);
  virtual void BoundsChanged(bool size_changed);

  TWinControl* parent_ = nullptr;

 private:
  friend class TWinControl;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true, enabled_ = true;
  TColor color_ = clWindow;
  TParentLink parent_color_{false}, parent_font_{true};
  TFont font_;
  TCursor cursor_ = crDefault;
  std::string hint_, caption_;
  bool show_hint_ = false;
  TParentLink parent_show_hint_{true};
  std::intptr_t tag_ = 0;
  TControlStyle control_style_ = csCaptureMouse | csClickEvents | csDoubleClicks;
  TClickLogic clicks_;
};

// How a window is made: CreateParams fills it, CreateWnd uses it.
struct TCreateParams {
  const char* ClassName = nullptr;  // null: our own window class; else a Win32 class, superclassed
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  HWND WndParent = nullptr;
  UINT ClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;  // own class only
};

class TWinControl : public TControl {
 public:
  static constexpr TControlKind kControlKind = ckWinControl;
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;
  bool IsKind(TControlKind kind) const override { return kind == kControlKind || TControl::IsKind(kind); }

  // The window, made on first use (and the parent's before it).
  HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void HandleNeeded() { Handle(); }
  // Destroys the window and makes it anew with the current properties.
  void RecreateWnd();
  void DestroyHandle();
  // A foreign window to be the parent or owner of a control without parent.
  HWND ParentWindow() const { return parent_window_; }
  void SetParentWindow(HWND wnd);

  // The object of one of our windows, or null.
  static TWinControl* FromHandle(HWND wnd);
  // Sends a message straight to this control's window procedure.
  LRESULT Perform(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return WndProc(msg, wp, lp); }

  std::size_t ControlCount() const { return controls_.size(); }
  TControl* Controls(std::size_t i) const { return controls_.at(i); }
  // The topmost enabled, visible windowless child at a client point, or null.
  TControl* ControlAtPos(int x, int y) const;

  void Realign();
  void DisableAlign() { ++align_disabled_; }
  void EnableAlign();
  // The area that aligned children share (the client area, less any frame).
  virtual TRect AlignRect() const { return ClientRect(); }

  TRect ClientRect() const override;
  void SetClientSize(int width, int height) override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  bool Showing() const override;
  std::string Caption() const override;
  void SetCaption(std::string_view text) override;

  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool on);
  void SetFocus();
  bool Focused() const;
  bool CanFocus() const;
  // The next windowed control after this descendant that takes the focus by tab.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool tab_stops_only) const;

  // Paints the control and its children into a DC, the control's top left at (x, y).
  void PaintTo(HDC dc, int x, int y);

  TNotifyEvent OnEnter, OnExit;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

  // Key handling a form (or any parent) may take first; public so the window
  // procedure of a child can ask its form.
  virtual void KeyDown(TKeyCode& key, TShiftState shift);
  virtual void KeyPress(char& key);
  void KeyUp(TKeyCode& key, TShiftState shift);
  // Tab, Enter, Escape and the like that the focused control did not want.
  virtual bool DialogKey(TKeyCode key, TShiftState shift);
  // An accelerator character (Alt+letter); answers whether it was used.
  virtual bool DialogChar(char key, TShiftState shift);

 protected:
  virtual void CreateParams(TCreateParams& params);
  // Makes the window; overrides call this first, then push their state into it.
  virtual void CreateWnd();
  // Called before the window goes: overrides save state the window held.
  virtual void DestroyWnd() {}

  // The window procedure of this object; unhandled messages go to DefaultHandler.
  virtual LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT DefaultHandler(UINT msg, WPARAM wp, LPARAM lp);
  // Notifications this control sent to its parent, handed back to it typed;
  // each answers whether the control used it.
  // WM_COMMAND: the notification code (BN_CLICKED, EN_CHANGE, CBN_SELCHANGE, ...).
  virtual bool CommandNotify(unsigned code) { return false; }
  // WM_NOTIFY from a common control (the answer is 0).
  virtual bool Notify(const NMHDR& header) { return false; }
  // WM_CTLCOLOR*: sets the DC's colours and gives the background brush, or
  // null for the window class's own answer: Font's colour on Color for
  // standard controls, the class's answer for our own.
  HBRUSH CtlColor(HDC dc);
  // WM_DRAWITEM of an owner-drawn control.
  virtual bool DrawItem(const DRAWITEMSTRUCT& item) { return false; }
  // WM_HSCROLL or WM_VSCROLL of a scroll-bar control: the SB_* code (the answer is 0).
  virtual bool ScrollNotify(unsigned code) { return false; }

  // Own-class windows: background and painting. Default: fill with Color, then nothing.
  virtual bool EraseBackground(HDC dc);
  virtual void PaintWindow(HDC dc) {}
  void PaintControls(HDC dc, const RECT* clip);

  // Does the control want this key itself (arrows, Tab, ...)? Default: no.
  virtual bool WantSpecialKey(TKeyCode key, TShiftState shift) { return false; }
  // The answer to WM_GETDLGCODE. Default: the window class's.
  virtual LRESULT DialogCode(WPARAM wp, LPARAM lp) { return DefaultHandler(WM_GETDLGCODE, wp, lp); }

  virtual void DoEnter();
  virtual void DoExit();

  void FontChanged() override;
  void ColorChanged() override;
  void EnabledChanged() override;
  void ChangeScale(int m, int d) override;
  void BoundsChanged(bool size_changed) override;
  // Lays aligned children out in rect (shrinking it by what they take).
  virtual void AlignControls(TRect& rect);
  // The brush of the background colour (for WM_CTLCOLOR* answers).
  HBRUSH ColorBrush();
  void UpdateStyle(DWORD add, DWORD remove);
  bool IsOwnClass() const { return own_class_; }
  // Takes the bounds from the window (after the window system placed it).
  void UpdateBoundsFromWindow();
  bool Destroying() const { return destroying_; }

  // Forms preview the keys of their controls; plain controls do not.
  virtual bool PreviewsKeys() const { return false; }
  // A control inside this top-level window took the focus.
  virtual void FocusChanged(TWinControl* control) {}
  // The top-level control this one is inside (itself without parent).
  TWinControl* TopLevel();

 public:
  // The window procedure of every window made here.
  static LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  void SetParent(TWinControl* parent) override;
  void Invalidate() override;

 private:
  friend class TControl;
  LRESULT HandleMouseMessage(UINT msg, WPARAM wp, LPARAM lp);
  bool HandleKeyMessage(UINT msg, WPARAM& wp, LPARAM lp);
  // Hands a notification from the child window to its object's typed hook.
  bool ReflectToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void ApplyWindowFont();
  void CreateChildHandles();
  void NotifyChildren(bool font);
  void SetHoverControl(TControl* control);
  TControl* MouseTarget(int x, int y) const;

  HWND handle_ = nullptr;
  HWND parent_window_ = nullptr;
  WNDPROC default_proc_ = nullptr;
  bool own_class_ = true;
  bool destroying_ = false;
  bool tab_stop_ = false;
  int align_disabled_ = 0;
  bool aligning_ = false;
  bool align_pending_ = false;
  bool mouse_tracking_ = false;
  std::vector<TControl*> controls_;
  TControl* captured_ = nullptr;  // windowless child holding the mouse
  TControl* hover_ = nullptr;     // windowless child (or this) under the mouse
  std::shared_ptr<TFontResource> window_font_;
  TOwnedBrush color_brush_;
  TColor color_brush_color_ = clNone;
};

// A windowed control that paints itself with Paint on its canvas; the
// background is never erased separately. The canvas has a DC only while Paint
// runs: text is measured outside painting with MeasureText.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas& Canvas() { return canvas_; }

 protected:
  virtual void Paint() {}
  bool EraseBackground(HDC dc) override { return true; }
  void PaintWindow(HDC dc) override;

 private:
  TCanvas canvas_;
};

// A control without a window: its parent paints it (in z-order, the parent's
// DC clipped to its bounds and moved to its origin) and passes it the mouse.
// Its canvas, too, has a DC only while Paint runs.
class TGraphicControl : public TControl {
 public:
  static constexpr TControlKind kControlKind = ckGraphicControl;
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  bool IsKind(TControlKind kind) const override { return kind == kControlKind || TControl::IsKind(kind); }
  TCanvas& Canvas() { return canvas_; }
  // Called by the parent with the DC prepared for this control.
  void PaintOn(HDC dc);

 protected:
  virtual void Paint() {}

 private:
  TCanvas canvas_;
};

// The control as a T, or null when it is none (nor derived from one); T is a
// class with a kControlKind. Like dynamic_cast, a control being built or
// destroyed is only what its running constructor or destructor makes it.
template <class T>
T* ControlAs(TControl* c) {
  return c && c->IsKind(T::kControlKind) ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* ControlAs(const TControl* c) {
  return c && c->IsKind(T::kControlKind) ? static_cast<const T*>(c) : nullptr;
}

// The system cursor of a cursor value (null for crNone).
HCURSOR CursorHandle(TCursor cursor);

// A cursor shown over all our windows (crDefault: each control's own); see Screen().
TCursor ApplicationCursor();
void SetApplicationCursor(TCursor cursor);

}  // namespace cantava
