// The lyrics window's construction and creation from the settings.
#include "window/showlyr.h"

#include <cmath>

#include "pictures/enhimage.h"
#include "player/player.h"
#include "settings/font_text.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "tablist/hebrew_text.h"
#include "tablist/tablist.h"
#include "tags/tags.h"
#include "ui/colors.h"
#include "ui/form_design_win32.h"
#include "util/paths.h"
#include "window/picture_list.h"
#include "window/window_layout.h"

namespace cantava {

// Full path of the lyrics editor, empty when none was found. FormCreate fills it, and RefreshTrack
// keeps the edit button off while it is empty.
ShortString EditorPath;

namespace {

// 12 points at the design resolution.
constexpr int kLyricsFontHeight = -24;

TTabSheet* MakePage(TLyricsForm& form, TPageControl* pages, const char* name, const char* caption) {
  TTabSheet& page = MakeComponent<TTabSheet>(form);
  page.SetName(name);
  page.SetCaption(caption);
  page.SetPageControl(pages);
  return &page;
}

// A font setting and its script applied to a control's font; an empty one
// takes the control's font into the setting instead, so the file shows what
// is in use.
void ApplyFontSetting(TFont& font, TFontText& setting, TFontCharset& charset) {
  // ApplyFontsAndColours hands these settings to ApplyFontText without looking for an empty one,
  // so a setting left empty has to be filled here. Text and script are stored together, since they
  // are applied as a pair.
  if (setting.empty()) {
    setting = StoredFontText(font.ToValue());
    charset = static_cast<TFontCharset>(font.Charset());
    return;
  }
  ApplyFontText(font, setting.view(), charset);
}

}  // namespace

// The controls are built at design size, then scaled, and only then given the user's settings by
// DoCreate. Each step relies on the one before: FormCreate uses the controls that MakeControls
// stores, and reads their sizes after the scaling.
TLyricsForm::TLyricsForm(TComponent* owner) : TForm(owner), player_(&PlayerLink()) {
  SetName("LyricsForm");
  SetCaption("Lyrics");
  SetKeyPreview(true);
  SetShowHint(true);
  SetFont(DesignFont(-16));
  HandleNeeded();
  SetClientSize(720, 900);
  MakeControls();
  ScaleFromDesign(kDesignPixelsPerInch);
  // Read after the scaling, so both values are in the scaled size and not in design units.
  image_bar_margin_ = ImageName->Left();
  image_bar_design_height_ = ImageNamePanel->Height();

  // A second way to the poll beside TimerTick. PollPlayer stamps last_poll_tick_ for both, so
  // IdlePoll does nothing when the other has polled within kIdlePollMs.
  idle_timer_ = &MakeComponent<TTimer>(*this);
  idle_timer_->SetInterval(kIdlePollMs);
  Wire(idle_timer_->OnTimer, &TLyricsForm::IdleTimerTick);
  // Resize passes nothing to FormResize until this is set, because the size changes above happen
  // while controls are still missing or unscaled. It is set before DoCreate, so that FormResize
  // follows size changes made there.
  created_ = true;
  DoCreate();
}

// DoDestroy is called here, while the members of this class still exist; in the base destructor a
// virtual call would no longer reach this class.
TLyricsForm::~TLyricsForm() {
  DoDestroy();
}

void TLyricsForm::DoCreate() {
  Guarded([&] { FormCreate(this); });
  TForm::DoCreate();
}

void TLyricsForm::DoDestroy() {
  Guarded([&] { FormDestroy(); });
  TForm::DoDestroy();
}

// can_close starts out true, so a handler that leaves it alone agrees to the closing. The base
// class is asked only after the handler has agreed.
bool TLyricsForm::CloseQuery() {
  bool can_close = true;
  FormCloseQuery(this, can_close);
  return can_close && TForm::CloseQuery();
}

void TLyricsForm::DoClose(TCloseAction& action) {
  FormClose(this, action);
  TForm::DoClose(action);
}

// A key that FormKeyDown sets to 0 counts as used and does not reach the base class; KeyPress
// follows the same rule for characters.
void TLyricsForm::KeyDown(TKeyCode& key, TShiftState shift) {
  Guarded([&] { FormKeyDown(this, key, shift); });
  if (key != 0) TForm::KeyDown(key, shift);
}

void TLyricsForm::KeyPress(char& key) {
  Guarded([&] { FormKeyPress(this, key); });
  if (key != 0) TForm::KeyPress(key);
}

void TLyricsForm::Resize() {
  if (created_) Guarded([&] { FormResize(this); });
  TForm::Resize();
}

// Binds a method of this form to a control's event, replacing the handler set before. The lambda
// holds a bare this, so the event must not fire once the form is gone. The method runs inside
// Guarded.
void TLyricsForm::Wire(TNotifyEvent& event, TNotifyMethod method) {
  event = [this, method](TComponent* sender) { Guarded([&] { (this->*method)(sender); }); };
}

void TLyricsForm::Wire(TMouseEvent& event, TMouseMethod method) {
  event = [this, method](TComponent* sender, TMouseButton button, TShiftState shift, int x, int y) {
    Guarded([&] { (this->*method)(sender, button, shift, x, y); });
  };
}

void TLyricsForm::IdleTimerTick(TComponent*) {
  IdlePoll();
}

// The bar follows its own size, whichever page is showing when the window changes.
void TLyricsForm::ImageBarResize(TComponent*) {
  LayOutImageBar();
}

TPanel* TLyricsForm::MakeTopPanel(TWinControl* parent, const char* name, int top, int width, int height) {
  TPanel* panel = Place<TPanel>(*this, parent, name, 0, top, width, height);
  panel->SetAlign(alTop);
  panel->SetBevelOuter(bvNone);
  return panel;
}

TSpeedButton* TLyricsForm::MakeSpeedButton(TWinControl* parent, const char* name, TGlyphKind glyph,
                                           int states, const char* hint, int left, int top) {
  TSpeedButton* b = Place<TSpeedButton>(*this, parent, name, left, top, 30, 26);
  b->SetGlyph(MakeGlyph(glyph, states), states);
  b->SetHint(hint);
  b->SetShowHint(true);
  return b;
}

// The fonts set here are also the defaults: when a font setting is empty, ApplyFontSetting copies
// the control's font into it. The colours and the alignment of the lyrics list last only until
// FormCreate applies the settings.
void TLyricsForm::MakeControls() {
  ButtonsPanel = MakeTopPanel(this, "ButtonsPanel", 0, ClientWidth(), 32);

  struct TButtonDef {
    TSpeedButton* TLyricsForm::*field;
    const char* name;
    TGlyphKind glyph;
    int states;
    const char* hint;
    int left;
    TNotifyMethod click;
  };
  // The lefts step by 34, with a wider step of 50 before the play button. FormCreate lays the row
  // out again in the same order, so a button added here belongs in its array too.
  static const TButtonDef kButtons[] = {
      {&TLyricsForm::btnOnTop, "btnOnTop", gkOnTop, 4, "Always on top", 2, &TLyricsForm::btnOnTopClick},
      {&TLyricsForm::SetupBtn, "SetupBtn", gkPreferences, 2, "Preferences", 36,
       &TLyricsForm::OptionsBtnClick},
      {&TLyricsForm::EditBtn, "EditBtn", gkEdit, 2, "Edit Lyrics", 70, &TLyricsForm::EditBtnClick},
      {&TLyricsForm::BtnTimeStamps, "BtnTimeStamps", gkTimeStamps, 4, "Scroll by TimeStamps", 104,
       &TLyricsForm::BtnTimeStampsClick},
      {&TLyricsForm::btnImages, "btnImages", gkFullScreen, 2, "Full screen mode", 138,
       &TLyricsForm::ImageDblClick},
      {&TLyricsForm::BtnPlay, "BtnPlay", gkPlay, 1, "Play Track or Selections", 188,
       &TLyricsForm::BtnPlayClick},
      {&TLyricsForm::BtnPause, "BtnPause", gkPause, 1, "Pause Play", 222, &TLyricsForm::BtnPauseClick},
      {&TLyricsForm::btnStop, "btnStop", gkStop, 1, "Stop Play", 256, &TLyricsForm::btnStopClick},
      {&TLyricsForm::btnPrev, "btnPrev", gkPrevious, 1, "Play Prev Track", 290, &TLyricsForm::btnPrevClick},
      {&TLyricsForm::btnNext, "btnNext", gkNext, 1, "Play Next Track", 324, &TLyricsForm::btnNextClick},
  };
  for (const TButtonDef& def : kButtons) {
    TSpeedButton* b = MakeSpeedButton(ButtonsPanel, def.name, def.glyph, def.states, def.hint, def.left, 2);
    Wire(b->OnClick, def.click);
    this->*def.field = b;
  }
  btnOnTop->SetGroupIndex(1);
  btnOnTop->SetAllowAllUp(true);
  // Each toggle in a group of its own: entering full screen must not release
  // the time-stamp button while Use_TS stays on.
  BtnTimeStamps->SetGroupIndex(3);
  BtnTimeStamps->SetAllowAllUp(true);
  btnImages->SetGroupIndex(2);
  btnImages->SetAllowAllUp(true);
  EditBtn->SetEnabled(false);

  TagInfo = MakeTopPanel(this, "TagInfo", 32, ClientWidth(), 129);
  // The memo is 300 high inside a panel of 129, so the panel cuts it off. UpdateTagInfoHeight
  // shows one title line, all of them or none by changing the panel's height alone.
  TagLines = Place<TMemo>(*this, TagInfo, "TagLines", 0, 0, ClientWidth(), 300);
  TagLines->SetAlign(alTop);
  TagLines->SetAlignment(taCenter);
  TagLines->SetFont(DesignFont(-14, fsBold));
  TagLines->SetParentFont(false);
  TagLines->SetColor(clBtnFace);
  TagLines->SetReadOnly(true);
  TagLines->SetBorderStyle(bsNone);
  TagLines->SetWordWrap(false);
  TagLines->SetWantReturns(false);
  // The title lines behave like a label: Tab passes them by, and TagLinesEnter hands the focus on
  // to the lyrics or the extra info when the page of either is active.
  TagLines->SetTabStop(false);
  TagLines->SetCursor(crArrow);
  Wire(TagLines->OnDblClick, &TLyricsForm::TagLinesDblClick);
  Wire(TagLines->OnEnter, &TLyricsForm::TagLinesEnter);

  NB = Place<TPageControl>(*this, this, "NB", 0, 161, ClientWidth(), ClientHeight() - 161);
  NB->SetAlign(alClient);
  NB->SetMultiLine(true);
  NB->SetFont(DesignFont(-16, 0, clBlack));
  NB->SetParentFont(false);
  Wire(NB->OnChange, &TLyricsForm::NBChange);
  Wire(NB->OnMouseDown, &TLyricsForm::NBMouseDown);

  LyricsPage = MakePage(*this, NB, "LyricsPage", "Lyrics");
  Lyrics = Place<TStringsTabLB>(*this, LyricsPage, "Lyrics", 0, 0, 600, 600);
  Lyrics->SetAlign(alClient);
  Lyrics->SetAlignment(taCenter);
  Lyrics->SetSelNoFocusCol(clWhite);
  // The lyrics in a size that reads from a distance; the sung line in bold.
  Lyrics->SetFont(DesignFont(kLyricsFontHeight));
  Lyrics->SetParentFont(false);
  const TFont sung = DesignFont(kLyricsFontHeight, fsBold, clWhite);
  Lyrics->SetSelFont(sung);
  Lyrics->SetSelNoFocusFont(sung);
  Lyrics->SetItemHeight(20);
  Lyrics->SetSelItemHeight(20);
  Lyrics->SetSelNoFocItemHeight(20);
  Lyrics->SetItemIndex(-1);
  Lyrics->SetMultiSelect(false);
  Lyrics->SetTabStop(true);
  Wire(Lyrics->OnDblClick, &TLyricsForm::LyricsDblClick);
  Wire(Lyrics->OnMouseDown, &TLyricsForm::LyricsMouseDown);
  Lyrics->Loaded();

  CommentsPage = MakePage(*this, NB, "CommentsPage", "Extra Info");
  ExtraInfo = Place<TMemo>(*this, CommentsPage, "ExtraInfo", 0, 0, 600, 600);
  ExtraInfo->SetAlign(alClient);
  ExtraInfo->SetReadOnly(true);
  ExtraInfo->SetScrollBars(ssVertical);
  ExtraInfo->SetCursor(crArrow);
  ExtraInfo->SetTabStop(true);

  ImagesPage = MakePage(*this, NB, "ImagesPage", "Images");
  ImageNamePanel = MakeTopPanel(ImagesPage, "ImageNamePanel", 0, 600, 49);
  ImageName = Place<TComboBox>(*this, ImageNamePanel, "ImageName", 8, 8, 377, 32);
  ImageName->SetTabStop(true);
  PrevImageBtn =
      MakeSpeedButton(ImageNamePanel, "PrevImageBtn", gkPreviousPicture, 1, "Move to prev image", 394, 10);
  NextImageBtn =
      MakeSpeedButton(ImageNamePanel, "NextImageBtn", gkNextPicture, 1, "Move to next image", 436, 10);
  Wire(ImageName->OnChange, &TLyricsForm::ImageNameChange);
  Wire(ImageNamePanel->OnResize, &TLyricsForm::ImageBarResize);
  Wire(PrevImageBtn->OnClick, &TLyricsForm::PrevImageBtnClick);
  Wire(NextImageBtn->OnClick, &TLyricsForm::NextImageBtnClick);
  Image = Place<TWrenImage>(*this, ImagesPage, "Image", 0, 49, 600, 500);
  Image->SetAlign(alClient);
  Image->SetBevelInner(bvNone);
  Image->SetBevelOuter(bvNone);
  Image->SetBevelWidth(2);
  Image->SetBorderWidth(0);
  Image->SetScaleStyle(ssScale);
  Image->SetFont(DesignFont(-16, fsBold));
  Image->SetParentFont(false);
  Image->SetAutoSize(false);
  Wire(Image->OnDblClick, &TLyricsForm::ImageDblClick);

  NB->SetActivePage(LyricsPage);
}

// Brings the settings into the controls. The order matters: fonts come before the row heights and
// the title height worked out from them, and tag_file_ has to exist before its search path is set
// at the end.
void TLyricsForm::FormCreate(TComponent*) {
  full_screen_on_ = false;
  ColorEscapeChar = '\0';
  CloseRequested = false;
  on_top_applied_ = false;
  tag_file_ = std::make_unique<TMP3TagFile>(nullptr);

  SetOnTop(Settings.OnTop);
  NB->SetTabPosition(Settings.TabPos ? tpBottom : tpTop);
  NB->SetActivePage(LyricsPage);
  btnOnTop->SetDown(Settings.OnTop);
  Lyrics->SetAlignment(Settings.Center ? taCenter : taLeftJustify);
  BtnTimeStamps->SetDown(Settings.Use_TS != 0);

  ApplyFontSetting(Lyrics->Font(), Settings.Font, Settings.FontCharset);
  ApplyFontSetting(Lyrics->SelFont(), Settings.Font2, Settings.Font2Charset);
  ApplyFontSetting(TagLines->Font(), Settings.Font3, Settings.Font3Charset);
  ApplyFontSetting(ExtraInfo->Font(), Settings.Font4, Settings.Font4Charset);
  // Comes after Font2 is applied, so that the unfocused highlight gets the user's font and not the
  // design one.
  Lyrics->SetSelNoFocusFont(Lyrics->SelFont());

  Lyrics->SetColor(Settings.Back_Color);
  Lyrics->SetSelCol(Settings.Sel_Color);
  // The sung line keeps its colour while another window has the focus (as it
  // does whenever Winamp is used): the unfocused highlight's white font would
  // vanish on a white background.
  Lyrics->SetSelNoFocusCol(Settings.Sel_Color);
  TagLines->SetColor(Settings.ID_Color);
  ExtraInfo->SetColor(Settings.Info_Color);
  ApplyRowHeights();
  Lyrics->SetHideScrollbar(Settings.HideSB);

  EditorPath.clear();
  // The first place that exists wins, so an editor in Winamp's own folder goes before one in
  // PLUGINS. The name is appended as it stands, which needs WinampDir to end in a backslash.
  for (const char* place : {"VERSAPEN.EXE", "PLUGINS\\VERSAPEN.EXE"}) {
    std::string path(WinampDir.view());
    path += place;
    if (PathExists(path)) {
      EditorPath = path;
      break;
    }
  }

  UpdateTagInfoHeight();

  const TButtonSize size =
      ButtonSizeForScreen(Screen().Width(), Screen().Height(), Screen().PixelsPerInch(), btnOnTop->Width(),
                          btnOnTop->Height(), BtnPlay->GlyphWidth(), BtnPlay->GlyphHeight());
  button_w_ = size.W;
  button_h_ = size.H;
  // Six more than the buttons, as in the design, where buttons 26 high sit in a panel of 32.
  ButtonsPanel->SetHeight(size.H + 6);
  // Left to right. The array, the count given to ButtonLefts and the bound of the loop must stay
  // at the same number, since row and lefts are indexed together.
  TSpeedButton* const row[] = {btnOnTop, SetupBtn, EditBtn, BtnTimeStamps, btnImages,
                               BtnPlay,  BtnPause, btnStop, btnPrev,       btnNext};
  const std::vector<int> lefts = ButtonLefts(10, size.W, 4);
  for (int i = 0; i < 10; ++i) row[i]->SetBounds(lefts[i], row[i]->Top(), size.W, size.H);
  PrevImageBtn->SetBounds(PrevImageBtn->Left(), PrevImageBtn->Top(), size.W, size.H);
  NextImageBtn->SetBounds(NextImageBtn->Left(), NextImageBtn->Top(), size.W, size.H);
  LayOutImageBar();

  if (Settings.WinMode != 0) SetWinMode(Settings.WinMode);
  tag_file_->SetLRCSearchPath(Settings.LRCPath.view());
}

// Each state of a row has a height of its own, worked out from its font. Call this after a change
// to one of the three fonts, or the rows keep the height of the old one.
void TLyricsForm::ApplyRowHeights() {
  Lyrics->SetItemHeight(RowHeightForFont(Lyrics->Font().Height()));
  Lyrics->SetSelItemHeight(RowHeightForFont(Lyrics->SelFont().Height()));
  Lyrics->SetSelNoFocItemHeight(RowHeightForFont(Lyrics->SelNoFocusFont().Height()));
}

// Switches the list between its window look and its full-screen look; the title and the extra info
// use the same fonts and colours in both. The unfocused highlight copies the focused one, so its
// two lines come after those that set SelCol and SelFont.
void TLyricsForm::ApplyFontsAndColours(bool fullScreen) {
  ApplyFontText(Lyrics->Font(), (fullScreen ? Settings.Font5 : Settings.Font).view(),
                fullScreen ? Settings.Font5Charset : Settings.FontCharset);
  ApplyFontText(Lyrics->SelFont(), (fullScreen ? Settings.Font6 : Settings.Font2).view(),
                fullScreen ? Settings.Font6Charset : Settings.Font2Charset);
  Lyrics->SetColor(fullScreen ? Settings.Img_Color : Settings.Back_Color);
  Lyrics->SetSelCol(fullScreen ? Settings.ImgSL_Color : Settings.Sel_Color);
  Lyrics->SetSelNoFocusCol(Lyrics->SelCol());
  Lyrics->SetSelNoFocusFont(Lyrics->SelFont());
  ApplyFontText(TagLines->Font(), Settings.Font3.view(), Settings.Font3Charset);
  ApplyFontText(ExtraInfo->Font(), Settings.Font4.view(), Settings.Font4Charset);
  ApplyRowHeights();
  TagLines->SetColor(Settings.ID_Color);
  ExtraInfo->SetColor(Settings.Info_Color);
}

// The chooser of the pictures page; the first picture waits until the page is shown.
void TLyricsForm::FillPictureList() {
  TStringList items;
  // The chooser's items and picture_times_ come out of one call, so both describe the entries of
  // the track being loaded. LoadTrack hands this method to LoadTrackData as a hook.
  BuildPictureList(image_entries_, items, picture_times_);
  ImageName->Items().Clear();
  for (std::size_t i = 0; i < items.Count(); ++i) ImageName->Items().Add(items.Strings(i));
  // -1 stands for no pictures. With pictures it becomes 0 while the chooser selects nothing, which
  // marks the first one as still to be shown; NBChange calls ApplyPendingPicture when the images
  // page comes up.
  picture_index_ = -1;
  if (ImageName->Items().Count() > 0) {
    ImageName->SetItemIndex(-1);
    picture_index_ = 0;
  }
  PrevImageBtn->SetEnabled(false);
  NextImageBtn->SetEnabled(false);
}

}  // namespace cantava
