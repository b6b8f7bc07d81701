/*
 * Wraps the system's BUTTON, EDIT and COMBOBOX windows as controls, and paints a group box and a
 * label itself. Fields hold the state while there is no window: CreateParams turns it into window
 * styles, CreateWnd sends the rest as messages, and DestroyWnd, where overridden, reads back what
 * the user changed, so that a window made anew looks the same. The user's clicks and edits come in
 * as CommandNotify codes and end in Click or OnChange. The string lists of memo and combo box
 * report their changes to the control, which refills its window from the list.
 */
#include "ui/stdctrls_win32.h"

#include <algorithm>

#include "ui/forms_win32.h"
#include "ui/text_metrics_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {

template <class F>
struct TAfter {
  F f;
  ~TAfter() { f(); }
};
template <class F>
TAfter(F) -> TAfter<F>;

}  // namespace

// The first '&' that is not doubled decides; later ones are not looked at. In "Save && E&xit" the
// pair is skipped whole and the 'x' is compared, so x and X match and E does not. A trailing '&'
// has no letter after it and is ignored.
bool IsAccelerator(char key, const std::string& caption) {
  // Captions are UTF-8 and our accelerators ASCII: a letter after '&' is
  // compared without regard to case; a non-ASCII one is never an accelerator.
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    // Where char is signed, the bytes of a non-ASCII letter are negative and would pass the test
    // against 0x80 without the cast.
    return static_cast<unsigned char>(caption[i + 1]) < 0x80 && upper(caption[i + 1]) == upper(key);
  }
  return false;
}

// ---------------------------------------------------------------- TButton

bool TButton::DialogChar(char key, TShiftState shift) {
  if (IsAccelerator(key, Caption()) && CanFocus()) {
    Click();
    return true;
  }
  return TWinControl::DialogChar(key, shift);
}

bool TCheckBox::DialogChar(char key, TShiftState shift) {
  if (IsAccelerator(key, Caption()) && CanFocus()) {
    // The focus moves first, so the click that SetChecked raises finds the box already asked to
    // take it.
    SetFocus();
    SetChecked(!Checked());
    return true;
  }
  return TWinControl::DialogChar(key, shift);
}

bool TRadioButton::DialogChar(char key, TShiftState shift) {
  if (IsAccelerator(key, Caption()) && CanFocus()) {
    SetFocus();
    // On a button that is already checked this does nothing and raises no click, yet the key still
    // counts as handled.
    SetChecked(true);
    return true;
  }
  return TWinControl::DialogChar(key, shift);
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(0);
  SetTabStop(true);
  SetColor(clBtnFace);
  SetBounds(0, 0, 75, 25);
}

void TButton::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = "BUTTON";
  // BS_OWNERDRAW cannot be combined with other button types such as BS_DEFPUSHBUTTON, so DrawFace
  // has to draw the default button's frame itself.
  p.Style |= BS_OWNERDRAW;
}

void TButton::FontChanged() {
  TWinControl::FontChanged();
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
}

void TButton::Click() {
  // The form gets its modal result before the base class handles the click, so code run from there
  // finds it already set.
  if (modal_result_ != mrNone)
    if (TForm* f = ParentForm()) f->SetModalResult(modal_result_);
  TWinControl::Click();
}

bool TButton::CommandNotify(unsigned code) {
  // An owner-drawn button reports the second of two quick clicks as BN_DOUBLECLICKED; without it
  // that click would be lost.
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return false;
  Click();
  return true;
}

bool TButton::DrawItem(const DRAWITEMSTRUCT& item) {
  DrawFace(item.hDC, item.rcItem, (item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_FOCUS) != 0);
  return true;
}

