#include "pictures/Splitter.h"

#include <vector>

#include "ui/canvas_win32.h"
#include "ui/forms_win32.h"

namespace cantava {
namespace {

// Keeps the parent's control order, so that an index found in the list also serves for
// parent.Controls.
std::vector<TSplitterSibling> SiblingsOf(const TWinControl& parent) {
  std::vector<TSplitterSibling> siblings;
  siblings.reserve(parent.ControlCount());
  for (std::size_t i = 0; i < parent.ControlCount(); ++i) {
    const TControl* c = parent.Controls(i);
    siblings.push_back({c->Align(), c->BoundsRect(), c->Visible()});
  }
  return siblings;
}

// The control of the bar's form whose key handler sees Esc during a drag.
TWinControl* ActiveControlOf(const TControl& bar) {
  TForm* form = bar.ParentForm();
  return form ? form->ActiveControl() : nullptr;
}

}  // namespace

void TZubSplitter::TDragDC::Acquire(HWND wnd) {
  Release();
  wnd_ = wnd;
  // Without DCX_CLIPCHILDREN the line can be drawn across the parent's child windows;
  // DCX_LOCKWINDOWUPDATE lets it show even while window updates are locked.
  dc_ = GetDCEx(wnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE);
}

void TZubSplitter::TDragDC::Release() {
  if (dc_) ReleaseDC(wnd_, dc_);
  dc_ = nullptr;
  wnd_ = nullptr;
}

TZubSplitter::TZubSplitter(TComponent* owner) : TGraphicControl(owner) {
  SetAlign(alLeft);
  SetWidth(3);
  SetCursor(crHSplit);
  SetParentColor(true);
}

TZubSplitter::~TZubSplitter() {
  // Destroyed mid-drag: give the key handler back, but tell no one.
  StopDrag();
}

void TZubSplitter::SetBeveled(bool on) {
  beveled_ = on;
  Repaint();
}

TControl* TZubSplitter::FindResizeTarget() const {
  const TWinControl* parent = Parent();
  if (!parent) return nullptr;
  const std::vector<TSplitterSibling> siblings = SiblingsOf(*parent);
  const int i = cantava::FindResizeTarget(Align(), BoundsRect(), siblings);
  return i < 0 ? nullptr : parent->Controls(static_cast<std::size_t>(i));
}

void TZubSplitter::Paint() {
  TCanvas& canvas = Canvas();
  const TRect client = ClientRect();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(client);
  if (!beveled_) return;
  RECT r{client.Left, client.Top, client.Right, client.Bottom};
  // Pushes the frame's short ends outside the bar, leaving only lines along its length. For a bar
  // 3 wide and 100 high the rectangle spans X 1 to 2; the offsets below put the highlight in
  // column 2 and the shadow in column 0.
  if (ResizesHorizontally(Align())) {
    InflateRect(&r, -1, 2);
  } else {
    InflateRect(&r, 2, -1);
  }
  HDC dc = canvas.Handle();
  OffsetRect(&r, 1, 1);
  TOwnedBrush highlight(CreateSolidBrush(ColorToRGB(clBtnHighlight)));
  FrameRect(dc, &r, highlight.Get());
  OffsetRect(&r, -2, -2);
  TOwnedBrush shadow(CreateSolidBrush(ColorToRGB(clBtnShadow)));
  FrameRect(dc, &r, shadow.Get());
}

void TZubSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  // A further press during a drag is ignored, so the saved key handler is not overwritten by the
  // drag's own.
  if (button != mbLeft || resize_target_) return;
  TControl* target = FindResizeTarget();
  press_point_ = TPoint{x, y};
  if (!target) return;
  TWinControl* parent = Parent();
  // Set before ComputeNewSize, which reads the target's bounds. The parent is not null here, since
  // a target is found only through it.
  resize_target_ = target;
  upper_limit_ = UpperLimit(Align(), parent->ClientWidth(), parent->ClientHeight(), min_size_,
                            SiblingsOf(*parent), target->BoundsRect());
  ComputeNewSize(x, y);
  drag_dc_.Acquire(parent->Handle());
  if (TWinControl* active = ActiveControlOf(*this)) {
    saved_control_ = active;
    saved_key_down_ = active->OnKeyDown;
    active->OnKeyDown = [this](TComponent* sender, TKeyCode& key, TShiftState s) {
      DragKeyDown(sender, key, s);
    };
  }
  ToggleDragLine();
}

void TZubSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!resize_target_) return;
  // Erases the line at the old offset; this must come before ComputeNewSize changes drag_offset_,
  // or the old line would stay on the screen.
  ToggleDragLine();
  ComputeNewSize(x, y);
  ToggleDragLine();
}

void TZubSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!resize_target_) return;
  // Erased before the resize, while the bar still has the bounds the line was drawn from.
  ToggleDragLine();
  try {
    ApplyPendingSize();
  } catch (...) {
    FinishDrag();  // the drag ends and the key handler goes back, whatever failed
    throw;
  }
  FinishDrag();
}

void TZubSplitter::ComputeNewSize(int x, int y) {
  const TSplitterDragStep step = cantava::ComputeNewSize(Align(), resize_target_->BoundsRect(), min_size_,
                                                         upper_limit_, press_point_, x, y);
  drag_offset_ = step.DragOffset;
  pending_size_ = step.PendingSize;
}

void TZubSplitter::ToggleDragLine() {
  // The flag flips even without a DC, so erase and draw calls stay paired.
  drag_line_shown_ = !drag_line_shown_;
  if (!drag_dc_.Get()) return;
  const TRect line = DragLineRect(Align(), BoundsRect(), drag_offset_);
  // Inverting twice restores the screen.
  PatBlt(drag_dc_.Get(), line.Left, line.Top, line.Width(), line.Height(), PATINVERT);
}

void TZubSplitter::ApplyPendingSize() {
  TControl* target = resize_target_;
  // Taken before any resize, from the target's present bounds; only the bottom and right cases use
  // it.
  const TRect resized = ResizedBounds(Align(), target->BoundsRect(), pending_size_);
  switch (Align()) {
    case alTop:
      target->SetHeight(pending_size_);
      break;
    case alLeft:
      target->SetWidth(pending_size_);
      break;
    case alBottom:
    case alRight: {
      // The far edge stays: move and resize in one step with alignment held
      // back, and resumed whatever happens.
      TWinControl* parent = target->Parent();
      struct TAlignHold {
        TWinControl* p;
        explicit TAlignHold(TWinControl* parent) : p(parent) {
          if (p) p->DisableAlign();
        }
        ~TAlignHold() {
          if (p) p->EnableAlign();
        }
      } hold(parent);
      target->SetBoundsRect(resized);
      break;
    }
    default:
      break;
  }
}

void TZubSplitter::DragKeyDown(TComponent* sender, TKeyCode& key, TShiftState shift) {
  if (key == VK_ESCAPE) {
    FinishDrag();
    return;
  }
  // Other keys still reach the control's own handler during the drag.
  if (saved_key_down_) saved_key_down_(sender, key, shift);
}

void TZubSplitter::CancelDrag() {
  if (Dragging()) FinishDrag();
}

void TZubSplitter::StopDrag() {
  // Makes a second call harmless, as when the destructor runs after a finished drag.
  if (!resize_target_) return;
  // After MouseUp the line is already erased, and another toggle would draw it again.
  if (drag_line_shown_) ToggleDragLine();
  resize_target_ = nullptr;
  drag_dc_.Release();
  if (saved_control_) {
    // Moved out first: the handler being replaced may be the one running now.
    TKeyEvent previous = std::move(saved_key_down_);
    saved_key_down_ = nullptr;
    TWinControl* control = saved_control_;
    saved_control_ = nullptr;
    control->OnKeyDown = std::move(previous);
  }
}

void TZubSplitter::FinishDrag() {
  // Comes before OnMoved, so the handler finds the drag over and ResizeTarget null.
  StopDrag();
  if (OnMoved) OnMoved(this);
}

}  // namespace cantava
