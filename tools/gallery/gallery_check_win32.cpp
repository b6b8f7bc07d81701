/*
 * Steps the gallery form through its pages, paints each one into a memory bitmap and turns what
 * the pixels and windows show into counts and failure texts in a TGalleryReport. CheckGallery
 * drives the order: show the page, let messages run, take the shot, then hand that shot to
 * CheckPainted and, on the pictures page, to CheckPictures; CheckWindows looks at the live windows
 * instead. The shot uses the form's client coordinates, so RectInForm has to place a control
 * before its pixels can be read.
 */
#include "gallery/gallery_check_win32.h"

#include <cstdint>
#include <functional>
#include <string>

#include "gallery/landscape_win32.h"
#include "ui/canvas_win32.h"
#include "ui/gdi_win32.h"

namespace cantava {

namespace {

// A colour nothing in the gallery draws, so unpainted pixels show.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// One bitmap serves all pages, so a page's pixels are gone after the next Take.
class TFormShot {
 public:
  TFormShot(int width, int height) : pixels_(width, height), width_(width), height_(height) {}
  bool Valid() const { return pixels_.Valid(); }

  void Take(TForm& form) {
    // Without the fill, pixels left by the page before would pass for painted ones.
    pixels_.Fill(kUntouched);
    form.PaintTo(pixels_.Dc(), 0, 0);
    // GDI may still hold batched drawing; it must reach the bitmap before pixels are read.
    GdiFlush();
  }

  COLORREF At(int x, int y) const { return pixels_.Pixel(x, y); }
  // Calls f for every pixel of r that lies inside the picture.
  void ForEach(TRect r, const std::function<void(COLORREF)>& f) const {
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, height_); ++y)
      for (int x = std::max(r.Left, 0); x < std::min(r.Right, width_); ++x) f(At(x, y));
  }

 private:
  TPixelBitmap pixels_;
  int width_, height_;
};

// A control in a report: its name and caption; one without a name is told by
// where it sits in its parent (the build has no RTTI to give its class).
std::string NameOf(const TControl& c) {
  const std::string caption = c.Caption().empty() ? c.Hint() : c.Caption();
  std::string name = c.Name();
  if (!caption.empty()) name += (name.empty() ? "\"" : " \"") + caption + "\"";
  if (!c.Name().empty()) return name;
  name +=
      (name.empty() ? "the control at " : " at ") + std::to_string(c.Left()) + "," + std::to_string(c.Top());
  // Climbs until a named control or one without a parent ends the text.
  return c.Parent() ? name + " in " + NameOf(*c.Parent()) : name;
}

