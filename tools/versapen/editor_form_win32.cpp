#include "versapen/editor_form_win32.h"

#include <commdlg.h>

#include <cstdlib>

#include "util/handles_win32.h"
#include "util/wide_text_win32.h"
#include "versapen/document_loading.h"
#include "versapen/path_names.h"
#include "versapen/same_file_win32.h"
#include "versapen/save_file_ops_win32.h"
#include "versapen/song_file_ops.h"
#include "versapen/tag_rewrite.h"

namespace cantava {

namespace {

// Posted to the form when the words box refused part of a paste.
constexpr UINT kWordsBoxFull = WM_APP + 1;

constexpr unsigned kTickMs = 50;
// The playlist is asked for on every tenth tick only: Winamp writes a file
// for each answer.
constexpr int kFullReadEvery = 10;
constexpr const char* kAppName = "Cantava lyrics editor";

int ParseOffset(const std::string& text) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str()) return 0;
  return static_cast<int>(v < -600000 ? -600000 : v > 600000 ? 600000 : v);
}

std::string StampCell(const TLyricLine& line) {
  if (!line.ms) return " ";
  std::string cell = FormatStamp(*line.ms, false);
  cell = cell.substr(1, cell.size() - 2);
  if (!line.moreMs.empty()) cell += " +" + std::to_string(line.moreMs.size());
  return cell;
}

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

