#pragma once
// The lyrics editor's window: the buttons, the text view on the left, the
// timing list on the right (one row per line: the mark of the line being
// sung, its stamp, its words; the current row highlighted as in the lyrics
// window) and the status line.
#include <string>

#include "tablist/tablist.h"
#include "ui/extctrls_win32.h"
#include "ui/forms_win32.h"
#include "ui/stdctrls_win32.h"
#include "versapen/atomic_save.h"
#include "versapen/lrc_writer.h"
#include "versapen/lyric_document.h"
#include "versapen/text_view_win32.h"
#include "versapen/timing_link.h"

namespace cantava {

struct TEditorSettings {
  // Modern_Tags off: stamps are written as "[mm:ss]".
  bool classic = false;
  std::string searchPath;
  unsigned codePage = 1252;
  // Test hook: the program ends right after the new file of a save is written.
  bool stopAfterNewFile = false;
};

class TEditorForm : public TForm {
 public:
  TEditorForm(TPlayerLink& link, const TEditorSettings& settings);

  // Loads the song's words (an empty path starts an empty document).
  void OpenSong(const std::string& path);
  // Saves the .LRC beside the song; on failure says so and offers Save As.
  bool Save();
  bool SaveAs();
  // The timing list takes the keys (Space stamps there).
  void FocusRows() { rows_->SetFocus(); }

 protected:
  bool CloseQuery() override;

 private:
  TButton& AddButton(const char* caption, int width, TNotifyEvent click);
  void FormKeyDown(TKeyCode& key, TShiftState shift);
  void TimerTick();
  void TakeTextView();
  void ShowDocument();
  void ShowRows();
  void TakeListRow();
  void SetStatus(const std::string& text);
  void Stamp();
  bool SaveTo(const std::string& target);
  TLrcOptions LrcOptions() const;
  void UpdateCaption();

  TPlayerLink& link_;
  TTimingLink timing_;
  TEditorSettings settings_;
  TLyricDocument doc_;
  std::string song_;
  bool dirty_ = false;
  bool textPending_ = false;
  int sungRow_ = -1;
  int shownCurrent_ = -1;
  int tick_ = 0;
  TPlayerReading lastReading_;

  TPanel* buttons_ = nullptr;
  int nextButtonLeft_ = 4;
  TPanel* status_ = nullptr;
  TTextView* text_ = nullptr;
  TTabLBHeader* header_ = nullptr;
  TStringsTabLB* rows_ = nullptr;
  TEdit* offset_ = nullptr;
  TCheckBox* classic_ = nullptr;
  TCheckBox* utf8_ = nullptr;
  TTimer* timer_ = nullptr;
};

}  // namespace cantava
