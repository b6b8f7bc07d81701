/*
 * Builds a form with three pages of sample controls, a bottom bar with OK and Cancel, and a
 * caption that names the page in view. The constructor makes the tab sheets first, then hands each
 * to the method that fills it, and calls ShowPage last, because all of these need the sheets. Add
 * makes a control with the form as owner and a sheet or group box as parent, so positions count
 * from that parent. The picture controls are also kept in a list, through which CheckGallery finds
 * them. A page change by tab, link or code ends in FollowPage.
 */
#include "gallery/gallery_form_win32.h"

#include <cstring>
#include <memory>
#include <utility>

#include "gallery/landscape_win32.h"

namespace cantava {

namespace {

// The page control ends at 8 + 456 = 464 and the bottom bar's buttons run from 472 to 502, which
// leaves a margin of 8 below.
constexpr int kClientWidth = 760, kClientHeight = 510;
constexpr int kPicturePixelsWide = 120, kPicturePixelsHigh = 80;

// Both tables are indexed by TGalleryPage, so their order must follow the enum. These lower-case
// names are what GalleryPageOf accepts, letter for letter.
const char* const kPageNames[kGalleryPageCount] = {"controls", "buttons", "pictures"};
const char* const kPageCaptions[kGalleryPageCount] = {"Controls", "Buttons", "Pictures"};

// The owner and the parent are separate: callers pass the form as owner, while the parent decides
// where the control appears. An empty caption is not set, so the control keeps the one it was made
// with.
template <class T>
T& Add(TComponent& owner, TWinControl& parent, int left, int top, int width, int height,
       const std::string& caption = {}) {
  T& control = MakeComponent<T>(owner);
  control.SetParent(&parent);
  control.SetBounds(left, top, width, height);
  if (!caption.empty()) control.SetCaption(caption);
  return control;
}

// The face of the product's dialogs.
TFont GalleryFont() {
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetSize(8);
  font.SetColor(clWindowText);
  return font;
}

TFont BoldFont() {
  TFont font = GalleryFont();
  font.SetStyle(fsBold);
  return font;
}

// A speed button that can be shown as it looks while the mouse holds it down.
class THeldSpeedButton : public TSpeedButton {
 public:
  using TSpeedButton::TSpeedButton;
  // No mouse-up follows, so the button keeps its pressed look. The point 1, 1 lies inside the
  // button.
  void HoldDown() { MouseDown(mbLeft, ssLeft, 1, 1); }
};

struct TGlyphRow {
  TGlyphKind Kind;
  const char* Name;
};
// Twelve rows of 28 from 44 put the last button at 352 to 374, inside the group box of 404. One
// more row would still fit, ending at 402; two would not.
const TGlyphRow kGlyphRows[] = {
    {gkOnTop, "Always on top"},
    {gkPreferences, "Preferences"},
    {gkEdit, "Edit lyrics"},
    {gkTimeStamps, "Time stamps"},
    {gkFullScreen, "Full screen"},
    {gkPlay, "Play"},
    {gkPause, "Pause"},
    {gkStop, "Stop"},
    {gkPrevious, "Previous track"},
    {gkNext, "Next track"},
    {gkPreviousPicture, "Previous picture"},
    {gkNextPicture, "Next picture"},
};

// kButtonLooks is the count, not a look. It sizes the name table and the columns, so a new look
// goes before it and gets its name at the same place in kLookNames.
enum TButtonLook { blUp, blPressed, blDown, blDisabled, blFlat, blFlatDown, kButtonLooks };
const char* const kLookNames[kButtonLooks] = {"Up", "Pressed", "Down", "Disabled", "Flat", "Flat, down"};

struct TImageCell {
  const char* Title;
  const char* Caption;
  TScaleStyle Style;
  bool Center;
  int Wren;  // 0: a TScaleImage; 1: TWrenImage, flat frame; 2: TWrenImage, raised frame
};
// Laid out row by row, four to a row. The page has height for two rows and CheckGallery expects
// eight pictures, so an added entry needs changes in both places.
const TImageCell kImageCells[] = {
    {"ssNormal", "Natural size, centred", ssNormal, true, 0},
    {"ssNormal, Center off", "Natural size, top left", ssNormal, false, 0},
    {"ssScale", "Fitted, aspect ratio kept", ssScale, true, 0},
    {"ssStretchXY", "Stretched over the control", ssStretchXY, true, 0},
    {"ssStretchX", "Full width, natural height", ssStretchX, true, 0},
    {"ssStretchY", "Full height, natural width", ssStretchY, true, 0},
    {"TWrenImage, Win95Style", "Flat frame, fitted", ssScale, true, 1},
    {"TWrenImage, raised", "Raised frame and a caption long enough for two lines of text", ssScale, true, 2},
};

// One state of a glyph strip, as a glyph of its own.
TOwnedBitmap GlyphState(const TOwnedBitmap& strip, int state) {
  // The bitmap is made to match the screen and not a new memory DC, whose initial bitmap is
  // monochrome.
  TClientDC screen(nullptr);
  TOwnedBitmap one(CreateCompatibleBitmap(screen.Get(), kGlyphSize, kGlyphSize));
  TMemoryDC src(screen.Get()), dst(screen.Get());
  // Declared after the DCs, so the selections are destroyed before them.
  TSelection s(src.Get(), strip.Get()), d(dst.Get(), one.Get());
  BitBlt(dst.Get(), 0, 0, kGlyphSize, kGlyphSize, src.Get(), state * kGlyphSize, 0, SRCCOPY);
  return one;
}

}  // namespace

const char* GalleryPageName(TGalleryPage page) {
  return page >= 0 && page < kGalleryPageCount ? kPageNames[page] : "";
}

int GalleryPageOf(std::string_view name) {
  for (int i = 0; i < kGalleryPageCount; ++i)
    if (name == kPageNames[i]) return i;
  return -1;
}

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
  SetName("GalleryForm");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetColor(clBtnFace);
  SetFont(GalleryFont());
  SetShowHint(true);
  HandleNeeded();  // so that the client size is the client's, not the frame's
  SetClientSize(kClientWidth, kClientHeight);

