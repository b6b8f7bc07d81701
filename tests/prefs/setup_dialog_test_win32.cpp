// The preferences dialog on real windows: its layout, filling it from the
// settings, confirming and cancelling it through RunSetupDialog, and the font
// and colour dialogs it opens (closed by hooks, as a user would close them).
#include "prefs/setup_win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <tuple>
#include <vector>
#include "support/test_thread.h"

#include "settings/globals.h"
#include "settings/settings.h"
#include "support/settings_file.h"
#include "support/setup_form_win32.h"
#include "support/test_paths.h"
#include "ui/colors.h"
#include "ui/scaling.h"
#include "ui/text_metrics_win32.h"

using namespace cantava;
using cantava::test::ReadWholeFile;
using cantava::test::TTempDir;
using cantava::test::TTestThread;

namespace {

constexpr const char* kCaption = "Cantava Preferences";

// ------------------------------------------------------------ driving it

BOOL CALLBACK FindDialog(HWND wnd, LPARAM lp) {
  // Called by EnumThreadWindows for one window after another. FALSE ends the search at the first
  // match, whose handle goes to the HWND that lp points to. A hidden window with the right caption
  // is passed over.
  char text[64] = {};
  GetWindowTextA(wnd, text, sizeof text);
  if (IsWindowVisible(wnd) && std::string(text) == kCaption) {
    *reinterpret_cast<HWND*>(lp) = wnd;
    return FALSE;
  }
  return TRUE;
}

// The dialog of this thread that is showing, found by its caption.
TSetupForm* ShowingDialog() {
  HWND found = nullptr;
  // Only windows of the calling thread are searched, so a dialog open on another thread is not
  // picked up.
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&found));
  return found ? cantava::test::SetupFormOf(found) : nullptr;
}

// What a test does with the dialog once it shows; it ends by pressing a button.
thread_local std::function<void(TSetupForm&)>* t_action = nullptr;
// Set by DriveTick and read by RunDialogWith after the dialog has closed, to tell a dialog that
// was driven from one that never appeared.
thread_local bool t_acted = false;

// Runs from the message loop of the modal dialog itself, which is how a test gets to act while
// RunSetupDialog has not yet returned.
void CALLBACK DriveTick(HWND, UINT, UINT_PTR id, DWORD) {
  TSetupForm* dialog = ShowingDialog();
  // Until the dialog is both visible and modal the tick does nothing; the timer stays alive and
  // tries again 20 ms later.
  if (!dialog || !dialog->Modal()) return;
  // The timer must be gone before the action runs. An action may open the font or colour dialog,
  // whose message loop would deliver further ticks and start the same action again.
  KillTimer(nullptr, id);
  t_acted = true;
  (*t_action)(*dialog);
  // An action that failed before pressing a button must not leave the dialog open.
  if (dialog->ModalResult() == mrNone) dialog->SetModalResult(mrCancel);
}

// Runs RunSetupDialog with `action` done on the dialog as soon as it shows.
void RunDialogWith(std::function<void(TSetupForm&)> action) {
  // Points at the parameter, which lives until this function returns. RunSetupDialog blocks that
  // long, and the pointer is cleared before the function ends.
  t_action = &action;
  t_acted = false;
  // Without a window SetTimer ignores the id passed and makes a new one, so DriveTick kills the
  // timer by the id it receives.
  SetTimer(nullptr, 0, 20, DriveTick);
  RunSetupDialog();
  EXPECT_TRUE(t_acted) << "the dialog was never shown";
  t_action = nullptr;
}

// SendMessageA returns only when the click has been handled. For a font button that means after
// its font dialog has closed, so the next line of a test can check the choice.
void Press(TButton& button) {
  SendMessageA(button.Handle(), BM_CLICK, 0, 0);
}
void Click(TWinControl& control) {
  SendMessageA(control.Handle(), BM_CLICK, 0, 0);
}

// Hooks that close the common dialogs: on their first timer tick, after
// an optional change of what they show.
thread_local std::function<void(HWND)> t_dialog_change;
// WM_INITDIALOG only starts a timer, so the change and the closing happen once the dialog is
// running. The timer is killed first, so both happen once. The change is applied for IDOK alone,
// and the command is posted so that the dialog handles it after the hook has returned. The result
// 0 leaves the messages to the dialog's own handling.
UINT_PTR CloseWith(HWND wnd, UINT msg, int command) {
  if (msg == WM_INITDIALOG) SetTimer(wnd, 1, 10, nullptr);
  if (msg == WM_TIMER) {
    KillTimer(wnd, 1);
    if (command == IDOK && t_dialog_change) t_dialog_change(wnd);
    PostMessageA(wnd, WM_COMMAND, command, 0);
  }
  return 0;
}
// A hook receives no value in which a test could pass the command, so OK and Cancel have a
// function each.
UINT_PTR CALLBACK ConfirmHook(HWND w, UINT m, WPARAM, LPARAM) {
  return CloseWith(w, m, IDOK);
}
UINT_PTR CALLBACK CancelHook(HWND w, UINT m, WPARAM, LPARAM) {
  return CloseWith(w, m, IDCANCEL);
}

// Picks a font in the font dialog the way its own controls do: the face and
// size lists and the underline box, each telling the dialog of the change.
void ChooseTahoma14Underlined(HWND dialog) {
  // The control numbers of the system's font dialog; GetDlgItem finds the lists and the box by
  // them.
  constexpr int kFaceList = 0x470, kSizeList = 0x472, kUnderline = 0x411;
  HWND face = GetDlgItem(dialog, kFaceList), size = GetDlgItem(dialog, kSizeList);
  HWND underline = GetDlgItem(dialog, kUnderline);
  // Selecting by message sends no CBN_SELCHANGE to the parent, so the WM_COMMAND after it has to
  // be sent by hand or the dialog would keep its former font. The start index -1 searches the list
  // from its top.
  SendMessageA(face, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Tahoma"));
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kFaceList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(face));
  SendMessageA(size, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("14"));
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kSizeList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(size));
  // BM_SETCHECK likewise only changes the mark; the BN_CLICKED after it tells the dialog.
  SendMessageA(underline, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kUnderline, BN_CLICKED), reinterpret_cast<LPARAM>(underline));
}

// The message box that says the settings were not saved: its text is kept
// and the box closed with OK on the first timer tick that finds it.
thread_local std::vector<std::string>* t_box_texts = nullptr;

// Works like FindDialog, but looks for the caption of the message box.
BOOL CALLBACK FindNotSavedBox(HWND wnd, LPARAM lp) {
  char text[128] = {};
  GetWindowTextA(wnd, text, sizeof text);
  if (IsWindowVisible(wnd) && std::string(text) == kSettingsNotSavedCaption) {
    *reinterpret_cast<HWND*>(lp) = wnd;
    return FALSE;
  }
  return TRUE;
}

// Gathers the text of the Static children into one string. The wording of a message box is in such
// a child, and the caption of its button is left out because that has another class.
BOOL CALLBACK AddStaticText(HWND wnd, LPARAM lp) {
  char cls[32] = {}, text[1024] = {};
  GetClassNameA(wnd, cls, sizeof cls);
  GetWindowTextA(wnd, text, sizeof text);
  if (lstrcmpiA(cls, "Static") == 0) *reinterpret_cast<std::string*>(lp) += text;
  return TRUE;
}

// Does not kill its timer, so a second box would be noted and closed as well. The test counts on
// that when it expects exactly one text.
void CALLBACK CloseNotSavedBoxTick(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindNotSavedBox, reinterpret_cast<LPARAM>(&box));
  // Most ticks find no box and end here.
  if (!box || !t_box_texts) return;
  std::string text;
  EnumChildWindows(box, AddStaticText, reinterpret_cast<LPARAM>(&text));
  t_box_texts->push_back(text);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