// Works inwards from the edge. A focused button of 75 by 25 gets a black frame at the rim, the
// push button in 1,1,74,24, the content in 3,3,72,22 and the focus rectangle at 4,4,71,21. Without
// focus or default_ there is no black frame and the rest lies one pixel further out.
void TButton::DrawFace(HDC dc, const RECT& rect, bool pressed, bool focused) {
  RECT r = rect;
  if (default_ || focused) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  TCanvas canvas;
  canvas.SetHandle(dc);
  TRect inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  DrawContent(canvas, inner, pressed);
  // The DC belongs to the caller, so the canvas must let go of it before it is destroyed at the
  // end of this method.
  canvas.SetHandle(nullptr);
  if (focused) {
    RECT f{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
    DrawFocusRect(dc, &f);
  }
}

// pressed counts as 0 or 1 in the sums: the caption moves one pixel right and down while the
// button is held.
void TButton::DrawContent(TCanvas& canvas, TRect r, bool pressed) {
  DrawControlText(canvas, Font(), Enabled(), Caption(),
                  RECT{r.Left + pressed, r.Top + pressed, r.Right + pressed, r.Bottom + pressed},
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// -------------------------------------------------------------- TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(0);
  SetTabStop(true);
  SetParentColor(true);
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = "BUTTON";
  // With the automatic style the system flips the mark itself on a user's click, before it sends
  // BN_CLICKED.
  p.Style |= BS_AUTOCHECKBOX;
}

void TCheckBox::CreateWnd() {
  TWinControl::CreateWnd();
  SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Must run while the window still exists: Checked() then asks the window, and the answer is kept
// for the next CreateWnd.
void TCheckBox::DestroyWnd() {
  checked_ = Checked();
}

bool TCheckBox::Checked() const {
  if (HandleAllocated())
    return SendMessageW(const_cast<TCheckBox*>(this)->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  return checked_;
}

// BM_SETCHECK sends no BN_CLICKED, so Click is called from here. Setting the state the box already
// has raises no click.
void TCheckBox::SetChecked(bool on) {
  if (on == Checked()) return;
  checked_ = on;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  Click();
}

bool TCheckBox::CommandNotify(unsigned code) {
  if (code != BN_CLICKED) return false;
  // The window has changed its mark by now; the field only catches up with it, and toggling here
  // would undo the click.
  checked_ = Checked();
  Click();
  return true;
}

// ----------------------------------------------------------- TRadioButton

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(0);
  SetTabStop(true);
  SetParentColor(true);
  SetBounds(0, 0, 113, 17);
}

void TRadioButton::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = "BUTTON";
  // Not the automatic style: the system leaves the mark alone on a click, and SetChecked does the
  // checking and unchecking. That is why checked_ can be trusted without asking the window.
  p.Style |= BS_RADIOBUTTON;
}

void TRadioButton::CreateWnd() {
  TWinControl::CreateWnd();
  SendMessageW(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The group is the radio buttons directly on the same parent. Each of the others gets
// SetChecked(false), which returns before the loop, so the calls do not spread and the unchecked
// ones raise no click. Click comes last, when the others are already off.
void TRadioButton::SetChecked(bool on) {
  if (on == checked_) return;
  checked_ = on;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!on) return;
  if (TWinControl* p = Parent())
    for (std::size_t i = 0; i < p->ControlCount(); ++i)
      if (auto* r = ControlAs<TRadioButton>(p->Controls(i)); r && r != this) r->SetChecked(false);
  Click();
}

bool TRadioButton::CommandNotify(unsigned code) {
  if (code != BN_CLICKED && code != BN_DOUBLECLICKED) return false;
  // SetChecked raises the click itself when the state changes; on a button already checked it
  // would return at once, so Click is called directly.
  if (!checked_)
    SetChecked(true);
  else
    Click();
  return true;
}

// -------------------------------------------------------------- TGroupBox

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csAcceptsControls);
  SetParentColor(true);
  SetBounds(0, 0, 185, 105);
}

// Keeps aligned children off the caption and the etched frame. With a client area of 185 by 105
// and a text height of 13 the result is 2,15,183,103.
TRect TGroupBox::AlignRect() const {
  TRect r = ClientRect();
  r.Top += FontTextHeight(Font());
  return Shrunk(r, 2);
}

void TGroupBox::Paint() {
  TCanvas& c = Canvas();
  const TRect client = ClientRect();
  c.Brush().SetColor(Color());
  c.FillRect(client);
  c.SetFont(Font());
  const std::string text = Caption();
  const int h = c.TextHeight("0");
  // The frame's top edge runs through the middle of the caption line: at a text height of 13 it
  // lies at 6.
  RECT frame{0, h / 2, client.Right, client.Bottom};
  DrawEdge(c.Handle(), &frame, EDGE_ETCHED, BF_RECT);
  if (!text.empty()) {
    RECT tr{8, 0, 8, h};
    DrawUtf8Text(c.Handle(), text, tr, DT_CALCRECT | DT_SINGLELINE);
    // Two pixels more on either side are filled with the background, which cuts a gap into the
    // frame line; then the rectangle goes back to the text's own size.
    tr.left -= 2, tr.right += 2;
    c.FillRect(TRect{tr.left, tr.top, tr.right, tr.bottom});
    tr.left += 2, tr.right -= 2;
    c.Brush().SetStyle(bsClear);
    c.RequireAll();
    SetBkMode(c.Handle(), TRANSPARENT);
    DrawUtf8Text(c.Handle(), text, tr, DT_SINGLELINE);
    c.Brush().SetStyle(bsSolid);
  }
}

// ------------------------------------------------------------------ TEdit

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(0);
  SetTabStop(true);
  SetBounds(0, 0, 121, 21);
}