  pages_ = &Add<TPageControl>(*this, *this, 8, 8, kClientWidth - 16, 456);
  pages_->SetName("Pages");
  for (int i = 0; i < kGalleryPageCount; ++i) {
    TTabSheet& sheet = MakeComponent<TTabSheet>(*this);
    sheet.SetName(std::string(kPageCaptions[i]) + "Page");
    sheet.SetCaption(kPageCaptions[i]);
    sheet.SetPageControl(pages_);
    sheets_[i] = &sheet;
  }
  MakeControlsPage(*sheets_[gpControls]);
  MakeButtonsPage(*sheets_[gpButtons]);
  MakePicturesPage(*sheets_[gpPictures]);
  MakeBottomBar();
  // For clicks on the tabs. ShowPage calls FollowPage itself and does not depend on this event.
  pages_->OnChange = [this](TComponent*) { FollowPage(); };
  ShowPage(gpControls);
}

void TGalleryForm::ShowPage(TGalleryPage page) {
  // The page must be one of the three enum values, as it indexes sheets_ directly.
  pages_->SetActivePage(sheets_[page]);
  FollowPage();
}

void TGalleryForm::FollowPage() {
  TTabSheet* active = pages_->ActivePage();
  SetCaption("Cantava Gallery - " + (active ? active->Caption() : std::string()));
}

