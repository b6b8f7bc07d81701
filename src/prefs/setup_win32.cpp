#include "prefs/setup_win32.h"

#include <objbase.h>
#include <shellapi.h>

#include <span>
#include <string>

#include "settings/font_text.h"
#include "settings/globals.h"
#include "settings/settings_exchange.h"
#include "ui/colors.h"
#include "ui/font_preview_win32.h"
#include "ui/form_design_win32.h"
#include "util/text_encoding.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {

// The layout, in pixels at 144 per inch. Pages are about 579 x 357 inside.
constexpr int kClientWidth = 606, kClientHeight = 462;
constexpr int kMargin = 12;        // page edge to frame, frame to frame
constexpr int kRightColumn = 256;  // left edge of the groups on the right
constexpr int kColumnRight = 566;  // right edge of everything on a page
constexpr int kBoxLeft = 20;       // check boxes of the left column
constexpr int kBoxHeight = 26, kBoxPitch = 36;
constexpr int kDesignFontHeight = -16;  // "MS Sans Serif" 8 points at 144 per inch

// A control as designed: name, bounds at the design resolution, caption.
struct TDesign {
  const char* Name;
  std::int16_t Left, Top, Width, Height;
  const char* Caption;
};

// Puts a new control on parent as designed: what Place does, once for every
// type of control.
void Lay(TControl& control, TWinControl* parent, const TDesign& d) {
  control.SetName(d.Name);
  control.SetParent(parent);
  control.SetBounds(d.Left, d.Top, d.Width, d.Height);
  if (d.Caption) control.SetCaption(d.Caption);
}

// A control of type T owned by the form on parent as designed.
template <class T>
T* Make(TSetupForm& form, TWinControl* parent, const TDesign& d) {
  T& control = MakeComponent<T>(form);
  Lay(control, parent, d);
  return &control;
}

// A run of controls of one type on one parent, each with the field it goes in.
template <class T>
struct TFieldDesign {
  T* TSetupForm::*Field;
  TDesign Design;
};

template <class T, std::size_t N>
void MakeAll(TSetupForm& form, TWinControl* parent, const TFieldDesign<T> (&run)[N]) {
  for (const TFieldDesign<T>& row : run) form.*row.Field = Make<T>(form, parent, row.Design);
}

// A check box of a page's left column, one under the other.
struct TCheckColumnBox {
  TCheckBox* TSetupForm::*Field;
  const char* Name;
  const char* Caption;
};

void MakeCheckColumn(TSetupForm& form, TWinControl* page, std::span<const TCheckColumnBox> boxes,
                     std::int16_t width) {
  std::int16_t top = 14;
  for (const TCheckColumnBox& box : boxes) {
    form.*box.Field = Make<TCheckBox>(form, page, {box.Name, kBoxLeft, top, width, kBoxHeight, box.Caption});
    top += kBoxPitch;
  }
}

