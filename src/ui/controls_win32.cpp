#include "ui/controls_win32.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <stdexcept>

#include "ui/align.h"
#include "ui/application_win32.h"
#include "ui/scaling.h"
#include "ui/thread_value_win32.h"
#include "util/errors.h"

namespace cantava {

namespace {

// Window property that leads from an HWND back to its control. It is set on WM_NCCREATE and
// removed on WM_NCDESTROY, so outside that span FromHandle yields null.
constexpr char kObjectProp[] = "Cantava.Control";
// The class style follows in hex, so style 8 gives "Cantava.Window.8" and controls with equal
// styles share one class.
constexpr char kOwnClassPrefix[] = "Cantava.Window.";
// Goes in front of a system class name: "EDIT" is superclassed as "Cantava.EDIT".
constexpr char kSuperClassPrefix[] = "Cantava.";

// Looks up the module that holds this function's own address, so inside a DLL the classes belong
// to the DLL and not to the host program. The lookup leaves the module's reference count alone, so
// no FreeLibrary is owed.
HINSTANCE ModuleInstance() {
  static HINSTANCE instance = [] {
    HMODULE m = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ModuleInstance), &m);
    return static_cast<HINSTANCE>(m);
  }();
  return instance;
}

struct TClassEntry {
  std::string name;
  ATOM atom = 0;
  WNDPROC original = nullptr;  // the superclassed class's own procedure
  int windows = 0;             // windows of the class alive now
  int creating = 0;            // windows being made of it now
};

// The classes this library registered. Both threads that may hold our windows
// (Config's dialog, the lyrics window) make windows: the table is shared, so
// it is used under its lock only, and entries are handed out as copies.
struct TClassTable {
  std::mutex mutex;
  std::list<TClassEntry> entries;
};

TClassTable& ClassTable() {
  static TClassTable table;
  return table;
}

// Returns 0 if the second attempt fails as well, for instance because a window of the old class
// still exists and blocks its removal.
ATOM RegisterFresh(WNDCLASSEXA& wc) {
  ATOM atom = RegisterClassExA(&wc);
  if (!atom && GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    // Left behind by an earlier load of this library: its procedure is gone.
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
    atom = RegisterClassExA(&wc);
  }
  return atom;
}

// The class for a window about to be made, registered on first use; it counts
// as in use until EndCreating, so that no other thread unregisters it between.
TClassEntry BeginCreating(const std::string& system_class, UINT own_style) {
  char own_name[64];
  wsprintfA(own_name, "%s%X", kOwnClassPrefix, own_style);
  const std::string name = system_class.empty() ? std::string(own_name) : kSuperClassPrefix + system_class;
  TClassTable& table = ClassTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (TClassEntry& e : table.entries)
    if (e.name == name) {
      ++e.creating;
      return e;
    }

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  TClassEntry entry;
  entry.name = name;
  if (system_class.empty()) {
    wc.style = own_style;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    entry.original = DefWindowProcA;
  } else {
    static bool common_controls = [] {
      INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
      return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)common_controls;
    if (!GetClassInfoExA(nullptr, system_class.c_str(), &wc)) {
      wc.cbSize = sizeof wc;
      if (!GetClassInfoExA(ModuleInstance(), system_class.c_str(), &wc))
        throw std::runtime_error("unknown window class " + system_class);
    }
    wc.cbSize = sizeof wc;
    entry.original = wc.lpfnWndProc;
    wc.style &= ~CS_GLOBALCLASS;
  }
  wc.lpfnWndProc = &TWinControl::WindowProc;
  wc.hInstance = ModuleInstance();
  wc.lpszClassName = entry.name.c_str();
  entry.atom = RegisterFresh(wc);
  if (!entry.atom) throw std::runtime_error("cannot register window class " + name);
  entry.creating = 1;
  table.entries.push_back(entry);
  return entry;
}

void EndCreating(ATOM atom) {
  TClassTable& table = ClassTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (TClassEntry& e : table.entries)
    if (e.atom == atom && e.creating > 0) --e.creating;
}

ATOM ClassAtomOf(HWND wnd) {
  return static_cast<ATOM>(GetClassWord(wnd, GCW_ATOM));
}

// Every window of our classes passes WM_NCCREATE and WM_NCDESTROY through
// TWinControl::WindowProc: there the classes count their windows.
void CountWindow(HWND wnd, int delta) {
  const ATOM atom = ClassAtomOf(wnd);
  TClassTable& table = ClassTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (TClassEntry& e : table.entries)
    if (e.atom == atom) e.windows += delta;
}

WNDPROC OriginalProcOf(HWND wnd) {
  const ATOM atom = ClassAtomOf(wnd);
  TClassTable& table = ClassTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (const TClassEntry& e : table.entries)
    if (e.atom == atom) return e.original;
  return DefWindowProcA;
}

int NextChildId() {
  // 101 to 0x7000, round again; both threads that make windows draw from it.
  static std::atomic<unsigned> drawn{0};
  return 101 + static_cast<int>(drawn++ % (0x7000 - 100));
}

// The key state a window's messages leave for the next message of the same
// thread: each thread's keyboard input is its own.
TThreadValue<char>& SwallowedChar() {
  static TThreadValue<char> c(0);  // the character of a dialog key a form already handled
  return c;
}

TThreadValue<bool>& SysKeyConsumed() {
  static TThreadValue<bool> consumed(false);  // an Alt key combination was handled: no menu beep for its character
  return consumed;
}

bool IsGraphic(const TControl* c) {
  return dynamic_cast<const TGraphicControl*>(c) != nullptr;
}

// Calls f on leaving the scope, also when an exception passes through. The flags and counters
// below rely on it, since a handler that throws would otherwise leave them set.
template <class F>
struct TScopeExit {
  F f;
  ~TScopeExit() { f(); }
};
// Lets a guard be written as TScopeExit done{lambda} without naming the lambda's type.
template <class F>
TScopeExit(F) -> TScopeExit<F>;

}  // namespace