// Three columns of group boxes, at 12 to 244, 256 to 480 and 492 to 724, all ending at 412. In the
// middle one the boxes run from 8 to 142, 152 to 265 and 275 to 412, so a box that grows must take
// its height from a neighbour.
void TGalleryForm::MakeControlsPage(TTabSheet& sheet) {
  // Left column: text entry and lists.
  TGroupBox& text = Add<TGroupBox>(*this, sheet, 12, 8, 232, 404, "Text and lists");
  Add<TLabel>(*this, text, 14, 24, 200, 13, "Title:");
  TEdit& title = Add<TEdit>(*this, text, 14, 40, 204, 21);
  title.SetText("Morning Light");
  title.SetMaxLength(30);
  title.SetHint("An edit box of at most 30 characters");
  Add<TLabel>(*this, text, 14, 70, 200, 13, "Lyrics font:");
  TComboBox& face = Add<TComboBox>(*this, text, 14, 86, 204, 21);
  for (const char* name : {"Tahoma", "MS Sans Serif", "Arial", "Courier New", "Times New Roman"})
    face.Items().Add(name);
  face.SetItemIndex(0);
  face.SetHint("A drop-down list");
  Add<TLabel>(*this, text, 14, 116, 200, 13, "Lyrics:");
  TMemo& lyrics = Add<TMemo>(*this, text, 14, 132, 204, 172);
  lyrics.SetScrollBars(ssVertical);
  lyrics.SetWordWrap(false);
  lyrics.Lines().BeginUpdate();
  for (const char* line :
       {"[00:04] Light across the water", "[00:09] Carries every word", "[00:15] I kept the map",
        "[00:21] The river knows the way", "", "(Chorus)", "[00:30] Sing it slow and low",
        "[00:35] Let the evening sing", "[00:41] Every line a lantern", "[00:46] No one walks alone",
        "[00:52] The tide is turning", "[00:58] Paper boats at dawn"})
    lyrics.Lines().Add(line);
  lyrics.Lines().EndUpdate();
  Add<TLabel>(*this, text, 14, 314, 200, 13, "Album (read-only):");
  TEdit& album = Add<TEdit>(*this, text, 14, 330, 204, 21);
  album.SetText("Songs of the Harbour");
  album.SetReadOnly(true);
  Add<TLabel>(*this, text, 14, 360, 200, 13, "Disabled:");
  TEdit& off = Add<TEdit>(*this, text, 14, 376, 204, 21);
  off.SetText("Not available");
  off.SetEnabled(false);

  // Middle column: check boxes, radio buttons and labels.
  TGroupBox& options = Add<TGroupBox>(*this, sheet, 256, 8, 224, 134, "Check boxes");
  struct TBox {
    const char* Caption;
    bool Checked, Enabled;
  };
  // The boxes stand 21 apart, at 24, 45, 66, 87 and 108, the last ending at 125 in a group box of
  // 134.
  int y = 24;
  for (const TBox& b : {TBox{"&Auto width", true, true}, TBox{"Auto &hide", false, true},
                        TBox{"&Use time stamps", true, true}, TBox{"Disabled, checked", true, false},
                        TBox{"Disabled", false, false}}) {
    TCheckBox& box = Add<TCheckBox>(*this, options, 14, y, 196, 17, b.Caption);
    box.SetChecked(b.Checked);
    box.SetEnabled(b.Enabled);
    y += 21;
  }
  TGroupBox& scroll = Add<TGroupBox>(*this, sheet, 256, 152, 224, 113, "Radio buttons");
  y = 24;
  for (const char* caption : {"Scroll by &time stamps", "Scroll by &share of the song", "&Do not scroll"}) {
    TRadioButton& radio = Add<TRadioButton>(*this, scroll, 14, y, 196, 17, caption);
    // True for the first caption only, as y then moves on; a new start value for y has to be
    // repeated here.
    radio.SetChecked(y == 24);
    y += 21;
  }
  // y is 87 after the loop, so this fourth button continues the column.
  TRadioButton& offRadio = Add<TRadioButton>(*this, scroll, 14, y, 196, 17, "Disabled");
  offRadio.SetEnabled(false);

  TGroupBox& labels = Add<TGroupBox>(*this, sheet, 256, 275, 224, 137, "Labels");
  Add<TLabel>(*this, labels, 14, 24, 196, 13, "A label in the window's font");
  TLabel& bold = Add<TLabel>(*this, labels, 14, 44, 196, 13, "A bold label");
  bold.SetFont(BoldFont());
  TLabel& coloured = Add<TLabel>(*this, labels, 14, 64, 196, 13, "A label in navy blue");
  TFont navy = GalleryFont();
  navy.SetColor(clNavy);
  coloured.SetFont(navy);
  TLabel& greyed = Add<TLabel>(*this, labels, 14, 84, 196, 13, "A disabled label");
  greyed.SetEnabled(false);
  TLabel& link = Add<TLabel>(*this, labels, 14, 108, 196, 13, "Show the picture controls");
  link.SetShowAccelChar(false);
  TFont linkFont = GalleryFont();
  linkFont.SetColor(clBlue);
  linkFont.SetStyle(fsUnderline);
  link.SetFont(linkFont);
  link.SetCursor(crHandPoint);
  link.SetHint("A label as a link: opens the Pictures page");
  link.OnClick = [this](TComponent*) { ShowPage(gpPictures); };

  // Right column: panels and a page control with its tabs at the bottom.
  TGroupBox& panels = Add<TGroupBox>(*this, sheet, 492, 8, 232, 202, "Panels");
  struct TPanelLook {
    const char* Caption;
    TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth;
    TColor Color, FontColor;
  };
  const TPanelLook looks[] = {
      {"Raised", bvRaised, bvNone, 1, 0, clBtnFace, clWindowText},
      {"Lowered", bvLowered, bvNone, 1, 0, clBtnFace, clWindowText},
      {"Raised, lowered", bvRaised, bvLowered, 1, 3, clBtnFace, clWindowText},
      {"Bevel width 3", bvLowered, bvRaised, 3, 0, clBtnFace, clWindowText},
      {"No bevel", bvNone, bvNone, 1, 0, clWindow, clWindowText},
      {"Coloured", bvLowered, bvNone, 1, 0, RGBColor(0, 84, 147), clWhite},
  };
  // Two columns and three rows: i = 3 gives left 118 and top 82. The 6 is the number of looks and
  // must change with the table.
  for (int i = 0; i < 6; ++i) {
    const TPanelLook& look = looks[i];
    TPanel& panel = Add<TPanel>(*this, panels, 14 + (i % 2) * 104, 24 + (i / 2) * 58, 96, 48, look.Caption);
    panel.SetBevelOuter(look.Outer);
    panel.SetBevelInner(look.Inner);
    panel.SetBevelWidth(look.BevelWidth);
    panel.SetBorderWidth(look.BorderWidth);
    panel.SetColor(look.Color);
    TFont f = GalleryFont();
    f.SetColor(look.FontColor);
    panel.SetFont(f);
  }

  TPageControl& tabs = Add<TPageControl>(*this, sheet, 492, 220, 232, 192);
  tabs.SetTabPosition(tpBottom);
  TTabSheet* first = nullptr;
  for (const char* caption : {"Extra info", "Lyrics", "Pictures"}) {
    TTabSheet& page = MakeComponent<TTabSheet>(*this);
    page.SetCaption(caption);
    page.SetPageControl(&tabs);
    if (!first) first = &page;
  }
  // The size is left at zero because alClient makes the memo fill its sheet.
  TMemo& info = Add<TMemo>(*this, *first, 0, 0, 0, 0);
  info.SetAlign(alClient);
  info.SetBorderStyle(bsNone);
  info.SetReadOnly(true);
  info.SetAlignment(taCenter);
  info.SetColor(clBtnFace);
  for (const char* line :
       {"", "A page control with its tabs", "at the bottom, and on this page",
        "a centred memo without border,", "as the lyrics window shows", "the song's extra information."})
    info.Lines().Add(line);
  // Sheets come in the order in which they joined the page control, so index 1 is Lyrics.
  TTabSheet& second = *tabs.Pages(1);
  Add<TLabel>(*this, second, 12, 12, 180, 13, "The second page.");
  TTabSheet& third = *tabs.Pages(2);
  Add<TLabel>(*this, third, 12, 12, 180, 13, "The third page.");
  tabs.SetActivePage(first);
}

