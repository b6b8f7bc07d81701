/*
 * Builds the window where a song's words are typed, stamped against Winamp's playing position and
 * saved. One document, doc_, sits in the middle: the words box, the extra-information box, the
 * offset field and the timing list write their changes into it, and the rows are redrawn from it.
 * Typing is collected with a pending flag and taken over by the timer, or earlier by an action
 * that needs the words, so such actions call TakeTextView first. The timer also reads the player
 * and moves the mark of the sung line. Saving chooses between .LRC and .TXT, then may offer the
 * Lyrics3 tag; dirty_ tells whether changes would be lost on closing.
 */
#include "versapen/editor_form_win32.h"

#include <commdlg.h>

#include <cstdlib>

#include "ui/text_metrics_win32.h"
#include "util/handles_win32.h"
#include "util/scope_exit.h"
#include "util/wide_text_win32.h"
#include "versapen/document_loading.h"
#include "versapen/path_names.h"
#include "versapen/same_file_win32.h"
#include "versapen/save_file_ops_win32.h"
#include "versapen/song_file_ops.h"
#include "versapen/tag_rewrite.h"
#include "versapen/tool_bar_layout.h"

namespace cantava {

namespace {

// Posted to the form when the words box refused part of a paste.
constexpr UINT kWordsBoxFull = WM_APP + 1;
// Posted when the song's lyric file turned out to hold no text.
constexpr UINT kNotTextFile = WM_APP + 2;

// With kFullReadEvery at 10, a full reading comes every 10 x 50 = 500 ms; the ticks between ask
// just for the times.
constexpr unsigned kTickMs = 50;
// The playlist is asked for on every tenth tick only: Winamp writes a file
// for each answer.
constexpr int kFullReadEvery = 10;
constexpr const char* kAppName = "Cantava lyrics editor";
constexpr const char* kInfoCaption = "Extra information, saved before the words:";

// Takes the leading number of the field and holds it within 600000 ms either way. "250 ms" gives
// 250, "-700000" gives -600000, and a number too long for strtol comes back as its largest value
// and ends at the same limits.
int ParseOffset(const std::string& text) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // No digits were read: an empty field, or a lone "-" while the user is still typing, counts as
  // 0.
  if (end == text.c_str()) return 0;
  return static_cast<int>(v < -600000 ? -600000 : v > 600000 ? 600000 : v);
}

// The first and last characters of the formatted stamp are cut off, so "[01:02.50]" shows as
// "01:02.50"; a line with two further times shows "01:02.50 +2". A line without a stamp gives one
// space.
std::string StampCell(const TLyricLine& line) {
  if (!line.ms) return " ";
  std::string cell = FormatStamp(*line.ms, false);
  cell = cell.substr(1, cell.size() - 2);
  if (!line.moreMs.empty()) cell += " +" + std::to_string(line.moreMs.size());
  return cell;
}

// Returning FALSE ends the enumeration, so the first visible match is kept. The buffers start
// zeroed: a window whose class or caption cannot be read is compared as empty text.
BOOL CALLBACK FindLyricsWindowProc(HWND w, LPARAM found) {
  wchar_t cls[64] = {}, caption[256] = {};
  GetClassNameW(w, cls, 64);
  GetWindowTextW(w, caption, 256);
  if (!IsWindowVisible(w) || !IsLyricsWindow(NarrowBounded(cls, 64), NarrowBounded(caption, 256)))
    return TRUE;
  *reinterpret_cast<HWND*>(found) = w;
  return FALSE;
}

// The system's message box, its texts UTF-8 here.
int Ask(HWND owner, const std::string& text, const char* caption, UINT flags) {
  return MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), flags);
}

// Files and folders both count. A false answer also covers a path that could not be queried, which
// is why VanishedSong looks at the error code as well.
bool Exists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The name the user chose in the system's Open or Save As dialog; empty when
// cancelled. The buffer holds any path the wide calls take.
constexpr DWORD kDialogPath = 32768;

// The same buffer carries the suggestion in and the chosen path out. A failure of the dialog gives
// the same empty result as a cancel, so callers simply stop on an empty name.
std::string ChooseFile(HWND owner, const wchar_t* filter, const std::string& suggestion, bool save) {
  std::wstring name(kDialogPath, L'\0');
  const std::wstring given = Widen(suggestion);
  // At most 32767 units are copied, which leaves the last one zero as the terminator the dialog
  // needs.
  given.copy(name.data(), std::min<std::size_t>(given.size(), kDialogPath - 1));
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = kDialogPath;
  if (save) {
    // Added by the dialog when the user types a name with no extension, so "words" becomes
    // "words.LRC"; SaveTo picks the format from the extension.
    ofn.lpstrDefExt = L"LRC";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameW(&ofn)) return {};
  } else {
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&ofn)) return {};
  }
  return NarrowBounded(name.data(), kDialogPath);
}

// Starts a program by its path, whatever the script of its folder's name.
bool StartProgram(const std::string& exe) {
  // The quotes keep a folder name with spaces in one piece. The line is a string of its own
  // because CreateProcessW may write into the buffer it is given.
  std::wstring line = L"\"" + Widen(exe) + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  // Nothing waits for it.
  TOwnedKernelHandle process(pi.hProcess), thread(pi.hThread);
  return true;
}