// Null is a real answer here: SetCursor(nullptr) hides the pointer. The other handles are shared
// system cursors and must not be destroyed. Values without a case of their own get the arrow.
HCURSOR CursorHandle(TCursor cursor) {
  LPCSTR id = nullptr;
  switch (cursor) {
    case crNone:
      return nullptr;
    case crCross:
      id = IDC_CROSS;
      break;
    case crIBeam:
      id = IDC_IBEAM;
      break;
    case crSizeNESW:
      id = IDC_SIZENESW;
      break;
    case crSizeNS:
    case crVSplit:
      id = IDC_SIZENS;
      break;
    case crSizeNWSE:
      id = IDC_SIZENWSE;
      break;
    case crSizeWE:
    case crHSplit:
      id = IDC_SIZEWE;
      break;
    case crUpArrow:
      id = IDC_UPARROW;
      break;
    case crHourGlass:
      id = IDC_WAIT;
      break;
    case crNo:
      id = IDC_NO;
      break;
    case crHandPoint:
      id = IDC_HAND;
      break;
    case crSizeAll:
      id = IDC_SIZEALL;
      break;
    default:
      id = IDC_ARROW;
      break;
  }
  return LoadCursorA(nullptr, id);
}

namespace {
// A cursor set for a drag or a wait belongs to the thread whose windows show it.
TThreadValue<TCursor>& CursorOverride() {
  static TThreadValue<TCursor> cursor(crDefault);
  return cursor;
}
}  // namespace

TCursor ApplicationCursor() {
  return CursorOverride().Get();
}
void SetApplicationCursor(TCursor cursor) {
  CursorOverride().Set(cursor);
}

void UnregisterWindowClasses() {
  TClassTable& table = ClassTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  // A class whose windows still live (a dialog open on another thread) stays.
  for (auto it = table.entries.begin(); it != table.entries.end();) {
    if (it->windows > 0 || it->creating > 0) {
      ++it;
      continue;
    }
    UnregisterClassA(it->name.c_str(), ModuleInstance());
    it = table.entries.erase(it);
  }
}

std::vector<std::string> RegisteredWindowClasses() {
  TClassTable& table = ClassTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  std::vector<std::string> names;
  for (const TClassEntry& e : table.entries) names.push_back(e.name);
  return names;
}

// GetKeyState sets the high bit for a pressed key, which makes the result negative. It reports the
// state as of the message being handled, not the state at this instant.
TShiftState KeyboardShiftState() {
  TShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

// Mouse messages carry Shift, Ctrl and the buttons in their flags but not Alt, so Alt is read from
// the keyboard.
TShiftState MouseShiftState(WPARAM mk) {
  TShiftState s = 0;
  if (mk & MK_SHIFT) s |= ssShift;
  if (mk & MK_CONTROL) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  if (mk & MK_LBUTTON) s |= ssLeft;
  if (mk & MK_RBUTTON) s |= ssRight;
  if (mk & MK_MBUTTON) s |= ssMiddle;
  return s;
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // A change made directly on the font object comes back through this hook, which is how the
  // control learns of it.
  font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
  // Unhooked first, so that no font change can call into a control that is being torn down.
  font_.OnChange = nullptr;
  Application().ForgetControl(*this);
  // parent_ is already null if the parent was destroyed first, because TWinControl's destructor
  // unlinks its children.
  if (parent_) parent_->RemoveControl(this);
}

// RemoveControl and InsertControl set parent_ themselves. Font, colour and hints are refreshed
// afterwards because their inherited values depend on the new parent.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot be its own parent");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
  ParentFontChanged();
  ParentColorChanged();
  HintsChanged();
  Invalidate();
}

// Invalidates twice on purpose: the first call marks the old area, which must be uncovered, and
// the second marks the new one.
void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  Invalidate();
  StoreBounds(left, top, width, height);
  Invalidate();
  RequestAlign();
}

// Stores the fields and reports a real change, without touching a window. Because equal bounds
// stop here, the WM_SIZE and WM_MOVE messages caused by a SetWindowPos do not set off a second
// round of notifications.
void TControl::StoreBounds(int left, int top, int width, int height) {
  const bool size_changed = width != width_ || height != height_;
  const bool moved = left != left_ || top != top_;
  left_ = left, top_ = top, width_ = width, height_ = height;
  if (size_changed || moved) BoundsChanged(size_changed);
}

void TControl::BoundsChanged(bool size_changed) {
  // A graphic control has no window to carry its hint, so the hint is renewed whenever the control
  // moves or changes size.
  if (IsGraphic(this)) HintChanged();
  if (size_changed) Resize();
}

// Keeps the present frame and swaps the client part: with width 200, client width 196 and a
// request for 300, the new width is 200 - 196 + 300 = 304.
void TControl::SetClientSize(int width, int height) {
  const TRect c = ClientRect();
  SetBounds(left_, top_, width_ - c.Width() + width, height_ - c.Height() + height);
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  if (parent_) parent_->Realign();
}

void TControl::RequestAlign() {
  // While the parent lays out its children, its own SetBounds calls end up here; the aligning_
  // test keeps them from asking for another pass.
  if (parent_ && align_ != alNone && !parent_->aligning_) parent_->Realign();
}

// Invalidate on a graphic control does nothing while it is hidden, so the first call counts when
// hiding and the second when showing. The parent realigns because layout skips hidden controls.
void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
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
  // A colour set from outside ends inheritance even when it equals the current one, which is why
  // this precedes the comparison. During ParentColorChanged the flag is on and the link survives.
  if (!following_parent_) parent_color_ = false;
  if (color == color_) return;
  color_ = color;
  ColorChanged();
}

// Turning it on fetches the parent's colour at once; turning it off keeps the present colour.
void TControl::SetParentColor(bool on) {
  parent_color_ = on;
  if (on) ParentColorChanged();
}

void TControl::SetParentFont(bool on) {
  parent_font_ = on;
  if (on) ParentFontChanged();
}

// Assigning the font can fire OnChange and so reach FontChanged. following_parent_ tells it that
// the change was inherited; without the flag the first inherited font would switch parent_font_
// off.
void TControl::ParentFontChanged() {
  if (!parent_font_ || !parent_) return;
  following_parent_ = true;
  TScopeExit done{[this] { following_parent_ = false; }};
  font_.Assign(parent_->Font());
}

