#pragma once
// The preferences dialog "Cantava Preferences": the display and lyrics
// settings on two pages, the credits on a third. RunSetupDialog fills it from
// Settings, shows it modally and, when the user confirms, stores every control
// back into Settings and saves them. The dialog touches nothing else, so it
// may run on any thread, also while the lyrics window lives on another.
#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "prefs/setup.h"
#include "settings/settings.h"
#include "ui/buttons_win32.h"
#include "ui/dialogs_win32.h"
#include "ui/extctrls_win32.h"
#include "ui/font_preview_win32.h"
#include "ui/forms_win32.h"
#include "ui/stdctrls_win32.h"

namespace cantava {

class TSetupForm : public TForm {
 public:
  // The layout is made at this resolution and scaled to the screen's.
  static constexpr int kDesignPixelsPerInch = 144;
  static constexpr int kFontRows = 6;

  // owner_window: the window the dialog stays above (null: the application's main form).
  explicit TSetupForm(TComponent* owner, HWND owner_window = nullptr);

  // Every control from the settings (the caller loads them first if needed).
  void LoadFrom(const TLyricsSettings& settings);
  // Every control into the settings; settings the dialog does not show keep their value.
  void StoreInto(TLyricsSettings& settings);

  TPageControl* NB = nullptr;
  TTabSheet* Display = nullptr;
  TTabSheet* LyricsPage = nullptr;
  TTabSheet* Credits = nullptr;
  TBitBtn* BitBtn1 = nullptr;  // OK
  TBitBtn* BitBtn2 = nullptr;  // Cancel
  TFontDialog* FontDlg = nullptr;
  TColorDialog* ColorDialog1 = nullptr;

  // Page "Display".
  TCheckBox* AutoHide = nullptr;
  TCheckBox* AutoWidth = nullptr;
  TCheckBox* AlwaysOnTop = nullptr;
  TCheckBox* CenterlTextLines = nullptr;
  TCheckBox* CenterHightlighted = nullptr;
  TCheckBox* TabPosOnBottom = nullptr;
  TCheckBox* HideScrollBar = nullptr;
  TCheckBox* HideSplitter = nullptr;
  TCheckBox* StartFullScreen = nullptr;
  TGroupBox* Fonts = nullptr;
  TButton* SetFontBtn = nullptr;
  TButton* SetFont2Btn = nullptr;
  TButton* SetFont3Btn = nullptr;
  TButton* SetFont4Btn = nullptr;
  TButton* SetFont5Btn = nullptr;
  TButton* SetFont6Btn = nullptr;
  TPanel* ColorSel = nullptr;
  TPanel* ColorSel2 = nullptr;
  TPanel* ColorSel3 = nullptr;
  TPanel* ColorSel4 = nullptr;
  TPanel* ColorSel5 = nullptr;
  TPanel* ColorSel6 = nullptr;

  // Page "Lyrics".
  TCheckBox* TimeStamps = nullptr;
  TCheckBox* UseTimestamps = nullptr;
  TCheckBox* ShowIDTag = nullptr;
  TCheckBox* EstimateTS = nullptr;
  TGroupBox* SlideGB = nullptr;
  TRadioButton* Slide1 = nullptr;
  TRadioButton* Slide2 = nullptr;
  TRadioButton* Slide3 = nullptr;
  TEdit* SlideSecs = nullptr;
  TLabel* SecsLabel = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TRadioButton* ImgText0 = nullptr;
  TRadioButton* ImgText1 = nullptr;
  TRadioButton* ImgText2 = nullptr;
  TLabel* LyricsPathLabel = nullptr;
  TEdit* LyricsPath = nullptr;
  TCheckBox* ModernTags = nullptr;  // Modern_Tags, below the search path
  TLabel* OlderCodePageLabel = nullptr;
  TComboBox* OlderCodePage = nullptr;  // Lyrics_CodePage, beside the search path

  // Page "Credits".
  TLabel* ProductLabel = nullptr;
  TLabel* VersionLabel = nullptr;
  TLabel* DescriptionLabel = nullptr;
  TLabel* Label1 = nullptr;  // the web link
  TLabel* ThanksLabel = nullptr;

  // The font button and colour panel of a row, 1 to 6 (the buttons' Tags).
  TFontPreviewButton* FontButton(int row) const { return font_buttons_.at(row - 1); }
  TFontPreviewPanel* ColorPanel(int row) const { return color_panels_.at(row - 1); }

  // How the web link is opened (the shell's default handler unless replaced).
  std::function<void(const std::string& address)> OpenLink;

  void FormCreate(TComponent* sender);
  void SetFontBtnClick(TComponent* sender);
  void ColorSelMouseDown(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y);
  void ColorSelMouseUp(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y);
  void Slide1Click(TComponent* sender);
  void SlideSecsKeyPress(TComponent* sender, char& key);
  void Label1Click(TComponent* sender);

 protected:
  // FormCreate, then OnCreate for users of the form.
  void DoCreate() override;

 private:
  // Sets event to run one of the form's own handlers: one handler type per
  // signature, however many events are wired.
  using TNotifyMethod = void (TSetupForm::*)(TComponent* sender);
  using TMouseMethod = void (TSetupForm::*)(TComponent* sender, TMouseButton button, TShiftState shift, int x,
                                            int y);
  void Wire(TNotifyEvent& event, TNotifyMethod method);
  void Wire(TMouseEvent& event, TMouseMethod method);
  void MakeDisplayPage();
  void MakeLyricsPage();
  void MakeCreditsPage();
  void ShowSlideChoice(TSlideChoice choice);
  TSlideChoice SlideChoice() const;

  std::array<TFontPreviewButton*, kFontRows> font_buttons_{};
  // What each entry of OlderCodePage stands for.
  std::vector<TCodePageChoice> code_page_choices_;
  std::array<TFontPreviewPanel*, kFontRows> color_panels_{};
};

// Runs the dialog on Settings: loads them first when they were never loaded
// (Screen_x and Screen_xs still 0), and on OK stores the dialog into them and saves them to
// IniFileName, saying so in a message box (kSettingsNotSavedCaption) when the
// file cannot be written; Cancel changes nothing. Nothing escapes from it.
void RunSetupDialog();
inline constexpr const char* kSettingsNotSavedCaption = "Cantava: settings not saved";

}  // namespace cantava