// The check boxes and the settings they show.
struct TBoxSetting {
  TCheckBox* TSetupForm::*Box;
  bool TLyricsSettings::*Setting;
};
constexpr TBoxSetting kBoxSettings[] = {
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

// A row of the fonts group: its font button and colour panel, and the
// settings they show.
struct TFontRow {
  TButton* TSetupForm::*Button;
  const char* ButtonName;
  const char* Caption;
  TPanel* TSetupForm::*Panel;
  const char* PanelName;
  TColor DesignColor;
  TFontText TLyricsSettings::*Font;
  TFontCharset TLyricsSettings::*Charset;
  TColor TLyricsSettings::*Color;
};
const TFontRow kFontRowsDesign[TSetupForm::kFontRows] = {
    {&TSetupForm::SetFontBtn, "SetFontBtn", "Lyrics Font", &TSetupForm::ColorSel, "ColorSel", clWindowText,
     &TLyricsSettings::Font, &TLyricsSettings::FontCharset, &TLyricsSettings::Back_Color},
    {&TSetupForm::SetFont2Btn, "SetFont2Btn", "Highlight Font", &TSetupForm::ColorSel2, "ColorSel2",
     clWindowText, &TLyricsSettings::Font2, &TLyricsSettings::Font2Charset, &TLyricsSettings::Sel_Color},
    {&TSetupForm::SetFont3Btn, "SetFont3Btn", "ID Tag Font", &TSetupForm::ColorSel3, "ColorSel3",
     clWindowText, &TLyricsSettings::Font3, &TLyricsSettings::Font3Charset, &TLyricsSettings::ID_Color},
    {&TSetupForm::SetFont4Btn, "SetFont4Btn", "Extra Info Font", &TSetupForm::ColorSel4, "ColorSel4",
     clWindowText, &TLyricsSettings::Font4, &TLyricsSettings::Font4Charset, &TLyricsSettings::Info_Color},
    {&TSetupForm::SetFont5Btn, "SetFont5Btn", "Lyrics at Image", &TSetupForm::ColorSel5, "ColorSel5", clWhite,
     &TLyricsSettings::Font5, &TLyricsSettings::Font5Charset, &TLyricsSettings::Img_Color},
    {&TSetupForm::SetFont6Btn, "SetFont6Btn", "Highlight at Image", &TSetupForm::ColorSel6, "ColorSel6",
     clRed, &TLyricsSettings::Font6, &TLyricsSettings::Font6Charset, &TLyricsSettings::ImgSL_Color},
};

// A font text and its script applied to a control's font, the control told
// only when the font changes.
void ApplyFontText(TControl& control, std::string_view text, TFontCharset charset) {
  TFont font(control.Font());
  if (ApplyFontText(font, text, charset)) control.SetFont(font);
}

void OpenWithShell(const std::string& address) {
  // The handler of an address may be a shell extension reached through COM,
  // and the host's thread need not have COM ready.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  if (SUCCEEDED(com)) CoUninitialize();
}

bool OnThisThread(HWND wnd) {
  return wnd && GetWindowThreadProcessId(wnd, nullptr) == GetCurrentThreadId();
}

// The dialog is owned by the window it was opened from on this thread
// (Winamp's preferences under Config, the lyrics window otherwise), and never
// by a window of another thread, whose input would be tied to this one's.
HWND DialogOwnerWindow() {
  HWND active = GetActiveWindow();
  if (OnThisThread(active)) return active;
  TForm* main = Application().MainForm();
  if (main && main->HandleAllocated() && !OnThisThread(main->Handle())) return GetDesktopWindow();
  return nullptr;
}

}  // namespace

TSetupForm::TSetupForm(TComponent* owner, HWND owner_window) : TForm(owner), OpenLink(OpenWithShell) {
  SetName("SetupForm");
  SetCaption("Cantava Preferences");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetShowHint(true);
  SetFont(DesignFont(kDesignFontHeight));
  SetParentWindow(owner_window);
  // The window first, so that the client size is the client's, not the frame's.
  HandleNeeded();
  SetClientSize(kClientWidth, kClientHeight);

  NB = Make<TPageControl>(*this, this, {"NB", 8, 8, 590, 396, nullptr});
  struct TPage {
    TTabSheet* TSetupForm::*Field;
    const char* Name;
    const char* Caption;
  };
  static const TPage kPages[] = {
      {&TSetupForm::Display, "Display", "Display"},
      {&TSetupForm::LyricsPage, "LyricsPage", "Lyrics"},
      {&TSetupForm::Credits, "Credits", "Credits"},
  };
  for (const TPage& def : kPages) {
    TTabSheet& page = MakeComponent<TTabSheet>(*this);
    page.SetName(def.Name);
    page.SetCaption(def.Caption);
    page.SetPageControl(NB);
    this->*def.Field = &page;
  }
  MakeDisplayPage();
  MakeLyricsPage();
  MakeCreditsPage();

  BitBtn1 = Make<TBitBtn>(*this, this, {"BitBtn1", 348, 414, 120, 38, nullptr});
  BitBtn2 = Make<TBitBtn>(*this, this, {"BitBtn2", 478, 414, 120, 38, nullptr});
  BitBtn1->SetKind(bkOK);
  BitBtn2->SetKind(bkCancel);

  FontDlg = &MakeComponent<TFontDialog>(*this);
  FontDlg->SetName("FontDlg");
  ColorDialog1 = &MakeComponent<TColorDialog>(*this);
  ColorDialog1->SetName("ColorDialog1");

  ScaleFromDesign(kDesignPixelsPerInch);
  // The link's width follows its font: centre it under the product's name.
  Label1->SetLeft(ProductLabel->Left() + (ProductLabel->Width() - Label1->Width()) / 2);

  DoCreate();
}

void TSetupForm::DoCreate() {
  FormCreate(this);
  TForm::DoCreate();
}