void TEdit::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = "EDIT";
  p.Style |= ES_AUTOHSCROLL | (read_only_ ? ES_READONLY : 0);
  p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::CreateWnd() {
  TWinControl::CreateWnd();
  // A new edit window starts with the system's own limit. 0 asks for the largest one, so a
  // max_length_ of 0 means no practical limit.
  SendMessageW(Handle(), EM_LIMITTEXT, max_length_, 0);
}

void TEdit::SetMaxLength(int n) {
  max_length_ = n < 0 ? 0 : n;
  if (HandleAllocated()) SendMessageW(Handle(), EM_LIMITTEXT, max_length_, 0);
}

bool TEdit::CommandNotify(unsigned code) {
  // A single-line edit sends EN_CHANGE for WM_SETTEXT too, so OnChange is not limited to typing.
  if (code != EN_CHANGE) return false;
  if (OnChange) OnChange(this);
  return true;
}

// ------------------------------------------------------------------ TMemo

void TMemoLines::Changed() {
  // Between BeginUpdate and EndUpdate the list changes but the window does not.
  if (updating_ == 0) memo_.ShowLines();
}
void TMemoLines::EndUpdate() {
  // Updates nest: after two BeginUpdate calls the first EndUpdate takes 2 to 1 and shows nothing,
  // the second reaches 0 and shows the lines. A surplus EndUpdate is ignored, so the count never
  // goes below 0.
  if (updating_ > 0 && --updating_ == 0) Changed();
}
void TMemoLines::SetString(std::size_t i, std::string_view s) {
  TStringList::SetString(i, s);
  Changed();
}
std::size_t TMemoLines::Add(std::string_view s, TObject o) {
  std::size_t i = TStringList::Add(s, o);
  Changed();
  return i;
}
void TMemoLines::Insert(std::size_t i, std::string_view s, TObject o) {
  TStringList::Insert(i, s, o);
  Changed();
}
void TMemoLines::Delete(std::size_t i) {
  TStringList::Delete(i);
  Changed();
}
void TMemoLines::Clear() {
  TStringList::Clear();
  Changed();
}
void TMemoLines::Exchange(std::size_t i, std::size_t j) {
  TStringList::Exchange(i, j);
  Changed();
}
void TMemoLines::Sort() {
  TStringList::Sort();
  Changed();
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner), lines_(*this) {
  SetControlStyle(0);
  SetTabStop(true);
  SetBounds(0, 0, 185, 89);
}