// Null when no window matches. EnumWindows reports failure when the callback stops it early, so
// its result is not used; found alone tells.
HWND FindLyricsWindow() {
  HWND found = nullptr;
  EnumWindows(FindLyricsWindowProc, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

// FormKeyDown sets key to 0 for a key it has used, and the base class then does not act on it a
// second time.
void TEditorForm::KeyDown(TKeyCode& key, TShiftState shift) {
  FormKeyDown(key, shift);
  if (key != 0) TForm::KeyDown(key, shift);
}

// The settings are copied, but the link is kept by reference and must outlive the form.
TEditorForm::TEditorForm(TPlayerLink& link, const TEditorSettings& settings)
    : TForm(nullptr), link_(link), timing_(link), settings_(settings) {
  timing_.SetSameFile(SameFileOnDisk);
  SetCaption(kAppName);
  SetBounds(80, 60, 900, 560);
  SetColor(clBtnFace);
  SetKeyPreview(true);

  buttons_ = &MakeComponent<TPanel>(*this);
  buttons_->SetParent(this);
  buttons_->SetAlign(alTop);
  buttons_->SetHeight(34);
  buttons_->SetBevelOuter(bvNone);
  AddButton("&Open...", [this](TComponent*) { OpenDialog(); });
  AddButton("&Save", [this](TComponent*) { Save(); });
  AddButton("Save &As...", [this](TComponent*) { SaveAs(); });
  AddButton(
      "Play", [this](TComponent*) { timing_.Play(); }, true);
  AddButton("Pause", [this](TComponent*) { timing_.Pause(); });
  AddButton("Stop", [this](TComponent*) { timing_.Stop(); });
  AddButton("Back 5 s", [this](TComponent*) { timing_.Back5s(); });

  TLabel& offsetLabel = MakeComponent<TLabel>(*this);
  offsetLabel.SetParent(buttons_);
  offsetLabel.SetCaption("Offset (ms):");
  tools_.push_back({&offsetLabel, TToolKind::Label, true});
  offset_ = &MakeComponent<TEdit>(*this);
  offset_->SetParent(buttons_);
  // Set before OnChange is attached, so the starting value does not mark the document as changed.
  offset_->SetText("0");
  offset_->OnChange = [this](TComponent*) {
    doc_.SetOffsetMs(ParseOffset(offset_->Text()));
    dirty_ = true;
    ShowRows();
  };
  tools_.push_back({offset_, TToolKind::Field, false});
  classic_ = &MakeComponent<TCheckBox>(*this);
  classic_->SetParent(buttons_);
  classic_->SetCaption("[mm:ss] only");
  classic_->SetChecked(settings_.classic);
  tools_.push_back({classic_, TToolKind::CheckBox, true});
  utf8_ = &MakeComponent<TCheckBox>(*this);
  utf8_->SetParent(buttons_);
  utf8_->SetCaption("UTF-8");
  tools_.push_back({utf8_, TToolKind::CheckBox, false});
  // Runs once the last box is in tools_, since it measures and places what that list holds at the
  // moment.
  LayOutTools();
  buttons_->OnResize = [this](TComponent*) { LayOutTools(); };

  status_ = &MakeComponent<TPanel>(*this);
  status_->SetParent(this);
  status_->SetAlign(alBottom);
  status_->SetHeight(24);
  status_->SetBevelOuter(bvLowered);
  status_->SetAlignment(taLeftJustify);
  // The player's state has a place of its own at the right: a message
  // (Saved..., Cannot open...) is not pushed away by it.
  player_state_ = &MakeComponent<TPanel>(*this);
  player_state_->SetParent(status_);
  player_state_->SetAlign(alRight);
  player_state_->SetWidth(330);
  player_state_->SetBevelOuter(bvLowered);
  player_state_->SetAlignment(taLeftJustify);

  // The words column: the extra-information lines over the words, both
  // saved, so both in sight.
  TPanel& column = MakeComponent<TPanel>(*this);
  column.SetParent(this);
  column.SetAlign(alLeft);
  column.SetWidth(360);
  column.SetBevelOuter(bvNone);
  text_ = &MakeComponent<TTextView>(*this);
  text_->SetParent(&column);
  text_->SetAlign(alClient);
  MakeInfoBox(column);
  // Only flags are set here. TakeTextView reads the whole text later, so a burst of keystrokes
  // costs one rebuild of the lines rather than one per key.
  text_->OnChange = [this](TComponent*) {
    text_pending_ = true;
    dirty_ = true;
  };
  // Gives Ctrl+S to someone typing words. Space, Backspace and Alt+Up pass through untouched,
  // because FormKeyDown leaves them alone unless the list has the focus.
  text_->OnKeyDown = [this](TComponent*, TKeyCode& key, TShiftState shift) { FormKeyDown(key, shift); };
  // Said once the paste is over: a box shown inside the edit's own
  // notice would run while the edit is still inserting.
  text_->OnFull = [this](TComponent*) { PostMessageW(Handle(), kWordsBoxFull, 0, 0); };

  // The timing list and its header share the right-hand side: the header
  // names the list's columns, not the text box's.
  TPanel& timing = MakeComponent<TPanel>(*this);
  timing.SetParent(this);
  timing.SetAlign(alClient);
  timing.SetBevelOuter(bvNone);

  header_ = &MakeComponent<TTabLBHeader>(*this);
  header_->SetParent(&timing);
  header_->SetAlign(alTop);
  header_->SetHeight(22);
  TStringList captions;
  // These three sections stand for the three tab-separated fields of RowText and the three widths
  // in LayOutColumns; the order must agree in all of them.
  captions.Add("");
  captions.Add("Time");
  captions.Add("Words");
  header_->SetSections(captions);

  rows_ = &MakeComponent<TTimingRows>(*this);
  rows_->SetParent(&timing);
  rows_->SetAlign(alClient);
  rows_->SetHeader(header_);
  rows_->Font().SetName("Tahoma");
  rows_->Font().SetSize(10);
  TFont sel = rows_->Font();
  sel.SetColor(clWhite);
  sel.SetStyle(fsBold);
  rows_->SetSelFont(sel);
  // The same bold font with and without focus keeps the current row easy to find while the user
  // types in another box.
  rows_->SetSelNoFocusFont(sel);
  rows_->SetSelNoFocusCol(RGBColor(90, 110, 160));
  rows_->SetItemHeight(20);
  rows_->SetSelItemHeight(22);
  rows_->SetSelNoFocItemHeight(22);
  LayOutColumns();
  rows_->OnResize = [this](TComponent*) { LayOutColumns(); };
  // The row the user picks, by keys or mouse, is the one Space stamps; the
  // line being sung only moves its "»" mark.
  rows_->OnChange = [this](TComponent*, int, int picked) {
    // Not the list showing the document's own row (past the last line, the
    // last row stays highlighted).
    if (showing_rows_) return;
    // Setting shown_current_ together with the document tells TakeListRow that this pick has
    // already been taken over.
    if (picked >= 0 && picked < doc_.Count()) {
      doc_.SetCurrent(picked);
      shown_current_ = picked;
    }
  };
  rows_->OnClick = [this](TComponent*) { TakeListRow(); };
  rows_->OnDblClick = [this](TComponent*) {
    // A double-click on the empty space below the rows must not make the player jump.
    if (!rows_->LastPressOnARow()) return;
    TakeListRow();
    if (!timing_.SeekTo(doc_, doc_.Current()))
      SetStatus("Winamp can jump only to a stamped line of this song.");
  };

  // The keys go to the list from the start, and back to it whenever the
  // window is activated again.
  SetActiveControl(rows_);

  // Made last: a tick uses the words box, the list and the player panel, which all exist by now.
  timer_ = &MakeComponent<TTimer>(*this);
  timer_->SetInterval(kTickMs);
  timer_->OnTimer = [this](TComponent*) { TimerTick(); };
  timer_->SetEnabled(true);
}

void TEditorForm::MakeInfoBox(TPanel& column) {
  TPanel& caption = MakeComponent<TPanel>(*this);
  caption.SetParent(&column);
  caption.SetAlign(alTop);
  // Both as high as their font needs, at any resolution.
  caption.SetHeight(FontTextHeight(caption.Font()) + 6);
  caption.SetBevelOuter(bvNone);
  caption.SetAlignment(taLeftJustify);
  caption.SetCaption(kInfoCaption);
  info_ = &MakeComponent<TTextView>(*this);
  info_->SetParent(&column);
  info_->SetAlign(alTop);
  // Three lines of text, a horizontal scroll bar and 8 pixels for the edges: with 16-pixel text
  // and a 17-pixel bar, 48 + 17 + 8 = 73.
  info_->SetHeight(3 * FontTextHeight(info_->Font()) + GetSystemMetrics(SM_CYHSCROLL) + 8);
  // Unlike the words box this one is taken over at once, with no pending flag. Empty lines stay in
  // the box but are left out of the document, so two lines with an empty one between them are kept
  // as two.
  info_->OnChange = [this](TComponent*) {
    std::vector<std::string> lines = SplitTextLines(info_->Text());
    std::erase(lines, std::string());
    doc_.infoLines = std::move(lines);
    dirty_ = true;
  };
}

void TEditorForm::ShowInfoLines() {
  std::string text;
  // The break goes before a line once there is text already, so none trails after the last; edit
  // controls want "\r\n", not "\n" alone.
  for (const std::string& line : doc_.infoLines) text += (text.empty() ? "" : "\r\n") + line;
  info_->SetText(text);
}

void TEditorForm::OpenDialog() {
  // Typing sets dirty_ before the text is taken over, so the flag is enough to decide whether to
  // ask. A cancel, or a save that did not succeed, keeps the present song open.
  if (dirty_ && !CloseQuery()) return;
  // The filter is a list of null-ended pairs closed by an extra null: the last "\0" written plus
  // the literal's own terminator.
  const std::string name = ChooseFile(Handle(), L"Songs (*.mp3)\0*.mp3\0All files\0*.*\0", "", false);
  if (!name.empty()) OpenSong(name);
}

// The base class makes the window first, because SetMenu needs its handle. Popups appended with
// MF_POPUP belong to the bar and are freed along with it.
void TEditorForm::CreateWnd() {
  TForm::CreateWnd();
  // The menu belongs to the window: the system frees it with the window.
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, cmdOpen, L"&Open...");
  // The text after the tab is just shown in the menu; the key itself is handled in FormKeyDown.
  AppendMenuW(file, MF_STRING, cmdSave, L"&Save .LRC\tCtrl+S");
  AppendMenuW(file, MF_STRING, cmdSaveAs, L"Save .LRC &As...");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, cmdWriteTag, L"Write into the MP3's &Lyrics3 tag...");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_STRING, cmdExit, L"E&xit");
  HMENU cantava = CreatePopupMenu();
  AppendMenuW(cantava, MF_STRING, cmdShowInCantava, L"&Show in Cantava");
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(cantava), L"&Cantava");
  SetMenu(Handle(), bar);
}

