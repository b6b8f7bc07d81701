#pragma once
// Top-level windows: forms with their border, state, z-order band, key
// preview, modal showing, closing and deferred release; the screen and the
// clipboard.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "ui/application_win32.h"
#include "ui/controls_win32.h"

namespace cantava {

enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle : std::uint8_t { fsNormal, fsStayOnTop };
enum TPosition : std::uint8_t { poDesigned, poScreenCenter, poMainFormCenter };
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TComponent* sender, bool& can_close)>;

// Limits of the window's size while the user drags its frame (0: none).
struct TSizeConstraints {
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};

class TForm : public TWinControl {
 public:
  static constexpr TControlKind kControlKind = ckForm;
  explicit TForm(TComponent* owner);
  ~TForm() override;
  bool IsKind(TControlKind kind) const override { return kind == kControlKind || TWinControl::IsKind(kind); }

  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle style);
  // The window's own state while it is shown, else the one it will show in.
  TWindowState WindowState() const {
    HWND h = HandleAllocated() ? const_cast<TForm*>(this)->Handle() : nullptr;
    if (!h || !IsWindowVisible(h)) return window_state_;
    return IsZoomed(h) ? wsMaximized : IsIconic(h) ? wsMinimized : wsNormal;
  }
  void SetWindowState(TWindowState state);
  TFormStyle FormStyle() const { return form_style_; }
  // Puts the window into the topmost band or out of it, without moving or resizing it.
  void SetFormStyle(TFormStyle style);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool on) { key_preview_ = on; }
  TSizeConstraints& Constraints() { return constraints_; }

  void SetVisible(bool visible) override;
  bool Showing() const override;
  // Before the window exists, the frame its border style will give is allowed for.
  TRect ClientRect() const override;
  void SetClientSize(int width, int height) override;
  // Shows the form and runs a message loop until ModalResult is set (or the
  // form is closed); the other windows of the thread are disabled meanwhile.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult r) { modal_result_ = r; }
  bool Modal() const { return modal_; }
  // Asks OnCloseQuery, then OnClose decides: hide (default), free, minimise or nothing.
  void Close();
  // Destroys the form once the message being handled now is done; the form's
  // owner destroys it (a form without owner is only hidden).
  void Release();
  void SetForeground();

  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* control) {
    active_control_ = control;
    if (control && Showing() && control->CanFocus()) control->SetFocus();
  }
  // Focus moves to the next (or previous) control that takes the focus by tab.
  void SelectNext(TWinControl* current, bool forward);

  // Scales the layout made at design_ppi pixels per inch to the screen's.
  void ScaleFromDesign(int design_ppi);
  // Repainting suspended between the two (nests).
  void BeginUpdate();
  void EndUpdate();

  TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  bool DialogKey(TKeyCode key, TShiftState shift) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  bool PreviewsKeys() const override { return key_preview_; }
  void FocusChanged(TWinControl* control) override;
  void ChangeScale(int m, int d) override;
  // The size limits request; the default applies Constraints and the screen size.
  virtual void GetMinMaxInfo(MINMAXINFO& info);
  // Each base version fires its event; a derived form overrides these to take
  // part itself and leaves the events to the users of the form.
  // OnCloseQuery: may the form close now?
  virtual bool CloseQuery();
  // OnClose: what closing does (hide, free, minimise or nothing).
  virtual void DoClose(TCloseAction& action);
  // OnCreate: a derived form's constructor calls this once its controls are made.
  virtual void DoCreate();
  // OnDestroy, once: a derived form's destructor calls this first, while the
  // whole form still lives; else the form's own destructor does.
  virtual void DoDestroy();
  // OnShow and OnHide, after the window was shown or hidden.
  virtual void DoShow();
  virtual void DoHide();

 private:
  DWORD StyleFor() const;
  DWORD ExStyleFor() const;
  void PlaceOnFirstShow();

  TFormBorderStyle border_style_ = bsSizeable;
  TWindowState window_state_ = wsNormal;
  TFormStyle form_style_ = fsNormal;
  TPosition position_ = poDesigned;
  bool key_preview_ = false;
  bool modal_ = false;
  bool placed_ = false;
  bool release_posted_ = false;
  TModalResult modal_result_ = mrNone;
  TWinControl* active_control_ = nullptr;
  TSizeConstraints constraints_;
  int update_count_ = 0;
  bool destroy_done_ = false;
};

// The hidden main form: never shown, the owner window of the other forms.
// It becomes the calling thread's Application().MainForm() until it is destroyed.
std::unique_ptr<TForm> MakeHiddenMainForm();

class TScreen {
 public:
  int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
  int PixelsPerInch() const;
  TRect WorkArea() const;
  // A cursor for the whole application (crDefault: each control's own).
  TCursor Cursor() const;
  void SetCursor(TCursor cursor);
};
TScreen& Screen();

class TClipboard {
 public:
  void SetAsText(const std::string& text);
  std::string AsText() const;
};
TClipboard& Clipboard();

}  // namespace cantava