// The control's bounds in the form's client coordinates.
TRect RectInForm(TControl& c, TForm& form) {
  POINT pts[2];
  // A control with a window is measured where the system really has it; for others only their
  // place in the parent is known.
  if (auto* w = ControlAs<TWinControl>(&c); w && w->HandleAllocated()) {
    RECT r;
    GetWindowRect(w->Handle(), &r);
    pts[0] = {r.left, r.top};
    pts[1] = {r.right, r.bottom};
    MapWindowPoints(nullptr, form.Handle(), pts, 2);
  } else {
    pts[0] = {c.Left(), c.Top()};
    pts[1] = {c.Left() + c.Width(), c.Top() + c.Height()};
    // Counts from the parent's client area: 10,5 in a parent that starts at 100,40 becomes 110,45.
    MapWindowPoints(c.Parent()->Handle(), form.Handle(), pts, 2);
  }
  return Rect(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
}

// Depth first, each control before its children; parent itself is not passed to f.
void ForEachControl(TWinControl& parent, const std::function<void(TControl&)>& f) {
  for (std::size_t i = 0; i < parent.ControlCount(); ++i) {
    TControl& c = *parent.Controls(i);
    f(c);
    if (auto* w = ControlAs<TWinControl>(&c)) ForEachControl(*w, f);
  }
}

// Windows are made when a control first shows, so only the controls showing now are asked.
void CheckWindows(TGalleryForm& form, TGalleryReport& report) {
  // Starting at the form takes in what lies outside the pages too, so such a window counts again
  // on each page.
  ForEachControl(form, [&](TControl& c) {
    auto* w = ControlAs<TWinControl>(&c);
    if (!w || !w->Showing()) return;
    if (!w->HandleAllocated() || !IsWindow(w->Handle())) {
      report.Failures.push_back(NameOf(c) + " has no window");
      return;
    }
    if (GetParent(w->Handle()) != w->Parent()->Handle()) {
      report.Failures.push_back(NameOf(c) + " has its window under another parent");
      return;
    }
    ++report.Windows;
  });
}

void CheckPainted(TGalleryForm& form, TGalleryPage page, const TFormShot& shot, TGalleryReport& report) {
  ForEachControl(form.Sheet(page), [&](TControl& c) {
    if (!c.Showing() || c.Width() <= 0 || c.Height() <= 0) return;
    const TRect r = RectInForm(c, form);
    int untouched = 0;
    // Also means that no colour was seen yet, as untouched pixels never get as far as setting it.
    COLORREF first = kUntouched;
    bool several = false;
    shot.ForEach(r, [&](COLORREF px) {
      if (px == kUntouched) {
        ++untouched;
        return;
      }
      if (first == kUntouched)
        first = px;
      else if (px != first)
        several = true;
    });
    const std::string where = std::string(" on the ") + GalleryPageName(page) + " page";
    // Right and Bottom are exclusive: a control 100 wide at 20 just fits a Right of 120.
    const TRect inParent = c.Parent()->ClientRect();
    if (c.Left() < inParent.Left || c.Top() < inParent.Top || c.Left() + c.Width() > inParent.Right ||
        c.Top() + c.Height() > inParent.Bottom)
      report.Failures.push_back(NameOf(c) + where + " reaches out of its parent");
    else if (untouched)
      report.Failures.push_back(NameOf(c) + where + " left " + std::to_string(untouched) +
                                " pixels unpainted");
    else if (!several)
      report.Failures.push_back(NameOf(c) + where + " painted one colour only");
    else
      ++report.Painted;
  });
}

void CheckPictures(TGalleryForm& form, const TFormShot& shot, TGalleryReport& report) {
  for (TScaleImage* image : form.Images()) {
    const TRect bounds = RectInForm(*image, form);
    const TRect& pr = image->PictureRect();  // inclusive, in the control's coordinates
    // A picture from 0 to 99 is 100 pixels wide, hence the 1 added for the exclusive Right and
    // Bottom.
    const TRect area = Rect(bounds.Left + pr.Left, bounds.Top + pr.Top, bounds.Left + pr.Right + 1,
                            bounds.Top + pr.Bottom + 1);
    const COLORREF back = ColorToRGB(image->BackColor());
    int total = 0, covered = 0;
    shot.ForEach(area, [&](COLORREF px) {
      ++total;
      if (px != back) ++covered;
    });
    bool sun = false;
    shot.ForEach(bounds, [&](COLORREF px) { sun = sun || px == kLandscapeSun; });
    const std::string name = NameOf(*image);
    // Zero must be caught first, since 0 < 0 is false and would let it through the next test. That
    // one wants a fifth covered: of 1000 pixels, 200 pass and 199 fail.
    if (total == 0)
      report.Failures.push_back(name + " has no picture area");
    else if (covered * 5 < total)
      report.Failures.push_back(name + " covered only " + std::to_string(covered) + " of " +
                                std::to_string(total) + " pixels of its picture area");
    else if (!sun)
      report.Failures.push_back(name + " does not show the picture's sun");
    else
      ++report.Pictures;
  }
}

}  // namespace

TGalleryReport CheckGallery(TGalleryForm& form) {
  TGalleryReport report;
  TFormShot shot(form.ClientWidth(), form.ClientHeight());
  if (!shot.Valid()) {
    report.Failures.push_back("no memory bitmap for the form");
    return report;
  }
  for (int p = 0; p < kGalleryPageCount; ++p) {
    const auto page = static_cast<TGalleryPage>(p);
    form.ShowPage(page);
    Application().ProcessMessages();
    shot.Take(form);
    ++report.Pages;
    CheckPainted(form, page, shot, report);
    if (page == gpPictures) CheckPictures(form, shot, report);
    CheckWindows(form, report);
  }
  // CheckPictures walks only what Images holds, so a short list would otherwise go unnoticed.
  if (form.Images().size() != 8) report.Failures.push_back("the pictures page lacks picture controls");
  return report;
}

}  // namespace cantava