// Picks a script in the font dialog's script list, as its own list does;
// answers the character set the dialog gives that script (-1: not listed).
thread_local int t_chosen_charset = -1;
// The script names the dialog offered at the last choice, kept for the failure messages of the
// test.
thread_local std::string t_scripts_listed;
void ChooseScript(HWND dialog, const char* script) {
  constexpr int kScriptList = 0x474;
  HWND list = GetDlgItem(dialog, kScriptList);
  t_scripts_listed.clear();
  // Notes the complete list before choosing, so that a missing script can be told from a wrong
  // character set.
  for (LRESULT i = 0, n = SendMessageA(list, CB_GETCOUNT, 0, 0); i < n; ++i) {
    char name[64] = {};
    SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
    t_scripts_listed += std::string(name) + "; ";
  }
  const LRESULT index =
      SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(script));
  // The dialog keeps the character set as the item data of each script. With CB_ERR there is no
  // item to ask, and -1 makes the later comparison fail.
  t_chosen_charset = index == CB_ERR ? -1 : static_cast<int>(SendMessageA(list, CB_GETITEMDATA, index, 0));
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kScriptList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}
void ChooseTahomaInCyrillic(HWND dialog) {
  // The face goes first, because the dialog fills its script list for the face chosen.
  ChooseTahoma14Underlined(dialog);
  ChooseScript(dialog, "Cyrillic");
}
void ChooseTahomaInTurkish(HWND dialog) {
  ChooseTahoma14Underlined(dialog);
  ChooseScript(dialog, "Turkish");
}

// ------------------------------------------------------------ fixtures

// A settings record with every field away from its default.
TLyricsSettings ChangedSettings() {
  TLyricsSettings s;
  s.Screen_x = 40;
  s.Screen_y = 50;
  s.Screen_xs = 600;
  s.Screen_ys = 700;
  s.Auto_Hide = true;
  s.Show_TS = true;
  s.Show_ID = false;
  s.TSEst = false;
  s.Use_TS = 0;
  s.Auto_Width = true;
  s.OnTop = true;
  s.TabPos = true;
  s.FullScreen = true;
  s.HideSB = true;
  s.HideSpl = true;
  s.Center = false;
  s.CenterV = false;
  // The parts are size, colour, style letters and face name: this text is read as 10 points,
  // colour 0, bold and italic, Tahoma.
  s.Font = "10,0, BI,Tahoma";
  s.Font2 = "12,255, ,Tahoma";
  s.Font3 = "9,32768, U,MS Sans Serif";
  // -2147483640 is 0x80000008 as a signed number. It stands for the system colour that the dialog
  // shows as clWindowText, not for a fixed RGB value.
  s.Font4 = "11,-2147483640, S,Tahoma";
  s.Font5 = "14,16777215, B,Tahoma";
  s.Font6 = "16,65535, I,MS Sans Serif";
  s.LRCPath = "C:\\Lyrics;D:\\More Lyrics";
  s.Back_Color = 0x102030;
  s.Sel_Color = 0x405060;
  s.ID_Color = settings_colors::clWindow;
  s.Info_Color = 0x708090;
  s.Img_Color = 0xA0B0C0;
  s.ImgSL_Color = 0xD0E0F0;
  s.WinMode = 1;
  // A negative mode means a picture every so many seconds, here 15; the positive modes 1 and 2
  // have radio buttons of their own.
  s.SlideMode = -15;
  s.ImageText = 1;
  s.ImgTextH = 77;
  s.Modern_Tags = false;
  s.FontCharset = 204;   // Cyrillic
  s.Font2Charset = 161;  // Greek
  s.Font3Charset = 0;    // Western
  s.Font4Charset = 238;  // Central European
  s.Font5Charset = 162;  // Turkish
  s.Font6Charset = 186;  // Baltic
  return s;
}

// The keys that must stand in the file after OK, whether or not the dialog has a control for them:
// Screen_x and ImgTextH have none.
const std::vector<std::string> kEveryKey = {
    "Screen_x",    "Screen_y",     "Screen_xs",    "Screen_ys",    "Auto_Hide",    "Show_TS",
    "Show_ID",     "TSEst",        "Use_TS",       "Auto_Width",   "OnTop",        "TabPos",
    "FullScreen",  "HideSB",       "HideSpl",      "Center",       "CenterV",      "Font",
    "Font2",       "Font3",        "Font4",        "Font5",        "Font6",        "LRCPath",
    "Back_Color",  "Sel_Color",    "ID_Color",     "Info_Color",   "Img_Color",    "ImgSL_Color",
    "WinMode",     "SlideMode",    "ImageText",    "ImgTextH",     "Modern_Tags",  "Lyrics_CodePage",
    "FontCharset", "Font2Charset", "Font3Charset", "Font4Charset", "Font5Charset", "Font6Charset"};

class SetupDialog : public cantava::test::TSettingsFileTest {
 protected:
  void TearDown() override {
    TSettingsFileTest::TearDown();
    // The change is kept per thread and outlives a test. A test that stops early would otherwise
    // hand it to the next one that uses ConfirmHook.
    t_dialog_change = nullptr;
  }
  // Looks for line break, key and equals sign together. The break put in front of the text lets a
  // key on the first line match, and the equals sign keeps Font from matching Font2=.
  bool HasKey(const std::string& key) const {
    // A key at the start of a line (GCC 12 warns falsely about "\n" + text).
    std::string text(1, '\n'), line_start(1, '\n');
    text += IniText();
    line_start += key;
    line_start += '=';
    return text.find(line_start) != std::string::npos;
  }
};

// Pairs a box of the form with its flag in the settings through member pointers, so one loop can
// work on any form and any settings record.
struct TBoxCase {
  TCheckBox* TSetupForm::*box;
  bool TLyricsSettings::*flag;
};
// UseTimestamps is not in this table because Use_TS is a number and not a bool, so the tests
// handle it separately.
const TBoxCase kFlagBoxes[] = {
    {&TSetupForm::AutoHide, &TLyricsSettings::Auto_Hide},
    {&TSetupForm::AutoWidth, &TLyricsSettings::Auto_Width},
    {&TSetupForm::AlwaysOnTop, &TLyricsSettings::OnTop},
    {&TSetupForm::CenterlTextLines, &TLyricsSettings::Center},
    {&TSetupForm::CenterHightlighted, &TLyricsSettings::CenterV},
    {&TSetupForm::TabPosOnBottom, &TLyricsSettings::TabPos},
    {&TSetupForm::HideScrollBar, &TLyricsSettings::HideSB},
    {&TSetupForm::HideSplitter, &TLyricsSettings::HideSpl},
    {&TSetupForm::StartFullScreen, &TLyricsSettings::FullScreen},
    {&TSetupForm::TimeStamps, &TLyricsSettings::Show_TS},
    {&TSetupForm::ShowIDTag, &TLyricsSettings::Show_ID},
    {&TSetupForm::EstimateTS, &TLyricsSettings::TSEst},
    {&TSetupForm::ModernTags, &TLyricsSettings::Modern_Tags},
};

// ------------------------------------------------------------ layout