void TControl::ParentColorChanged() {
  if (!parent_color_ || !parent_) return;
  following_parent_ = true;
  TScopeExit done{[this] { following_parent_ = false; }};
  SetColor(parent_->Color());
}

void TControl::FontChanged() {
  if (!following_parent_) parent_font_ = false;
  Invalidate();
}

void TControl::ColorChanged() {
  Invalidate();
}

void TControl::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  HintChanged();
}

// Climbs until it meets a control with a setting of its own or one without a parent.
bool TControl::ShowHint() const {
  if (parent_show_hint_ && parent_) return parent_->ShowHint();
  return show_hint_;
}

void TControl::SetShowHint(bool on) {
  parent_show_hint_ = false;
  show_hint_ = on;
  HintsChanged();
}

void TControl::SetParentShowHint(bool on) {
  parent_show_hint_ = on;
  HintsChanged();
}

// Children may inherit the setting, so the whole subtree is told. The loop runs over a copy of the
// list, so a change to controls_ during a call does not upset the iteration.
void TControl::HintsChanged() {
  HintChanged();
  if (auto* w = dynamic_cast<TWinControl*>(this))
    for (TControl* c : std::vector<TControl*>(w->controls_)) c->HintsChanged();
}

void TControl::HintChanged() {
  Application().UpdateHint(*this);
}

void TControl::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  TextChanged();
}

// The area belongs to the parent's window, so the rectangle is in the parent's client coordinates.
// Opaque controls skip the background erase, which avoids flicker but requires them to paint their
// full area.
void TControl::Invalidate() {
  if (!parent_ || !parent_->HandleAllocated() || !visible_) return;
  RECT r{left_, top_, left_ + width_, top_ + height_};
  InvalidateRect(parent_->handle_, &r, (control_style_ & csOpaque) ? FALSE : TRUE);
}