void TSetupForm::Wire(TNotifyEvent& event, TNotifyMethod method) {
  event = [this, method](TComponent* sender) { (this->*method)(sender); };
}

void TSetupForm::Wire(TMouseEvent& event, TMouseMethod method) {
  event = [this, method](TComponent* sender, TMouseButton button, TShiftState shift, int x, int y) {
    (this->*method)(sender, button, shift, x, y);
  };
}

void TSetupForm::MakeDisplayPage() {
  static const TCheckColumnBox kBoxes[] = {
      {&TSetupForm::AutoHide, "AutoHide", "Hide when no lyrics"},
      {&TSetupForm::AutoWidth, "AutoWidth", "Auto Width by text length"},
      {&TSetupForm::AlwaysOnTop, "AlwaysOnTop", "Always on top"},
      {&TSetupForm::CenterlTextLines, "CenterlTextLines", "Center Horizontally"},
      {&TSetupForm::CenterHightlighted, "CenterHightlighted", "Center Selected Vertically"},
      {&TSetupForm::TabPosOnBottom, "TabPosOnBottom", "Tab selection on bottom"},
      {&TSetupForm::HideScrollBar, "HideScrollBar", "Hide Lyrics Scrollbar"},
      {&TSetupForm::HideSplitter, "HideSplitter", "Hide Splitter"},
      {&TSetupForm::StartFullScreen, "StartFullScreen", "Start in full screen mode"},
  };
  MakeCheckColumn(*this, Display, kBoxes, kRightColumn - kBoxLeft - 8);

  Fonts = Make<TGroupBox>(*this, Display,
                          {"Fonts", kRightColumn, 6, kColumnRight - kRightColumn, 328, "Fonts and Colors"});
  for (int i = 0; i < kFontRows; ++i) {
    const TFontRow& row = kFontRowsDesign[i];
    const std::int16_t row_top = static_cast<std::int16_t>(38 + i * 48);
    auto* button =
        Make<TFontPreviewButton>(*this, Fonts, {row.ButtonName, 14, row_top, 150, 38, row.Caption});
    button->SetTag(i + 1);
    button->SetFont(DesignFont(kDesignFontHeight, 0, row.DesignColor));
    Wire(button->OnClick, &TSetupForm::SetFontBtnClick);
    auto* panel = Make<TFontPreviewPanel>(*this, Fonts, {row.PanelName, 172, row_top, 124, 38, "Background"});
    // The button previews its font on the colour its panel chooses.
    button->SetBackgroundSource(panel);
    panel->SetPreviewedBy(button);
    panel->SetTag(i + 1);
    panel->SetBevelInner(bvRaised);
    panel->SetBevelOuter(bvRaised);
    panel->SetFont(DesignFont(kDesignFontHeight, 0, row.DesignColor));
    panel->SetColor(clWindow);
    panel->SetCursor(crHandPoint);
    Wire(panel->OnMouseDown, &TSetupForm::ColorSelMouseDown);
    Wire(panel->OnMouseUp, &TSetupForm::ColorSelMouseUp);
    this->*row.Button = button;
    this->*row.Panel = panel;
    font_buttons_[i] = button;
    color_panels_[i] = panel;
  }
}

