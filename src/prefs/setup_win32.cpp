#include "prefs/setup_win32.h"

#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "settings/font_text.h"
#include "settings/globals.h"
#include "settings/settings_exchange.h"
#include "ui/colors.h"
#include "ui/font_preview_win32.h"
#include "ui/form_design_win32.h"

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

const char* const kFontCaptions[TSetupForm::kFontRows] = {"Lyrics Font",     "Highlight Font",
                                                          "ID Tag Font",     "Extra Info Font",
                                                          "Lyrics at Image", "Highlight at Image"};
const char* const kFontButtonNames[TSetupForm::kFontRows] = {"SetFontBtn",  "SetFont2Btn", "SetFont3Btn",
                                                             "SetFont4Btn", "SetFont5Btn", "SetFont6Btn"};
const char* const kColorPanelNames[TSetupForm::kFontRows] = {"ColorSel",  "ColorSel2", "ColorSel3",
                                                             "ColorSel4", "ColorSel5", "ColorSel6"};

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

  NB = Place<TPageControl>(*this, this, "NB", 8, 8, 590, 396);
  Display = &MakeComponent<TTabSheet>(*this);
  Display->SetName("Display");
  Display->SetCaption("Display");
  Display->SetPageControl(NB);
  LyricsPage = &MakeComponent<TTabSheet>(*this);
  LyricsPage->SetName("LyricsPage");
  LyricsPage->SetCaption("Lyrics");
  LyricsPage->SetPageControl(NB);
  Credits = &MakeComponent<TTabSheet>(*this);
  Credits->SetName("Credits");
  Credits->SetCaption("Credits");
  Credits->SetPageControl(NB);
  MakeDisplayPage();
  MakeLyricsPage();
  MakeCreditsPage();

  BitBtn1 = Place<TBitBtn>(*this, this, "BitBtn1", 348, 414, 120, 38);
  BitBtn1->SetKind(bkOK);
  BitBtn2 = Place<TBitBtn>(*this, this, "BitBtn2", 478, 414, 120, 38);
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

void TSetupForm::MakeDisplayPage() {
  struct TBox {
    TCheckBox* TSetupForm::*Field;
    const char* Name;
    const char* Caption;
  };
  static const TBox kBoxes[] = {
      {&TSetupForm::AutoHide, "AutoHide", "Hide when no lyrics"},
      {&TSetupForm::AutoWidth, "AutoWidth", "Auto Width by text length"},
      {&TSetupForm::AlwaysOnTop, "AlwaysOnTop", "Always on top"},
      {&TSetupForm::CenterlTextLines, "CenterlTextLines", "Center Horizontaly"},
      {&TSetupForm::CenterHightlighted, "CenterHightlighted", "Center Selected Verticaly"},
      {&TSetupForm::TabPosOnBottom, "TabPosOnBottom", "Tab selection on bottom"},
      {&TSetupForm::HideScrollBar, "HideScrollBar", "Hide Lyrics Scrollbar"},
      {&TSetupForm::HideSplitter, "HideSplitter", "Hide Splitter"},
      {&TSetupForm::StartFullScreen, "StartFullScreen", "Start in full screen mode"},
  };
  int top = 14;
  for (const TBox& box : kBoxes) {
    this->*box.Field = Place<TCheckBox>(*this, Display, box.Name, kBoxLeft, top, kRightColumn - kBoxLeft - 8,
                                        kBoxHeight, box.Caption);
    top += kBoxPitch;
  }

  Fonts = Place<TGroupBox>(*this, Display, "Fonts", kRightColumn, 6, kColumnRight - kRightColumn, 328,
                           "Fonts and Colors");
  TButton* TSetupForm::*const buttons[kFontRows] = {&TSetupForm::SetFontBtn,  &TSetupForm::SetFont2Btn,
                                                    &TSetupForm::SetFont3Btn, &TSetupForm::SetFont4Btn,
                                                    &TSetupForm::SetFont5Btn, &TSetupForm::SetFont6Btn};
  TPanel* TSetupForm::*const panels[kFontRows] = {&TSetupForm::ColorSel,  &TSetupForm::ColorSel2,
                                                  &TSetupForm::ColorSel3, &TSetupForm::ColorSel4,
                                                  &TSetupForm::ColorSel5, &TSetupForm::ColorSel6};
  for (int i = 0; i < kFontRows; ++i) {
    const int row_top = 38 + i * 48;
    const TColor color = i == 4 ? clWhite : i == 5 ? clRed : clWindowText;
    auto* button =
        Place<TFontPreviewButton>(*this, Fonts, kFontButtonNames[i], 14, row_top, 150, 38, kFontCaptions[i]);
    button->SetTag(i + 1);
    button->SetFont(DesignFont(kDesignFontHeight, 0, color));
    button->OnClick = [this](TComponent* sender) { SetFontBtnClick(sender); };
    auto* panel =
        Place<TFontPreviewPanel>(*this, Fonts, kColorPanelNames[i], 172, row_top, 124, 38, "Background");
    // The button previews its font on the colour its panel chooses.
    button->SetBackgroundSource(panel);
    panel->SetPreviewedBy(button);
    panel->SetTag(i + 1);
    panel->SetBevelInner(bvRaised);
    panel->SetBevelOuter(bvRaised);
    panel->SetFont(DesignFont(kDesignFontHeight, 0, color));
    panel->SetColor(clWindow);
    panel->SetCursor(crHandPoint);
    panel->OnMouseDown = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
      ColorSelMouseDown(s, b, sh, x, y);
    };
    panel->OnMouseUp = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
      ColorSelMouseUp(s, b, sh, x, y);
    };
    this->*buttons[i] = button;
    this->*panels[i] = panel;
    font_buttons_[i] = button;
    color_panels_[i] = panel;
  }
}