void TControl::Update() {
  if (parent_ && parent_->HandleAllocated()) UpdateWindow(parent_->handle_);
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// The last control in the list is on top: PaintControls draws it last and ControlAtPos tests it
// first. A set parent_ means the control is in the list, so find succeeds. Windowed controls must
// also change place in the system's own z-order.
void TControl::BringToFront() {
  if (parent_) {
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    list.push_back(this);
    Invalidate();
  }
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The front of the list is painted first and hit last.
void TControl::SendToBack() {
  if (parent_) {
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    list.insert(list.begin(), this);
    Invalidate();
  }
  if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
    SetWindowPos(w->handle_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Scales by m/d, so 120 and 96 give 125 percent. Alignment is held back until the subtree is done,
// otherwise each resized child could trigger a layout of half-scaled neighbours.
void TControl::ScaleBy(int m, int d) {
  if (m == d || d == 0) return;
  auto* self = dynamic_cast<TWinControl*>(this);
  if (self) self->DisableAlign();
  ChangeScale(m, d);
  if (self) self->EnableAlign();
  RequestAlign();
}

void TControl::ChangeScale(int m, int d) {
  const TRect b = ScaledBounds(BoundsRect(), m, d);
  SetBounds(b.Left, b.Top, b.Width(), b.Height());
  // An inherited font is left alone, since the scaled one arrives from the parent through
  // ParentFontChanged. MulDiv rounds to nearest: height -11 at 120/96 is -13.75 and becomes -14.
  if (!parent_font_) font_.SetHeight(MulDiv(font_.Height(), m, d));
}

// A graphic control captures through its parent's window, so the system's answer is not enough:
// captured_ tells which child the capture belongs to.
bool TControl::MouseCapture() const {
  if (auto* w = dynamic_cast<const TWinControl*>(this)) return w->handle_ && GetCapture() == w->handle_;
  return parent_ && parent_->captured_ == this && parent_->handle_ && GetCapture() == parent_->handle_;
}

void TControl::SetMouseCapture(bool on) {
  if (on == MouseCapture()) return;
  if (auto* w = dynamic_cast<TWinControl*>(this)) {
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
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED to the parent at once.
    parent_->captured_ = nullptr;
    ReleaseCapture();
  }
}

// A graphic control's coordinates start at its own corner but its window is the parent's. Placed
// at (10, 20), its point (5, 5) is (15, 25) in the window.
TPoint TControl::OffsetInWindow() const {
  if (dynamic_cast<const TWinControl*>(this)) return TPoint{};
  return TPoint{left_, top_};
}

// Without a window the point comes back with just the offset added.
TPoint TControl::ClientToScreen(TPoint p) const {
  const TWinControl* w = dynamic_cast<const TWinControl*>(this);
  const TPoint off = OffsetInWindow();
  HWND wnd = w ? w->handle_ : (parent_ ? parent_->handle_ : nullptr);
  POINT pt{p.X + off.X, p.Y + off.Y};
  if (wnd) ::ClientToScreen(wnd, &pt);
  return TPoint{pt.x, pt.y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  const TWinControl* w = dynamic_cast<const TWinControl*>(this);
  const TPoint off = OffsetInWindow();
  HWND wnd = w ? w->handle_ : (parent_ ? parent_->handle_ : nullptr);
  POINT pt{p.X, p.Y};
  if (wnd) ::ScreenToClient(wnd, &pt);
  return TPoint{pt.x - off.X, pt.y - off.Y};
}

// Turns a mouse action, already in this control's coordinates, into events. A left press arms
// clicked_, and the release raises Click if it is still inside the client area, before MouseUp.
// Pressing, dragging off and releasing therefore gives MouseUp without Click.
void TControl::DispatchMouse(TMouseAction action, TMouseButton button, TShiftState shift, int x, int y) {
  switch (action) {
    case TMouseAction::DoubleDown:
      // With csDoubleClicks the second press raises DblClick and does not arm clicked_, so its
      // release brings no further Click. Without the style it falls through to Down and counts as
      // an ordinary press, so rapid clicking yields a Click each time.
      if (control_style_ & csDoubleClicks) {
        if ((control_style_ & csCaptureMouse) && button == mbLeft) SetMouseCapture(true);
        if (button == mbLeft && (control_style_ & csClickEvents)) DblClick();
        MouseDown(button, shift | ssDouble, x, y);
        return;
      }
      [[fallthrough]];
    case TMouseAction::Down:
      if (button == mbLeft) {
        // Capture makes the release arrive here even when the mouse has left the control by then.
        if (control_style_ & csCaptureMouse) SetMouseCapture(true);
        if (control_style_ & csClickEvents) clicked_ = true;
      }
      MouseDown(button, shift, x, y);
      return;
    case TMouseAction::Up:
      if (button == mbLeft) {
        // Capture is released and clicked_ cleared before Click runs, so a handler that opens
        // another window starts with neither pending.
        if (control_style_ & csCaptureMouse) SetMouseCapture(false);
        if (clicked_) {
          clicked_ = false;
          if (ClientRect().Contains(x, y)) Click();
        }
      }
      MouseUp(button, shift, x, y);
      return;
    case TMouseAction::Move:
      MouseMove(shift, x, y);
      return;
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
void TControl::MouseMove(TShiftState s, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, s, x, y);
}
void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}
void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}
void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// ------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Children are unlinked, not deleted. destroying_ sends late messages straight to the default
// procedure and stops Handle from making a new window. Destroying this window also destroys the
// child windows, whose own WM_NCDESTROY then clears their handles.
TWinControl::~TWinControl() {
  destroying_ = true;
  for (TControl* c : controls_) c->parent_ = nullptr;  // their windows go with ours
  controls_.clear();
  captured_ = hover_ = nullptr;
  Application().ForgetControl(*this);
  if (handle_) DestroyWindow(handle_);
  handle_ = nullptr;
}

TWinControl* TWinControl::FromHandle(HWND wnd) {
  if (!wnd) return nullptr;
  return static_cast<TWinControl*>(GetPropA(wnd, kObjectProp));
}

// Creates the window on first demand and returns null during destruction. Making the parent's
// window also makes those of its visible children, hence the second test of handle_.
HWND TWinControl::Handle() {
  if (!handle_ && !destroying_) {
    if (parent_) parent_->HandleNeeded();  // may already make ours
    if (!handle_) {
      CreateWnd();
      CreateChildHandles();
      // Layout waits until now because the true client size is known only once the window exists.
      Realign();
      // Tooltips of windowless children live on this window.
      for (TControl* c : std::vector<TControl*>(controls_))
        if (IsGraphic(c)) c->HintChanged();
    }
  }
  return handle_;
}

// Gives a child window when there is a parent control or a foreign parent window, and a popup
// otherwise. Asking the parent for its handle may create it.
void TWinControl::CreateParams(TCreateParams& p) {
  p.Caption = caption_;
  // Clipping keeps a parent from painting over its child windows and siblings from painting over
  // each other.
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
  // A popup starts hidden even if Visible() is true and has to be shown explicitly later.
  if (Visible() && (parent_ || parent_window_)) p.Style |= WS_VISIBLE;
  if (!Enabled()) p.Style |= WS_DISABLED;
  if (tab_stop_) p.Style |= WS_TABSTOP;
  p.X = Left(), p.Y = Top(), p.Width = Width(), p.Height = Height();
}

void TWinControl::CreateWnd() {
  TCreateParams p;
  CreateParams(p);
  const TClassEntry cls = BeginCreating(p.ClassName, p.ClassStyle);
  own_class_ = p.ClassName.empty();
  default_proc_ = cls.original;
  HMENU id = (p.Style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextChildId())) : nullptr;
  HWND made = CreateWindowExA(p.ExStyle, cls.name.c_str(), p.Caption.c_str(), p.Style, p.X, p.Y, p.Width,
                              p.Height, p.WndParent, id, ModuleInstance(), this);
  EndCreating(cls.atom);
  if (!made) throw std::runtime_error("cannot create a window of class " + cls.name);
  handle_ = made;
  if (!own_class_) ApplyWindowFont();
  UpdateBoundsFromWindow();
  HintChanged();
}

// Hidden children are passed over here; SetVisible makes their window when they are first shown.
void TWinControl::CreateChildHandles() {
  for (TControl* c : std::vector<TControl*>(controls_))
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) w->HandleNeeded();
}

// Works from the leaves up, so each child can save its text while its window still exists.
// caption_ is filled from the window because the user may have typed into it, and the next
// CreateParams uses it.
void TWinControl::DestroyHandle() {
  if (!handle_) return;
  for (TControl* c : controls_)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  caption_ = Caption();
  DestroyWnd();
  if (handle_) DestroyWindow(handle_);
  handle_ = nullptr;
}

// Applies settings that take effect only at creation. With no window there is nothing to do, as
// the next creation reads them anyway.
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
  // The foreign window counts only for a control without a parent control, matching the order in
  // CreateParams.
  if (handle_ && !parent_) RecreateWnd();
}

// A child window moving between two parents that have windows is kept and re-hung. In the other
// cases the window is destroyed and made again when needed, since the child or popup style is
// fixed by CreateParams.
void TWinControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("A control cannot be its own parent");
  const bool was_child = parent_ != nullptr;
  if (handle_ && was_child && parent && parent->HandleAllocated()) {
    TControl::SetParent(parent);
    ::SetParent(handle_, parent->handle_);
    // Left and Top now count from the new parent's client area, so the window is placed again.
    SetWindowPos(handle_, nullptr, Left(), Top(), Width(), Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    DestroyHandle();
    TControl::SetParent(parent);
    if (parent && parent->HandleAllocated() && Visible()) HandleNeeded();
  }
  RequestAlign();
}

LRESULT TWinControl::Perform(UINT msg, WPARAM wp, LPARAM lp) {
  return WndProc(msg, wp, lp);
}

// The list does not own its controls; TWinControl's destructor unlinks them without deleting.
void TWinControl::InsertControl(TControl* c) {
  c->parent_ = this;
  controls_.push_back(c);
  if (c->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  // Has to come before the unlinking, because a graphic control finds the window to invalidate
  // through parent_.
  c->Invalidate();
  controls_.erase(it);
  c->parent_ = nullptr;
  // Dropping capture and hover keeps later mouse messages from reaching a control that may be
  // about to be deleted.
  if (captured_ == c) {
    captured_ = nullptr;
    if (handle_ && GetCapture() == handle_) ReleaseCapture();
  }
  if (hover_ == c) hover_ = nullptr;
  if (c->Align() != alNone) Realign();
}

// Searches from the top of the z-order down and considers graphic controls alone, since child
// windows get their own mouse messages. Disabled ones are passed over, so what lies beneath them
// is hit.
TControl* TWinControl::ControlAtPos(int x, int y) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (IsGraphic(c) && c->Visible() && c->Enabled() && c->BoundsRect().Contains(x, y)) return c;
  }
  return nullptr;
}

