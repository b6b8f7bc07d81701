// The full-screen form as it is made, and its splitter in full-screen mode:
// grey, or black with HideSpl and still dragging; Esc during a drag.
#include "pictures/Splitter.h"
#include "tablist/tablist.h"
#include "ui/colors.h"
#include "window/imgform.h"
#include "window/pictures_fixture_win32.h"

namespace cantava {
namespace {

// The form is first checked as it is built, then in use: the lyrics window opens on a track, goes
// full screen through ImageDblClick, and has its splitter dragged by mouse messages sent to the
// form. The results are read from the height of the bottom panel and, after leaving, from
// Settings.ImgTextH. This function takes the place of the system call, answering 0 to reads and
// ignoring writes, so that the machine's own time-outs stay as they are. It has to be set after
// Open, which makes the form, and before full screen is entered.
BOOL WINAPI KeepTimeOuts(UINT, UINT, PVOID pv, UINT) {
  if (pv) *static_cast<int*>(pv) = 0;
  return TRUE;
}

TEST(ViewImageForm, is_a_borderless_form_with_a_black_top_panel_a_grey_splitter_and_a_black_rest) {
  TComponent owner;
  TViewImageForm& form = MakeComponent<TViewImageForm>(owner);
  EXPECT_EQ(form.BorderStyle(), bsNone);
  EXPECT_EQ(form.Font().Name(), "MS Sans Serif");
  EXPECT_EQ(form.Font().Height(), -16);
  EXPECT_EQ(form.TopPanel->Align(), alTop);
  EXPECT_EQ(form.TopPanel->Height(), 65);
  EXPECT_EQ(form.TopPanel->BevelOuter(), bvNone);
  EXPECT_EQ(form.TopPanel->Color(), clBlack);
  EXPECT_EQ(form.Splitter->Align(), alTop);
  EXPECT_EQ(form.Splitter->Height(), 2);
  EXPECT_EQ(form.Splitter->Top(), 65) << "below the top panel";
  EXPECT_EQ(form.Splitter->Cursor(), crVSplit);
  EXPECT_FALSE(form.Splitter->Beveled());
  EXPECT_FALSE(form.Splitter->ParentColor());
  EXPECT_EQ(form.Splitter->Color(), clGray);
  EXPECT_EQ(form.BottomPanel->Align(), alClient);
  EXPECT_EQ(form.BottomPanel->BevelOuter(), bvNone);
  EXPECT_EQ(form.BottomPanel->Color(), clBlack);
  // A drag resizes the top panel; the bottom one follows because it is aligned to the rest.
  EXPECT_EQ(form.Splitter->FindResizeTarget(), form.TopPanel);
}

class HiddenSplitterTest : public PicturesWindowTest {};

TEST_F(HiddenSplitterTest, hide_spl_makes_the_splitter_black_and_it_still_drags) {
  for (bool hide : {false, true}) {
    Settings.HideSpl = hide;
    Settings.ImageText = 1;
    Settings.ImgTextH = 100;
    Song({Img("p0.bmp")});
    Open();
    form->SetSystemParameters(&KeepTimeOuts);
    Load();
    form->ImageDblClick(form->btnImages);
    TViewImageForm& fs = *form->FullScreenForm();
    EXPECT_EQ(fs.Splitter->Color(), hide ? clBlack : clGray) << hide;
    const int bar = fs.Splitter->Top();
    // The messages go to the form's window, so y counts from the form's top. Dragging up by 50
    // takes the bottom band from 100 to 150.
    SendMessageA(fs.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, bar));
    SendMessageA(fs.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, bar - 50));
    SendMessageA(fs.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, bar - 50));
    EXPECT_EQ(fs.BottomPanel->Height(), 150) << hide;
    // Leaving is what writes the dragged height back to the settings.
    form->ImageDblClick(form->Image);
    EXPECT_EQ(Settings.ImgTextH, 150);
    form->Close();
    // The closed window goes away while messages run, which clears the ground for the second
    // round's Open.
    Application().ProcessMessages();
    LyricsForm = nullptr;
  }
}

TEST_F(HiddenSplitterTest, esc_during_a_drag_gives_up_the_drag_and_stays_in_full_screen) {
  Settings.ImageText = 1;
  Settings.ImgTextH = 100;
  Song({Img("p0.bmp")});
  Open();
  form->SetSystemParameters(&KeepTimeOuts);
  Load();
  form->ImageDblClick(form->btnImages);
  TViewImageForm& fs = *form->FullScreenForm();
  const int bar = fs.Splitter->Top();
  int moved = 0;
  // The handler counts notifications, to be compared with the number of drags after the loop.
  fs.Splitter->OnMoved = [&](TComponent*) { ++moved; };
  // Esc where the keys go in full screen: the list with the focus, or the form itself.
  for (HWND keys : {form->Lyrics->Handle(), fs.Handle()}) {
    SendMessageA(fs.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, bar));
    SendMessageA(fs.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(10, bar - 50));
    ASSERT_TRUE(fs.Splitter->Dragging());
    SendMessageA(keys, WM_KEYDOWN, VK_ESCAPE, 1);
    Application().ProcessMessages();
    EXPECT_EQ(form->FullScreenForm(), &fs) << "still full screen";
    EXPECT_FALSE(fs.Splitter->Dragging());
    // The button is still released after Esc, as a real hand would do; this late message must not
    // apply the 50 pixels.
    SendMessageA(fs.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, bar - 50));
    EXPECT_EQ(fs.BottomPanel->Height(), 100) << "the drag given up changes nothing";
  }
  // One notification came from each of the two rounds, though both drags were given up.
  EXPECT_EQ(moved, 2);
  // With no drag under way Esc leaves, as ever.
  SendMessageA(form->Lyrics->Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  Application().ProcessMessages();
  EXPECT_EQ(form->FullScreenForm(), nullptr);
  EXPECT_EQ(Settings.ImgTextH, 100);
}

}  // namespace
}  // namespace cantava
