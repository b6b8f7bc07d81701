// tablist-demo: the tab-column list with sample lyrics: a header with time and
// words, the line being sung highlighted, check boxes, a right-to-left list
// with Hebrew lines below it, and a list of lines in several scripts. Usage: tablist-demo
// [--focus-hebrew-after MS]
// [--exit-after MS]
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tablist/tablist.h"
#include "ui/forms_win32.h"

using namespace cantava;

namespace {

// Sample words written for this demo.
const char* const kLyrics[] = {
    "[00:04]\tMorning light across the water",
    "[00:09]\tCarries every word I meant to say",
    "[00:15]\tI kept the map but lost the quarter",
    "[00:21]\tStill the river knows the way",
    "[00:28]\t(Chorus)",
    "[00:30]\tSing it slow, sing it low",
    "[00:35]\tLet the evening take it home",
    "[00:41]\tEvery line a lantern glow",
    "[00:46]\tNo one walks this road alone",
    "[00:52]\tSecond verse, the tide is turning",
    "[00:58]\tPaper boats and borrowed time",
    "[01:04]\tAll the lamps of town are burning",
    "[01:10]\tEvery window keeps a rhyme",
};

// Hebrew in logical order, shown by the list's classic right-to-left mode.
const char* const kHebrew[] = {
    "\u05e9\u05d9\u05e8 \u05e9\u05dc \u05d1\u05d5\u05e7\u05e8",               // a morning song
    "\u05d0\u05d5\u05e8 \u05e2\u05dc \u05d4\u05de\u05d9\u05dd",               // light on the water
    "\u05e4\u05e8\u05e7 2.5 \u05d1-Winamp (\u05e0\u05d9\u05e1\u05d5\u05d9)",  // chapter 2.5 in Winamp (a
                                                                              // test)
    "\u05db\u05dc \u05e9\u05d5\u05e8\u05d4 \u05d4\u05d9\u05d0 \u05e0\u05e8",  // every line is a candle
};

// Lines of several scripts in an ordinary list: each reads the way of its
// first letter, the right-to-left ones starting at the right.
const char* const kScripts[] = {
    "\u05e4\u05e8\u05e7 2 \u05e9\u05dc Winamp 5.9, \u05e9\u05d5\u05e8\u05d4 3!",  // chapter 2 of Winamp 5.9,
                                                                                  // line 3!
    "Morning light \u2014 \u05d0\u05d5\u05e8 \u05d1\u05d5\u05e7\u05e8",  // English with a Hebrew phrase
    "\u0636\u0648\u0621 \u0627\u0644\u0635\u0628\u0627\u062d",           // morning light, in Arabic
    "\u0423\u0442\u0440\u0435\u043d\u043d\u0438\u0439 \u0441\u0432\u0435\u0442",  // morning light, in Russian
    "\u671d\u306e\u5149 \u6771\u4eac",                                            // morning light, Tokyo
};

int ArgValue(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  return fallback;
}

void StyleList(TStringsTabLB& list) {
  list.Font().SetName("Tahoma");
  list.Font().SetSize(10);
  list.Font().SetColor(clWindowText);
  TFont sel = list.Font();
  sel.SetColor(clWhite);
  sel.SetStyle(fsBold);
  list.SetSelFont(sel);
  TFont noFocus = list.Font();
  noFocus.SetColor(RGBColor(160, 0, 0));
  noFocus.SetStyle(fsBold);
  list.SetSelNoFocusFont(noFocus);
  list.SetSelNoFocusCol(RGBColor(232, 236, 244));
  list.SetItemHeight(22);
  list.SetSelItemHeight(26);
  list.SetSelNoFocItemHeight(26);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    int focusHebrewAfter = ArgValue(argc, argv, "--focus-hebrew-after", 0);
    int exitAfter = ArgValue(argc, argv, "--exit-after", 0);

    TForm form(nullptr);
    form.SetCaption("Cantava lyrics list");
    form.SetBounds(60, 60, 560, 600);
    form.SetColor(clBtnFace);
    form.OnClose = [](TComponent*, TCloseAction&) { Application().Terminate(); };

    TTabLBHeader& header = MakeComponent<TTabLBHeader>(form);
    header.SetParent(&form);
    header.SetBounds(8, 8, 528, 22);
    header.Font().SetName("Tahoma");
    header.Font().SetSize(9);
    TStringList captions;
    captions.Add("Time");
    captions.Add("Words");
    header.SetSections(captions);
    header.Sections().SetWidth(0, 92);

    TStringsTabLB& lyrics = MakeComponent<TStringsTabLB>(form);
    lyrics.SetParent(&form);
    lyrics.SetBounds(8, 30, 528, 262);
    StyleList(lyrics);
    lyrics.SetHeader(&header);
    lyrics.SetCheckStyle(csDefault);
    lyrics.SetMultiSelect(true);  // several check marks
    for (const char* line : kLyrics) lyrics.Items().Add(line);
    lyrics.SetItemIndex(5);
    for (int i : {0, 1, 2, 3}) lyrics.Items().SetMark(i, true);
    lyrics.SetTopIndex(1);

    TStringsTabLB& hebrew = MakeComponent<TStringsTabLB>(form);
    hebrew.SetParent(&form);
    hebrew.SetBounds(8, 302, 528, 124);
    StyleList(hebrew);
    hebrew.SetHebrew(true);
    hebrew.SetAlignment(taRightJustify);
    for (const char* line : kHebrew) hebrew.Items().Add(line);
    hebrew.SetItemIndex(1);

    TStringsTabLB& scripts = MakeComponent<TStringsTabLB>(form);
    scripts.SetParent(&form);
    scripts.SetBounds(8, 434, 528, 124);
    StyleList(scripts);
    for (const char* line : kScripts) scripts.Items().Add(line);
    scripts.SetItemIndex(0);

    form.Show();
    lyrics.SetFocus();
    // Thread timers get their ids from the system.
    UINT_PTR focusTimer =
        focusHebrewAfter > 0 ? SetTimer(nullptr, 0, static_cast<UINT>(focusHebrewAfter), nullptr) : 0;
    UINT_PTR exitTimer = exitAfter > 0 ? SetTimer(nullptr, 0, static_cast<UINT>(exitAfter), nullptr) : 0;

    // Thread timers come without a window: the loop looks at them itself.
    MSG msg;
    while (!Application().Terminated() && GetMessageA(&msg, nullptr, 0, 0) > 0) {
      if (msg.message == WM_TIMER && msg.hwnd == nullptr) {
        if (exitTimer && msg.wParam == exitTimer) break;
        if (focusTimer && msg.wParam == focusTimer) {
          KillTimer(nullptr, focusTimer);
          focusTimer = 0;
          hebrew.SetFocus();
        }
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return 0;
  } catch (...) {
    return 1;
  }
}