// A capturing child gets the mouse wherever it is; otherwise the graphic child at the point, and
// failing that this control.
TControl* TWinControl::MouseTarget(int x, int y) const {
  if (captured_) return captured_;
  if (TControl* c = ControlAtPos(x, y)) return c;
  return const_cast<TWinControl*>(this);
}

// While alignment is disabled a request is only noted, so many changes end in one pass. The
// aligning_ flag stops the pass from starting itself again through the children's new bounds.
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

// Calls nest with DisableAlign: after two disables the second enable does the work, and then only
// if a request came in between. A surplus call at zero changes nothing.
void TWinControl::EnableAlign() {
  if (align_disabled_ > 0 && --align_disabled_ == 0 && align_pending_) {
    align_pending_ = false;
    Realign();
  }
}

// The two vectors run in step, so items[i] holds the new rectangle for aligned[i]. Bounds are
// written back only after the whole layout is computed.
void TWinControl::AlignControls(TRect& rect) {
  std::vector<TControl*> aligned;
  std::vector<TAlignItem> items;
  for (TControl* c : controls_) {
    if (c->Align() == alNone || !c->Visible()) continue;
    aligned.push_back(c);
    items.push_back(TAlignItem{c->Align(), c->BoundsRect()});
  }
  rect = AlignItems(rect, items);
  for (std::size_t i = 0; i < aligned.size(); ++i) aligned[i]->SetBoundsRect(items[i].Bounds);
}

TRect TWinControl::ClientRect() const {
  if (handle_) {
    RECT r;
    GetClientRect(handle_, &r);
    return TRect{r.left, r.top, r.right, r.bottom};
  }
  return TControl::ClientRect();
}

// Before the window exists its frame is unknown, so the client size is stored as the outer size.
void TWinControl::SetClientSize(int width, int height) {
  if (handle_) {
    TControl::SetClientSize(width, height);
    return;
  }
  SetBounds(Left(), Top(), width, height);
}

// With a window, the system decides the final bounds, so they are read back instead of being
// stored as asked.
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
  // A minimized window reports a parked position, which must not replace the normal bounds.
  if (!handle_ || IsIconic(handle_)) return;
  RECT r;
  GetWindowRect(handle_, &r);
  if (GetWindowLongA(handle_, GWL_STYLE) & WS_CHILD) {
    // Child bounds count from the parent's client area: a screen corner at (300, 200) under a
    // client origin of (250, 150) is stored as (50, 50).
    if (HWND p = GetParent(handle_)) MapWindowPoints(HWND_DESKTOP, p, reinterpret_cast<POINT*>(&r), 2);
  }
  StoreBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Children are laid out before the resize event, so its handler sees their new places.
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
  // At the root the window itself is asked, because a popup can be hidden while Visible() is true.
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
  const int n = GetWindowTextLengthA(handle_);
  // Leaves room for the terminator. The reported length can exceed the real one, so the string is
  // cut to the count actually copied.
  std::string text(n + 1, '\0');
  text.resize(GetWindowTextA(handle_, text.data(), n + 1));
  return text;
}

void TWinControl::SetCaption(const std::string& text) {
  if (handle_) {
    if (text == Caption()) return;
    SetWindowTextA(handle_, text.c_str());
    // Stored directly, since caption_ can lag behind text changed in the window and the base
    // setter's comparison would then mislead.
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

// A bit present in both masks ends up removed. SWP_FRAMECHANGED makes Windows take the new style
// into account for the frame.
void TWinControl::UpdateStyle(DWORD add, DWORD remove) {
  if (!handle_) return;
  LONG style = GetWindowLongA(handle_, GWL_STYLE);
  SetWindowLongA(handle_, GWL_STYLE, (style | add) & ~remove);
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// One hidden or disabled ancestor is enough to rule out the focus.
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
// Depth first, so a container comes just before its contents. A hidden or disabled container drops
// out together with everything inside it.
void CollectFocusable(const TWinControl& parent, std::vector<TWinControl*>& out) {
  for (std::size_t i = 0; i < parent.ControlCount(); ++i) {
    auto* w = dynamic_cast<TWinControl*>(parent.Controls(i));
    if (!w || !w->Visible() || !w->Enabled()) continue;
    out.push_back(w);
    CollectFocusable(*w, out);
  }
}
}  // namespace

// Walks the focusable descendants in a ring and returns null if none but current qualifies.
// current stays in the list even when it is no tab stop, because its position is the starting
// point.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward, bool tab_stops_only) const {
  std::vector<TWinControl*> all;
  CollectFocusable(*this, all);
  std::vector<TWinControl*> list;
  for (TWinControl* w : all)
    if ((!tab_stops_only || w->TabStop()) || w == current) list.push_back(w);
  if (list.empty()) return nullptr;
  auto it = std::find(list.begin(), list.end(), current);
  const std::size_t n = list.size();
  // An unknown current starts one place outside: with three entries, forward starts at 2 and tries
  // (2 + 1) % 3 = 0 first, while backward starts at 0 and tries (0 + 3 - 1) % 3 = 2 first.
  std::size_t start = it == list.end() ? (forward ? n - 1 : 0) : static_cast<std::size_t>(it - list.begin());
  for (std::size_t step = 1; step <= n; ++step) {
    std::size_t i = forward ? (start + step) % n : (start + n - step % n) % n;
    TWinControl* w = list[i];
    if (w != current && (!tab_stops_only || w->TabStop())) return w;
  }
  return nullptr;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// The key is passed by reference: a handler that sets it to 0 consumes it, and another value
// replaces it for the default procedure.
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

// Asks the visible, enabled child windows depth first and stops at the first one that takes the
// character.
bool TWinControl::DialogChar(char key, TShiftState shift) {
  for (TControl* c : std::vector<TControl*>(controls_))
    if (auto* w = dynamic_cast<TWinControl*>(c);
        w && w->Visible() && w->Enabled() && w->DialogChar(key, shift))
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
  SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(res->Handle.Get()), TRUE);
  window_font_ = std::move(res);  // the old object goes only now that the window lets go of it
}

// The brush is kept between calls and belongs to the control, so callers must not delete it. The
// colour check rebuilds it if the colour differs from the one it was made for.
HBRUSH TWinControl::ColorBrush() {
  if (!color_brush_ || color_brush_color_ != Color()) {
    color_brush_.Reset(CreateSolidBrush(ColorToRGB(Color())));
    color_brush_color_ = Color();
  }
  return color_brush_.Get();
}

// Children go first, each scaling its own font; when this control's font then changes, children
// that inherit receive the scaled version.
void TWinControl::ChangeScale(int m, int d) {
  DisableAlign();
  TScopeExit done{[this] { EnableAlign(); }};
  for (TControl* c : std::vector<TControl*>(controls_)) c->ChangeScale(m, d);
  TControl::ChangeScale(m, d);
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, (ControlStyle() & csOpaque) ? FALSE : TRUE);
}

