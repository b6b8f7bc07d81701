// The lyrics window's pictures: the chooser and its buttons, loading a
// picture beside the song through the decoder library or as a bitmap, the
// slide show, and full-screen mode, which moves the picture (and the lyrics)
// into a borderless black form and back.
#include <memory>

#include "pictures/enhimage.h"
#include "pictures/picture_win32.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "settings/settings_exchange.h"
#include "tablist/tablist.h"
#include "tags/tags.h"
#include "ui/application_win32.h"
#include "ui/colors.h"
#include "util/words.h"
#include "window/imgform.h"
#include "window/showlyr.h"
#include "window/slide_show.h"

namespace cantava {

std::int32_t SavedScreenSaveTimeout = -1;
std::int32_t SavedLowPowerTimeout = -1;
std::int32_t SavedPowerOffTimeout = -1;

namespace {

// Reads a time-out and sets it to 0, for this session only (the user's
// profile is never written); -1 when it cannot be read, and then it stays.
std::int32_t SaveAndZero(TSystemParametersFn spi, UINT get, UINT set) {
  int value = 0;
  if (!spi(get, 0, &value, 0)) return -1;
  spi(set, 0, nullptr, 0);
  return value;
}

void Restore(TSystemParametersFn spi, UINT set, std::int32_t saved) {
  if (saved >= 0) spi(set, static_cast<UINT>(saved), nullptr, 0);
}

}  // namespace

void TLyricsForm::ShowPicture(int index) {
  // An index outside the pictures keeps the picture on view.
  if (index < -1 || index >= static_cast<int>(ImageName->Items().Count())) return;
  if (NB->ActivePage() == ImagesPage || full_screen_form_) {
    // A pending picture (a new track's first, say) is not on view yet: the
    // chooser must load it even when it is the one asked for.
    if (ImageName->ItemIndex() != picture_index_) picture_index_ = -1;
    ImageName->SetItemIndex(index);
    ImageNameChange(nullptr);
  } else {
    picture_index_ = index;
  }
}

void TLyricsForm::ApplyPendingPicture() {
  if (ImageName->ItemIndex() == picture_index_) return;
  ImageName->Repaint();
  ImageName->SetItemIndex(picture_index_);
  picture_index_ = -1;
  ImageNameChange(nullptr);
}

void TLyricsForm::ImageNameChange(TComponent*) {
  const int k = ImageName->ItemIndex();
  if (k >= 0 && k != picture_index_) {
    picture_index_ = k;
    const ShortString name = k < static_cast<int>(image_entries_.Count())
                                 ? NthWord(1, image_entries_.Strings(static_cast<std::size_t>(k)), TabDelims)
                                 : ShortString();
    if (!name.empty()) {
      // A picture that cannot be loaded is no error: it stays empty. Anything
      // else that fails is reported, and the picture stays empty too.
      try {
        const ShortString path = PicturePath(name.view(), tag_file_ ? tag_file_->FileName().view() : "");
        if (!Image->Picture()) Image->SetPicture(std::make_unique<TPicture>());
        TPicture& picture = *Image->Picture();
        picture.Bitmap().SetHandle(nullptr);
        try {
          picture.Bitmap().Assign(DecodePicture(path));
        } catch (...) {
          Application().HandleException();
        }
        Image->Invalidate();
      } catch (...) {
        Application().HandleException();
      }
    }
  }
  const int count = static_cast<int>(ImageName->Items().Count());
  PrevImageBtn->SetEnabled(k > 0);
  NextImageBtn->SetEnabled(k < count - 1);
}

void TLyricsForm::NextImageBtnClick(TComponent*) {
  const int k = ImageName->ItemIndex();
  if (k < static_cast<int>(ImageName->Items().Count()) - 1) {
    ImageName->SetItemIndex(k + 1);
    ImageNameChange(nullptr);
  }
}

void TLyricsForm::PrevImageBtnClick(TComponent*) {
  const int k = ImageName->ItemIndex();
  if (k > 0) {
    ImageName->SetItemIndex(k - 1);
    ImageNameChange(nullptr);
  }
}

bool TLyricsForm::LoadPictureDecoder() {
  return decoder_library_.Load(DecoderPlaces(HostProgramPath(), WinampDir.view()));
}

TOwnedBitmap TLyricsForm::DecodePicture(const ShortString& path) {
  // A refused name (network or device) is as empty as a failed one.
  if (path.empty()) return {};
  switch (PictureFormatOf(path.view())) {
    // Whatever handle comes back is the picture's to delete, top bit or not.
    case TPictureFormat::Jpeg:
      if (LoadPictureDecoder()) return TOwnedBitmap(DecodedBitmap(decoder_library_.DecodeJpeg(path.view())));
      return {};
    case TPictureFormat::Gif:
      if (LoadPictureDecoder() && decoder_library_.GifToBmp())
        return TOwnedBitmap(DecodedBitmap(decoder_library_.DecodeGif(path.view())));
      return {};
    case TPictureFormat::Other:
      break;
  }
  return LoadPictureFile(path.str());
}

void TLyricsForm::SlideStep(int pos, int len) {
  const std::optional<int> show = cantava::SlideStep(
      follower_, picture_times_, static_cast<int>(image_entries_.Count()), Settings.SlideMode, pos, len);
  if (show) ShowPicture(*show);
}

void TLyricsForm::StartSlideShow() {
  cantava::StartSlideShow(follower_, picture_times_, Settings.SlideMode);
}

void TLyricsForm::ImageDblClick(TComponent*) {
  btnImages->SetDown(false);
  ApplyPendingPicture();
  if (full_screen_form_)
    ExitFullScreen();
  else
    EnterFullScreen();
}

void TLyricsForm::LeaveFullScreen() {
  if (FullScreenOn()) ImageDblClick(nullptr);
}

void TLyricsForm::EnterFullScreen() {
  SavedLowPowerTimeout = SaveAndZero(system_parameters_, SPI_GETLOWPOWERTIMEOUT, SPI_SETLOWPOWERTIMEOUT);
  SavedPowerOffTimeout = SaveAndZero(system_parameters_, SPI_GETPOWEROFFTIMEOUT, SPI_SETPOWEROFFTIMEOUT);
  SavedScreenSaveTimeout =
      SaveAndZero(system_parameters_, SPI_GETSCREENSAVETIMEOUT, SPI_SETSCREENSAVETIMEOUT);

  // Owned by this window so that releasing it frees it; its window is a
  // top-level one all the same.
  TViewImageForm& form = MakeComponent<TViewImageForm>(*this);
  full_screen_form_ = &form;
  full_screen_on_ = true;
  const std::int32_t mode = Settings.ImageText;
  full_screen_image_text_ = mode;
  const bool band = mode == 1 || mode == 2;
  TPanel* const bandPanel = mode == 1 ? form.BottomPanel : form.TopPanel;

  if (Settings.HideSpl) form.SetSplitterColor(clBlack);
  Image->ChangeOwner(&form);
  Image->SetParent(mode == 1 ? form.TopPanel : form.BottomPanel);
  form.SetBorderStyle(bsNone);
  form.SetWindowState(wsMaximized);

  int itemIndex = -1;
  if (band) {
    form.ShowBand(true);
    Lyrics->ChangeOwner(&form);
    Lyrics->SetParent(bandPanel);
    ApplyFontsAndColours(true);
    Lyrics->SetBevelOuter(bvNone);
    Lyrics->SetBorderWidth(0);
    itemIndex = Lyrics->ItemIndex();
    Lyrics->SetItemIndex(-1);
    const std::int32_t height =
        EnteringBandHeight(Settings.ImgTextH, Lyrics->ItemHeight(), Lyrics->SelItemHeight());
    ChangeSettings([height](TLyricsSettings& s) { s.ImgTextH = height; });
  } else {
    form.ShowBand(false);
  }
  form.SetColor(clBlack);
  Image->SetBackColor(clBlack);
  form.SetKeyPreview(true);
  form.OnKeyDown = [this](TComponent* sender, TKeyCode& key, TShiftState shift) {
    Guarded([&] { FullScreenKeyDown(sender, key, shift); });
  };
  // Closed by the system (not by its keys): the lyrics window closes, as by
  // Alt+F4, rather than leaving both hidden.
  form.OnClose = [this](TComponent*, TCloseAction& action) {
    action = caNone;
    Guarded([&] { Close(); });
  };
  form.Show();
  form.SetForeground();

  if (band) {
    Lyrics->SetParent(bandPanel);
    form.Realign();
    // A band read from the settings file may not fit: the picture keeps the
    // splitter's least size.
    const std::int32_t height = LimitedBandHeight(Settings.ImgTextH, form.ClientHeight(),
                                                  form.SplitterHeight(), form.SplitterMinSize());
    ChangeSettings([height](TLyricsSettings& s) { s.ImgTextH = height; });
    form.TopPanel->SetHeight(
        TopPanelHeightFor(mode, Settings.ImgTextH, form.TopPanel->Height(), form.BottomPanel->Height()));
    Lyrics->SetItemIndex(itemIndex);
    HighlightLinesTogetherAgain();
    Lyrics->Repaint();
  }
  Hide();
}

bool TLyricsForm::LyricsInBand() const {
  return full_screen_form_ && (full_screen_image_text_ == 1 || full_screen_image_text_ == 2);
}

void TLyricsForm::RestoreTimeOuts() {
  Restore(system_parameters_, SPI_SETSCREENSAVETIMEOUT, SavedScreenSaveTimeout);
  Restore(system_parameters_, SPI_SETLOWPOWERTIMEOUT, SavedLowPowerTimeout);
  Restore(system_parameters_, SPI_SETPOWEROFFTIMEOUT, SavedPowerOffTimeout);
}

TLyricsForm::TTimeOutsBack::~TTimeOutsBack() {
  if (form->full_screen_form_) form->RestoreTimeOuts();
}

void TLyricsForm::ExitFullScreen() {
  TViewImageForm& form = *full_screen_form_;
  RestoreTimeOuts();

  Image->ChangeOwner(this);
  Image->SetBackColor(clBtnFace);
  // The preferences may have changed ImageText meanwhile: undo what entering did.
  const std::int32_t mode = full_screen_image_text_;
  if (LyricsInBand()) {
    const std::int32_t height = (mode == 1 ? form.BottomPanel : form.TopPanel)->Height();
    ChangeSettings([height](TLyricsSettings& s) { s.ImgTextH = height; });
    Lyrics->ChangeOwner(this);
    const int itemIndex = Lyrics->ItemIndex();
    Lyrics->SetItemIndex(-1);
    ApplyFontsAndColours(false);
    Lyrics->SetBevelOuter(bvLowered);
    Lyrics->SetBorderWidth(1);
    Lyrics->SetParent(LyricsPage);
    Lyrics->SetItemIndex(itemIndex);
    HighlightLinesTogetherAgain();
  }
  Image->SetParent(ImagesPage);
  full_screen_form_ = nullptr;
  full_screen_on_ = false;
  form.Release();
  Show();
}

void TLyricsForm::FullScreenKeyDown(TComponent* sender, TKeyCode& key, TShiftState shift) {
  if (key == VK_ESCAPE) {
    key = 0;
    // This form sees keys before the splitter does: a drag under way takes
    // the Esc, which gives up the drag and nothing else.
    if (full_screen_form_ && full_screen_form_->SplitterDragging()) {
      full_screen_form_->CancelSplitterDrag();
      return;
    }
    ImageDblClick(sender);
  } else if (key == VK_F4) {
    if (shift == ssAlt) {
      key = 0;
      Close();
    }
  } else {
    FormKeyDown(sender, key, shift);
  }
}

}  // namespace cantava