void TMemo::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = "EDIT";
  p.Caption = lines_.Text();
  // A multiline edit wraps its lines when it has no ES_AUTOHSCROLL. Wrapping, alignment and scroll
  // bars are fixed at creation, so their setters call RecreateWnd.
  p.Style |= ES_MULTILINE | ES_AUTOVSCROLL | (word_wrap_ ? 0 : ES_AUTOHSCROLL) |
             (read_only_ ? ES_READONLY : 0) | (want_returns_ ? ES_WANTRETURN : 0);
  if (alignment_ == taCenter) p.Style |= ES_CENTER;
  if (alignment_ == taRightJustify) p.Style |= ES_RIGHT;
  if (scroll_bars_ == ssVertical || scroll_bars_ == ssBoth) p.Style |= WS_VSCROLL;
  // Wrapped lines never run past the right edge, so a horizontal bar is left out even when asked
  // for.
  if ((scroll_bars_ == ssHorizontal || scroll_bars_ == ssBoth) && !word_wrap_) p.Style |= WS_HSCROLL;
  if (border_style_ == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TMemo::CreateWnd() {
  TWinControl::CreateWnd();
  ShowLines();
}

void TMemo::ShowLines() {
  std::string text = lines_.Text();
  // Cuts the line break that ends the text: "a\r\nb\r\n" becomes "a\r\nb". Text shorter than two
  // bytes stays as it is.
  if (text.size() >= 2) text.resize(text.size() - 2);  // no empty line after the last
  if (HandleAllocated())
    SetWindowTextW(Handle(), Widen(text).c_str());
  else
    TControl::SetCaption(text);
}

// wp holds the key being asked about. A multiline edit claims all keys by itself; dropping the
// claim for Escape, Tab and, without want_returns_, Enter leaves them to the form's own key
// handling.
LRESULT TMemo::DialogCode(WPARAM wp, LPARAM lp) {
  LRESULT code = TWinControl::DialogCode(wp, lp) & ~DLGC_WANTTAB;
  if (wp == VK_ESCAPE || wp == VK_TAB || (wp == VK_RETURN && !want_returns_))
    code &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
  return code;
}

void TMemo::SetReadOnly(bool on) {
  read_only_ = on;
  // Read-only can be switched on a living window, so there is no need to recreate it; CreateParams
  // reads the field for the next one.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, on, 0);
}
void TMemo::SetWordWrap(bool on) {
  if (on == word_wrap_) return;
  word_wrap_ = on;
  RecreateWnd();
}
void TMemo::SetScrollBars(TScrollStyle s) {
  if (s == scroll_bars_) return;
  scroll_bars_ = s;
  RecreateWnd();
}
void TMemo::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  RecreateWnd();
}
void TMemo::SetBorderStyle(TBorderStyle s) {
  if (s == border_style_) return;
  border_style_ = s;
  RecreateWnd();
}

// -------------------------------------------------------------- TComboBox

void TComboItems::SetString(std::size_t i, std::string_view s) {
  TStringList::SetString(i, s);
  box_.ShowItems();
}
std::size_t TComboItems::Add(std::string_view s, TObject o) {
  std::size_t i = TStringList::Add(s, o);
  box_.ShowItems();
  return i;
}
void TComboItems::Insert(std::size_t i, std::string_view s, TObject o) {
  TStringList::Insert(i, s, o);
  box_.ShowItems();
}
void TComboItems::Delete(std::size_t i) {
  TStringList::Delete(i);
  // Of three items with the last selected (2), deleting one leaves a count of 2, so the index no
  // longer names an item and becomes -1.
  if (box_.item_index_ >= static_cast<int>(Count())) box_.item_index_ = -1;
  box_.ShowItems();
}
void TComboItems::Clear() {
  TStringList::Clear();
  // Reset before ShowItems, which sends this index to the window.
  box_.item_index_ = -1;
  box_.ShowItems();
}
void TComboItems::Exchange(std::size_t i, std::size_t j) {
  TStringList::Exchange(i, j);
  box_.ShowItems();
}
void TComboItems::Sort() {
  TStringList::Sort();
  box_.ShowItems();
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), items_(*this) {
  SetControlStyle(0);
  SetTabStop(true);
  SetBounds(0, 0, 145, 21);
}

void TComboBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = "COMBOBOX";
  p.Style |= CBS_DROPDOWNLIST | WS_VSCROLL;
  // For a drop-down list the window height includes the opened list. A height of 21, 8 rows and a
  // text height of 13 give 21 + 8 × 15 + 2 = 143.
  p.Height = Height() + drop_down_count_ * (FontTextHeight(Font()) + 2) + 2;
}