bool TWinControl::EraseBackground(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  FillRect(dc, &r, ColorBrush());
  return true;
}

// Moves the origin to each child's corner, so a child at (40, 10) draws its (0, 0) there, and
// clips it to its bounds. The saved state undoes both before the next child.
void TWinControl::PaintControls(HDC dc, const RECT* clip) {
  for (TControl* c : std::vector<TControl*>(controls_)) {
    auto* g = dynamic_cast<TGraphicControl*>(c);
    if (!g || !g->Visible()) continue;
    RECT b{g->Left(), g->Top(), g->Left() + g->Width(), g->Top() + g->Height()}, hit;
    if (clip && !IntersectRect(&hit, &b, clip)) continue;
    TSavedDC saved(dc);
    IntersectClipRect(dc, b.left, b.top, b.right, b.bottom);
    OffsetViewportOrgEx(dc, b.left, b.top, nullptr);
    g->PaintOn(dc);
  }
}

// Draws the control and its visible descendants into another DC at (x, y), for example for
// printing. Windowed children follow last, placed relative to the shifted origin.
void TWinControl::PaintTo(HDC dc, int x, int y) {
  TSavedDC saved(dc);
  OffsetViewportOrgEx(dc, x, y, nullptr);
  if (handle_ && !own_class_) {
    // Standard controls print at the DC's device origin whatever its viewport
    // says, and leave their frame out: print the client area into a bitmap of
    // its own, draw the frame here, and copy the client into place.
    RECT wr, cr;
    GetWindowRect(handle_, &wr);
    GetClientRect(handle_, &cr);
    POINT origin{0, 0};
    ::ClientToScreen(handle_, &origin);
    // Thickness of the left and top frame: the distance from the window's corner to its client
    // area, where the bitmap is copied.
    const int cx = origin.x - wr.left, cy = origin.y - wr.top;
    RECT frame{0, 0, wr.right - wr.left, wr.bottom - wr.top};
    FillRect(dc, &frame, ColorBrush());
    const LONG ex = GetWindowLongA(handle_, GWL_EXSTYLE);
    if (ex & WS_EX_CLIENTEDGE)
      DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
    else if (GetWindowLongA(handle_, GWL_STYLE) & WS_BORDER)
      FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TMemoryDC mem(dc);
    // An empty client area still gets a one-pixel bitmap.
    TOwnedBitmap bmp(CreateCompatibleBitmap(dc, std::max<int>(cr.right, 1), std::max<int>(cr.bottom, 1)));
    {
      // The inner scope ends the selection before the bitmap is freed, as GDI does not delete a
      // bitmap that is selected into a DC.
      TSelection sel(mem.Get(), bmp.Get());
      SendMessageA(handle_, WM_PRINT, reinterpret_cast<WPARAM>(mem.Get()), PRF_CLIENT | PRF_ERASEBKGND);
      BitBlt(dc, cx, cy, cr.right, cr.bottom, mem.Get(), 0, 0, SRCCOPY);
    }
  } else {
    // The client size and the background fill both need a real window.
    HandleNeeded();
    const TRect c = ClientRect();
    IntersectClipRect(dc, 0, 0, c.Right, c.Bottom);
    EraseBackground(dc);
    PaintWindow(dc);
    PaintControls(dc, nullptr);
  }
  for (TControl* c : std::vector<TControl*>(controls_))
    if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) w->PaintTo(dc, w->Left(), w->Top());
}

LRESULT TWinControl::DefaultHandler(UINT msg, WPARAM wp, LPARAM lp) {
  // A handler may have destroyed the window in the middle of a message; nothing is left to pass it
  // to then.
  if (!handle_) return 0;
  return CallWindowProcA(default_proc_ ? default_proc_ : DefWindowProcA, handle_, msg, wp, lp);
}

// Answers a notification that the parent received on behalf of this child. The WM_CTLCOLOR
// messages are numbered consecutively, so a range test covers them; the brush returned stays the
// property of the control.
bool TWinControl::Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC && !own_class_) {
    HDC dc = reinterpret_cast<HDC>(wp);
    SetTextColor(dc, ColorToRGB(Font().Color()));
    SetBkColor(dc, ColorToRGB(Color()));
    result = reinterpret_cast<LRESULT>(ColorBrush());
    return true;
  }
  return false;
}

void TWinControl::SetHoverControl(TControl* c) {
  if (c == hover_) return;
  TControl* old = hover_;
  // Updated before the events run, so a handler that gets here again finds the new state.
  hover_ = c;
  if (old) old->MouseLeave();
  if (c) c->MouseEnter();
}