TEST(SetupForm, is_a_centred_dialog_laid_out_at_144_per_inch_and_scaled) {
  TSetupForm form(nullptr);
  EXPECT_EQ(form.Caption(), kCaption);
  EXPECT_EQ(form.BorderStyle(), bsDialog);
  EXPECT_EQ(form.Position(), poScreenCenter);
  EXPECT_TRUE(form.ShowHint());
  const int ppi = Screen().PixelsPerInch();
  // The design sizes are for 144 pixels per inch. At 96 the width is 606 * 96 / 144 = 404 and the
  // height 462 * 96 / 144 = 308.
  EXPECT_EQ(form.ClientWidth(), cantava::MulDiv(606, ppi, 144));
  EXPECT_EQ(form.ClientHeight(), cantava::MulDiv(462, ppi, 144));
  EXPECT_EQ(form.Font().Height(), cantava::MulDiv(-16, ppi, 144));
  EXPECT_EQ(form.Font().Name(), "MS Sans Serif");
}

TEST(SetupForm, has_the_three_pages_in_order_and_shows_display_first) {
  TSetupForm form(nullptr);
  ASSERT_EQ(form.NB->PageCount(), 3);
  EXPECT_EQ(form.NB->Pages(0), form.Display);
  EXPECT_EQ(form.NB->Pages(1), form.LyricsPage);
  EXPECT_EQ(form.NB->Pages(2), form.Credits);
  EXPECT_EQ(form.Display->Caption(), "Display");
  EXPECT_EQ(form.LyricsPage->Caption(), "Lyrics");
  EXPECT_EQ(form.Credits->Caption(), "Credits");
  // Leaves the first page on purpose, so that the call of FormCreate has something to put back.
  form.NB->SetActivePage(form.Credits);
  form.FormCreate(&form);
  EXPECT_EQ(form.NB->ActivePage(), form.Display);
}

TEST(SetupForm, shows_every_caption_in_its_order_on_its_page) {
  TSetupForm form(nullptr);
  struct TCaptionCase {
    TControl* control;
    TWinControl* parent;
    const char* caption;
  };
  // Rows with the same parent must stay in order from the top, because the loop below compares a
  // check box with the row before it. The doubled && in a caption shows as a single & on the
  // screen.
  const TCaptionCase cases[] = {
      {form.AutoHide, form.Display, "Hide when no lyrics"},
      {form.AutoWidth, form.Display, "Auto Width by text length"},
      {form.AlwaysOnTop, form.Display, "Always on top"},
      {form.CenterlTextLines, form.Display, "Center Horizontally"},
      {form.CenterHightlighted, form.Display, "Center Selected Vertically"},
      {form.TabPosOnBottom, form.Display, "Tab selection on bottom"},
      {form.HideScrollBar, form.Display, "Hide Lyrics Scrollbar"},
      {form.HideSplitter, form.Display, "Hide Splitter"},
      {form.StartFullScreen, form.Display, "Start in full screen mode"},
      {form.Fonts, form.Display, "Fonts and Colors"},
      {form.SetFontBtn, form.Fonts, "Lyrics Font"},
      {form.SetFont2Btn, form.Fonts, "Highlight Font"},
      {form.SetFont3Btn, form.Fonts, "ID Tag Font"},
      {form.SetFont4Btn, form.Fonts, "Extra Info Font"},
      {form.SetFont5Btn, form.Fonts, "Lyrics at Image"},
      {form.SetFont6Btn, form.Fonts, "Highlight at Image"},
      {form.TimeStamps, form.LyricsPage, "Show Lyrics TimeStamps"},
      {form.UseTimestamps, form.LyricsPage, "Scroll by TimeStamps"},
      {form.ShowIDTag, form.LyricsPage, "Show All ID tag fields"},
      {form.EstimateTS, form.LyricsPage, "Estimate TimeStamps if not found"},
      {form.SlideGB, form.LyricsPage, "Images slide show"},
      {form.Slide1, form.SlideGB, "Only use image timestamps"},
      {form.Slide2, form.SlideGB, "Slide to fit song length"},
      {form.Slide3, form.SlideGB, "Slide every"},
      {form.SecsLabel, form.SlideGB, "Secs"},
      {form.GroupBox1, form.LyricsPage, "Full screen Lyrics"},
      {form.ImgText0, form.GroupBox1, "Don't show"},
      {form.ImgText1, form.GroupBox1, "Lyrics at Bottom"},
      {form.ImgText2, form.GroupBox1, "Lyrics at Top"},
      {form.LyricsPathLabel, form.LyricsPage, "Lyrics (LRC && TXT) search path"},
      {form.OlderCodePageLabel, form.LyricsPage, "Code page of older files"},
      {form.ModernTags, form.LyricsPage, "Read today's files (fractions, [offset:], UTF-8, ID3v2)"},
      {form.BitBtn1, &form, "OK"},
      {form.BitBtn2, &form, "Cancel"},
  };
  // Null for the first row, which has nothing above it. TimeStamps is not compared either: the row
  // before it belongs to the Fonts box, so the parents differ.
  const TControl* previous = nullptr;
  for (const TCaptionCase& c : cases) {
    ASSERT_NE(c.control, nullptr) << c.caption;
    EXPECT_EQ(c.control->Caption(), c.caption);
    EXPECT_EQ(c.control->Parent(), c.parent) << c.caption;
    // Within a page, the table's order is the order from the top.
    if (previous && previous->Parent() == c.parent && ControlAs<TCheckBox>(c.control)) {
      EXPECT_GT(c.control->Top(), previous->Top()) << c.caption;
    }
    previous = c.control;
  }
  // Rows count from 1, and the Tag of a font button carries its row.
  for (int row = 1; row <= TSetupForm::kFontRows; ++row) {
    EXPECT_EQ(form.FontButton(row)->Tag(), row);
    EXPECT_EQ(form.ColorPanel(row)->Caption(), "Background");
    // The panel stands to the right of its button, on the same row.
    EXPECT_GT(form.ColorPanel(row)->Left(), form.FontButton(row)->Left() + form.FontButton(row)->Width() - 1);
    EXPECT_EQ(form.ColorPanel(row)->Top(), form.FontButton(row)->Top());
  }
  EXPECT_EQ(form.Slide1->Tag(), 1);
  EXPECT_EQ(form.Slide2->Tag(), 2);
  EXPECT_EQ(form.Slide3->Tag(), 3);
  // The state of the form as designed, before LoadFrom: the second choice is the one ticked in
  // both groups.
  EXPECT_TRUE(form.Slide2->Checked());
  EXPECT_TRUE(form.ImgText2->Checked());
  EXPECT_EQ(form.LyricsPath->MaxLength(), 249) << "as many as the settings file gives back";
  EXPECT_EQ(form.LyricsPath->Hint(), "Search path for LRC and TXT lyric files. Use ; to seperate paths");
  EXPECT_TRUE(form.LyricsPath->ShowHint());
  EXPECT_EQ(form.BitBtn1->ModalResult(), mrOk);
  EXPECT_EQ(form.BitBtn2->ModalResult(), mrCancel);
}

TEST(SetupForm, font_buttons_show_their_design_fonts) {
  TSetupForm form(nullptr);
  for (int row = 1; row <= TSetupForm::kFontRows; ++row) {
    const TFont& font = form.FontButton(row)->Font();
    EXPECT_EQ(font.Name(), "MS Sans Serif") << row;
    EXPECT_EQ(font.Height(), cantava::MulDiv(-16, Screen().PixelsPerInch(), 144)) << row;
    // Rows 5 and 6 start in white and red. When OK stores untouched fonts these come out as
    // 16777215 and 255 in their texts.
    const TColor expected = row == 5 ? clWhite : row == 6 ? clRed : clWindowText;
    EXPECT_EQ(font.Color(), expected) << row;
  }
}