LRESULT TEditorForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == kNotTextFile) {
    Ask(Handle(), not_text_message_, kAppName, MB_OK | MB_ICONWARNING);
    return 0;
  }
  if (msg == kWordsBoxFull) {
    const char* said =
        "The words box is full: what did not fit of the paste was left out. Everything already in it stays.";
    SetStatus(said);
    Ask(Handle(), said, kAppName, MB_OK | MB_ICONWARNING);
    return 0;
  }
  // The system uses the low four bits of the command itself, so they are masked off. A zero lp
  // means Alt or F10 alone; Alt with a letter carries the letter and goes on to the menu. After
  // Alt+Up the release of Alt is swallowed here once, and the keys stay in the list.
  if (msg == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_KEYMENU && lp == 0 && key_since_alt_) {
    key_since_alt_ = false;
    return 0;
  }
  // A menu's command comes without a control.
  if (msg == WM_COMMAND && lp == 0 && HIWORD(wp) == 0 && LOWORD(wp) >= cmdOpen &&
      LOWORD(wp) <= cmdShowInCantava) {
    // An exception must not leave a window procedure through the system's own calls, so it ends
    // here and becomes a status message.
    try {
      MenuCommand(LOWORD(wp));
    } catch (...) {
      SetStatus("That did not work: the system ran short. Your words are still here.");
    }
    return 0;
  }
  return TForm::WndProc(msg, wp, lp);
}

