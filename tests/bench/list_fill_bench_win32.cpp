// The lyrics list in a shown window with its scroll bar on: filling it as a
// track change does, from clearing it to the repainted page, and repainting a
// page that holds one very long line. Run under Wine with the null graphics
// driver and with the X11 driver under Xvfb (tests/bench/run_win32_benches.sh).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tablist/tablist.h"
#include "ui/forms_win32.h"
#include "win32_timing.h"

using namespace cantava;

namespace {

// A line of about 45 characters, as wide lyrics are.
std::string WideLine(int i) {
  std::string s = "Words of line " + std::to_string(i + 1) + " that run across the list";
  s.resize(45, '.');
  return s;
}

// About as wide in Hebrew, UTF-8: lines that read right to left.
std::string WideHebrewLine(int i) {
  return "\u05de\u05d9\u05dc\u05d9\u05dd \u05e9\u05dc \u05e9\u05d5\u05e8\u05d4 " + std::to_string(i + 1) +
         " \u05e9\u05e2\u05d5\u05d1\u05e8\u05d5\u05ea \u05dc\u05e8\u05d5\u05d7\u05d1 "
         "\u05d4\u05e8\u05e9\u05d9\u05de\u05d4";
}

std::vector<std::string> WideLines(int n) {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) lines.push_back(WideLine(i));
  return lines;
}

// The list as the lyrics window lays it out: client-aligned in a 500 x 600
// window, centred text, rows of 20 pixels, the scroll bar not hidden.
class TShownList {
 public:
  explicit TShownList(TAlignment alignment = taCenter) {
    form_.SetCaption("Cantava list benchmark");
    form_.SetBounds(20, 20, 500, 600);
    list_ = &MakeComponent<TStringsTabLB>(form_);
    list_->SetParent(&form_);
    list_->SetAlign(alClient);
    list_->Font().SetName("Arial");
    list_->Font().SetSize(10);
    list_->SetAlignment(alignment);
    list_->SetItemHeight(20);
    list_->SetSelItemHeight(20);
    list_->SetSelNoFocItemHeight(20);
    list_->SetHideScrollbar(false);
    form_.Show();
    Application().ProcessMessages();
  }
  TStringsTabLB& List() { return *list_; }

  // What a track change does to the list: it is cleared, the new lines go in
  // one by one as the readers add them, inside one update as the window
  // holds it around the readers, and the page is shown.
  void Fill(const std::vector<std::string>& lines) {
    list_->ClearItems();
    {
      TTabLBUpdate fill(list_->Items());
      for (const std::string& line : lines) list_->Items().Add(line);
    }
    ShowPage();
  }
  void Repaint() {
    InvalidateRect(list_->Handle(), nullptr, FALSE);
    ShowPage();
  }

 private:
  void ShowPage() {
    UpdateWindow(form_.Handle());
    GdiFlush();
  }

  TForm form_{nullptr};
  TStringsTabLB* list_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  try {
    bench::TTimingRun run(argc, argv);
    TShownList shown;
    const std::vector<std::string> lines152 = WideLines(152), lines1000 = WideLines(1000);
    run.Add({"ListFill_152WideLines_ScrollBarOn", [&] { shown.Fill(lines152); }});
    run.Add({"ListFill_1000WideLines_ScrollBarOn", [&] { shown.Fill(lines1000); }, 50.0});
    std::vector<std::string> hebrew1000;
    for (int i = 0; i < 1000; ++i) hebrew1000.push_back(WideHebrewLine(i));
    run.Add({"ListFill_1000Utf8HebrewLines_ScrollBarOn", [&] { shown.Fill(hebrew1000); }, 50.0});

    TShownList longLine;
    std::vector<std::string> withLongLine = WideLines(10);
    withLongLine[3] = std::string(1000000, 'w');
    longLine.Fill(withLongLine);
    run.Add({"Repaint_1MCharacterLine_Centred", [&] { longLine.Repaint(); }});
    TShownList longLineLeft(taLeftJustify);
    longLineLeft.Fill(withLongLine);
    run.Add({"Repaint_1MCharacterLine_LeftAligned", [&] { longLineLeft.Repaint(); }});
    return run.RunAll();
  } catch (...) {
    std::printf("the benchmark stopped on an error\n");
    return 2;
  }
}