// Every control inside its parent, clear of its siblings, its caption fitting.
void ExpectTidy(TWinControl& parent, const std::string& path) {
  // The bounds of a child are relative to its parent's client area, so the two rectangles can be
  // compared directly.
  const TRect area = parent.ClientRect();
  std::vector<TControl*> children;
  for (std::size_t i = 0; i < parent.ControlCount(); ++i) children.push_back(parent.Controls(i));
  for (std::size_t i = 0; i < children.size(); ++i) {
    TControl& c = *children[i];
    const std::string name = path + "/" + c.Name();
    // Pages share the same area of the page control and would count as overlapping, so a page is
    // not measured itself; only what lies on it is.
    if (auto* sheet = ControlAs<TTabSheet>(&c)) {
      ExpectTidy(*sheet, name);
      continue;
    }
    const TRect b = c.BoundsRect();
    EXPECT_GE(b.Left, area.Left) << name;
    EXPECT_GE(b.Top, area.Top) << name;
    EXPECT_LE(b.Right, area.Right) << name;
    EXPECT_LE(b.Bottom, area.Bottom) << name;
    // Starting behind i checks a pair once and never a control against itself.
    for (std::size_t j = i + 1; j < children.size(); ++j) {
      if (ControlAs<TTabSheet>(children[j])) continue;
      const TRect o = children[j]->BoundsRect();
      // The comparisons are strict, so controls that only touch do not overlap: one ending at 100
      // and the next starting at 100 pass.
      const bool overlap = b.Left < o.Right && o.Left < b.Right && b.Top < o.Bottom && o.Top < b.Bottom;
      EXPECT_FALSE(overlap) << name << " overlaps " << children[j]->Name();
    }
    // A check box or radio button needs room for its mark besides the text.
    const bool marked = ControlAs<TCheckBox>(&c) || ControlAs<TRadioButton>(&c);
    if (marked || ControlAs<TButton>(&c)) {
      const TSize text = MeasureText(c.Font(), c.Caption(), DT_SINGLELINE);
      // Besides its text a check box or radio button needs 20 pixels and a push button 8.
      EXPECT_LE(text.cx + (marked ? 20 : 8), b.Width()) << name << " cuts its caption";
      EXPECT_LE(text.cy, b.Height()) << name;
    }
    // Goes down into containers such as the group boxes, and the path in the name tells where a
    // failure lies.
    if (auto* w = ControlAs<TWinControl>(&c); w && w->ControlCount() > 0) ExpectTidy(*w, name);
  }
}

TEST(SetupForm, every_control_fits_its_page_without_overlapping_another) {
  TSetupForm form(nullptr);
  form.Show();
  Application().ProcessMessages();
  ExpectTidy(form, "SetupForm");
  // The page control's pages leave room for everything inside them.
  EXPECT_LE(form.NB->Left() + form.NB->Width(), form.ClientWidth());
  EXPECT_LE(form.BitBtn1->Top() + form.BitBtn1->Height(), form.ClientHeight());
  form.Hide();
}