// The commands report their own outcome to the user, so their results are dropped here.
void TEditorForm::MenuCommand(int id) {
  switch (id) {
    case cmdOpen:
      OpenDialog();
      break;
    case cmdSave:
      Save();
      break;
    case cmdSaveAs:
      SaveAs();
      break;
    case cmdWriteTag:
      WriteTag();
      break;
    case cmdExit:
      Close();
      break;
    case cmdShowInCantava:
      ShowInCantava();
      break;
    default:
      break;
  }
}

// The order of the calls is the order on the tool bar. Without a tab stop the Tab key passes the
// buttons by.
TButton& TEditorForm::AddButton(const char* caption, TNotifyEvent click, bool groupStart) {
  TButton& b = MakeComponent<TButton>(*this);
  b.SetParent(buttons_);
  b.SetCaption(caption);
  b.SetTabStop(false);
  b.OnClick = std::move(click);
  tools_.push_back({&b, TToolKind::Button, groupStart});
  return b;
}

// The marker and time columns as wide as their widest text in the list's
// font, the words column all the rest of the list's width.
void TEditorForm::LayOutColumns() {
  // The selected font is the bold one, so the highlighted row fits its columns too.
  const TFont& font = rows_->SelFont();
  const int pad = std::max(FontTextHeight(font) / 2, 4);
  const int marker = MeasureText(font, "\xC2\xBB", DT_SINGLELINE | DT_NOPREFIX).cx + 2 * pad;
  const int time = MeasureText(font, "00:00.00 +99", DT_SINGLELINE | DT_NOPREFIX).cx + 2 * pad;
  THeaderStrings& sections = header_->Sections();
  sections.SetWidth(0, marker);
  sections.SetWidth(1, time);
  // The lower limit keeps the width from going negative in a narrow list. With pad 8, marker 24
  // and time 100, a list 300 wide leaves 176 for the words, while one 100 wide gives 32 instead of
  // -24.
  sections.SetWidth(2, std::max(rows_->ClientWidth() - marker - time, 4 * pad));
}

// Every box of the tool bar as wide as its caption in its own font (which
// grows with the screen's resolution), in rows as the window's width allows.
void TEditorForm::LayOutTools() {
  // Changing the panel's height below can raise OnResize, which calls this method again; the inner
  // call returns at once.
  if (laying_out_tools_) return;
  laying_out_tools_ = true;
  std::vector<TToolItem> items;
  for (const TTool& tool : tools_) {
    const TFont& font = tool.control->Font();
    const int h = std::max(FontTextHeight(font), 8);
    // The field is measured by the longest value ParseOffset lets through, not by what it holds,
    // so its width does not change as the user types.
    const std::string caption =
        tool.kind == TToolKind::Field ? std::string("-600000") : tool.control->Caption();
    const int cx = MeasureText(font, caption, DT_SINGLELINE).cx;
    switch (tool.kind) {
      case TToolKind::Button:
        // Padding follows the text height: a caption 60 wide and 16 high gives a button of 92 by
        // 32.
        items.push_back({cx + 2 * h, 2 * h, tool.groupStart});
        break;
      case TToolKind::Label:
        items.push_back({cx + 2, h + 2, tool.groupStart});
        break;
      case TToolKind::Field:
        items.push_back({cx + h, h + 9, tool.groupStart});
        break;
      case TToolKind::CheckBox:
        // The box, a gap, the caption and room for the focus frame.
        items.push_back({cx + 2 * h + 4, h + 7, tool.groupStart});
        break;
    }
  }
  const int width = std::max(buttons_->ClientWidth(), 1);
  const TToolBarLayout layout = LayOutToolBar(items, width, TToolBarSpacing{});
  // Items, places and tools_ are matched by index. A new tool kind needs its own case above, or
  // the places after it would go to the wrong boxes.
  for (std::size_t i = 0; i < tools_.size(); ++i) {
    const TToolPlace& p = layout.places[i];
    tools_[i].control->SetBounds(p.left, p.top, p.width, p.height);
  }
  if (buttons_->Height() != layout.height) buttons_->SetHeight(layout.height);
  laying_out_tools_ = false;
}