void TGalleryForm::MakeButtonsPage(TTabSheet& sheet) {
  // The group box is 118 + 6 * 56 + 10 = 464 wide: a column of names, six looks and a margin. The
  // boxes to the right get what remains of the page, so another look makes them narrower by 56.
  constexpr int kColumnLeft = 118, kColumnWidth = 56, kRowTop = 44, kRowHeight = 28;
  TGroupBox& speed = Add<TGroupBox>(*this, sheet, 12, 8, kColumnLeft + kButtonLooks * kColumnWidth + 10, 404,
                                    "Speed buttons");
  for (int look = 0; look < kButtonLooks; ++look) {
    TLabel& head = Add<TLabel>(*this, speed, kColumnLeft + look * kColumnWidth, 24, kColumnWidth, 13);
    // Keeps the label as wide as its column; centring needs that width.
    head.SetAutoSize(false);
    head.SetAlignment(taCenter);
    head.SetCaption(kLookNames[look]);
  }
  int group = 1;
  for (std::size_t row = 0; row < std::size(kGlyphRows); ++row) {
    const TGlyphRow& glyph = kGlyphRows[row];
    const int top = kRowTop + static_cast<int>(row) * kRowHeight;
    Add<TLabel>(*this, speed, 14, top + 4, kColumnLeft - 18, 13, glyph.Name);
    for (int look = 0; look < kButtonLooks; ++look) {
      // Centres a button of 23 in a column of 56: (56 - 23) / 2 is 16 in whole numbers.
      auto& button = Add<THeldSpeedButton>(
          *this, speed, kColumnLeft + look * kColumnWidth + (kColumnWidth - 23) / 2, top, 23, 22);
      // The 4 is given twice, to draw a strip of four states and to tell the button how many it
      // holds; the two must agree.
      button.SetGlyph(MakeGlyph(glyph.Kind, 4), 4);
      button.SetHint(std::string(glyph.Name) + ": " + kLookNames[look]);
      button.SetFlat(look == blFlat || look == blFlatDown);
      if (look == blDown || look == blFlatDown) {
        // A number of its own for each button that is down, 24 in all, so that no two share a
        // group and release one another.
        button.SetGroupIndex(group++);
        button.SetAllowAllUp(true);
        button.SetDown(true);
      }
      if (look == blDisabled) button.SetEnabled(false);
      if (look == blPressed) button.HoldDown();
    }
  }

  // With the present columns right is 488 and width 236, which makes these boxes end at 724, as on
  // the controls page. half is then (236 - 28 - 10) / 2 = 99.
  const int right = speed.Left() + speed.Width() + 12;
  const int width = 724 - right;
  TGroupBox& bits = Add<TGroupBox>(*this, sheet, right, 8, width, 150, "Bitmap buttons and buttons");
  const int half = (width - 14 * 2 - 10) / 2;
  TBitBtn& ok = Add<TBitBtn>(*this, bits, 14, 24, half, 30);
  ok.SetKind(bkOK);
  TBitBtn& cancel = Add<TBitBtn>(*this, bits, 14 + half + 10, 24, half, 30);
  cancel.SetKind(bkCancel);
  TBitBtn& okOff = Add<TBitBtn>(*this, bits, 14, 62, half, 30);
  okOff.SetKind(bkOK);
  okOff.SetEnabled(false);
  TBitBtn& play = Add<TBitBtn>(*this, bits, 14 + half + 10, 62, half, 30, "&Play");
  play.SetGlyph(MakeGlyph(gkPlay, 2), 2);
  TButton& plain = Add<TButton>(*this, bits, 14, 102, half, 30, "&Button");
  plain.SetHint("A push button");
  TButton& plainOff = Add<TButton>(*this, bits, 14 + half + 10, 102, half, 30, "Disabled");
  plainOff.SetEnabled(false);
  // Only the bar at the bottom of the form answers Enter and Escape.
  for (TButton* b :
       {static_cast<TButton*>(&ok), static_cast<TButton*>(&cancel), static_cast<TButton*>(&okOff)}) {
    // Must follow SetKind, so that whatever the kind set here is overwritten. With mrNone a click
    // on these samples does not close the form.
    b->SetDefault(false);
    b->SetCancel(false);
    b->SetModalResult(mrNone);
  }

  TGroupBox& bar = Add<TGroupBox>(*this, sheet, right, 168, width, 112, "Speed buttons in a player bar");
  TPanel& panel = Add<TPanel>(*this, bar, 14, 24, width - 28, 32);
  panel.SetBevelOuter(bvLowered);
  // Group 0 is for buttons that only click, 1 for play, pause and stop, of which one is down at a
  // time, and 2 and up for toggles with a group each.
  struct TBarButton {
    TGlyphKind Kind;
    const char* Hint;
    int Group;
  };
  const TBarButton buttons[] = {{gkPrevious, "Previous track", 0},
                                {gkPlay, "Play", 1},
                                {gkPause, "Pause", 1},
                                {gkStop, "Stop", 1},
                                {gkNext, "Next track", 0},
                                {gkTimeStamps, "Time stamps", 2},
                                {gkOnTop, "Always on top", 3}};
  int x = 4;
  for (const TBarButton& b : buttons) {
    // The first five stand at 4 to 100 in steps of 24; the toggles come at 132 and 164, and the
    // last ends at 187 in a panel of 208.
    if (b.Group >= 2) x += 8;  // the toggles stand apart from the player's buttons
    TSpeedButton& button = Add<TSpeedButton>(*this, panel, x, 4, 23, 22);
    button.SetGlyph(MakeGlyph(b.Kind, 4), 4);
    button.SetHint(b.Hint);
    button.SetGroupIndex(b.Group);
    if (b.Group >= 2) button.SetAllowAllUp(true);
    if (b.Kind == gkPlay || b.Kind == gkOnTop) button.SetDown(true);
    x += 24;
  }
  TLabel& note = Add<TLabel>(*this, bar, 14, 64, width - 28, 13, "Play, pause and stop form one group;");
  (void)note;
  Add<TLabel>(*this, bar, 14, 80, width - 28, 13, "the last two toggle on their own.");

  TGroupBox& glyphs = Add<TGroupBox>(*this, sheet, right, 290, width, 122, "Glyph strips");
  Add<TLabel>(*this, glyphs, 14, 24, width - 28, 13, "Each glyph holds four states:");
  Add<TLabel>(*this, glyphs, 14, 40, width - 28, 13, "up, disabled, clicked and down.");
  TPanel& strip = Add<TPanel>(*this, glyphs, 14, 62, width - 28, 44);
  strip.SetBevelOuter(bvLowered);
  strip.SetColor(clWindow);
  constexpr int kStateWidth = 20, kStripGap = 16;
  const TGlyphKind stripKinds[] = {gkOnTop, gkTimeStamps};
  // Centres two strips of 80 with a gap of 16 between them: (208 - 160 - 16) / 2 = 16 on either
  // side.
  x = (strip.Width() - 2 * 4 * kStateWidth - kStripGap) / 2;
  for (TGlyphKind kind : stripKinds) {
    const TOwnedBitmap whole = MakeGlyph(kind, 4);
    for (int state = 0; state < 4; ++state) {
      TSpeedButton& shown = Add<TSpeedButton>(*this, strip, x, 11, kStateWidth, kStateWidth);
      shown.SetFlat(true);
      shown.SetColor(clWindow);
      // The cut-out state is passed as a one-state glyph, so an enabled button can show the
      // disabled or clicked picture as it is.
      shown.SetGlyph(GlyphState(whole, state), 1);
      static const char* const kStates[] = {"up", "disabled", "clicked", "down"};
      shown.SetHint(std::string(kind == gkOnTop ? "Always on top" : "Time stamps") + ", state " +
                    std::to_string(state + 1) + ": " + kStates[state]);
      x += kStateWidth;
    }
    x += kStripGap;
  }
}

