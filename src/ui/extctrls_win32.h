#pragma once
// Panels, timers and page controls.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls_win32.h"

namespace cantava {

// A container with an outer and an inner bevel, a border between them and a caption.
class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* owner);
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut b);
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut b);
  int BevelWidth() const { return bevel_width_; }
  void SetBevelWidth(int w) {
    bevel_width_ = w < 1 ? 1 : w;
    FrameChanged();
  }
  int BorderWidth() const { return border_width_; }
  void SetBorderWidth(int w) {
    border_width_ = w < 0 ? 0 : w;
    FrameChanged();
  }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
  }
  // Width of the frame all around (bevels and border).
  int FrameWidth() const;
  TRect AlignRect() const override;

 protected:
  void Paint() override;
  // The caption inside the frame, on the panel's colour already filled in.
  virtual void PaintCaption(TCanvas& canvas, const TRect& inside);

 private:
  void FrameChanged();
  TBevelCut bevel_inner_ = bvNone, bevel_outer_ = bvRaised;
  int bevel_width_ = 1, border_width_ = 0;
  TAlignment alignment_ = taCenter;
};

// Fires OnTimer every Interval milliseconds while Enabled; needs no window of
// its own (a thread timer, so any message loop of the thread drives it).
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  TNotifyEvent OnTimer;

 protected:
  virtual void Timer();

 private:
  static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
  void Update();
  bool enabled_ = true;
  unsigned interval_ = 1000;
  UINT_PTR id_ = 0;
};

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  static constexpr TControlKind kControlKind = ckTabSheet;
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  bool IsKind(TControlKind kind) const override { return kind == kControlKind || TWinControl::IsKind(kind); }
  TPageControl* PageControl() const { return page_control_; }
  void SetPageControl(TPageControl* pc);
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool on);

 protected:
  void TextChanged() override;

 private:
  friend class TPageControl;
  TPageControl* page_control_ = nullptr;
  bool tab_visible_ = true;
};

enum TTabPosition : std::uint8_t { tpTop, tpBottom };

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int i) const { return pages_.at(i); }
  TTabSheet* ActivePage() const { return active_; }
  // Shows the page (not firing OnChange: only the user's choice does).
  void SetActivePage(TTabSheet* page);
  TTabPosition TabPosition() const { return tab_position_; }
  void SetTabPosition(TTabPosition p);
  bool MultiLine() const { return multi_line_; }
  void SetMultiLine(bool on);
  TRect AlignRect() const override;
  // The tab index of a page, or -1 when its tab is hidden.
  int TabIndexOf(const TTabSheet* page) const;
  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& p) override;
  void CreateWnd() override;
  void AlignControls(TRect& rect) override;
  bool Notify(const NMHDR& header) override;
  void Change();

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void ShowTabs();
  void UpdatePageVisibility();
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
  TTabPosition tab_position_ = tpTop;
  bool multi_line_ = false;
};

}  // namespace cantava