// Replaces the document without asking, so unsaved words must be dealt with before the call, as
// OpenDialog does. The path is kept even when loading fails, and stays the song that later saves
// refer to.
void TEditorForm::OpenSong(const std::string& path) {
  song_ = path;
  timing_.SetSong(path);
  doc_ = TLyricDocument();
  if (!path.empty()) {
    RemoveLeftoverSaves(path);
    TLoadedSong loaded = LoadSongDocument(
        path, settings_.searchPath, settings_.readCodePage ? settings_.readCodePage : settings_.codePage);
    if (!loaded.opened) {
      SetStatus("Cannot open \"" + path + "\": the words start empty; Save As keeps them elsewhere.");
    } else {
      doc_ = std::move(loaded.document);
      if (loaded.notText) {
        // Leaves early so that the warning in the status line is not replaced by the "words from"
        // message below.
        SayNotText(loaded.lyricFile);
        return FinishOpening();
      }
      std::string from = loaded.source == TLyricsSource::None ? "no words yet: type or paste them"
                         : loaded.lyricFile.empty()           ? "words from the song's Lyrics3 tag"
                                                              : "words from " + loaded.lyricFile;
      SetStatus(from + ".");
    }
  }
  FinishOpening();
}

// The common end of opening, with or without words. dirty_ is cleared after the boxes are filled,
// because their change handlers set it and a song just opened would otherwise ask to be saved.
void TEditorForm::FinishOpening() {
  doc_.SetCurrent(0);
  offset_->SetText("0");
  ShowDocument();
  dirty_ = false;
  UpdateCaption();
}

// The text is kept in a member because the message box reads it later, when the posted message
// arrives.
void TEditorForm::SayNotText(const std::string& file) {
  not_text_message_ =
      "\"" + FileNameIn(file) +
      "\" holds no text (the bytes of another kind of file): the editor starts with no words, "
      "and a save writes none of those bytes back.";
  SetStatus(not_text_message_);
  // Said once the window is up: the song may open before it shows.
  PostMessageW(Handle(), kNotTextFile, 0, 0);
}

// Goes through the names a save for this song can use. Nothing here depends on the outcome, so a
// leftover that cannot be removed does not stop the song from opening.
void TEditorForm::RemoveLeftoverSaves(const std::string& song) {
  TWin32SaveFileOps ops;
  for (const std::string& file : FilesSavedFor(song)) RemoveLeftoverNewFile(ops, file);
}

void TEditorForm::UpdateCaption() {
  std::string name = song_.empty() ? std::string("(no song)") : FileNameIn(song_);
  SetCaption(name + " - " + kAppName);
}

void TEditorForm::ShowDocument() {
  ShowInfoLines();
  text_->SetText(doc_.Text());
  // Filling the box may have raised its change handler; without this the next tick would hand the
  // same text back to the document as if it had been typed.
  text_pending_ = false;
  shown_current_ = -1;
  ShowRows();
}

// The index must be a valid line. A missing mark, stamp or text becomes a space, so the row has
// three filled fields in every case.
std::string TEditorForm::RowText(int i) const {
  const TLyricLine& line = doc_.Lines()[i];
  // The list takes UTF-8 as the document holds it: "»" marks the row sung.
  std::string row = (i == sung_row_ ? "\xC2\xBB" : " ");
  row += "\t" + StampCell(line) + "\t" + (line.text.empty() ? std::string(" ") : line.text);
  return row;
}

void TEditorForm::ShowRows() {
  // The old value is put back instead of false: if filling the list leads to another ShowRows, the
  // inner call must not switch off the guard the outer one still needs.
  const bool nested = showing_rows_;
  showing_rows_ = true;
  TScopeExit done{[this, nested] { showing_rows_ = nested; }};
  // One batch, and only the rows that differ: a stamp or the sung line
  // moving on changes one or two rows, and the list is told once.
  TTabLBStrings& items = rows_->Items();
  const auto count = static_cast<std::size_t>(doc_.Count());
  {
    // The inner block ends the batch before the index is set, so the selection is made on a list
    // that already has its final rows.
    TTabLBUpdate batch(items);
    while (items.Count() > count) items.Delete(items.Count() - 1);
    // With five rows shown and three lines left, the last two rows are already gone here; rows 0
    // to 2 are compared, and those that differ are replaced.
    for (std::size_t i = 0; i < count; ++i) {
      std::string row = RowText(static_cast<int>(i));
      if (i >= items.Count())
        items.Add(row);
      else if (items.Strings(i) != row)
        items.SetString(i, row);
    }
  }
  // The document's current line may lie past the end: with 12 lines and Current() at 12 the list
  // highlights row 11. An empty document selects nothing.
  const int current = doc_.Count() == 0 ? -1 : std::min(doc_.Current(), doc_.Count() - 1);
  if (rows_->ItemIndex() != current) rows_->SetItemIndex(current);
  shown_current_ = current;
}

