#pragma once
// Standard controls: push buttons (drawn by us, so the caption takes the
// font's colour), check boxes, radio buttons, group boxes, edit boxes, memos,
// drop-down lists and labels.
#include <windows.h>

#include <string>

#include "ui/controls_win32.h"
#include "util/string_list.h"

namespace cantava {

// Whether key is the accelerator of a caption ("&Preferences": p or P; "&&" is no accelerator).
bool IsAccelerator(char key, const std::string& caption);

class TButton : public TWinControl {
 public:
  static constexpr TControlKind kControlKind = ckButton;
  explicit TButton(TComponent* owner);
  bool IsKind(TControlKind kind) const override { return kind == kControlKind || TWinControl::IsKind(kind); }
  bool DialogChar(char key, TShiftState shift) override;
  // Enter clicks the default button of a form, Escape the cancel button.
  bool Default() const { return default_; }
  void SetDefault(bool on) { default_ = on; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }
  // A click sets the form's modal result to this (mrNone: nothing).
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult r) { modal_result_ = r; }

 protected:
  void CreateParams(TCreateParams& p) override;
  bool CommandNotify(unsigned code) override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
  void Click() override;
  void FontChanged() override;
  // Draws the face: frame, then DrawContent inside.
  void DrawFace(HDC dc, const RECT& r, bool pressed, bool focused);
  virtual void DrawContent(TCanvas& canvas, TRect r, bool pressed);

 private:
  bool default_ = false, cancel_ = false;
  TModalResult modal_result_ = mrNone;
};

class TCheckBox : public TWinControl {
 public:
  static constexpr TControlKind kControlKind = ckCheckBox;
  explicit TCheckBox(TComponent* owner);
  bool IsKind(TControlKind kind) const override { return kind == kControlKind || TWinControl::IsKind(kind); }
  bool DialogChar(char key, TShiftState shift) override;
  bool Checked() const;
  void SetChecked(bool on);

 protected:
  void CreateParams(TCreateParams& p) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  bool CommandNotify(unsigned code) override;

 private:
  bool checked_ = false;
};

// Radio buttons with the same parent form one group: checking one unchecks the others.
class TRadioButton : public TWinControl {
 public:
  static constexpr TControlKind kControlKind = ckRadioButton;
  explicit TRadioButton(TComponent* owner);
  bool IsKind(TControlKind kind) const override { return kind == kControlKind || TWinControl::IsKind(kind); }
  bool DialogChar(char key, TShiftState shift) override;
  bool Checked() const { return checked_; }
  void SetChecked(bool on);

 protected:
  void CreateParams(TCreateParams& p) override;
  void CreateWnd() override;
  bool CommandNotify(unsigned code) override;

 private:
  bool checked_ = false;
};

class TGroupBox : public TCustomControl {
 public:
  explicit TGroupBox(TComponent* owner);
  TRect AlignRect() const override;

 protected:
  void Paint() override;
  void TextChanged() override { Invalidate(); }
};

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);
  std::string Text() const { return Caption(); }
  void SetText(const std::string& text) { SetCaption(text); }
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int n);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool on) {
    read_only_ = on;
    if (HandleAllocated()) SendMessageW(Handle(), EM_SETREADONLY, on, 0);
  }
  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& p) override;
  void CreateWnd() override;
  bool CommandNotify(unsigned code) override;

 private:
  int max_length_ = 0;
  bool read_only_ = false;
};

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo;
// The lines of a memo; every change is shown at once.
class TMemoLines : public TStringList {
 public:
  explicit TMemoLines(TMemo& memo) : memo_(memo) {}
  void SetString(std::size_t i, std::string_view s) override;
  std::size_t Add(std::string_view s, TObject o = 0) override;
  void Insert(std::size_t i, std::string_view s, TObject o = 0) override;
  void Delete(std::size_t i) override;
  void Clear() override;
  void Exchange(std::size_t i, std::size_t j) override;
  void Sort() override;
  // Many changes, shown once at the end.
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

 private:
  void Changed();
  TMemo& memo_;
  int updating_ = 0;
};

class TMemo : public TWinControl {
 public:
  explicit TMemo(TComponent* owner);
  TMemoLines& Lines() { return lines_; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool on);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle s);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TBorderStyle s);
  // Enter makes a new line (else it is left to the form).
  bool WantReturns() const { return want_returns_; }
  void SetWantReturns(bool on) { want_returns_ = on; }
  // The window's text now (the user may have edited it).
  std::string Text() const { return Caption(); }

 protected:
  void CreateParams(TCreateParams& p) override;
  void CreateWnd() override;
  LRESULT DialogCode(WPARAM wp, LPARAM lp) override;

 private:
  friend class TMemoLines;
  void ShowLines();
  TMemoLines lines_;
  bool read_only_ = false, word_wrap_ = true, want_returns_ = true;
  TScrollStyle scroll_bars_ = ssNone;
  TAlignment alignment_ = taLeftJustify;
  TBorderStyle border_style_ = bsSingle;
};

class TComboBox;
class TComboItems : public TStringList {
 public:
  explicit TComboItems(TComboBox& box) : box_(box) {}
  void SetString(std::size_t i, std::string_view s) override;
  std::size_t Add(std::string_view s, TObject o = 0) override;
  void Insert(std::size_t i, std::string_view s, TObject o = 0) override;
  void Delete(std::size_t i) override;
  void Clear() override;
  void Exchange(std::size_t i, std::size_t j) override;
  void Sort() override;

 private:
  TComboBox& box_;
};

// A drop-down list: the user picks one of the items, never types.
class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);
  TComboItems& Items() { return items_; }
  int ItemIndex() const;
  // Selects without firing OnChange (only the user's choice fires it).
  void SetItemIndex(int i);
  std::string Text() const {
    const int i = ItemIndex();
    return i >= 0 && i < static_cast<int>(items_.Count()) ? std::string(items_.Strings(i)) : std::string();
  }
  int DropDownCount() const { return drop_down_count_; }
  void SetDropDownCount(int n) { drop_down_count_ = n < 1 ? 1 : n; }
  void SetBounds(int left, int top, int width, int height) override;
  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& p) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  bool CommandNotify(unsigned code) override;

 private:
  friend class TComboItems;
  void ShowItems();
  TComboItems items_;
  int item_index_ = -1;
  int drop_down_count_ = 8;
};

// A caption drawn on the parent; with a hand cursor and OnClick it serves as a link.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  // "&x" underlines x and "&&" shows one "&" (off: the text as it is).
  bool ShowAccelChar() const { return show_accel_; }
  void SetShowAccelChar(bool on);

 protected:
  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;

 private:
  void AdjustSize();
  unsigned DrawFlags() const;
  bool auto_size_ = true, show_accel_ = true;
  TAlignment alignment_ = taLeftJustify;
};

}  // namespace cantava
