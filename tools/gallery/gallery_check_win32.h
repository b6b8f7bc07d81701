#pragma once
// The gallery's own check, for running without a screen: each page is painted
// into a memory bitmap and looked at.
#include <string>
#include <vector>

#include "gallery/gallery_form_win32.h"

namespace cantava {

struct TGalleryReport {
  int Pages = 0;
  int Windows = 0;   // windowed controls whose window was found in place
  int Painted = 0;   // controls seen painting their whole area
  int Pictures = 0;  // picture controls seen showing the picture
  std::vector<std::string> Failures;
};

// Shows every page in turn, paints the form and checks that every windowed
// control has its window under its parent's, that every control on the page
// lies inside its parent and painted all of its area in more than one
// colour, and that every picture
// control shows the picture inside its picture area.
TGalleryReport CheckGallery(TGalleryForm& form);

}  // namespace cantava