TEST(SetupForm, paints_each_page_with_its_colour_panels_in_their_colours) {
  TSetupForm form(nullptr);
  TLyricsSettings s;
  s.Back_Color = RGBColor(200, 10, 10);
  s.Img_Color = RGBColor(10, 200, 10);
  form.LoadFrom(s);
  form.Show();
  Application().ProcessMessages();
  for (TTabSheet* page : {form.Display, form.LyricsPage, form.Credits}) {
    form.NB->SetActivePage(page);
    Application().ProcessMessages();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made to match the screen. A new memory DC holds a monochrome bitmap, and one
    // made to match that would lose the colours read below.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, form.ClientWidth(), form.ClientHeight());
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    form.PaintTo(dc, 0, 0);
    if (page == form.Display) {
      // Row 1 shows Back_Color and row 5 Img_Color, the two colours set above.
      for (int row : {1, 5}) {
        TPanel& panel = *form.ColorPanel(row);
        // A point 3 pixels from the left edge at half height lies beside the centred caption. It
        // is converted by way of the screen because the panel sits several parents below the form.
        const TPoint at = panel.ClientToScreen(TPoint{3, panel.Height() / 2});
        const TPoint in_form = form.ScreenToClient(at);
        EXPECT_EQ(GetPixel(dc, in_form.X, in_form.Y), static_cast<COLORREF>(panel.Color())) << row;
      }
    }
    // The old bitmap has to be selected back first, since GDI does not delete a bitmap that is
    // still selected into a DC.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  form.Hide();
}

// ------------------------------------------------------------ filling and storing

TEST_F(SetupDialog, shows_every_setting_in_its_control) {
  Settings = ChangedSettings();
  // The lambda runs inside DriveTick while the dialog is open, so it checks the controls as
  // RunSetupDialog has filled them.
  RunDialogWith([](TSetupForm& d) {
    for (const TBoxCase& c : kFlagBoxes)
      EXPECT_EQ((d.*c.box)->Checked(), Settings.*c.flag) << (d.*c.box)->Name();
    EXPECT_FALSE(d.UseTimestamps->Checked());
    EXPECT_TRUE(d.Slide3->Checked());
    // The mode -15 appears without its sign, as 15 seconds beside the chosen Slide3.
    EXPECT_EQ(d.SlideSecs->Text(), "15");
    EXPECT_TRUE(d.SlideSecs->Enabled());
    EXPECT_TRUE(d.ImgText1->Checked());
    EXPECT_FALSE(d.ImgText2->Checked());
    EXPECT_EQ(d.LyricsPath->Text(), "C:\\Lyrics;D:\\More Lyrics");
    const TFontValue first = d.SetFontBtn->Font().ToValue();
    EXPECT_EQ(first.Name.str(), "Tahoma");
    EXPECT_EQ(first.Size, 10);
    EXPECT_EQ(first.Style, fsBold | fsItalic);
    EXPECT_EQ(d.SetFont6Btn->Font().Color(), 65535);
    EXPECT_EQ(d.SetFont4Btn->Font().Color(), clWindowText);
    // In row order, the same values ChangedSettings gives to FontCharset up to Font6Charset.
    const int charsets[] = {204, 161, 0, 238, 162, 186};
    for (int row = 1; row <= TSetupForm::kFontRows; ++row)
      EXPECT_EQ(d.FontButton(row)->Font().Charset(), charsets[row - 1]) << row;
    const TColor colors[] = {0x102030, 0x405060, settings_colors::clWindow, 0x708090, 0xA0B0C0, 0xD0E0F0};
    for (int row = 1; row <= TSetupForm::kFontRows; ++row) {
      EXPECT_EQ(d.ColorPanel(row)->Color(), colors[row - 1]) << row;
      // The panel is drawn in the font of the button beside it, so the two must agree in more than
      // the face name.
      EXPECT_TRUE(d.ColorPanel(row)->Font().SameAttributes(d.FontButton(row)->Font())) << row;
    }
    EXPECT_EQ(d.NB->ActivePage(), d.Display);
    Press(*d.BitBtn2);
  });
}

TEST_F(SetupDialog, a_search_path_typed_as_long_as_the_box_takes_comes_back_whole_from_the_file) {
  Settings.Screen_xs = 500;  // loaded: the dialog reads no file first
  std::string folders;
  while (folders.size() < 300) folders += "C:\\Lyrics " + std::to_string(folders.size()) + ";";
  std::string typed;
  RunDialogWith([&](TSetupForm& d) {
    // Typed or pasted as a user would: the box keeps what its limit lets in.
    SendMessageA(d.LyricsPath->Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(folders.c_str()));
    // Read back before OK, because the box has cut the text at its limit and the cut text is what
    // must survive.
    typed = d.LyricsPath->Text();
    Press(*d.BitBtn1);
  });
  EXPECT_EQ(typed, folders.substr(0, typed.size()));
  EXPECT_GE(typed.size(), 249u);
  EXPECT_EQ(Settings.LRCPath.str(), typed);
  // Empties the record, so that the path compared below can only come from the file.
  Settings = TLyricsSettings();
  LoadSettings();
  EXPECT_EQ(Settings.LRCPath.str(), typed) << "no folder of the path is cut off";
}

TEST_F(SetupDialog, ok_stores_every_control_and_writes_every_key) {
  Settings = ChangedSettings();
  // A copy, since the dialog changes Settings itself; the flags are compared with it afterwards.
  const TLyricsSettings before = Settings;
  RunDialogWith([](TSetupForm& d) {
    // A click turns a box round, so after OK each flag of the table must be the opposite of what
    // it was.
    for (const TBoxCase& c : kFlagBoxes) Click(*(d.*c.box));
    Click(*d.UseTimestamps);
    Click(*d.Slide1);
    Click(*d.ImgText2);
    d.LyricsPath->SetText("E:\\Songs");
    Press(*d.BitBtn1);
  });
  for (const TBoxCase& c : kFlagBoxes) EXPECT_EQ(Settings.*c.flag, !(before.*c.flag));
  EXPECT_EQ(Settings.Use_TS, 1);
  EXPECT_EQ(Settings.SlideMode, 1);
  EXPECT_EQ(Settings.ImageText, 2);
  EXPECT_EQ(Settings.LRCPath.str(), "E:\\Songs");
  // What the dialog does not show is kept.
  EXPECT_EQ(Settings.Screen_x, 40);
  EXPECT_EQ(Settings.Screen_ys, 700);
  EXPECT_EQ(Settings.WinMode, 1);
  EXPECT_EQ(Settings.ImgTextH, 77);
  EXPECT_EQ(Settings.Back_Color, before.Back_Color);
  // A system colour stays a system colour and is not replaced by the RGB value it has at the
  // moment.
  EXPECT_EQ(Settings.ID_Color, settings_colors::clWindow);
  // The fonts come back in their text form.
  EXPECT_EQ(Settings.Font.str(), "10,0, BI,Tahoma");
  EXPECT_EQ(Settings.Font4.str(), "11,-2147483640, S,Tahoma");
  EXPECT_EQ(Settings.FontCharset, 204) << "and their scripts beside them";
  EXPECT_EQ(Settings.Font6Charset, 186);

  for (const std::string& key : kEveryKey) EXPECT_TRUE(HasKey(key)) << key;
  // Loading into an empty record must give the same settings again, which checks the written
  // values and not only that the keys are there.
  const TLyricsSettings confirmed = Settings;
  Settings = TLyricsSettings();
  LoadSettings();
  EXPECT_EQ(Settings, confirmed);
}

TEST_F(SetupDialog, modern_reading_starts_ticked_and_unticked_on_ok_is_saved_as_0) {
  // A screen value other than 0 marks the settings as loaded, so the dialog shows this record and
  // does not read the file first.
  Settings.Screen_x = 10;
  RunDialogWith([](TSetupForm& d) {
    EXPECT_TRUE(d.ModernTags->Checked());
    EXPECT_TRUE(d.ModernTags->Enabled());
    Click(*d.ModernTags);
    Press(*d.BitBtn1);
  });
  EXPECT_FALSE(Settings.Modern_Tags);
  // The 0 has to be written out: the setting is on by default, so a missing key would read as on.
  EXPECT_EQ(TProfileSection(IniFileName, kSettingsSection).ReadString("Modern_Tags", "", 255), "0");
  Settings = TLyricsSettings();
  LoadSettings();
  EXPECT_FALSE(Settings.Modern_Tags);
}

TEST_F(SetupDialog, the_code_page_of_older_files_shows_its_setting_and_the_choice_comes_back_on_ok) {
  Settings.Screen_x = 10;
  Settings.Lyrics_CodePage = 1255;
  RunDialogWith([](TSetupForm& d) {
    // A failed ASSERT leaves only this lambda. DriveTick then finds no modal result and cancels
    // the dialog.
    ASSERT_GE(d.OlderCodePage->Items().Count(), 15u);
    EXPECT_EQ(d.OlderCodePage->Items()[0], "Detect");
    // This text expects a system whose own code page is 1252; on another one the remark would
    // stand at a different entry.
    EXPECT_EQ(d.OlderCodePage->Items()[1], "Western European (1252), this system's");
    EXPECT_EQ(d.OlderCodePage->Text(), "Hebrew (1255)");
    EXPECT_NEAR(d.OlderCodePage->Left(), d.OlderCodePageLabel->Left() - 2, 1);  // scaled, rounded
    EXPECT_GT(d.OlderCodePage->Top(), d.OlderCodePageLabel->Top());
    // The entry is found by its text, so the test does not depend on its place in the list.
    for (std::size_t i = 0; i < d.OlderCodePage->Items().Count(); ++i)
      if (d.OlderCodePage->Items()[i] == "Japanese, Shift-JIS (932)")
        d.OlderCodePage->SetItemIndex(static_cast<int>(i));
    Press(*d.BitBtn1);
  });
  EXPECT_EQ(Settings.Lyrics_CodePage, 932);
  EXPECT_EQ(TProfileSection(IniFileName, kSettingsSection).ReadString("Lyrics_CodePage", "", 255), "932");
  // A value no entry stands for shows as Detect, and is stored as 0.
  Settings.Lyrics_CodePage = 437;
  RunDialogWith([](TSetupForm& d) {
    EXPECT_EQ(d.OlderCodePage->Text(), "Detect");
    Press(*d.BitBtn1);
  });
  EXPECT_EQ(Settings.Lyrics_CodePage, 0);
}

TEST_F(SetupDialog, ok_with_untouched_settings_fills_in_the_fonts) {
  Settings.Screen_x = 10;
  RunDialogWith([](TSetupForm& d) { Press(*d.BitBtn1); });
  // Each font is stored from its button's design font, so none stays empty.
  for (const TFontText* font : {&Settings.Font, &Settings.Font2, &Settings.Font3, &Settings.Font4,
                                &Settings.Font5, &Settings.Font6}) {
    EXPECT_FALSE(font->empty());
    // 80 characters is the most that is stored of a font text.
    EXPECT_LE(font->size(), 80u);
    EXPECT_NE(font->view().find(",MS Sans Serif"), std::string_view::npos) << font->str();
  }
  EXPECT_NE(Settings.Font5.view().find(",16777215,"), std::string_view::npos) << Settings.Font5.str();
  EXPECT_NE(Settings.Font6.view().find(",255,"), std::string_view::npos) << Settings.Font6.str();
  // The form is designed with the second choice ticked in both groups, so a 1 in both shows that
  // the settings were loaded over the design.
  EXPECT_EQ(Settings.SlideMode, 1);
  EXPECT_EQ(Settings.ImageText, 1);
}

TEST_F(SetupDialog, ok_that_cannot_save_says_so_in_a_box_and_the_changes_still_apply) {
  // The folder does not exist, so the file cannot be created and saving fails.
  IniFileName = dir_.File("no-such-folder") + "\\plugin.ini";
  Settings.Screen_x = 10;
  std::vector<std::string> boxes;
  t_box_texts = &boxes;
  // Must be running before OK is pressed: the message box blocks the dialog, and only a tick
  // within its own message loop can close it.
  UINT_PTR watch = SetTimer(nullptr, 0, 20, CloseNotSavedBoxTick);
  RunDialogWith([](TSetupForm& d) {
    Click(*d.AutoHide);
    Press(*d.BitBtn1);
  });
  // Stops the test if there was no box, since the next lines read boxes[0].
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("could not save your settings"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(IniFileName.str()), std::string::npos) << "names the file: " << boxes[0];
  EXPECT_TRUE(Settings.Auto_Hide);

  // Saved where it can be, or cancelled: no box.
  IniFileName = dir_.File("plugin.ini");
  RunDialogWith([](TSetupForm& d) { Press(*d.BitBtn1); });
  IniFileName = dir_.File("no-such-folder") + "\\plugin.ini";
  // The action presses no button, so DriveTick closes the dialog as cancelled. The click on
  // AutoHide is dropped, and the flag is still true at the end.
  RunDialogWith([](TSetupForm& d) { Click(*d.AutoHide); });  // closed without OK
  KillTimer(nullptr, watch);
  t_box_texts = nullptr;
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Settings.Auto_Hide);
}