// Moves the document only when the list's row differs from the one last shown. With 12 lines and
// the document past the end, row 11 is highlighted and shown_current_ is 11 too, so a stamp does
// not fall back onto the last line.
void TEditorForm::TakeListRow() {
  const int row = rows_->ItemIndex();
  if (row >= 0 && row != shown_current_) {
    doc_.SetCurrent(row);
    shown_current_ = row;
  }
}

// Cheap when nothing was typed, so callers need not check first. dirty_ is not touched, as the
// box's change handler has set it already.
void TEditorForm::TakeTextView() {
  if (!text_pending_) return;
  text_pending_ = false;
  doc_.SetText(text_->Text());
  ShowRows();
}

void TEditorForm::SetStatus(const std::string& text) {
  status_->SetCaption(" " + text);
}

// Words before row: the picked row number has to refer to the lines as they stand after the typing
// is taken over.
void TEditorForm::Stamp() {
  TakeTextView();
  TakeListRow();
  bool stamped = false;
  last_reading_ = timing_.StampNow(doc_, stamped);
  ShowPlayerState(last_reading_);
  if (stamped) {
    dirty_ = true;
    ShowRows();
    SetStatus("Stamped at " + FormatStamp(last_reading_.positionMs, false) + ".");
  } else if (last_reading_.situation == TPlayerSituation::Ours) {
    // The player plays this song, yet nothing was stamped. With 12 lines of which 9 have a stamp,
    // the message counts the 3 that remain.
    const int unstamped = doc_.Count() - doc_.StampedCount();
    if (doc_.Count() == 0)
      SetStatus("There are no lines to stamp yet: type or paste the words first.");
    else if (unstamped == 0)
      SetStatus("Every line is stamped: click a row to stamp it again.");
    else
      SetStatus("Past the last line: " + std::to_string(unstamped) +
                " line(s) have no stamp yet; click one to stamp it.");
  } else {
    SetStatus(TTimingLink::StatusText(last_reading_));
  }
}

void TEditorForm::FormKeyDown(TKeyCode& key, TShiftState shift) {
  // The system opens the menu bar when Alt is let go with no key between; a
  // key we take (Alt+Up) never reaches it, so that is told here.
  key_since_alt_ = key != VK_MENU && key != VK_F10;
  // Tested before the focus, so saving works from the other boxes too. The modifiers must match
  // exactly: Ctrl+Shift+S is not taken.
  if (key == 'S' && shift == ssCtrl) {
    key = 0;
    Save();
    return;
  }
  // Space, Backspace and the nudges belong to the timing list: in the Offset
  // box or on a button they keep their usual meaning.
  if (GetFocus() != rows_->Handle()) return;
  if ((key == VK_SPACE || key == VK_RETURN) && shift == 0) {
    key = 0;
    Stamp();
  } else if (key == VK_BACK && shift == 0) {
    key = 0;
    // Picks up the highlighted row first, so the stamp removed is that of the row the user sees
    // selected.
    TakeListRow();
    doc_.ClearCurrent();
    dirty_ = true;
    ShowRows();
  } else if ((key == VK_UP || key == VK_DOWN) && (shift == ssAlt || shift == (ssAlt | ssShift))) {
    // Up passes a positive step and Down a negative one; Shift chooses the finer step. The
    // document counts as changed only if NudgeCurrent reports that it did something.
    const std::int32_t step = shift & ssShift ? kFineNudgeMs : kNudgeMs;
    const std::int32_t delta = key == VK_UP ? step : -step;
    key = 0;
    TakeListRow();
    if (doc_.NudgeCurrent(delta)) dirty_ = true;
    ShowRows();
  }
}

void TEditorForm::TimerTick() {
  // Typing is taken a tick later, in one go.
  TakeTextView();
  // Carries on a request begun in ShowInCantava: it passes the time elapsed and whether the lyrics
  // window has appeared, and carries out the step that comes back.
  if (show_.Waiting()) ShowStep(show_.Tick(SinceCreated(), FindLyricsWindow() != nullptr));
  // The count goes up after the test, so full readings fall on ticks 0, 10, 20. The test at the
  // end of this method sees 1, 11, 21 and so refreshes the player panel on those same ticks.
  if (tick_++ % kFullReadEvery == 0) {
    last_reading_ = timing_.Read();
  } else if (last_reading_.situation == TPlayerSituation::Ours) {
    int lengthSec = 0, positionMs = 0;
    // The position alone is enough to move the sung mark. If the times cannot be had, a full
    // reading follows at once to find out what has changed in the player.
    if (link_.GetTimes(lengthSec, positionMs))
      last_reading_.positionMs = positionMs;
    else
      last_reading_ = timing_.Read();
  }
  const int sung =
      last_reading_.situation == TPlayerSituation::Ours ? doc_.SungRow(last_reading_.positionMs) : -1;
  // Rows are redrawn when the mark moves to another line, not at each tick. With another song or
  // no player, sung is -1 and the mark disappears.
  if (sung != sung_row_) {
    sung_row_ = sung;
    ShowRows();
  }
  if (tick_ % kFullReadEvery == 1) ShowPlayerState(last_reading_);
}