void TComboBox::CreateWnd() {
  TWinControl::CreateWnd();
  ShowItems();
}

// Must run while the window exists, so that ItemIndex reads the selection from it for the next
// CreateWnd.
void TComboBox::DestroyWnd() {
  item_index_ = ItemIndex();
}

void TComboBox::SetBounds(int left, int top, int width, int height) {
  if (!HandleAllocated()) {
    TWinControl::SetBounds(left, top, width, height);
    return;
  }
  // A call that changes nothing but the height ends here, without moving the window or aligning
  // again.
  if (left == Left() && top == Top() && width == Width()) return;  // the height is the system's
  // The height passed again includes the drop-down part, as in CreateParams. The bounds are then
  // read back from the window, since the closed box picks its own height.
  SetWindowPos(Handle(), nullptr, left, top, width,
               height + drop_down_count_ * (FontTextHeight(Font()) + 2) + 2, SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateBoundsFromWindow();
  RequestAlign();
}

// Refills the window from items_. CB_RESETCONTENT also drops the selection, so it is set again at
// the end; -1 selects nothing. Neither message sends CBN_SELCHANGE, so OnChange stays silent.
void TComboBox::ShowItems() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  SendMessageW(h, CB_RESETCONTENT, 0, 0);
  for (std::size_t i = 0; i < items_.Count(); ++i)
    SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(items_.Strings(i)).c_str()));
  SendMessageW(h, CB_SETCURSEL, item_index_, 0);
}

int TComboBox::ItemIndex() const {
  if (HandleAllocated())
    return static_cast<int>(SendMessageW(const_cast<TComboBox*>(this)->Handle(), CB_GETCURSEL, 0, 0));
  return item_index_;
}

void TComboBox::SetItemIndex(int i) {
  // An index outside the list clears the selection: with 3 items both 3 and -5 become -1.
  if (i < -1 || i >= static_cast<int>(items_.Count())) i = -1;
  item_index_ = i;
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, i, 0);
}

bool TComboBox::CommandNotify(unsigned code) {
  if (code != CBN_SELCHANGE) return false;
  // Stored before OnChange runs: a handler that edits the items goes through ShowItems, which
  // selects item_index_ again.
  item_index_ = ItemIndex();
  if (OnChange) OnChange(this);
  return true;
}

// ----------------------------------------------------------------- TLabel

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetParentColor(true);
  SetControlStyle(csCaptureMouse | csClickEvents | csDoubleClicks);
  SetBounds(0, 0, 65, 17);
}

// Used for both measuring and painting, so the automatic size fits the text as it is drawn.
unsigned TLabel::DrawFlags() const {
  unsigned f = DT_EXPANDTABS | DT_SINGLELINE;
  if (!show_accel_) f |= DT_NOPREFIX;
  if (alignment_ == taCenter) f |= DT_CENTER;
  if (alignment_ == taRightJustify) f |= DT_RIGHT;
  return f;
}

void TLabel::AdjustSize() {
  if (!auto_size_) return;
  const std::string text = Caption();
  // An empty caption is measured as one space, so the label keeps a line's height and some width.
  const TSize s =
      MeasureText(Font(), text.empty() ? std::string_view(" ") : std::string_view(text), DrawFlags());
  SetBounds(Left(), Top(), s.cx, s.cy);
}

void TLabel::SetAutoSize(bool on) {
  auto_size_ = on;
  AdjustSize();
}
void TLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  // Alignment does not change the text's extent, so a repaint is enough.
  Invalidate();
}
void TLabel::SetShowAccelChar(bool on) {
  show_accel_ = on;
  AdjustSize();
  Invalidate();
}
void TLabel::TextChanged() {
  AdjustSize();
  Invalidate();
}
void TLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustSize();
}

void TLabel::Paint() {
  TCanvas& c = Canvas();
  const TRect r = ClientRect();
  c.Brush().SetColor(Color());
  c.FillRect(r);
  DrawControlText(c, Font(), Enabled(), Caption(), RECT{r.Left, r.Top, r.Right, r.Bottom}, DrawFlags());
}

}  // namespace cantava
