// The time-stamp step of the window: the follower over the lyrics list.
#include <algorithm>
#include <vector>

#include "player/player.h"
#include "settings/settings.h"
#include "settings/settings_exchange.h"
#include "tablist/tablist.h"
#include "window/showlyr.h"

namespace cantava {

namespace {

class TLyricsListView : public TStampListView {
 public:
  explicit TLyricsListView(TStringsTabLB& list) : list_(list) {}
  int ItemCount() const override { return static_cast<int>(list_.Items().Count()); }
  int ItemsPerPage() const override { return list_.ItemsPerPage(); }
  int TopIndex() const override { return list_.TopIndex(); }
  void SetTopIndex(int top) override { list_.SetTopIndex(top); }
  int ItemIndex() const override { return list_.ItemIndex(); }
  void SetItemIndex(int line) override { list_.SetItemIndex(line); }
  std::intptr_t LineObject(int line) const override {
    return list_.Items().Objects(static_cast<std::size_t>(line));
  }
  // Lines sung together show as the list's multiple selection; the list takes
  // it on only while such a group is shown, so a track of one line per stamp
  // keeps the list exactly as it always was.
  void HighlightTogether(const std::vector<int>& lines) override {
    if (lines.size() < 2) {
      if (list_.MultiSelect()) list_.SetMultiSelect(false);
      return;
    }
    if (!list_.MultiSelect()) list_.SetMultiSelect(true);
    TTabLBStrings& items = list_.Items();
    items.SelectRange(-1, -1);
    for (int line : lines) items.SetMark(line, true);
    list_.Invalidate();
  }

 private:
  TStringsTabLB& list_;
};

// Passes the follower's slide steps back to the form.
class TFormSlides : public TSlideStepper {
 public:
  explicit TFormSlides(TLyricsForm& form) : form_(form) {}
  void SlideStep(int pos, int len) override { form_.SlideStep(pos, len); }

 private:
  TLyricsForm& form_;
};

}  // namespace

void TLyricsForm::TimeStampStep(std::int32_t posMs, int len) {
  TLyricsListView view(*Lyrics);
  TFormSlides slides(*this);
  TStampOptions options;
  options.centerV = Settings.CenterV;
  options.tsEst = Settings.TSEst;
  options.lyricsTextLen = lyrics_text_len_;
  cantava::TimeStampStep(follower_, line_times_, view, options, slides, posMs, len);
}

void TLyricsForm::SelectLine(int line) {
  TLyricsListView view(*Lyrics);
  if (line == Lyrics->ItemIndex())
    SelectCurrentAgain(follower_, line_times_, view, Settings.CenterV);
  else
    cantava::SelectLine(view, Settings.CenterV, line);
}

void TLyricsForm::HighlightLinesTogetherAgain() {
  const std::vector<int> group = LinesSharingStamp(line_times_, follower_.HighlightedStamp);
  if (group.size() < 2 || !std::binary_search(group.begin(), group.end(), Lyrics->ItemIndex())) return;
  TLyricsListView view(*Lyrics);
  view.HighlightTogether(group);
}

void TLyricsForm::LyricsDblClick(TComponent*) {
  // The line of the first click: with lines close together the sung line,
  // and the list with it, may have moved on before the second.
  const int line = Lyrics->ClickedIndex() >= 0 ? Lyrics->ClickedIndex() : Lyrics->ItemIndex();
  const std::int32_t stamp = StampForLine(line_times_, line);
  if (stamp >= 0) player_->JumpToTime(stamp);
}

void TLyricsForm::BtnTimeStampsClick(TComponent*) {
  const std::uint8_t on = BtnTimeStamps->Down() ? 1 : 0;
  ChangeSettings([on](TLyricsSettings& s) { s.Use_TS = on; });
}

}  // namespace cantava
