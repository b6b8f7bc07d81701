#pragma once
// TZubSplitter: a thin windowless bar between two aligned controls of one
// parent. Pressing the left button on it picks the neighbour on its aligned
// side; dragging shows an inverted line where the edge will go; releasing
// applies the new size, Esc gives the drag up.
#include "pictures/splitter_geometry.h"
#include "ui/controls_win32.h"
#include "ui/gdi_win32.h"

namespace cantava {

class TZubSplitter : public TGraphicControl {
 public:
  explicit TZubSplitter(TComponent* owner);
  ~TZubSplitter() override;

  // Draw a small raised bevel on the bar; repaints at once.
  bool Beveled() const { return beveled_; }
  void SetBeveled(bool on);
  // The smallest size the neighbour and the space on the far side may get;
  // read when a drag starts and at each step.
  int MinSize() const { return min_size_; }
  void SetMinSize(int size) { min_size_ = size; }

  // Called when a drag ends, completed or given up.
  TNotifyEvent OnMoved;

  // The neighbour a press would resize now, or null.
  TControl* FindResizeTarget() const;
  // The drag under way: its target (null when idle), and the size it would apply.
  TControl* ResizeTarget() const { return resize_target_; }
  bool Dragging() const { return resize_target_ != nullptr; }
  // Gives a drag under way up as Esc does: no size changes, OnMoved is called.
  // For a form that sees keys before its controls, whose own Esc must wait
  // while a drag is under way.
  void CancelDrag();
  int PendingSize() const { return pending_size_; }
  bool DragLineShown() const { return drag_line_shown_; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  // The parent's DC that the drag line is drawn on, released when the drag ends.
  class TDragDC {
   public:
    TDragDC() = default;
    ~TDragDC() { Release(); }
    TDragDC(const TDragDC&) = delete;
    TDragDC& operator=(const TDragDC&) = delete;
    void Acquire(HWND wnd);
    void Release();
    HDC Get() const { return dc_; }

   private:
    HWND wnd_ = nullptr;
    HDC dc_ = nullptr;
  };

  void ComputeNewSize(int x, int y);
  void ToggleDragLine();
  void DragKeyDown(TComponent* sender, TKeyCode& key, TShiftState shift);
  void ApplyPendingSize();
  // Ends a drag: the line erased, the DC released, the key handler given back.
  void StopDrag();
  void FinishDrag();

  bool beveled_ = true;
  int min_size_ = 30;

  TControl* resize_target_ = nullptr;
  TPoint press_point_;
  int drag_offset_ = 0;
  int upper_limit_ = 0;
  int pending_size_ = 0;
  TDragDC drag_dc_;
  bool drag_line_shown_ = false;
  TWinControl* saved_control_ = nullptr;
  TKeyEvent saved_key_down_;
};

}  // namespace cantava
