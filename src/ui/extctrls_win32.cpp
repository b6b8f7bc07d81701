/*
 * Implements a bevelled panel, a timer without a window, and a tabbed container with its sheets. A
 * timer's changes go through Update, which keeps the system timer and the shared table in step;
 * the callback finds its object through that table. The page control's list gives the order of the
 * tabs, and the native tabs are rebuilt from it whenever it or a caption changes. Sheet and page
 * control point at each other without owning, so each destructor clears the other's pointer.
 */
#include "ui/extctrls_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <list>
#include <mutex>

#include "ui/application_win32.h"
#include "util/lock.h"
#include "util/wide_text_win32.h"

namespace cantava {

// ----------------------------------------------------------------- TPanel

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  SetControlStyle(ControlStyle() | csAcceptsControls);
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

int TPanel::FrameWidth() const {
  // A bvSpace bevel takes room too; only bvNone takes none. With border 3, bevel width 2 and both
  // bevels set this is 3 + 2 + 2 = 7; the defaults give 1.
  return border_width_ + (bevel_outer_ != bvNone ? bevel_width_ : 0) +
         (bevel_inner_ != bvNone ? bevel_width_ : 0);
}

TRect TPanel::AlignRect() const {
  return Shrunk(ClientRect(), FrameWidth());
}

void TPanel::FrameChanged() {
  Realign();
  Invalidate();
}
void TPanel::SetBevelInner(TBevelCut b) {
  bevel_inner_ = b;
  FrameChanged();
}
void TPanel::SetBevelOuter(TBevelCut b) {
  bevel_outer_ = b;
  FrameChanged();
}
// Works from the outside in: outer bevel, border, inner bevel, then fill and caption on what is
// left of r. The widths must agree with FrameWidth, or aligned children would cover the frame.
void TPanel::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    if (cut == bvSpace) {
      Frame3D(c, r, Color(), Color(), bevel_width_);
      return;
    }
    const bool raised = cut == bvRaised;
    Frame3D(c, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, bevel_width_);
  };
  bevel(bevel_outer_);
  Frame3D(c, r, Color(), Color(), border_width_);
  bevel(bevel_inner_);
  c.Brush().SetColor(Color());
  c.FillRect(r);
  PaintCaption(c, r);
}

void TPanel::PaintCaption(TCanvas& c, const TRect& r) {
  const std::string text = Caption();
  if (text.empty()) return;
  // A clear brush keeps the text from painting a box behind itself. The style ends as solid,
  // whatever it was before.
  c.Brush().SetStyle(bsClear);
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
  flags |= alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
  DrawControlText(c, Font(), true, text, RECT{r.Left, r.Top, r.Right, r.Bottom}, flags);
  c.Brush().SetStyle(bsSolid);
}

// ----------------------------------------------------------------- TTimer

namespace {
// Thread timers by thread and id: the system calls a timer back on the thread
// that set it, and two threads (Config's dialog, the lyrics window) may have
// timers at once. Used under its lock only; a timer is called without it.
struct TTimerEntry {
  DWORD thread;
  UINT_PTR id;
  // Not owned; the timer's destructor takes the entry out.
  TTimer* timer;
};
struct TTimerTable {
  TLock mutex;
  std::list<TTimerEntry> timers;
};
TTimerTable& Timers() {
  static TTimerTable table;
  return table;
}
}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  // The fields start as enabled with 1000 ms, so a new timer runs at once on the creating thread,
  // before OnTimer is set; Timer() allows for that.
  Update();
}

TTimer::~TTimer() {
  // Cleared first, so that Update stops the timer and starts no other.
  enabled_ = false;
  Update();
}

void TTimer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Update();
}

void TTimer::SetInterval(unsigned ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Update();
}

// Stops the running timer, then starts a new one if wanted, so a new interval counts from now. It
// must run on the thread that set the timer, since a timer without a window belongs to that
// thread. An interval of 0 leaves none running though Enabled stays true.
void TTimer::Update() {
  TTimerTable& table = Timers();
  if (id_) {
    KillTimer(nullptr, id_);
    std::lock_guard<TLock> lock(table.mutex);
    auto& t = table.timers;
    for (auto it = t.begin(); it != t.end(); ++it)
      if (it->timer == this) {
        t.erase(it);  // a timer has one entry
        break;
      }
    id_ = 0;
  }
  if (enabled_ && interval_ > 0) {
    id_ = SetTimer(nullptr, 0, interval_, &TTimer::TimerProc);
    std::lock_guard<TLock> lock(table.mutex);
    if (id_) table.timers.push_back({GetCurrentThreadId(), id_, this});
  }
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  TTimer* timer = nullptr;
  {
    // The lock ends with this block, because OnTimer may start or stop timers and that takes the
    // same lock.
    TTimerTable& table = Timers();
    std::lock_guard<TLock> lock(table.mutex);
    const DWORD thread = GetCurrentThreadId();
    for (const TTimerEntry& e : table.timers)
      if (e.thread == thread && e.id == id) timer = e.timer;
  }
  // Killing a timer does not remove a tick already in the message queue, so one may arrive for a
  // timer that has no entry.
  if (!timer) return;
  // Only this thread removes its own timers, so the timer is still there.
  try {
    timer->Timer();
  } catch (...) {
    // An exception must not pass through the system's code that called us.
    Application().HandleException();
  }
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

// -------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  SetColor(clBtnFace);
  // Hidden until the page control makes it the active page.
  SetVisible(false);
  SetControlStyle(csAcceptsControls | csClickEvents | csDoubleClicks);
}