void TSetupForm::MakeLyricsPage() {
  struct TBox {
    TCheckBox* TSetupForm::*Field;
    const char* Name;
    const char* Caption;
  };
  static const TBox kBoxes[] = {
      {&TSetupForm::TimeStamps, "TimeStamps", "Show Lyrics TimeStamps"},
      {&TSetupForm::UseTimestamps, "UseTimestamps", "Scroll by TimeStamps"},
      {&TSetupForm::ShowIDTag, "ShowIDTag", "Show All ID tag fields"},
      {&TSetupForm::EstimateTS, "EstimateTS", "Estimate TimeStamps if not found"},
  };
  // These captions are longer than those of the display page: the column is wider.
  constexpr int kSlideLeft = 298;
  int top = 14;
  for (const TBox& box : kBoxes) {
    this->*box.Field = Place<TCheckBox>(*this, LyricsPage, box.Name, kBoxLeft, top, kSlideLeft - kBoxLeft - 8,
                                        kBoxHeight, box.Caption);
    top += kBoxPitch;
  }

  SlideGB = Place<TGroupBox>(*this, LyricsPage, "SlideGB", kSlideLeft, 6, kColumnRight - kSlideLeft, 142,
                             "Images slide show");
  auto slide_click = [this](TComponent* sender) { Slide1Click(sender); };
  Slide1 =
      Place<TRadioButton>(*this, SlideGB, "Slide1", 16, 34, 240, kBoxHeight, "Only use image timestamps");
  Slide2 = Place<TRadioButton>(*this, SlideGB, "Slide2", 16, 70, 240, kBoxHeight, "Slide to fit song length");
  Slide3 = Place<TRadioButton>(*this, SlideGB, "Slide3", 16, 106, 118, kBoxHeight, "Slide every");
  Slide1->SetTag(scImageStamps);
  Slide2->SetTag(scFitSongLength);
  Slide3->SetTag(scEvery);
  Slide2->SetChecked(true);
  SlideSecs = Place<TEdit>(*this, SlideGB, "SlideSecs", 138, 103, 66, 32);
  SlideSecs->SetEnabled(false);  // only "Slide every" counts seconds
  SlideSecs->OnKeyPress = [this](TComponent* sender, char& key) { SlideSecsKeyPress(sender, key); };
  SecsLabel = Place<TLabel>(*this, SlideGB, "SecsLabel", 212, 110, 40, 20, "Secs");
  for (TRadioButton* radio : {Slide1, Slide2, Slide3}) radio->OnClick = slide_click;

  const int full_top = 6 + 142 + kMargin;
  GroupBox1 = Place<TGroupBox>(*this, LyricsPage, "GroupBox1", kMargin, full_top, kColumnRight - kMargin, 78,
                               "Full screen Lyrics");
  const int third = (kColumnRight - kMargin - 32) / 3;
  ImgText0 = Place<TRadioButton>(*this, GroupBox1, "ImgText0", 16, 36, third, kBoxHeight, "Don't show");
  ImgText1 = Place<TRadioButton>(*this, GroupBox1, "ImgText1", 16 + third, 36, third, kBoxHeight,
                                 "Lyrics at Bottom");
  ImgText2 = Place<TRadioButton>(*this, GroupBox1, "ImgText2", 16 + 2 * third, 36, third, kBoxHeight,
                                 "Lyrics at Top");
  ImgText2->SetChecked(true);

  const int path_top = full_top + 78 + 16;
  LyricsPathLabel = Place<TLabel>(*this, LyricsPage, "LyricsPathLabel", kMargin + 2, path_top, 300, 20,
                                  "Lyrics (LRC && TXT) search path");
  LyricsPath =
      Place<TEdit>(*this, LyricsPage, "LyricsPath", kMargin, path_top + 26, kColumnRight - kMargin, 32);
  // No more than the settings file gives back: a longer path would lose its end.
  LyricsPath->SetMaxLength(static_cast<int>(kLRCPathReadLength));
  LyricsPath->SetHint("Search path for LRC and TXT lyric files. Use ; to seperate paths");
  LyricsPath->SetShowHint(true);

  // Its caption needs the page's whole width; below the path it moves nothing else.
  const int modern_top = path_top + 26 + 32 + 10;
  ModernTags = Place<TCheckBox>(*this, LyricsPage, "ModernTags", kMargin, modern_top, kColumnRight - kMargin,
                                kBoxHeight, "Read today's files (fractions, [offset:], UTF-8, ID3v2)");
}