void TGalleryForm::MakePicturesPage(TTabSheet& sheet) {
  constexpr int kMargin = 12, kGap = 12, kColumns = 4, kTitleHeight = 18;
  // (724 + 12 - 24 - 36) / 4 = 169, so four cells and three gaps of 12 run from 12 to 724.
  const int cellWidth = (724 + kMargin - 2 * kMargin - (kColumns - 1) * kGap) / kColumns;
  // This makes 200 a cell: the second row begins at 8 + 212 = 220 and ends at 420. Each picture
  // gets 182 of its cell, below the title.
  const int cellHeight = (424 - kMargin - kGap) / 2;
  for (std::size_t i = 0; i < std::size(kImageCells); ++i) {
    const TImageCell& cell = kImageCells[i];
    const int left = kMargin + static_cast<int>(i % kColumns) * (cellWidth + kGap);
    const int top = 8 + static_cast<int>(i / kColumns) * (cellHeight + kGap);
    TLabel& title = Add<TLabel>(*this, sheet, left, top, cellWidth, 13, cell.Title);
    title.SetFont(BoldFont());
    TScaleImage* image = nullptr;
    // TWrenImage only chooses between its two frames here; the plain control gets its bevel,
    // border and background spelled out.
    if (cell.Wren) {
      auto& wren = MakeComponent<TWrenImage>(*this);
      wren.SetWin95Style(cell.Wren == 1);
      image = &wren;
    } else {
      image = &MakeComponent<TScaleImage>(*this);
      image->SetBorderWidth(1);
      image->SetBevelOuter(bvLowered);
      image->SetBevelWidth(1);
      image->SetBackColor(clWindow);
    }
    image->SetParent(&sheet);
    image->SetBounds(left, top + kTitleHeight, cellWidth, cellHeight - kTitleHeight);
    image->SetScaleStyle(cell.Style);
    image->SetCenter(cell.Center);
    image->SetCaption(cell.Caption);
    auto picture = std::make_unique<TPicture>();
    // Release gives up the handle, so the bitmap has one owner, the picture. Each control gets a
    // picture of its own, moved in below.
    picture->Bitmap().SetHandle(MakeLandscape(kPicturePixelsWide, kPicturePixelsHigh).Release());
    image->SetPicture(std::move(picture));
    image->SetHint(std::string(cell.Title) + ": " + cell.Caption);
    // A plain pointer, as the form is the control's owner; CheckPictures walks this list.
    images_.push_back(image);
  }
}

void TGalleryForm::MakeBottomBar() {
  // OK runs from 760 - 8 - 176 - 8 = 568 to 656 and Cancel from 664 to 752, with 8 between them
  // and 8 at the right edge.
  constexpr int kButtonWidth = 88, kButtonHeight = 30, kTop = 472;
  TLabel& about = Add<TLabel>(*this, *this, 12, kTop + 9, 400, 13,
                              "Cantava's component layer and picture controls, drawn by the program itself.");
  about.SetShowAccelChar(false);
  TBitBtn& ok =
      Add<TBitBtn>(*this, *this, kClientWidth - 8 - 2 * kButtonWidth - 8, kTop, kButtonWidth, kButtonHeight);
  // These two keep what their kind gives them, unlike the samples on the buttons page, so Enter
  // and Escape are answered here.
  ok.SetKind(bkOK);
  TBitBtn& cancel =
      Add<TBitBtn>(*this, *this, kClientWidth - 8 - kButtonWidth, kTop, kButtonWidth, kButtonHeight);
  cancel.SetKind(bkCancel);
}

}  // namespace cantava