void TSetupForm::MakeLyricsPage() {
  // These captions are longer than those of the display page: the column is wider.
  constexpr std::int16_t kSlideLeft = 298;
  static const TCheckColumnBox kBoxes[] = {
      {&TSetupForm::TimeStamps, "TimeStamps", "Show Lyrics TimeStamps"},
      {&TSetupForm::UseTimestamps, "UseTimestamps", "Scroll by TimeStamps"},
      {&TSetupForm::ShowIDTag, "ShowIDTag", "Show All ID tag fields"},
      {&TSetupForm::EstimateTS, "EstimateTS", "Estimate TimeStamps if not found"},
  };
  MakeCheckColumn(*this, LyricsPage, kBoxes, kSlideLeft - kBoxLeft - 8);

  SlideGB = Make<TGroupBox>(*this, LyricsPage,
                            {"SlideGB", kSlideLeft, 6, kColumnRight - kSlideLeft, 142, "Images slide show"});
  static const TFieldDesign<TRadioButton> kSlides[] = {
      {&TSetupForm::Slide1, {"Slide1", 16, 34, 240, kBoxHeight, "Only use image timestamps"}},
      {&TSetupForm::Slide2, {"Slide2", 16, 70, 240, kBoxHeight, "Slide to fit song length"}},
      {&TSetupForm::Slide3, {"Slide3", 16, 106, 118, kBoxHeight, "Slide every"}},
  };
  MakeAll(*this, SlideGB, kSlides);
  Slide1->SetTag(scImageStamps);
  Slide2->SetTag(scFitSongLength);
  Slide3->SetTag(scEvery);
  Slide2->SetChecked(true);
  SlideSecs = Make<TEdit>(*this, SlideGB, {"SlideSecs", 138, 103, 66, 32, nullptr});
  SlideSecs->SetEnabled(false);  // only "Slide every" counts seconds
  SlideSecs->OnKeyPress = [this](TComponent* sender, char& key) { SlideSecsKeyPress(sender, key); };
  SecsLabel = Make<TLabel>(*this, SlideGB, {"SecsLabel", 212, 110, 40, 20, "Secs"});
  for (TRadioButton* radio : {Slide1, Slide2, Slide3}) Wire(radio->OnClick, &TSetupForm::Slide1Click);

  constexpr std::int16_t kFullTop = 6 + 142 + kMargin;
  GroupBox1 = Make<TGroupBox>(
      *this, LyricsPage, {"GroupBox1", kMargin, kFullTop, kColumnRight - kMargin, 78, "Full screen Lyrics"});
  constexpr std::int16_t kThird = (kColumnRight - kMargin - 32) / 3;
  static const TFieldDesign<TRadioButton> kFullScreenTexts[] = {
      {&TSetupForm::ImgText0, {"ImgText0", 16, 36, kThird, kBoxHeight, "Don't show"}},
      {&TSetupForm::ImgText1, {"ImgText1", 16 + kThird, 36, kThird, kBoxHeight, "Lyrics at Bottom"}},
      {&TSetupForm::ImgText2, {"ImgText2", 16 + 2 * kThird, 36, kThird, kBoxHeight, "Lyrics at Top"}},
  };
  MakeAll(*this, GroupBox1, kFullScreenTexts);
  ImgText2->SetChecked(true);

  constexpr std::int16_t kPathTop = kFullTop + 78 + 16;
  LyricsPathLabel =
      Make<TLabel>(*this, LyricsPage,
                   {"LyricsPathLabel", kMargin + 2, kPathTop, 300, 20, "Lyrics (LRC && TXT) search path"});
  // The code page of older files shares the path's rows, at their right.
  constexpr std::int16_t kCodePageWidth = 236, kCodePageLeft = kColumnRight - kCodePageWidth;
  LyricsPath = Make<TEdit>(*this, LyricsPage,
                           {"LyricsPath", kMargin, kPathTop + 26, kCodePageLeft - 8 - kMargin, 32, nullptr});
  // No more than the settings file gives back: a longer path would lose its end.
  LyricsPath->SetMaxLength(static_cast<int>(kLRCPathReadLength));
  LyricsPath->SetHint("Search path for LRC and TXT lyric files. Use ; to seperate paths");
  LyricsPath->SetShowHint(true);

  // Its caption needs the page's whole width; below the path it moves nothing else.
  constexpr std::int16_t kModernTop = kPathTop + 26 + 32 + 10;
  ModernTags = Make<TCheckBox>(*this, LyricsPage,
                               {"ModernTags", kMargin, kModernTop, kColumnRight - kMargin, kBoxHeight,
                                "Read today's files (fractions, [offset:], UTF-8, ID3v2)"});

  OlderCodePageLabel = Make<TLabel>(*this, LyricsPage,
                                    {"OlderCodePageLabel", kCodePageLeft + 2, kPathTop, kCodePageWidth - 2,
                                     20, "Code page of older files"});
  OlderCodePage = Make<TComboBox>(
      *this, LyricsPage, {"OlderCodePage", kCodePageLeft, kPathTop + 26, kCodePageWidth, 32, nullptr});
  code_page_choices_ = CodePageChoices(UserAnsiCodePage());
  for (const TCodePageChoice& choice : code_page_choices_) OlderCodePage->Items().Add(choice.Caption);
  OlderCodePage->SetDropDownCount(static_cast<int>(code_page_choices_.size()));
  OlderCodePage->SetItemIndex(0);
  OlderCodePage->SetHint(
      "The code page of lyric files and tags that are not Unicode, with today's files read");
  OlderCodePage->SetShowHint(true);
}