TEST_F(SetupDialog, cancel_changes_neither_the_settings_nor_the_file) {
  Settings = ChangedSettings();
  // Gives the file a known content first, so that a write on cancelling would show as a
  // difference.
  SaveSettings();
  const std::string file = IniText();
  const TLyricsSettings before = Settings;
  // Leaves the dialog once by its Cancel button and once by WM_CLOSE; both must act alike.
  for (bool by_closing : {false, true}) {
    RunDialogWith([by_closing](TSetupForm& d) {
      for (const TBoxCase& c : kFlagBoxes) Click(*(d.*c.box));
      Click(*d.Slide2);
      d.LyricsPath->SetText("X:\\");
      if (by_closing)
        SendMessageA(d.Handle(), WM_CLOSE, 0, 0);
      else
        Press(*d.BitBtn2);
    });
    EXPECT_EQ(Settings, before) << by_closing;
    EXPECT_EQ(IniText(), file) << by_closing;
  }
}

TEST_F(SetupDialog, opened_before_the_settings_were_loaded_shows_the_files_values) {
  dir_.Write("plugin.ini",
             "[Lyrics]\r\nScreen_x=33\r\nScreen_xs=300\r\nAuto_Hide=1\r\nSlideMode=-7\r\nLRCPath=C:\\L\r\n");
  // With the screen fields still 0 the settings count as not loaded, which is what makes the
  // dialog read the file.
  ASSERT_EQ(Settings.Screen_x, 0);
  RunDialogWith([](TSetupForm& d) {
    EXPECT_TRUE(d.AutoHide->Checked());
    EXPECT_TRUE(d.Slide3->Checked());
    EXPECT_EQ(d.SlideSecs->Text(), "7");
    EXPECT_EQ(d.LyricsPath->Text(), "C:\\L");
    Press(*d.BitBtn2);
  });
  // Cancelled: only the loading happened.
  EXPECT_EQ(Settings.Screen_x, 33);
  EXPECT_TRUE(Settings.Auto_Hide);
}

TEST_F(SetupDialog, a_window_at_the_left_edge_keeps_the_settings_it_has_in_memory) {
  dir_.Write("plugin.ini", "[Lyrics]\r\nScreen_x=33\r\nScreen_xs=300\r\nAuto_Hide=0\r\nOnTop=0\r\n");
  // The window copied its bounds (left 0) and turned always-on-top on without saving.
  Settings.Screen_x = 0;
  // The width alone marks the settings as loaded although Screen_x is 0. If the dialog went by the
  // left edge only, it would read the file and lose both flags.
  Settings.Screen_xs = 500;
  Settings.Auto_Hide = true;
  Settings.OnTop = true;
  RunDialogWith([](TSetupForm& d) {
    EXPECT_TRUE(d.AutoHide->Checked());
    EXPECT_TRUE(d.AlwaysOnTop->Checked());
    Press(*d.BitBtn1);
  });
  EXPECT_EQ(Settings.Screen_x, 0);
  EXPECT_EQ(Settings.Screen_xs, 500);
  EXPECT_TRUE(Settings.OnTop);
}

// ------------------------------------------------------------ slide show and seconds

struct TModeCase {
  std::int32_t slide_mode;
  TRadioButton* TSetupForm::*radio;
  const char* seconds;
  // What StoreInto gives back, which differs from slide_mode where a value has no control of its
  // own, as with 7.
  std::int32_t stored;
};

TEST_F(SetupDialog, slide_modes_select_their_radio_and_come_back) {
  // Zero and below choose Slide3 with the seconds as a positive number, and above zero 1 chooses
  // Slide1 and the others tried here Slide2, so 7 comes back as 2. -2147483647 is the lowest value
  // whose positive counterpart still fits into 32 bits.
  const TModeCase cases[] = {
      {-15, &TSetupForm::Slide3, "15", -15}, {0, &TSetupForm::Slide3, "0", 0},
      {1, &TSetupForm::Slide1, "", 1},       {2, &TSetupForm::Slide2, "", 2},
      {7, &TSetupForm::Slide2, "", 2},       {-2147483647, &TSetupForm::Slide3, "2147483647", -2147483647},
  };
  for (const TModeCase& c : cases) {
    TSetupForm form(nullptr);
    TLyricsSettings s;
    s.SlideMode = c.slide_mode;
    form.LoadFrom(s);
    EXPECT_TRUE((form.*c.radio)->Checked()) << c.slide_mode;
    EXPECT_EQ(form.SlideSecs->Text(), c.seconds) << c.slide_mode;
    EXPECT_EQ(form.SlideSecs->Enabled(), c.radio == &TSetupForm::Slide3) << c.slide_mode;
    // A fresh record, so the value compared can only have been put there by StoreInto.
    TLyricsSettings back;
    form.StoreInto(back);
    EXPECT_EQ(back.SlideMode, c.stored) << c.slide_mode;
  }
}

TEST_F(SetupDialog, full_screen_lyrics_choices_come_back_and_others_read_as_dont_show) {
  // Pairs of the value loaded and the value stored: 5 and -1 have no radio button, choose the
  // first one and come back as 0.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 0}, {-1, 0}};
  for (auto [image_text, stored] : cases) {
    TSetupForm form(nullptr);
    TLyricsSettings s;
    s.ImageText = image_text;
    form.LoadFrom(s);
    TRadioButton* expected[] = {form.ImgText0, form.ImgText1, form.ImgText2};
    // Checks the two other buttons as well, so that exactly one is ticked.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[i]->Checked(), i == stored) << image_text;
    TLyricsSettings back;
    form.StoreInto(back);
    EXPECT_EQ(back.ImageText, stored) << image_text;
  }
}

TEST(SetupForm, slide_every_alone_enables_the_seconds_box) {
  TSetupForm form(nullptr);
  form.Show();
  EXPECT_FALSE(form.SlideSecs->Enabled());
  Click(*form.Slide3);
  EXPECT_TRUE(form.Slide3->Checked());
  EXPECT_TRUE(form.SlideSecs->Enabled());
  Click(*form.Slide1);
  EXPECT_FALSE(form.SlideSecs->Enabled());
  // Enables the box again, so that the click on Slide2 has something to disable.
  Click(*form.Slide3);
  Click(*form.Slide2);
  EXPECT_FALSE(form.SlideSecs->Enabled());
  form.Hide();
}