TTabSheet::~TTabSheet() {
  if (page_control_) page_control_->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* pc) {
  if (pc == page_control_) return;
  if (page_control_) page_control_->RemovePage(this);
  // The parent is set before InsertPage, which may show this page and bring it to the front at
  // once.
  SetParent(pc);
  if (pc) pc->InsertPage(this);
}

void TTabSheet::SetTabVisible(bool on) {
  if (on == tab_visible_) return;
  tab_visible_ = on;
  if (page_control_) page_control_->ShowTabs();
}

void TTabSheet::TextChanged() {
  if (page_control_) page_control_->ShowTabs();
}

// ----------------------------------------------------------- TPageControl

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
  SetControlStyle(csAcceptsControls);
  SetTabStop(true);
  SetColor(clBtnFace);
  SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl() {
  // A sheet may outlive the control; without this its destructor would call RemovePage on a dead
  // object.
  for (TTabSheet* p : pages_) p->page_control_ = nullptr;
}

void TPageControl::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.ClassName = WC_TABCONTROLA;
  if (tab_position_ == tpBottom) p.Style |= TCS_BOTTOM;
  if (multi_line_) p.Style |= TCS_MULTILINE;
}

void TPageControl::CreateWnd() {
  TWinControl::CreateWnd();
  // A new window has no tabs, and pages may have been added before it existed.
  ShowTabs();
}

void TPageControl::InsertPage(TTabSheet* page) {
  pages_.push_back(page);
  page->page_control_ = this;
  // The tab must exist before SetActivePage can select it. The first page with a visible tab
  // becomes active; later ones don't displace it.
  ShowTabs();
  if (!active_ && page->TabVisible()) SetActivePage(page);
  Realign();
}

void TPageControl::RemovePage(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  if (it == pages_.end()) return;
  pages_.erase(it);
  page->page_control_ = nullptr;
  if (active_ == page) {
    // Stays null when no remaining page has a visible tab. Otherwise the first such page takes
    // over, and ShowTabs below selects its tab again once the removed one is gone.
    active_ = nullptr;
    for (TTabSheet* p : pages_)
      if (p->TabVisible()) {
        SetActivePage(p);
        break;
      }
  }
  ShowTabs();
}

int TPageControl::TabIndexOf(const TTabSheet* page) const {
  // Counts visible tabs only, so it differs from the index in pages_: with A, B hidden and C, C is
  // tab 1 and B gives -1.
  int tab = 0;
  for (TTabSheet* p : pages_) {
    if (!p->TabVisible()) continue;
    if (p == page) return tab;
    ++tab;
  }
  return -1;
}

void TPageControl::ShowTabs() {
  if (!HandleAllocated()) return;
  HWND h = Handle();
  SendMessageW(h, TCM_DELETEALLITEMS, 0, 0);
  int tab = 0;
  for (TTabSheet* p : pages_) {
    if (!p->TabVisible()) continue;
    std::wstring text = Widen(p->Caption());
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    SendMessageW(h, TCM_INSERTITEMW, tab++, reinterpret_cast<LPARAM>(&item));
  }
  // With no active page, or one whose tab is hidden, the index is -1 and no tab is selected.
  SendMessageW(h, TCM_SETCURSEL, TabIndexOf(active_), 0);
  Realign();
}

void TPageControl::UpdatePageVisibility() {
  for (TTabSheet* p : pages_) p->SetVisible(p == active_);
  if (active_) active_->BringToFront();
}

void TPageControl::SetActivePage(TTabSheet* page) {
  // Null is allowed and hides every page; a sheet of another control is ignored.
  if (page && page->page_control_ != this) return;
  active_ = page;
  // The tab control sends no TCN_SELCHANGE for this message, so Notify is not entered and OnChange
  // doesn't fire.
  if (HandleAllocated()) SendMessageW(Handle(), TCM_SETCURSEL, TabIndexOf(page), 0);
  Realign();
  UpdatePageVisibility();
}

void TPageControl::SetTabPosition(TTabPosition p) {
  if (p == tab_position_) return;
  tab_position_ = p;
  // Changes the live window; without one, CreateParams applies the position later.
  if (HandleAllocated()) UpdateStyle(p == tpBottom ? TCS_BOTTOM : 0, p == tpBottom ? 0 : TCS_BOTTOM);
  Realign();
  Invalidate();
}

void TPageControl::SetMultiLine(bool on) {
  if (on == multi_line_) return;
  multi_line_ = on;
  if (HandleAllocated()) UpdateStyle(on ? TCS_MULTILINE : 0, on ? 0 : TCS_MULTILINE);
  Realign();
}

TRect TPageControl::AlignRect() const {
  TRect c = ClientRect();
  if (!HandleAllocated()) return Shrunk(c, 4);
  RECT r{c.Left, c.Top, c.Right, c.Bottom};
  SendMessageW(const_cast<TPageControl*>(this)->Handle(), TCM_ADJUSTRECT, FALSE,
               reinterpret_cast<LPARAM>(&r));
  // A control smaller than its tabs could give a negative size: left 4 and right 2 become 4 and 4,
  // a width of 0.
  return TRect{r.left, r.top, std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

void TPageControl::AlignControls(TRect& rect) {
  // Hidden pages are sized too, so that switching to one needs no new layout.
  for (TTabSheet* p : pages_) p->SetBoundsRect(rect);
  TWinControl::AlignControls(rect);
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

bool TPageControl::Notify(const NMHDR& header) {
  if (header.code != TCN_SELCHANGE) return false;
  const int tab = static_cast<int>(SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
  // The check for tab >= 0 matters because hidden tabs also give -1 and would match when nothing
  // is selected.
  for (TTabSheet* p : pages_)
    if (TabIndexOf(p) == tab && tab >= 0) {
      SetActivePage(p);
      Change();
      break;
    }
  return true;
}

}  // namespace cantava