// The default procedure goes first, so events see the control after its own reaction. The window
// can be gone by then, which ends the handling.
LRESULT TWinControl::HandleMouseMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT result = DefaultHandler(msg, wp, lp);
  if (!handle_) return result;
  // The signed macros matter under capture, when a mouse left of or above the window gives
  // negative coordinates.
  int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  const TShiftState shift = MouseShiftState(wp);
  TControl* target = MouseTarget(x, y);
  if (msg == WM_MOUSEMOVE) {
    if (!mouse_tracking_) {
      // A leave request is good for one WM_MOUSELEAVE, which resets mouse_tracking_ so that the
      // next move asks again.
      TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, handle_, 0};
      mouse_tracking_ = TrackMouseEvent(&tme) != FALSE;
    }
    SetHoverControl(captured_ ? captured_ : target);
  }
  // From window to child coordinates: (45, 30) over a child at (40, 10) becomes (5, 20).
  if (target != this) x -= target->Left(), y -= target->Top();
  using A = TMouseAction;
  switch (msg) {
    case WM_LBUTTONDOWN:
      target->DispatchMouse(A::Down, mbLeft, shift, x, y);
      break;
    case WM_RBUTTONDOWN:
      target->DispatchMouse(A::Down, mbRight, shift, x, y);
      break;
    case WM_MBUTTONDOWN:
      target->DispatchMouse(A::Down, mbMiddle, shift, x, y);
      break;
    case WM_LBUTTONDBLCLK:
      target->DispatchMouse(A::DoubleDown, mbLeft, shift, x, y);
      break;
    case WM_RBUTTONDBLCLK:
      target->DispatchMouse(A::DoubleDown, mbRight, shift, x, y);
      break;
    case WM_MBUTTONDBLCLK:
      target->DispatchMouse(A::DoubleDown, mbMiddle, shift, x, y);
      break;
    case WM_LBUTTONUP:
      target->DispatchMouse(A::Up, mbLeft, shift, x, y);
      break;
    case WM_RBUTTONUP:
      target->DispatchMouse(A::Up, mbRight, shift, x, y);
      break;
    case WM_MBUTTONUP:
      target->DispatchMouse(A::Up, mbMiddle, shift, x, y);
      break;
    default:
      target->DispatchMouse(A::Move, mbLeft, shift, x, y);
      break;
  }
  return result;
}

bool TWinControl::HandleKeyMessage(UINT msg, WPARAM& wp, LPARAM lp) {
  TWinControl* top = TopLevel();
  const bool preview = top != this && top->PreviewsKeys();
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      TKeyCode key = static_cast<TKeyCode>(wp);
      const TShiftState shift = KeyboardShiftState();
      SysKeyConsumed().Set(false);
      if (preview) {
        top->KeyDown(key, shift);
        if (key == 0) {
          SysKeyConsumed().Set(msg == WM_SYSKEYDOWN);
          return true;
        }
      }
      if ((key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) && !WantSpecialKey(key, shift)) {
        const LRESULT code = DialogCode(key, 0);
        const bool wanted =
            (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) || (key == VK_TAB && (code & DLGC_WANTTAB));
        if (!wanted && top->DialogKey(key, shift)) {
          SwallowedChar().Set(key == VK_TAB ? '\t' : key == VK_RETURN ? '\r' : '\x1b');
          return true;
        }
      }
      KeyDown(key, shift);
      if (key == 0) {
        SysKeyConsumed().Set(msg == WM_SYSKEYDOWN);
        return true;
      }
      wp = key;
      return false;
    }
    case WM_CHAR: {
      char ch = static_cast<char>(wp);
      const char swallowed = SwallowedChar().Get();
      SwallowedChar().Set(0);
      if (swallowed && swallowed == ch) return true;
      if (preview) {
        top->KeyPress(ch);
        if (ch == 0) return true;
      }
      KeyPress(ch);
      if (ch == 0) return true;
      wp = static_cast<unsigned char>(ch);
      return false;
    }
    case WM_SYSCHAR:
      if (SysKeyConsumed().Get()) {
        SysKeyConsumed().Set(false);
        return true;
      }
      return top->DialogChar(static_cast<char>(wp), KeyboardShiftState());
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      TKeyCode key = static_cast<TKeyCode>(wp);
      const TShiftState shift = KeyboardShiftState();
      if (preview) {
        top->KeyUp(key, shift);
        if (key == 0) return true;
      }
      KeyUp(key, shift);
      if (key == 0) return true;
      wp = key;
      return false;
    }
  }
  return false;
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (destroying_) return DefaultHandler(msg, wp, lp);
  switch (msg) {
    case WM_PAINT:
      if (!own_class_) break;
      {
        TPaintDC dc(handle_);
        PaintWindow(dc.Get());
        PaintControls(dc.Get(), &dc.PaintRect());
      }
      return 0;
    case WM_PRINTCLIENT:
      if (!own_class_) break;
      EraseBackground(reinterpret_cast<HDC>(wp));
      PaintWindow(reinterpret_cast<HDC>(wp));
      PaintControls(reinterpret_cast<HDC>(wp), nullptr);
      return 0;
    case WM_ERASEBKGND:
      if (!own_class_) break;
      return EraseBackground(reinterpret_cast<HDC>(wp)) ? 1 : 0;
    case WM_SIZE:
    case WM_MOVE: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      UpdateBoundsFromWindow();
      // The client area can change while the window keeps its size (a menu
      // bar set, a frame changed): the controls follow it too.
      if (msg == WM_SIZE) Realign();
      return r;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
      return HandleMouseMessage(msg, wp, lp);
    case WM_MOUSELEAVE:
      mouse_tracking_ = false;
      SetHoverControl(nullptr);
      break;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != handle_) captured_ = nullptr;
      break;
    case WM_MOUSEWHEEL: {
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ::ScreenToClient(handle_, &pt);
      if (MouseWheel(MouseShiftState(GET_KEYSTATE_WPARAM(wp)), GET_WHEEL_DELTA_WPARAM(wp), pt.x, pt.y))
        return 0;
      break;
    }
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wp) == handle_ && LOWORD(lp) == HTCLIENT) {
        POINT pt;
        GetCursorPos(&pt);
        ::ScreenToClient(handle_, &pt);
        const TControl* target = MouseTarget(pt.x, pt.y);
        TCursor cursor = ApplicationCursor();
        if (cursor == crDefault) cursor = target->Cursor();
        if (cursor == crDefault) cursor = Cursor();
        if (cursor != crDefault) {
          ::SetCursor(CursorHandle(cursor));
          return TRUE;
        }
      }
      break;
    case WM_SETFOCUS: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      TopLevel()->FocusChanged(this);
      DoEnter();
      return r;
    }
    case WM_KILLFOCUS: {
      LRESULT r = DefaultHandler(msg, wp, lp);
      DoExit();
      return r;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (HandleKeyMessage(msg, wp, lp)) return 0;
      break;
    case WM_GETDLGCODE:
      return DialogCode(wp, lp);
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      if (lp) {
        TWinControl* child = FromHandle(reinterpret_cast<HWND>(lp));
        LRESULT r = 0;
        if (child && child != this && child->Reflected(msg, wp, lp, r)) return r;
      }
      break;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      TWinControl* child = hdr ? FromHandle(hdr->hwndFrom) : nullptr;
      LRESULT r = 0;
      if (child && child != this && child->Reflected(msg, wp, lp, r)) return r;
      break;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      TWinControl* child = dis && dis->CtlType != ODT_MENU ? FromHandle(dis->hwndItem) : nullptr;
      LRESULT r = 0;
      if (child && child != this && child->Reflected(msg, wp, lp, r)) return r;
      break;
    }
    case WM_MEASUREITEM: {
      TWinControl* child = wp ? FromHandle(GetDlgItem(handle_, static_cast<int>(wp))) : nullptr;
      LRESULT r = 0;
      if (child && child != this && child->Reflected(msg, wp, lp, r)) return r;
      break;
    }
  }
  return DefaultHandler(msg, wp, lp);
}