TEST(SetupForm, the_seconds_box_swallows_everything_but_digits_and_control_keys) {
  TSetupForm form(nullptr);
  form.Slide3->SetChecked(true);
  HWND box = form.SlideSecs->Handle();
  // Of the nine characters sent only 1, 5 and 9 are digits and get through. The minus sign is
  // dropped too, since StoreInto adds the sign itself.
  for (char ch : std::string("1a-5 x.9+")) SendMessageA(box, WM_CHAR, static_cast<unsigned char>(ch), 0);
  EXPECT_EQ(form.SlideSecs->Text(), "159");
  // VK_BACK has the value of the backspace character, so it works as a WM_CHAR and removes the 9.
  SendMessageA(box, WM_CHAR, VK_BACK, 0);
  EXPECT_EQ(form.SlideSecs->Text(), "15");
  TLyricsSettings back;
  form.StoreInto(back);
  EXPECT_EQ(back.SlideMode, -15);
}

TEST(SetupForm, an_empty_seconds_box_stores_0_and_shows_again_as_slide_every_0) {
  TSetupForm form(nullptr);
  form.Slide3->SetChecked(true);
  TLyricsSettings back;
  form.StoreInto(back);
  // An empty box counts as 0, and since mode 0 belongs to Slide3, the choice itself is not lost.
  EXPECT_EQ(back.SlideMode, 0);
  TSetupForm again(nullptr);
  again.LoadFrom(back);
  EXPECT_TRUE(again.Slide3->Checked());
  EXPECT_EQ(again.SlideSecs->Text(), "0");
}

TEST(SetupForm, use_timestamps_is_ticked_by_any_non_zero_value_and_stored_as_1) {
  for (std::uint8_t use : {0, 1, 2, 255}) {
    TSetupForm form(nullptr);
    TLyricsSettings s;
    s.Use_TS = use;
    form.LoadFrom(s);
    // The value is printed as an int, because a std::uint8_t would appear as a character.
    EXPECT_EQ(form.UseTimestamps->Checked(), use != 0) << int(use);
    TLyricsSettings back;
    form.StoreInto(back);
    EXPECT_EQ(back.Use_TS, use != 0 ? 1 : 0) << int(use);
  }
}

TEST(SetupForm, full_screen_fonts_keep_their_design_look_until_they_are_set) {
  TSetupForm form(nullptr);
  TLyricsSettings s;
  // An empty text means that no font was set, so LoadFrom leaves the button its design font.
  s.Font5.clear();
  s.Font6 = "20,255, B,Tahoma";
  form.LoadFrom(s);
  EXPECT_EQ(form.SetFont5Btn->Font().Color(), clWhite);
  EXPECT_EQ(form.SetFont6Btn->Font().Name(), "Tahoma");
  EXPECT_EQ(form.SetFont6Btn->Font().Size(), 20);
  EXPECT_TRUE(form.ColorSel6->Font().SameAttributes(form.SetFont6Btn->Font()));
}

TEST(SetupForm, a_font_text_too_long_is_cut_to_80_characters_when_stored) {
  TSetupForm form(nullptr);
  TLyricsSettings s;
  std::string long_text = "10,0, B,";
  long_text.append(80, 'W');  // 88 characters: the field holds 83
  s.Font3 = long_text;
  form.LoadFrom(s);
  TLyricsSettings back;
  form.StoreInto(back);
  // The cut takes the end of the face name: 80 characters leave the 8 of "10,0, B," and 72
  // letters, so size, colour and style stay readable.
  EXPECT_EQ(back.Font3.size(), 80u);
  EXPECT_EQ(back.Font3.view().substr(0, 8), "10,0, B,");
}

// ------------------------------------------------------------ font and colour dialogs