void TEditorForm::ShowPlayerState(const TPlayerReading& reading) {
  const std::string text = " " + TTimingLink::StatusText(reading);
  // Unchanged text is not set again: the panel would flicker twice a second.
  if (player_state_->Caption() != text) player_state_->SetCaption(text);
}

// The check boxes are read at the moment of saving; the classic setting from outside only gave its
// box the starting state.
TLrcOptions TEditorForm::LrcOptions() const {
  TLrcOptions o;
  o.classic = classic_->Checked();
  o.forceUtf8 = utf8_->Checked();
  o.codePage = settings_.codePage;
  return o;
}

std::string TEditorForm::VanishedSong() const {
  if (song_.empty() || Exists(song_)) return {};
  const DWORD e = GetLastError();
  // Only a missing file or folder counts as gone. Another error, such as access denied, gives an
  // empty result, and the save goes ahead and reports its own failure.
  if (e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND) return {};
  return "The song \"" + FileNameIn(song_) +
         "\" is no longer where it was opened (moved, renamed or deleted)";
}

// Chooses where the words go. With no song it asks for a name; ten lines without a stamp go to
// SaveUnstamped; ten lines with one stamp, or no lines at all, go to the .LRC beside the song.
bool TEditorForm::Save() {
  TakeTextView();
  if (song_.empty()) return SaveAs();
  if (const std::string gone = VanishedSong(); !gone.empty()) {
    SetStatus(gone + ": nothing was saved; your words are still here.");
    const std::string question =
        gone + ": a .LRC beside it would belong to no song.\n\nSave the words in another place?";
    if (Ask(Handle(), question, kAppName, MB_YESNO | MB_ICONWARNING) == IDYES) return SaveAs();
    return false;
  }
  if (doc_.Count() > 0 && doc_.StampedCount() == 0) return SaveUnstamped();
  return SaveTo(LrcPathFor(song_));
}

bool TEditorForm::SaveUnstamped() {
  const std::string lrc = LrcPathFor(song_), txt = TxtPathFor(song_);
  // Cantava reads a .LRC beside the song before a .TXT: one left there would
  // hide the words saved.
  bool lrcAside = false;
  if (Exists(lrc)) {
    const std::string question =
        "No line has a stamp yet, and a .LRC keeps only stamped lines.\n\nYes: save the words as \"" +
        FileNameIn(txt) + "\" and keep \"" + FileNameIn(lrc) + "\" as \"" + FileNameIn(BackupPathFor(lrc)) +
        "\", so that Cantava shows them.\nNo: save \"" + FileNameIn(lrc) + "\" with every line at 00:00.";
    const int answer = Ask(Handle(), question, kAppName, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) {
      SetStatus("Nothing was saved; your words are still here.");
      return false;
    }
    if (answer == IDNO) return SaveTo(lrc);
    lrcAside = true;
  }
  // The words are saved before the .LRC is moved, so a save that is given up leaves the old file
  // where it was.
  if (!SaveTo(txt)) return false;
  if (lrcAside) {
    TWin32SaveFileOps ops;
    // The words are already on disk here, so a failed move changes the message but not the result.
    if (ops.MoveReplacing(lrc, BackupPathFor(lrc)) != TFileError::None)
      SetStatus("Saved " + txt + ", but \"" + FileNameIn(lrc) +
                "\" could not be moved aside: Cantava still shows it.");
  }
  return true;
}

// Leaves song_ as it is: a later Save goes beside the song again, not to the name chosen here.
bool TEditorForm::SaveAs() {
  TakeTextView();
  const std::string suggestion = song_.empty() ? std::string("Lyrics.LRC") : FileNameIn(LrcPathFor(song_));
  const std::string name =
      ChooseFile(Handle(), L"Lyric files (*.lrc)\0*.lrc\0All files\0*.*\0", suggestion, true);
  if (name.empty()) return false;
  return SaveTo(name);
}

// The common end of the saves to a file. The target's extension decides the format: .TXT gets the
// words alone, other names get .LRC text. After a failure it can go back to SaveAs, and the two
// alternate until a save succeeds or the user declines.
bool TEditorForm::SaveTo(const std::string& target) {
  const bool wordsAlone = IsTxtPath(target);
  const TLrcText lrc = wordsAlone ? BuildTxtText(doc_, LrcOptions()) : BuildLrcText(doc_, LrcOptions());
  TWin32SaveFileOps ops;
  TSaveHooks hooks;
  hooks.afterNewFile = settings_.afterNewFile;
  const TSaveResult r = SaveAtomically(ops, target, lrc.bytes, hooks);
  if (!r.saved) {
    SetStatus(r.message);
    const std::string question = r.message + "\n\nSave the words in another place?";
    if (Ask(Handle(), question, kAppName, MB_YESNO | MB_ICONWARNING) == IDYES) return SaveAs();
    return false;
  }
  // Cleared before the tag is offered, so turning the offer down does not make the finished save
  // count as undone.
  dirty_ = false;
  std::string said = "Saved " + target + (lrc.utf8 ? " (UTF-8)." : ".");
  if (wordsAlone) said += " The words alone, without stamps: stamp a line to save a .LRC.";
  if (lrc.carriedStamps)
    said += " " + std::to_string(lrc.carriedStamps) + " line(s) without a stamp took the one before.";
  SetStatus(said);
  OfferTagWriting(said);
  return true;
}