void TSetupForm::MakeCreditsPage() {
  constexpr std::int16_t kWidth = kColumnRight + kMargin;  // the whole page
  auto centred = [&](const char* name, std::int16_t top, std::int16_t height, const std::string& caption) {
    TLabel* label = Make<TLabel>(*this, Credits, {name, 0, top, kWidth, height, nullptr});
    label->SetAutoSize(false);
    label->SetAlignment(taCenter);
    label->SetShowAccelChar(false);
    label->SetCaption(caption);
    return label;
  };
  ProductLabel = centred("ProductLabel", 44, 72, std::string(kProductName));
  // A face that scales: the dialog's own is a bitmap font.
  TFont big = DesignFont(kDesignFontHeight, 0, clNavy);
  big.SetName("Tahoma");
  big.SetHeight(-54);
  big.SetStyle(fsBold);
  ProductLabel->SetFont(big);
  VersionLabel = centred("VersionLabel", 124, 24, "Version " + std::string(kProductVersion));
  DescriptionLabel = centred("DescriptionLabel", 156, 24, std::string(kProductDescription));

  Label1 = Make<TLabel>(*this, Credits, {"Label1", 0, 206, 200, 24, nullptr});
  Label1->SetShowAccelChar(false);
  Label1->SetCaption(std::string(kProductWebPage));
  TFont link = DesignFont(kDesignFontHeight, 0, clBlue);
  link.SetStyle(fsUnderline);
  Label1->SetFont(link);
  Label1->SetCursor(crHandPoint);
  Label1->SetHint("Open the web page");
  Label1->SetShowHint(true);
  Wire(Label1->OnClick, &TSetupForm::Label1Click);

  ThanksLabel = centred("ThanksLabel", 262, 24, "With thanks to everyone who shares time-stamped lyrics.");
}

void TSetupForm::FormCreate(TComponent*) {
  NB->SetActivePage(Display);
}

void TSetupForm::LoadFrom(const TLyricsSettings& s) {
  for (const TBoxSetting& box : kBoxSettings) (this->*box.Box)->SetChecked(s.*box.Setting);
  UseTimestamps->SetChecked(s.Use_TS != 0);

  for (int row = 1; row <= kFontRows; ++row) {
    const TFontRow& design = kFontRowsDesign[row - 1];
    // The two full-screen fonts keep their design look until they are set.
    const TFontText& text = s.*design.Font;
    if (row <= 4 || !text.empty()) ApplyFontText(*FontButton(row), text.view(), s.*design.Charset);
    ColorPanel(row)->SetFont(FontButton(row)->Font());
    ColorPanel(row)->SetColor(s.*design.Color);
  }

  const TSlideShown slide = SlideShownFor(s.SlideMode);
  if (slide.Seconds) SlideSecs->SetText(slide.Seconds->str());
  ShowSlideChoice(slide.Choice);

  TRadioButton* const image_texts[] = {ImgText0, ImgText1, ImgText2};
  image_texts[ImageTextChoiceFor(s.ImageText)]->SetChecked(true);
  LyricsPath->SetText(s.LRCPath.str());
  OlderCodePage->SetItemIndex(static_cast<int>(CodePageChoiceFor(code_page_choices_, s.Lyrics_CodePage)));
}

void TSetupForm::StoreInto(TLyricsSettings& s) {
  for (const TBoxSetting& box : kBoxSettings) s.*box.Setting = (this->*box.Box)->Checked();
  s.Use_TS = UseTimestamps->Checked() ? 1 : 0;
  s.LRCPath = LyricsPath->Text();
  if (const int i = OlderCodePage->ItemIndex();
      i >= 0 && static_cast<std::size_t>(i) < code_page_choices_.size())
    s.Lyrics_CodePage = code_page_choices_[static_cast<std::size_t>(i)].CodePage;
  s.SlideMode = SlideModeFor(SlideChoice(), SlideSecs->Text());
  s.ImageText = ImgText1->Checked() ? 1 : ImgText2->Checked() ? 2 : 0;
  for (int row = 1; row <= kFontRows; ++row) {
    const TFontRow& design = kFontRowsDesign[row - 1];
    const TFontValue font = FontButton(row)->Font().ToValue();
    s.*design.Font = StoredFontText(font);
    s.*design.Charset = font.Charset;
    s.*design.Color = ColorPanel(row)->Color();
  }
}

