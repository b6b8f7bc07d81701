#pragma once
// TScrollbar32: a scroll bar whose range, page and position are full 32-bit
// integers. It talks to the system's "SCROLLBAR" window only through
// SetScrollInfo and GetScrollInfo, never through the 16-bit positions of the
// scroll messages, so the thumb can be dragged over any range.
#include <functional>

#include "tablist/scroll_params.h"
#include "ui/controls_win32.h"

namespace cantava {

enum TScrollBarKind : std::uint8_t { sbHorizontal, sbVertical };
using TScrollEvent = std::function<void(TComponent* sender, TScrollCode code, int& scrollPos)>;

class TScrollbar32 : public TWinControl {
 public:
  explicit TScrollbar32(TComponent* owner);

  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind kind);
  int Min() const { return params_.Min; }
  void SetMin(int v) { SetParams(params_.Position, v, params_.Max, params_.PageSize); }
  int Max() const { return params_.Max; }
  void SetMax(int v) { SetParams(params_.Position, params_.Min, v, params_.PageSize); }
  int Position() const { return params_.Position; }
  void SetPosition(int v) { SetParams(v, params_.Min, params_.Max, params_.PageSize); }
  unsigned PageSize() const { return params_.PageSize; }
  void SetPageSize(unsigned v) { SetParams(params_.Position, params_.Min, params_.Max, v); }
  int SmallChange() const { return small_change_; }
  void SetSmallChange(int v) { small_change_ = v < 1 ? 1 : v; }
  int LargeChange() const { return large_change_; }
  void SetLargeChange(int v) { large_change_ = v < 1 ? 1 : v; }
  // Max below Min raises EInvalidOperation "Max<Min" and changes nothing.
  void SetParams(int position, int min, int max, unsigned pageSize);

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

  // What a scroll notification of the window does (public for the owner's tests).
  void DoScroll(TScrollCode code);

 protected:
  virtual void Change();
  virtual void Scroll(TScrollCode code, int& scrollPos);
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
  bool ScrollNotify(unsigned code) override;
  void ChangeScale(int m, int d) override {}

 private:
  TScrollBarKind kind_ = sbVertical;
  TScrollParams params_{0, 0, 100, 0};
  int small_change_ = 1, large_change_ = 1;
};

}  // namespace cantava
