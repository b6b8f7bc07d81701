#pragma once
// The gallery: one form with a page for the standard controls, one for the
// buttons and their glyphs, and one for the picture controls in every scale
// style, above a bar with OK and Cancel.
#include <string>
#include <string_view>
#include <vector>

#include "pictures/enhimage.h"
#include "ui/buttons_win32.h"
#include "ui/extctrls_win32.h"
#include "ui/forms_win32.h"
#include "ui/stdctrls_win32.h"

namespace cantava {

enum TGalleryPage : int { gpControls, gpButtons, gpPictures, kGalleryPageCount };

// The page's name on the command line ("controls", "buttons", "pictures").
const char* GalleryPageName(TGalleryPage page);
// The page of a name, or -1.
int GalleryPageOf(std::string_view name);

class TGalleryForm : public TForm {
 public:
  explicit TGalleryForm(TComponent* owner);

  void ShowPage(TGalleryPage page);
  TTabSheet& Sheet(TGalleryPage page) const { return *sheets_[page]; }
  TPageControl& Pages() const { return *pages_; }
  // The picture controls of the pictures page, TScaleImage and TWrenImage alike.
  const std::vector<TScaleImage*>& Images() const { return images_; }

 private:
  void MakeControlsPage(TTabSheet& sheet);
  void MakeButtonsPage(TTabSheet& sheet);
  void MakePicturesPage(TTabSheet& sheet);
  void MakeBottomBar();
  void FollowPage();

  TPageControl* pages_ = nullptr;
  TTabSheet* sheets_[kGalleryPageCount] = {};
  std::vector<TScaleImage*> images_;
};

}  // namespace cantava