void TSetupForm::ShowSlideChoice(TSlideChoice choice) {
  TRadioButton* radio = choice == scImageStamps ? Slide1 : choice == scEvery ? Slide3 : Slide2;
  radio->SetChecked(true);
  // Checking the radio that is checked already clicks nothing: keep the box in step.
  SlideSecs->SetEnabled(choice == scEvery);
}

TSlideChoice TSetupForm::SlideChoice() const {
  if (Slide1->Checked()) return scImageStamps;
  if (Slide3->Checked()) return scEvery;
  return scFitSongLength;
}

namespace {
// The control among these that sent an event, or null for any other sender.
template <class T, std::size_t N>
T* SenderAmong(const std::array<T*, N>& controls, const TComponent* sender) {
  for (T* c : controls)
    if (c == sender) return c;
  return nullptr;
}
}  // namespace

void TSetupForm::SetFontBtnClick(TComponent* sender) {
  TButton* button = SenderAmong(font_buttons_, sender);
  if (!button) return;
  FontDlg->SetFont(button->Font());
  FontDlg->Execute(Handle());
  // Cancelled, the dialog still holds the starting font.
  button->SetFont(FontDlg->Font());
  const std::intptr_t row = button->Tag();
  if (row >= 1 && row <= kFontRows) ColorPanel(static_cast<int>(row))->SetFont(FontDlg->Font());
}

void TSetupForm::ColorSelMouseDown(TComponent* sender, TMouseButton, TShiftState, int, int) {
  TPanel* panel = SenderAmong(color_panels_, sender);
  if (!panel) return;
  panel->SetBevelInner(bvLowered);
  panel->SetBevelOuter(bvLowered);
}

void TSetupForm::ColorSelMouseUp(TComponent* sender, TMouseButton, TShiftState, int, int) {
  TPanel* panel = SenderAmong(color_panels_, sender);
  if (!panel) return;
  panel->SetBevelInner(bvRaised);
  panel->SetBevelOuter(bvRaised);
  panel->Update();
  ColorDialog1->SetColor(panel->Color());
  if (ColorDialog1->Execute(Handle())) panel->SetColor(ColorDialog1->Color());
}

void TSetupForm::Slide1Click(TComponent* sender) {
  const TControl* control = SenderAmong(std::array<TRadioButton*, 3>{Slide1, Slide2, Slide3}, sender);
  SlideSecs->SetEnabled(control && control->Tag() == scEvery);
}

void TSetupForm::SlideSecsKeyPress(TComponent*, char& key) {
  if (!IsSecondsKey(key)) key = 0;
}

void TSetupForm::Label1Click(TComponent*) {
  if (OpenLink) OpenLink(std::string(kProductWebPage));
}

namespace {
// The record as the dialog starts from it: a copy, since the lyrics window
// may own the record on another thread.
TLyricsSettings SettingsToEdit() {
  auto lock = LockSettings();
  // Opened through Config before the window ever was: show the file's values.
  // A window at the screen's left edge has Screen_x 0 too, but never a width
  // of 0, which only the unloaded record has; its unsaved changes must stay.
  if (!SettingsOwnedElsewhereLocked() && Settings.Screen_x == 0 && Settings.Screen_xs == 0)
    ReadSettings(Settings, TProfileSection(IniFileName, kSettingsSection), SystemScreenSize());
  // A dialog confirmed a moment ago may have left edits the window has not taken yet.
  return LatestSettingsLocked();
}

// Settings that were not saved are the user's to know of: they are lost when
// the window closes.
void TellNotSaved(HWND owner) {
  std::string file;
  {
    auto lock = LockSettings();
    file = IniFileName.str();
  }
  std::string text = "Cantava could not save your settings to\n" + file +
                     "\nand found no other place it may write them (a folder of your user profile)."
                     "\n\nYour changes apply until Cantava is closed, then they are lost.";
  MessageBoxW(owner, Widen(text).c_str(), Widen(kSettingsNotSavedCaption).c_str(), MB_OK | MB_ICONWARNING);
}
}  // namespace

void RunSetupDialog() {
  try {
    const TLyricsSettings before = SettingsToEdit();
    HWND owner = DialogOwnerWindow();
    TSetupForm dialog(nullptr, owner);
    dialog.LoadFrom(before);
    if (dialog.ShowModal() != mrOk) return;
    TLyricsSettings edited = before;
    dialog.StoreInto(edited);
    if (!SaveSettings(HandOverEdits(before, edited))) TellNotSaved(owner);
  } catch (...) {
    Application().HandleException();
  }
}

}  // namespace cantava