void TSetupForm::MakeCreditsPage() {
  const int width = kColumnRight + kMargin;  // the whole page
  auto centred = [&](const char* name, int top, int height, const std::string& caption) {
    TLabel* label = Place<TLabel>(*this, Credits, name, 0, top, width, height);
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

  Label1 = Place<TLabel>(*this, Credits, "Label1", 0, 206, 200, 24);
  Label1->SetShowAccelChar(false);
  Label1->SetCaption(std::string(kProductWebPage));
  TFont link = DesignFont(kDesignFontHeight, 0, clBlue);
  link.SetStyle(fsUnderline);
  Label1->SetFont(link);
  Label1->SetCursor(crHandPoint);
  Label1->SetHint("Open the web page");
  Label1->SetShowHint(true);
  Label1->OnClick = [this](TComponent* sender) { Label1Click(sender); };

  ThanksLabel = centred("ThanksLabel", 262, 24, "With thanks to everyone who shares time-stamped lyrics.");
}

void TSetupForm::FormCreate(TComponent*) {
  NB->SetActivePage(Display);
}

void TSetupForm::LoadFrom(const TLyricsSettings& s) {
  AutoHide->SetChecked(s.Auto_Hide);
  AutoWidth->SetChecked(s.Auto_Width);
  AlwaysOnTop->SetChecked(s.OnTop);
  CenterlTextLines->SetChecked(s.Center);
  CenterHightlighted->SetChecked(s.CenterV);
  TabPosOnBottom->SetChecked(s.TabPos);
  HideScrollBar->SetChecked(s.HideSB);
  HideSplitter->SetChecked(s.HideSpl);
  StartFullScreen->SetChecked(s.FullScreen);
  TimeStamps->SetChecked(s.Show_TS);
  UseTimestamps->SetChecked(s.Use_TS != 0);
  ShowIDTag->SetChecked(s.Show_ID);
  EstimateTS->SetChecked(s.TSEst);
  ModernTags->SetChecked(s.Modern_Tags);

  const TFontText* const fonts[kFontRows] = {&s.Font, &s.Font2, &s.Font3, &s.Font4, &s.Font5, &s.Font6};
  const TFontCharset charsets[kFontRows] = {s.FontCharset,  s.Font2Charset, s.Font3Charset,
                                            s.Font4Charset, s.Font5Charset, s.Font6Charset};
  for (int row = 1; row <= kFontRows; ++row) {
    // The two full-screen fonts keep their design look until they are set.
    const TFontText& text = *fonts[row - 1];
    if (row <= 4 || !text.empty()) ApplyFontText(*FontButton(row), text.view(), charsets[row - 1]);
    ColorPanel(row)->SetFont(FontButton(row)->Font());
  }
  const TColor colors[kFontRows] = {s.Back_Color, s.Sel_Color, s.ID_Color,
                                    s.Info_Color, s.Img_Color, s.ImgSL_Color};
  for (int row = 1; row <= kFontRows; ++row) ColorPanel(row)->SetColor(colors[row - 1]);

  const TSlideShown slide = SlideShownFor(s.SlideMode);
  if (slide.Seconds) SlideSecs->SetText(slide.Seconds->str());
  ShowSlideChoice(slide.Choice);

  switch (ImageTextChoiceFor(s.ImageText)) {
    case 1:
      ImgText1->SetChecked(true);
      break;
    case 2:
      ImgText2->SetChecked(true);
      break;
    default:
      ImgText0->SetChecked(true);
      break;
  }
  LyricsPath->SetText(s.LRCPath.str());
}

void TSetupForm::StoreInto(TLyricsSettings& s) {
  s.TSEst = EstimateTS->Checked();
  s.LRCPath = LyricsPath->Text();
  s.SlideMode = SlideModeFor(SlideChoice(), SlideSecs->Text());
  s.ImageText = ImgText1->Checked() ? 1 : ImgText2->Checked() ? 2 : 0;
  s.Auto_Hide = AutoHide->Checked();
  s.Show_TS = TimeStamps->Checked();
  s.Auto_Width = AutoWidth->Checked();
  s.OnTop = AlwaysOnTop->Checked();
  s.TabPos = TabPosOnBottom->Checked();
  s.FullScreen = StartFullScreen->Checked();
  s.HideSB = HideScrollBar->Checked();
  s.HideSpl = HideSplitter->Checked();
  s.Center = CenterlTextLines->Checked();
  s.CenterV = CenterHightlighted->Checked();
  s.Show_ID = ShowIDTag->Checked();
  s.Use_TS = UseTimestamps->Checked() ? 1 : 0;
  s.Modern_Tags = ModernTags->Checked();
  TFontText* const fonts[kFontRows] = {&s.Font, &s.Font2, &s.Font3, &s.Font4, &s.Font5, &s.Font6};
  TFontCharset* const charsets[kFontRows] = {&s.FontCharset,  &s.Font2Charset, &s.Font3Charset,
                                             &s.Font4Charset, &s.Font5Charset, &s.Font6Charset};
  for (int row = 1; row <= kFontRows; ++row) {
    const TFontValue font = FontButton(row)->Font().ToValue();
    *fonts[row - 1] = StoredFontText(font);
    *charsets[row - 1] = font.Charset;
  }
  TColor* const colors[kFontRows] = {&s.Back_Color, &s.Sel_Color, &s.ID_Color,
                                     &s.Info_Color, &s.Img_Color, &s.ImgSL_Color};
  for (int row = 1; row <= kFontRows; ++row) *colors[row - 1] = ColorPanel(row)->Color();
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
  MessageBoxA(owner, text.c_str(), kSettingsNotSavedCaption, MB_OK | MB_ICONWARNING);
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