void TEditorForm::OfferTagWriting(const std::string& saved) {
  if (song_.empty() || !TagWordsComeFirst(song_, settings_.codePage)) return;
  const std::string name = FileNameIn(song_);
  SetStatus(saved + " Cantava still shows the words of the Lyrics3 tag of " + name + ", which come first.");
  const std::string question =
      saved +
      "\n\nCantava shows the words of the song's Lyrics3 tag before a .LRC or .TXT: the lyrics window " +
      "stays as it was.\n\nWrite these words into the Lyrics3 tag of \"" + name +
      "\" too? The song is copied, its audio unchanged, with the new tag; stamps are kept in whole seconds.";
  // The user has just agreed, so WriteTag skips its own question. Its result is not needed: the
  // file is saved either way.
  if (Ask(Handle(), question, kAppName, MB_YESNO | MB_ICONQUESTION) == IDYES) WriteTag(false);
}

// The checks run from cheap to final: a song must be open, it must still be there, and the user
// must agree. The song is not touched before that.
bool TEditorForm::WriteTag(bool askFirst) {
  TakeTextView();
  if (song_.empty()) {
    SetStatus("Open a song first: the words go into its own Lyrics3 tag.");
    return false;
  }
  if (const std::string gone = VanishedSong(); !gone.empty()) {
    const std::string said =
        gone + ": there is no tag to write into. Your words are still here: Save As keeps them.";
    SetStatus(said);
    Ask(Handle(), said, kAppName, MB_OK | MB_ICONWARNING);
    return false;
  }
  const std::string name = FileNameIn(song_);
  const std::string question =
      "Write the words into the Lyrics3 tag of \"" + name +
      "\"?\n\nThe song is copied, its audio unchanged, into a new file beside it with the "
      "new tag; the copy is checked and then takes the song's place. Stamps are kept in "
      "whole seconds, as the tag holds them. Cantava shows a tag's words before a .LRC's.";
  // The second button, No, is the default, so a hasty Enter does not rewrite the song.
  if (askFirst && Ask(Handle(), question, "Write into the MP3's Lyrics3 tag",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
    SetStatus("The song was not changed.");
    return false;
  }
  std::unique_ptr<TSongFileOps> ops = MakeSystemSongFileOps();
  TSaveHooks hooks;
  hooks.afterNewFile = settings_.afterNewFile;
  TLyrics3Options options;
  options.codePage = settings_.codePage;
  const TTagWriteResult r = WriteLyrics3Tag(*ops, song_, doc_, options, hooks);
  SetStatus(r.message);
  if (!r.written) {
    Ask(Handle(), r.message, kAppName, MB_OK | MB_ICONWARNING);
    return false;
  }
  // Words held in the tag count as saved, so closing afterwards does not ask again.
  dirty_ = false;
  return true;
}

// Tries the candidates in the order given. One that exists but will not start does not end the
// search.
bool TEditorForm::RunLauncher() {
  for (const std::string& exe : LauncherCandidates(settings_.ownFolder, settings_.winampFolder)) {
    if (!Exists(exe)) continue;
    if (StartProgram(exe)) return true;
  }
  return false;
}

// A negative play state is taken as no Winamp. Start chooses the first step; if that is to ask
// Winamp, the timer follows up until the window appears or the wait ends.
void TEditorForm::ShowInCantava() {
  const bool winamp = link_.GetPlayState() >= 0;
  ShowStep(show_.Start(FindLyricsWindow() != nullptr, winamp));
}

void TEditorForm::ShowStep(TShowAction action) {
  switch (action) {
    case TShowAction::None:
      break;
    case TShowAction::BringToFront:
      // Looked up again, because the window may have closed since the step was chosen.
      if (HWND w = FindLyricsWindow()) SetForegroundWindow(w);
      SetStatus(dirty_ ? "Cantava shows the words last saved: these changes are not saved yet."
                       : "Cantava shows the song's saved words.");
      break;
    case TShowAction::ToggleVis:
      if (HWND winamp = reinterpret_cast<HWND>(link_.PlayerWnd()))
        PostMessageW(winamp, WM_COMMAND, kCmdToggleVis, 0);
      // Starts the wait on the same clock that TimerTick passes to Tick.
      show_.Sent(SinceCreated());
      SetStatus("Asking Winamp to start Cantava...");
      break;
    case TShowAction::UndoToggleAndRunLauncher:
      // Winamp's chosen plug-in is another one: it is put back as it was.
      if (HWND winamp = reinterpret_cast<HWND>(link_.PlayerWnd()))
        PostMessageW(winamp, WM_COMMAND, kCmdToggleVis, 0);
      [[fallthrough]];
    case TShowAction::RunLauncher:
      SetStatus(RunLauncher()
                    ? "Cantava opens on its own (VERSANA.EXE)."
                    : "Cannot find VERSANA.EXE beside the editor or in Winamp's folder: start Cantava "
                      "from Winamp (Preferences, Visualization).");
      break;
  }
}

// Also used before another song is opened. No gives up the changes; Yes returns what Save returns,
// so a save that failed or was cancelled keeps the window and its words.
bool TEditorForm::CloseQuery() {
  TakeTextView();
  if (!dirty_) return true;
  const int answer =
      Ask(Handle(), "Save the changed words before closing?", kAppName, MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) return Save();
  return true;
}

}  // namespace cantava