LRESULT CALLBACK TWinControl::WindowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  TWinControl* self = nullptr;
  if (msg == WM_NCCREATE) {
    CountWindow(wnd, +1);
    self = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    if (self) {
      self->handle_ = wnd;
      SetPropA(wnd, kObjectProp, self);
    }
  } else {
    self = FromHandle(wnd);
  }
  if (!self) {
    const LRESULT result = CallWindowProcA(OriginalProcOf(wnd), wnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) CountWindow(wnd, -1);
    return result;
  }

  LRESULT result = 0;
  try {
    result = self->WndProc(msg, wp, lp);
  } catch (...) {
    Application().HandleException();
    if (msg == WM_NCCREATE) result = CallWindowProcA(OriginalProcOf(wnd), wnd, msg, wp, lp);
  }
  if (msg == WM_NCDESTROY) {
    CountWindow(wnd, -1);
    RemovePropA(wnd, kObjectProp);
    if (self->handle_ == wnd) {
      Application().ForgetControl(*self);
      self->handle_ = nullptr;
      self->mouse_tracking_ = false;
      self->captured_ = nullptr;
      self->window_font_.reset();
      try {
        if (!self->destroying_) self->WindowGone();
      } catch (...) {
        Application().HandleException();
      }
    }
  }
  return result;
}

// ------------------------------------------------------------ canvases

TControlCanvas::~TControlCanvas() {
  ReleaseFoundDC();
}

// Fetches a DC for drawing outside a paint message. A graphic control uses its parent's window, so
// the origin is moved to its corner and drawing is clipped to its size. With no window available
// the canvas stays without a handle.
void TControlCanvas::CreateHandle() {
  HWND wnd = nullptr;
  TPoint origin;
  if (auto* w = dynamic_cast<TWinControl*>(&control_)) {
    wnd = w->Handle();
  } else if (TWinControl* p = control_.Parent()) {
    wnd = p->Handle();
    origin = TPoint{control_.Left(), control_.Top()};
  }
  if (!wnd) return;
  found_dc_ = GetDC(wnd);
  found_wnd_ = wnd;
  if (!found_dc_) return;
  if (origin.X || origin.Y) {
    SetViewportOrgEx(found_dc_, origin.X, origin.Y, nullptr);
    IntersectClipRect(found_dc_, 0, 0, control_.Width(), control_.Height());
  }
  SetHandle(found_dc_);
}

// The canvas lets go of the DC before it is returned, and the window is remembered because
// ReleaseDC needs the same one. Repeated calls are harmless since found_dc_ is cleared.
void TControlCanvas::ReleaseFoundDC() {
  if (!found_dc_) return;
  if (HandleAllocated()) SetHandle(nullptr);
  ReleaseDC(found_wnd_, found_dc_);
  found_dc_ = nullptr;
  found_wnd_ = nullptr;
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(*this) {
  // Marked opaque, so Invalidate does not request a background erase.
  SetControlStyle(ControlStyle() | csOpaque);
}

TCustomControl::~TCustomControl() {
  // The DC goes back while the window still exists; TWinControl's destructor destroys it
  // afterwards.
  canvas_.ReleaseFoundDC();
}

// Lends the caller's DC to the canvas while Paint runs. A DC fetched earlier is returned first,
// and the guard detaches the borrowed one even if Paint throws, because it belongs to the caller.
void TCustomControl::PaintWindow(HDC dc) {
  canvas_.ReleaseFoundDC();
  canvas_.SetHandle(dc);
  TScopeExit detach{[this] { canvas_.SetHandle(nullptr); }};
  Paint();
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), canvas_(*this) {}

TGraphicControl::~TGraphicControl() {
  canvas_.ReleaseFoundDC();
}

// PaintControls has already moved the origin and set the clip, so Paint works from (0, 0).
void TGraphicControl::PaintOn(HDC dc) {
  canvas_.ReleaseFoundDC();
  canvas_.SetHandle(dc);
  TScopeExit detach{[this] { canvas_.SetHandle(nullptr); }};
  Paint();
}

}  // namespace cantava
