#pragma once
// The lyrics editor's window: the buttons, the text view on the left, the
// timing list on the right (one row per line: the mark of the line being
// sung, its stamp, its words; the current row highlighted as in the lyrics
// window) and the status line.
#include <functional>
#include <string>

#include "tablist/tablist.h"
#include "ui/extctrls_win32.h"
#include "ui/forms_win32.h"
#include "ui/stdctrls_win32.h"
#include "versapen/atomic_save.h"
#include "versapen/editor_commands.h"
#include "versapen/lrc_writer.h"
#include "versapen/lyric_document.h"
#include "versapen/show_in_cantava.h"
#include "versapen/text_view_win32.h"
#include "versapen/timing_link.h"
#include "versapen/timing_rows_win32.h"

namespace cantava {

struct TEditorSettings {
  // Modern_Tags off: stamps are written as "[mm:ss]".
  bool classic = false;
  std::string searchPath;
  // The system's ANSI code page, the one files are saved in when it holds the words.
  unsigned codePage = 1252;
  // The code page older (8-bit) files are read in, as Cantava is set to read
  // them; 0: the system's.
  unsigned readCodePage = 0;
  // Runs when a save's new file is whole, before the old file is touched.
  std::function<void(const std::string& newFile)> afterNewFile;
  // The editor's own folder and Winamp's, where VERSANA.EXE is looked for
  // (each ends in its separator).
  std::string ownFolder;
  std::string winampFolder;
};

class TEditorForm : public TForm {
 public:
  TEditorForm(TPlayerLink& link, const TEditorSettings& settings);

  // Loads the song's words (an empty path starts an empty document).
  void OpenSong(const std::string& path);
  // Saves the .LRC beside the song; on failure says so and offers Save As.
  bool Save();
  bool SaveAs();
  // Writes the words into the song's Lyrics3 tag after asking.
  // askFirst: false where the user already chose to write the tag.
  bool WriteTag(bool askFirst = true);
  // Brings the lyrics window back on the saved words.
  void ShowInCantava();
  // The timing list takes the keys (Space stamps there).
  void FocusRows() { rows_->SetFocus(); }
  // What the editor holds, for the benchmark's checks.
  const TLyricDocument& Document() const { return doc_; }
  // The timing list's window, for the checks of what it shows.
  HWND RowsWindow() const { return rows_->Handle(); }

 protected:
  bool CloseQuery() override;
  void KeyDown(TKeyCode& key, TShiftState shift) override;
  void CreateWnd() override;
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  TButton& AddButton(const char* caption, TNotifyEvent click, bool groupStart = false);
  void LayOutTools();
  void LayOutColumns();
  void FormKeyDown(TKeyCode& key, TShiftState shift);
  void TimerTick();
  void TakeTextView();
  void ShowDocument();
  void ShowRows();
  // The timing list's row for line i: the sung mark, the stamp, the words.
  std::string RowText(int i) const;
  void TakeListRow();
  // The status line's message: it stays until a newer one replaces it.
  void SetStatus(const std::string& text);
  // What Winamp does, beside the message, kept up to date by the timer.
  void ShowPlayerState(const TPlayerReading& reading);
  void Stamp();
  bool SaveTo(const std::string& target);
  // Words without any stamp go into the song's .TXT (a .LRC would give
  // every line 00:00); asks first where a .LRC beside the song would hide it.
  bool SaveUnstamped();
  // After a save beside a song whose Lyrics3 tag Cantava shows first: says
  // the window will not change and offers to write the words into the tag.
  void OfferTagWriting(const std::string& saved);
  // The box of the extra-information lines, on top of the words column.
  void MakeInfoBox(TPanel& column);
  void ShowInfoLines();
  void FinishOpening();
  void SayNotText(const std::string& file);
  // What to tell when the song was moved or deleted while open; empty while it is there.
  std::string VanishedSong() const;
  TLrcOptions LrcOptions() const;
  void UpdateCaption();
  // What a save or tag rewrite cut short left beside the song.
  void RemoveLeftoverSaves(const std::string& song);
  void MenuCommand(int id);
  void OpenDialog();
  void ShowStep(TShowAction action);
  bool RunLauncher();
  // Milliseconds since the window was made (the tick count wraps).
  std::int32_t SinceCreated() const { return static_cast<std::int32_t>(GetTickCount() - created_); }

  TPlayerLink& link_;
  TTimingLink timing_;
  TEditorSettings settings_;
  TLyricDocument doc_;
  std::string song_;
  bool dirty_ = false;
  bool text_pending_ = false;
  int sung_row_ = -1;
  int shown_current_ = -1;
  int tick_ = 0;
  TPlayerReading last_reading_;
  TShowInCantava show_;
  DWORD created_ = GetTickCount();
  // A key came after the last Alt press: its release is no call for the menu bar.
  bool key_since_alt_ = false;
  // The list is being filled or set from the document, not by the user.
  bool showing_rows_ = false;

  TPanel* buttons_ = nullptr;
  enum class TToolKind { Button, Label, Field, CheckBox };
  struct TTool {
    TControl* control;
    TToolKind kind;
    bool groupStart;
  };
  // The tool bar's boxes in their order, laid out again as its width changes.
  std::vector<TTool> tools_;
  bool laying_out_tools_ = false;
  TPanel* status_ = nullptr;
  TPanel* player_state_ = nullptr;
  TTextView* text_ = nullptr;
  TTextView* info_ = nullptr;
  std::string not_text_message_;
  TTabLBHeader* header_ = nullptr;
  TTimingRows* rows_ = nullptr;
  TEdit* offset_ = nullptr;
  TCheckBox* classic_ = nullptr;
  TCheckBox* utf8_ = nullptr;
  TTimer* timer_ = nullptr;
};

}  // namespace cantava