TEST(SetupForm, a_font_button_takes_the_font_dialogs_choice_for_itself_and_its_panel) {
  TSetupForm form(nullptr);
  form.Show();
  t_dialog_change = ChooseTahoma14Underlined;
  // The form is used directly here and not through RunSetupDialog, so the test puts the hook on
  // the form's own font dialog.
  form.FontDlg->Hook = ConfirmHook;
  Press(*form.SetFont3Btn);
  t_dialog_change = nullptr;
  const TFont& font = form.SetFont3Btn->Font();
  EXPECT_EQ(font.Name(), "Tahoma");
  EXPECT_EQ(font.Size(), 14);
  EXPECT_TRUE(font.Style() & fsUnderline);
  EXPECT_TRUE(form.ColorSel3->Font().SameAttributes(font));
  // The other rows are untouched.
  EXPECT_EQ(form.SetFont2Btn->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(form.ColorSel2->Font().Name(), "MS Sans Serif");

  TLyricsSettings back;
  form.StoreInto(back);
  EXPECT_EQ(back.Font3.str(), StoredFontText(font.ToValue()).str());
  // The last 7 characters are the comma and the six letters of the face name.
  EXPECT_EQ(back.Font3.view().substr(back.Font3.size() - 7), ",Tahoma");
  form.Hide();
}

TEST(SetupForm, cancelling_the_font_dialog_leaves_the_buttons_font_as_it_was) {
  TSetupForm form(nullptr);
  TLyricsSettings s;
  s.Font2 = "12,255, U,Tahoma";
  form.LoadFrom(s);
  form.Show();
  // A copy of the font. A reference would follow the button and compare it with itself.
  const TFont before(form.SetFont2Btn->Font());
  form.FontDlg->Hook = CancelHook;
  Press(*form.SetFont2Btn);
  EXPECT_TRUE(form.SetFont2Btn->Font().SameAttributes(before));
  EXPECT_TRUE(form.ColorSel2->Font().SameAttributes(before));
  form.Hide();
}

// Sets the colour dialog's red, green and blue boxes.
void ChooseColour(HWND dialog) {
  // No notification by hand is needed here: an edit box reports EN_CHANGE itself when its text is
  // set.
  SetDlgItemInt(dialog, 706, 10, FALSE);
  SetDlgItemInt(dialog, 707, 20, FALSE);
  SetDlgItemInt(dialog, 708, 30, FALSE);
}

TEST(SetupForm, a_colour_panel_takes_the_colour_dialogs_choice_after_any_mouse_button) {
  TSetupForm form(nullptr);
  form.Show();
  Application().ProcessMessages();
  form.ColorDialog1->Hook = ConfirmHook;
  t_dialog_change = ChooseColour;
  for (auto [down, up, row] :
       {std::tuple{WM_LBUTTONDOWN, WM_LBUTTONUP, 1}, std::tuple{WM_RBUTTONDOWN, WM_RBUTTONUP, 4}}) {
    TPanel& panel = *form.ColorPanel(row);
    // Starts from a system colour, so that 10, 20, 30 can only come from the dialog.
    panel.SetColor(clWindow);
    // Between the two mouse messages the panel looks pressed, with both bevels lowered. By the
    // time the second one returns, the colour dialog has closed and the choice is in.
    SendMessageA(panel.Handle(), down, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(panel.BevelInner(), bvLowered) << row;
    EXPECT_EQ(panel.BevelOuter(), bvLowered) << row;
    SendMessageA(panel.Handle(), up, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(panel.BevelInner(), bvRaised) << row;
    EXPECT_EQ(panel.BevelOuter(), bvRaised) << row;
    EXPECT_EQ(panel.Color(), RGBColor(10, 20, 30)) << row;
  }
  t_dialog_change = nullptr;

  // Cancelled, the panel keeps its colour, also a system colour.
  form.ColorDialog1->Hook = CancelHook;
  form.ColorSel2->SetColor(clBtnFace);
  SendMessageA(form.ColorSel2->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageA(form.ColorSel2->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // Had the colour passed through the dialog's RGB boxes, clBtnFace would have come back as a
  // fixed colour.
  EXPECT_EQ(form.ColorSel2->Color(), clBtnFace);

  TLyricsSettings back;
  form.StoreInto(back);
  // Row 1 stores into Back_Color, row 4 into Info_Color and row 2 into Sel_Color.
  EXPECT_EQ(back.Back_Color, RGBColor(10, 20, 30));
  EXPECT_EQ(back.Info_Color, RGBColor(10, 20, 30));
  EXPECT_EQ(back.Sel_Color, clBtnFace);
  form.Hide();
}

TEST_F(SetupDialog, a_font_and_colour_chosen_in_the_dialog_reach_the_settings_on_ok) {
  Settings.Screen_x = 10;
  RunDialogWith([](TSetupForm& d) {
    // The font dialog opens within the action, on top of the modal dialog, and its hook closes it
    // before Press returns.
    d.FontDlg->Hook = ConfirmHook;
    t_dialog_change = ChooseTahoma14Underlined;
    Press(*d.SetFont5Btn);
    d.ColorDialog1->Hook = ConfirmHook;
    t_dialog_change = ChooseColour;
    SendMessageA(d.ColorSel6->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(d.ColorSel6->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Cleared once both choices are made, so that nothing later in this thread repeats the change.
    t_dialog_change = nullptr;
    Press(*d.BitBtn1);
  });
  EXPECT_EQ(Settings.Font5.view().substr(Settings.Font5.size() - 7), ",Tahoma") << Settings.Font5.str();
  EXPECT_EQ(Settings.ImgSL_Color, RGBColor(10, 20, 30));
}

// What a user sees of a font's script: the dialog's choice is kept through OK,
// written beside the font, and shown again by the dialog after a restart
// (settings read anew from the file).
TEST_F(SetupDialog, a_script_chosen_in_the_font_dialog_survives_ok_and_a_restart) {
  Settings.Screen_x = 10;
  int cyrillic = -1, turkish = -1;
  std::string listed;
  RunDialogWith([&](TSetupForm& d) {
    d.FontDlg->Hook = ConfirmHook;
    t_dialog_change = ChooseTahomaInCyrillic;
    Press(*d.SetFontBtn);
    // Taken over at once, because the next choice of a script overwrites t_chosen_charset.
    cyrillic = t_chosen_charset;
    t_dialog_change = ChooseTahomaInTurkish;
    Press(*d.SetFont5Btn);
    turkish = t_chosen_charset;
    listed = t_scripts_listed;
    t_dialog_change = nullptr;
    EXPECT_EQ(d.SetFontBtn->Font().Charset(), cyrillic);
    EXPECT_EQ(d.ColorSel5->Font().Charset(), turkish) << "the panel shows the button's font";
    Press(*d.BitBtn1);
  });
  // The numbers come from the dialog's own script list, so the test needs a Tahoma that offers
  // both scripts. The list in the message shows what was there instead.
  ASSERT_EQ(cyrillic, 204) << "the scripts listed for Tahoma: " << listed;
  ASSERT_EQ(turkish, 162) << "the scripts listed for Tahoma: " << listed;
  EXPECT_EQ(Settings.FontCharset, 204);
  EXPECT_EQ(Settings.Font5Charset, 162);
  EXPECT_EQ(Settings.Font2Charset, kDefaultCharset) << "an untouched font keeps the system's own";
  const TProfileSection file(IniFileName, kSettingsSection);
  EXPECT_EQ(file.ReadString("FontCharset", "", 255), "204");
  EXPECT_EQ(file.ReadString("Font5Charset", "", 255), "162");
  // The script goes into a key of its own, and the font text still begins with the size.
  EXPECT_EQ(file.ReadString("Font", "", 255).str().substr(0, 3), "14,") << "the font key keeps its own form";

  // A restart: nothing kept in memory but what the file gives back.
  Settings = TLyricsSettings();
  LoadSettings();
  EXPECT_EQ(Settings.FontCharset, 204);
  EXPECT_EQ(Settings.Font5Charset, 162);
  RunDialogWith([](TSetupForm& d) {
    EXPECT_EQ(d.SetFontBtn->Font().Charset(), 204);
    EXPECT_EQ(d.SetFont5Btn->Font().Charset(), 162);
    EXPECT_EQ(d.SetFont2Btn->Font().Charset(), kDefaultCharset);
    // Opened again, the font dialog starts in the kept script.
    d.FontDlg->Hook = ConfirmHook;
    // No change is set any more, so ConfirmHook merely presses OK. The script that comes back is
    // the one the dialog started with.
    Press(*d.SetFontBtn);
    EXPECT_EQ(d.SetFontBtn->Font().Charset(), 204) << "confirmed unchanged, the script stays";
    Press(*d.BitBtn1);
  });
  EXPECT_EQ(Settings.FontCharset, 204);
}

// ------------------------------------------------------------ credits

TEST(SetupForm, credits_name_the_product_and_its_version_and_link_to_its_web_page) {
  TSetupForm form(nullptr);
  EXPECT_EQ(form.ProductLabel->Caption(), "Cantava");
  EXPECT_NE(form.VersionLabel->Caption().find(kProductVersion), std::string::npos);
  EXPECT_EQ(form.Label1->Caption(), kProductWebPage);
  EXPECT_EQ(form.Label1->Cursor(), crHandPoint);
  std::vector<std::string> opened;
  // Takes the place of opening the page, so the test only notes the address and no browser starts.
  form.OpenLink = [&](const std::string& address) { opened.push_back(address); };
  form.Show();
  form.NB->SetActivePage(form.Credits);
  Application().ProcessMessages();
  // A click on the link, as the mouse gives it to the page.
  const LPARAM at = MAKELPARAM(form.Label1->Left() + 3, form.Label1->Top() + 3);
  // The click goes to the window of the page, in the page's coordinates, 3 pixels inside the
  // label.
  SendMessageA(form.Credits->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(form.Credits->Handle(), WM_LBUTTONUP, 0, at);
  // Comparing the whole list also shows that one click opens the page only once.
  EXPECT_EQ(opened, std::vector<std::string>{std::string(kProductWebPage)});
  form.Hide();
}

// ------------------------------------------------------------ threads

TEST_F(SetupDialog, run_on_another_thread_it_is_not_owned_by_this_threads_main_form) {
  // Gives this thread a main form, the window that the dialog on the other thread must not take as
  // its owner.
  auto main = MakeHiddenMainForm();
  Settings.Screen_x = 10;
  HWND owner = nullptr;
  bool stored = false;
  // Polled by this thread while the other one runs, hence atomic. The variables owner and stored
  // are read only after Join and need no such care.
  std::atomic<bool> done{false};
  TTestThread other([&] {
    // The action pointer and the flags are thread_local, and the search covers only the calling
    // thread's windows, so the helpers work on the second thread without touching this one.
    RunDialogWith([&](TSetupForm& d) {
      owner = GetWindow(d.Handle(), GW_OWNER);
      d.AutoHide->SetChecked(true);
      Press(*d.BitBtn1);
    });
    stored = Settings.Auto_Hide;
    done = true;
  });
  // This thread keeps its messages flowing meanwhile, as the lyrics window's would.
  while (!done) {
    // Waits for a message but at most 10 ms, so the end of the other thread is noticed even when
    // no message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    // A message sent from the other thread to a window of this one would block the sender until it
    // is handled here.
    Application().ProcessMessages();
  }
  other.Join();
  EXPECT_TRUE(stored);
  // Windows ties the input of two threads together when a window of one owns a window of the
  // other, so the dialog must not belong to this form.
  EXPECT_NE(owner, main->Handle());
  EXPECT_TRUE(HasKey("Auto_Hide"));
}

}  // namespace
