// Text outside the system's code page, through the real controls: what our
// strings hold as UTF-8 is what the windows hold as UTF-16, read back by the
// system's own calls, and what is drawn is the text, not question marks.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <windows.h>

#include <commctrl.h>

#include "support/test_thread.h"
#include "ui/buttons_win32.h"
#include "ui/canvas_win32.h"
#include "ui/extctrls_win32.h"
#include "ui/forms_win32.h"
#include "ui/stdctrls_win32.h"
#include "ui/text_metrics_win32.h"
#include "ui_fixture_win32.h"
#include "util/wide_text_win32.h"

using namespace cantava;
using namespace cantava::test;

namespace {

// Each text has letters the Western code page (1252) lacks; the last one also
// needs surrogate pairs in UTF-16.
struct TScriptText {
  const char* script;
  std::string utf8;
  std::wstring utf16;
};

const TScriptText kTexts[] = {
    {"Hebrew", "שיר ערש – 1999", L"\u05E9\u05D9\u05E8 \u05E2\u05E8\u05E9 \u2013 1999"},
    {"Cyrillic", "Песня о Москве",
     L"\u041F\u0435\u0441\u043D\u044F \u043E \u041C\u043E\u0441\u043A\u0432\u0435"},
    {"CJK", "東京の夜 (ライブ)", L"\u6771\u4EAC\u306E\u591C (\u30E9\u30A4\u30D6)"},
    {"beyond the BMP", "Ноты 🎵 𝄞", L"\u041D\u043E\u0442\u044B \U0001F3B5 \U0001D11E"},
};

// What the system stores as the window's text, read by another thread
// without a message to ours: no code of ours takes part in the answer.
std::wstring StoredText(HWND wnd) {
  std::wstring text(512, L'\0');
  TTestThread reader(
      [&] { text.resize(InternalGetWindowText(wnd, text.data(), static_cast<int>(text.size()))); });
  reader.Join();
  return text;
}

std::wstring WindowTextW(HWND wnd) {
  std::wstring text(GetWindowTextLengthW(wnd) + 1, L'\0');
  text.resize(GetWindowTextW(wnd, text.data(), static_cast<int>(text.size())));
  return text;
}

void PrintTo(const TScriptText& t, std::ostream* os) {
  *os << t.script;
}

class UnicodeText : public ::testing::TestWithParam<TScriptText> {
 protected:
  void SetUp() override {
    // These texts are foreign to the system the tests assume: a Western one.
    ASSERT_EQ(GetACP(), 1252u);
  }
};

INSTANTIATE_TEST_SUITE_P(Scripts, UnicodeText, ::testing::ValuesIn(kTexts), [](const auto& info) {
  std::string name = info.param.script;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

TEST_P(UnicodeText, a_form_a_button_and_a_check_box_caption_are_the_exact_text_to_the_system_and_back) {
  const TScriptText& t = GetParam();
  TForm form(nullptr);
  TButton& button = MakeComponent<TButton>(form);
  button.SetParent(&form);
  form.SetCaption(t.utf8);  // before the window exists
  button.SetCaption("&Play");
  form.HandleNeeded();
  ASSERT_TRUE(IsWindowUnicode(form.Handle()));
  ASSERT_TRUE(IsWindowUnicode(button.Handle()));
  EXPECT_EQ(StoredText(form.Handle()), t.utf16);
  EXPECT_EQ(WindowTextW(form.Handle()), t.utf16);
  button.SetCaption(t.utf8);  // on the live window
  EXPECT_EQ(StoredText(button.Handle()), t.utf16);
  EXPECT_EQ(button.Caption(), t.utf8);
  TCheckBox& check = MakeComponent<TCheckBox>(form);
  TRadioButton& radio = MakeComponent<TRadioButton>(form);
  for (TWinControl* box : {static_cast<TWinControl*>(&check), static_cast<TWinControl*>(&radio)}) {
    box->SetParent(&form);
    box->SetCaption(t.utf8 + "?");
    EXPECT_EQ(StoredText(box->Handle()), t.utf16 + L"?");
  }

  // Set from outside, as another program or the system would.
  SetWindowTextW(form.Handle(), t.utf16.c_str());
  SetWindowTextW(button.Handle(), (t.utf16 + L"!").c_str());
  EXPECT_EQ(form.Caption(), t.utf8);
  EXPECT_EQ(button.Caption(), t.utf8 + "!");
  // A window made again keeps the text it had.
  form.RecreateWnd();
  form.HandleNeeded();
  EXPECT_EQ(StoredText(form.Handle()), t.utf16);
  EXPECT_EQ(StoredText(button.Handle()), t.utf16 + L"!");
}

TEST_P(UnicodeText, a_combo_item_a_memo_an_edit_and_a_tab_hold_the_exact_text) {
  const TScriptText& t = GetParam();
  TForm form(nullptr);
  TComboBox& combo = MakeComponent<TComboBox>(form);
  combo.SetParent(&form);
  TMemo& memo = MakeComponent<TMemo>(form);
  memo.SetParent(&form);
  TEdit& edit = MakeComponent<TEdit>(form);
  edit.SetParent(&form);
  TPageControl& pages = MakeComponent<TPageControl>(form);
  pages.SetParent(&form);
  TTabSheet& sheet = MakeComponent<TTabSheet>(form);
  sheet.SetPageControl(&pages);
  sheet.SetCaption(t.utf8);

  combo.Items().Add("cover.jpg");
  combo.Items().Add(t.utf8 + ".jpg");
  combo.SetItemIndex(1);
  memo.Lines().Add(t.utf8);
  memo.Lines().Add("2");
  form.HandleNeeded();

  HWND list = combo.Handle();
  ASSERT_EQ(SendMessageW(list, CB_GETLBTEXTLEN, 1, 0), static_cast<LRESULT>(t.utf16.size() + 4));
  std::wstring item(t.utf16.size() + 4, L'\0');
  item.resize(SendMessageW(list, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item.data())));
  EXPECT_EQ(item, t.utf16 + L".jpg");
  EXPECT_EQ(combo.Text(), t.utf8 + ".jpg");

  EXPECT_EQ(WindowTextW(memo.Handle()), t.utf16 + L"\r\n2");
  EXPECT_EQ(memo.Text(), t.utf8 + "\r\n2");

  // Typed into the edit (the units a keyboard of that script sends), then
  // read as UTF-8; a key filter sees such characters and may let them through.
  int filtered = 0;
  edit.OnKeyPress = [&](TComponent*, char& ch) { filtered += ch != 0; };
  for (wchar_t unit : t.utf16) SendMessageW(edit.Handle(), WM_CHAR, unit, 0);
  EXPECT_EQ(filtered, static_cast<int>(t.utf16.size()));
  EXPECT_EQ(edit.Text(), t.utf8);
  EXPECT_EQ(WindowTextW(edit.Handle()), t.utf16);

  wchar_t tab[128] = {};
  TCITEMW ti{};
  ti.mask = TCIF_TEXT;
  ti.pszText = tab;
  ti.cchTextMax = 128;
  ASSERT_TRUE(SendMessageW(pages.Handle(), TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(std::wstring(tab), t.utf16);
}

TEST_P(UnicodeText, a_hint_reaches_the_tooltip_as_the_exact_text) {
  const TScriptText& t = GetParam();
  TForm form(nullptr);
  TSpeedButton& button = MakeComponent<TSpeedButton>(form);
  button.SetParent(&form);
  button.SetBounds(4, 4, 30, 26);
  button.SetHint(t.utf8);
  button.SetShowHint(true);
  form.Show();
  EXPECT_EQ(Application().HintShownFor(button), t.utf8);
}

TEST_P(UnicodeText, a_label_is_measured_and_drawn_as_its_letters_not_as_question_marks) {
  const TScriptText& t = GetParam();
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 100);
  form.SetColor(0xFFFFFF);
  TLabel& label = MakeComponent<TLabel>(form);
  label.SetParent(&form);
  label.Font().SetName("Tahoma");
  label.Font().SetHeight(-16);
  label.Font().SetColor(0);
  label.SetCaption(t.utf8);

  // Its width is the system's measure of the UTF-16 text in its font.
  TClientDC dc(nullptr);
  TSelection sel(dc.Get(), FontHandle(label.Font()));
  SIZE wide{};
  GetTextExtentPoint32W(dc.Get(), t.utf16.data(), static_cast<int>(t.utf16.size()), &wide);
  EXPECT_EQ(label.Width(), wide.cx);
  EXPECT_EQ(MeasureText(label.Font(), t.utf8).cx, wide.cx);

  // Drawn, it shows ink, and not the ink of as many question marks as the
  // text has units (what an 8-bit call draws for letters its code page lacks).
  label.SetAutoSize(false);
  label.SetBounds(0, 0, 380, 30);
  const RECT area{0, 0, 380, 30};
  TDib text(400, 100), marks(400, 100);
  form.PaintTo(text.Dc(), 0, 0);
  label.SetCaption(std::string(t.utf16.size(), '?'));
  form.PaintTo(marks.Dc(), 0, 0);
  const int white = 380 * 30;
  EXPECT_LT(text.CountOf(0xFFFFFF, area), white - 20) << "the text leaves ink";
  int differ = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 380; ++x) differ += text.At(x, y) != marks.At(x, y);
  EXPECT_GT(differ, 20) << "the text draws like question marks";
}

// Winamp pumps its messages with the 8-bit calls: a character typed there
// reaches our windows as the letter it is in the system's code page.
TEST(UnicodeWindows, an_8_bit_message_loop_delivers_letters_of_the_code_page_as_their_unicode) {
  ASSERT_EQ(GetACP(), 1252u);
  TForm form(nullptr);
  TEdit& edit = MakeComponent<TEdit>(form);
  edit.SetParent(&form);
  form.HandleNeeded();
  for (unsigned char ch : std::string("Caf\xE9 \x80")) PostMessageA(edit.Handle(), WM_CHAR, ch, 0);
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(edit.Text(), "Café €");
}

TEST(UnicodeFonts, a_face_name_outside_ascii_reaches_the_font_object_exactly) {
  TFont font;
  font.SetName("ＭＳ ゴシック");
  font.SetHeight(-12);
  const LOGFONTW lf = LogFont(font);
  EXPECT_EQ(std::wstring(lf.lfFaceName), L"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF");
  LOGFONTW made{};
  ASSERT_EQ(GetObjectW(FontHandle(font), sizeof made, &made), static_cast<int>(sizeof made));
  EXPECT_EQ(std::wstring(made.lfFaceName), std::wstring(lf.lfFaceName));
  // A name longer than the system's field is cut, at a whole character.
  font.SetName(std::string(30, 'x') + "東京");
  EXPECT_EQ(std::wstring(LogFont(font).lfFaceName), std::wstring(30, L'x') + L"\u6771");
  font.SetName(std::string(30, 'x') + "𝄞");
  EXPECT_EQ(std::wstring(LogFont(font).lfFaceName), std::wstring(30, L'x'));
}

TEST(UnicodeClipboard, text_goes_there_as_unicode_and_in_the_system_code_page) {
  ASSERT_EQ(GetACP(), 1252u);
  Clipboard().SetAsText("Über – Песня\r\nשיר 東京\r\n");
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE unicode = GetClipboardData(CF_UNICODETEXT);
  HANDLE ansi = GetClipboardData(CF_TEXT);
  ASSERT_NE(unicode, nullptr);
  ASSERT_NE(ansi, nullptr);
  const std::wstring wide(static_cast<const wchar_t*>(GlobalLock(unicode)));
  GlobalUnlock(unicode);
  const std::string narrow(static_cast<const char*>(GlobalLock(ansi)));
  GlobalUnlock(ansi);
  CloseClipboard();
  EXPECT_EQ(wide, L"\u00DCber \u2013 \u041F\u0435\u0441\u043D\u044F\r\n\u05E9\u05D9\u05E8 \u6771\u4EAC\r\n");
  // 1252 has Ü and the dash; the rest is its default character.
  EXPECT_EQ(narrow,
            "\xDC"
            "ber \x96 ?????\r\n??? ??\r\n");
  EXPECT_EQ(Clipboard().AsText(), "Über – Песня\r\nשיר 東京\r\n");
}

}  // namespace