bool Exists(const std::string& path) {
  return GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The name the user chose in the system's Open or Save As dialog; empty when
// cancelled. The buffer holds any path the wide calls take.
constexpr DWORD kDialogPath = 32768;

std::string ChooseFile(HWND owner, const wchar_t* filter, const std::string& suggestion, bool save) {
  std::wstring name(kDialogPath, L'\0');
  const std::wstring given = Widen(suggestion);
  given.copy(name.data(), std::min<std::size_t>(given.size(), kDialogPath - 1));
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = name.data();
  ofn.nMaxFile = kDialogPath;
  if (save) {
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

HWND FindLyricsWindow() {
  HWND found = nullptr;
  EnumWindows(FindLyricsWindowProc, reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace

void TEditorForm::KeyDown(TKeyCode& key, TShiftState shift) {
  FormKeyDown(key, shift);
  if (key != 0) TForm::KeyDown(key, shift);
}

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
  AddButton("&Open...", 70, [this](TComponent*) { OpenDialog(); });
  AddButton("&Save", 60, [this](TComponent*) { Save(); });
  AddButton("Save &As...", 76, [this](TComponent*) { SaveAs(); });
  next_button_left_ += 12;
  AddButton("Play", 50, [this](TComponent*) { timing_.Play(); });
  AddButton("Pause", 50, [this](TComponent*) { timing_.Pause(); });
  AddButton("Stop", 50, [this](TComponent*) { timing_.Stop(); });
  AddButton("Back 5 s", 64, [this](TComponent*) { timing_.Back5s(); });
  next_button_left_ += 12;

  TLabel& offsetLabel = MakeComponent<TLabel>(*this);
  offsetLabel.SetParent(buttons_);
  offsetLabel.SetCaption("Offset (ms):");
  offsetLabel.SetBounds(next_button_left_, 10, 70, 16);
  offset_ = &MakeComponent<TEdit>(*this);
  offset_->SetParent(buttons_);
  offset_->SetBounds(next_button_left_ + 72, 6, 56, 22);
  offset_->SetText("0");
  offset_->OnChange = [this](TComponent*) {
    doc_.SetOffsetMs(ParseOffset(offset_->Text()));
    dirty_ = true;
    ShowRows();
  };
  classic_ = &MakeComponent<TCheckBox>(*this);
  classic_->SetParent(buttons_);
  classic_->SetCaption("[mm:ss] only");
  classic_->SetBounds(next_button_left_ + 138, 8, 96, 20);
  classic_->SetChecked(settings_.classic);
  utf8_ = &MakeComponent<TCheckBox>(*this);
  utf8_->SetParent(buttons_);
  utf8_->SetCaption("UTF-8");
  utf8_->SetBounds(next_button_left_ + 238, 8, 64, 20);

  status_ = &MakeComponent<TPanel>(*this);
  status_->SetParent(this);
  status_->SetAlign(alBottom);
  status_->SetHeight(24);
  status_->SetBevelOuter(bvLowered);
  status_->SetAlignment(taLeftJustify);

  text_ = &MakeComponent<TTextView>(*this);
  text_->SetParent(this);
  text_->SetAlign(alLeft);
  text_->SetWidth(360);
  text_->OnChange = [this](TComponent*) {
    text_pending_ = true;
    dirty_ = true;
  };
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
  captions.Add("");
  captions.Add("Time");
  captions.Add("Words");
  header_->SetSections(captions);
  header_->Sections().SetWidth(0, 18);
  header_->Sections().SetWidth(1, 96);

  rows_ = &MakeComponent<TStringsTabLB>(*this);
  rows_->SetParent(&timing);
  rows_->SetAlign(alClient);
  rows_->SetHeader(header_);
  rows_->Font().SetName("Tahoma");
  rows_->Font().SetSize(10);
  TFont sel = rows_->Font();
  sel.SetColor(clWhite);
  sel.SetStyle(fsBold);
  rows_->SetSelFont(sel);
  rows_->SetSelNoFocusFont(sel);
  rows_->SetSelNoFocusCol(RGBColor(90, 110, 160));
  rows_->SetItemHeight(20);
  rows_->SetSelItemHeight(22);
  rows_->SetSelNoFocItemHeight(22);
  rows_->OnClick = [this](TComponent*) { TakeListRow(); };
  rows_->OnDblClick = [this](TComponent*) {
    TakeListRow();
    if (!timing_.SeekTo(doc_, doc_.Current()))
      SetStatus("Winamp can jump only to a stamped line of this song.");
  };

  timer_ = &MakeComponent<TTimer>(*this);
  timer_->SetInterval(kTickMs);
  timer_->OnTimer = [this](TComponent*) { TimerTick(); };
  timer_->SetEnabled(true);
}

void TEditorForm::OpenDialog() {
  if (dirty_ && !CloseQuery()) return;
  const std::string name = ChooseFile(Handle(), L"Songs (*.mp3)\0*.mp3\0All files\0*.*\0", "", false);
  if (!name.empty()) OpenSong(name);
}

void TEditorForm::CreateWnd() {
  TForm::CreateWnd();
  // The menu belongs to the window: the system frees it with the window.
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, cmdOpen, L"&Open...");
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
  if (msg == kWordsBoxFull) {
    const char* said =
        "The words box is full: what did not fit of the paste was left out. Everything already in it stays.";
    SetStatus(said);
    Ask(Handle(), said, kAppName, MB_OK | MB_ICONWARNING);
    return 0;
  }
  // A menu's command comes without a control.
  if (msg == WM_COMMAND && lp == 0 && HIWORD(wp) == 0 && LOWORD(wp) >= cmdOpen &&
      LOWORD(wp) <= cmdShowInCantava) {
    try {
      MenuCommand(LOWORD(wp));
    } catch (...) {
      SetStatus("That did not work: the system ran short. Your words are still here.");
    }
    return 0;
  }
  return TForm::WndProc(msg, wp, lp);
}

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

TButton& TEditorForm::AddButton(const char* caption, int width, TNotifyEvent click) {
  TButton& b = MakeComponent<TButton>(*this);
  b.SetParent(buttons_);
  b.SetCaption(caption);
  b.SetBounds(next_button_left_, 4, width, 26);
  b.SetTabStop(false);
  b.OnClick = std::move(click);
  next_button_left_ += width + 4;
  return b;
}

void TEditorForm::OpenSong(const std::string& path) {
  song_ = path;
  timing_.SetSong(path);
  doc_ = TLyricDocument();
  if (!path.empty()) {
    TLoadedSong loaded = LoadSongDocument(
        path, settings_.searchPath, settings_.readCodePage ? settings_.readCodePage : settings_.codePage);
    if (!loaded.opened) {
      SetStatus("Cannot open \"" + path + "\": the words start empty; Save As keeps them elsewhere.");
    } else {
      doc_ = std::move(loaded.document);
      std::string from = loaded.source == TLyricsSource::None ? "no words yet: type or paste them"
                         : loaded.lyricFile.empty()           ? "words from the song's Lyrics3 tag"
                                                              : "words from " + loaded.lyricFile;
      SetStatus(from + ".");
    }
  }
  doc_.SetCurrent(0);
  offset_->SetText("0");
  ShowDocument();
  dirty_ = false;
  UpdateCaption();
}

void TEditorForm::UpdateCaption() {
  std::string name = song_.empty() ? std::string("(no song)") : FileNameIn(song_);
  SetCaption(name + " - " + kAppName);
}

void TEditorForm::ShowDocument() {
  text_->SetText(doc_.Text());
  text_pending_ = false;
  shown_current_ = -1;
  ShowRows();
}

void TEditorForm::ShowRows() {
  TStringList items;
  for (int i = 0; i < doc_.Count(); ++i) {
    const TLyricLine& line = doc_.Lines()[i];
    // The list takes UTF-8 as the document holds it: "»" marks the row sung.
    std::string row = (i == sung_row_ ? "\xC2\xBB" : " ");
    row += "\t" + StampCell(line) + "\t" + (line.text.empty() ? std::string(" ") : line.text);
    items.Add(row);
  }
  const int top = rows_->TopIndex();
  rows_->SetItems(items);
  const int current = doc_.Count() == 0 ? -1 : std::min(doc_.Current(), doc_.Count() - 1);
  rows_->SetItemIndex(current);
  if (top < doc_.Count()) rows_->SetTopIndex(top);
  shown_current_ = current;
}

void TEditorForm::TakeListRow() {
  const int row = rows_->ItemIndex();
  if (row >= 0 && row != shown_current_) {
    doc_.SetCurrent(row);
    shown_current_ = row;
  }
}

void TEditorForm::TakeTextView() {
  if (!text_pending_) return;
  text_pending_ = false;
  doc_.SetText(text_->Text());
  ShowRows();
}

void TEditorForm::SetStatus(const std::string& text) {
  status_->SetCaption(" " + text);
}

void TEditorForm::Stamp() {
  TakeTextView();
  TakeListRow();
  bool stamped = false;
  last_reading_ = timing_.StampNow(doc_, stamped);
  if (stamped) {
    dirty_ = true;
    ShowRows();
    SetStatus("Stamped at " + FormatStamp(last_reading_.positionMs, false) + ".");
  } else if (last_reading_.situation == TPlayerSituation::Ours) {
    SetStatus("Every line is stamped: click a row to stamp it again.");
  } else {
    SetStatus(TTimingLink::StatusText(last_reading_));
  }
}

void TEditorForm::FormKeyDown(TKeyCode& key, TShiftState shift) {
  const bool inText = GetFocus() == text_->EditHandle();
  if (key == 'S' && shift == ssCtrl) {
    key = 0;
    Save();
    return;
  }
  if (inText) return;
  if ((key == VK_SPACE || key == VK_RETURN) && shift == 0) {
    key = 0;
    Stamp();
  } else if (key == VK_BACK && shift == 0) {
    key = 0;
    TakeListRow();
    doc_.ClearCurrent();
    dirty_ = true;
    ShowRows();
  } else if ((key == VK_UP || key == VK_DOWN) && (shift == ssAlt || shift == (ssAlt | ssShift))) {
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
  if (show_.Waiting()) ShowStep(show_.Tick(SinceCreated(), FindLyricsWindow() != nullptr));
  if (tick_++ % kFullReadEvery == 0) {
    last_reading_ = timing_.Read();
  } else if (last_reading_.situation == TPlayerSituation::Ours) {
    int lengthSec = 0, positionMs = 0;
    if (link_.GetTimes(lengthSec, positionMs))
      last_reading_.positionMs = positionMs;
    else
      last_reading_ = timing_.Read();
  }
  const int sung =
      last_reading_.situation == TPlayerSituation::Ours ? doc_.SungRow(last_reading_.positionMs) : -1;
  if (sung != sung_row_) {
    sung_row_ = sung;
    ShowRows();
  }
  if (tick_ % kFullReadEvery == 1 && last_reading_.situation != TPlayerSituation::Ours)
    SetStatus(TTimingLink::StatusText(last_reading_));
}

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
  if (e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND) return {};
  return "The song \"" + FileNameIn(song_) +
         "\" is no longer where it was opened (moved, renamed or deleted)";
}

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
  return SaveTo(LrcPathFor(song_));
}

bool TEditorForm::SaveAs() {
  TakeTextView();
  const std::string suggestion = song_.empty() ? std::string("Lyrics.LRC") : FileNameIn(LrcPathFor(song_));
  const std::string name =
      ChooseFile(Handle(), L"Lyric files (*.lrc)\0*.lrc\0All files\0*.*\0", suggestion, true);
  if (name.empty()) return false;
  return SaveTo(name);
}

bool TEditorForm::SaveTo(const std::string& target) {
  const TLrcText lrc = BuildLrcText(doc_, LrcOptions());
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
  dirty_ = false;
  std::string said = "Saved " + target + (lrc.utf8 ? " (UTF-8)." : ".");
  if (lrc.carriedStamps)
    said += " " + std::to_string(lrc.carriedStamps) + " line(s) without a stamp took the one before.";
  SetStatus(said);
  return true;
}

bool TEditorForm::WriteTag() {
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
  if (Ask(Handle(), question, "Write into the MP3's Lyrics3 tag",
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
  dirty_ = false;
  return true;
}

bool TEditorForm::RunLauncher() {
  for (const std::string& exe : LauncherCandidates(settings_.ownFolder, settings_.winampFolder)) {
    if (!Exists(exe)) continue;
    if (StartProgram(exe)) return true;
  }
  return false;
}

void TEditorForm::ShowInCantava() {
  const bool winamp = link_.GetPlayState() >= 0;
  ShowStep(show_.Start(FindLyricsWindow() != nullptr, winamp));
}

void TEditorForm::ShowStep(TShowAction action) {
  switch (action) {
    case TShowAction::None:
      break;
    case TShowAction::BringToFront:
      if (HWND w = FindLyricsWindow()) SetForegroundWindow(w);
      SetStatus(dirty_ ? "Cantava shows the words last saved: these changes are not saved yet."
                       : "Cantava shows the song's saved words.");
      break;
    case TShowAction::ToggleVis:
      if (HWND winamp = reinterpret_cast<HWND>(link_.PlayerWnd()))
        PostMessageW(winamp, WM_COMMAND, kCmdToggleVis, 0);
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
