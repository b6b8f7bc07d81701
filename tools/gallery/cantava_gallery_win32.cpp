// cantava-gallery: every standard control of our component layer and the
// picture controls in every scale style, on one form.
// Usage: cantava-gallery [--page controls|buttons|pictures] [--exit-after MS]
//        cantava-gallery --self-test
// --self-test paints each page into a memory bitmap, checks what it sees,
// prints a summary and exits 0 when every check held (1 otherwise).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gallery/gallery_check_win32.h"
#include "gallery/gallery_form_win32.h"
#include "util/command_args.h"

using namespace cantava;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: cantava-gallery [--page controls|buttons|pictures] [--exit-after MS]\n"
               "       cantava-gallery --self-test\n");
  return 2;
}

int SelfTest() {
  TGalleryForm form(nullptr);
  form.Show();
  Application().ProcessMessages();
  const TGalleryReport report = CheckGallery(form);
  for (const std::string& failure : report.Failures) std::fprintf(stderr, "gallery: %s\n", failure.c_str());
  std::printf("gallery: %d pages, %d windows, %d controls painted, %d pictures shown, %d failures\n",
              report.Pages, report.Windows, report.Painted, report.Pictures,
              static_cast<int>(report.Failures.size()));
  return report.Failures.empty() ? 0 : 1;
}

int Show(int page, int exitAfter) {
  TGalleryForm form(nullptr);
  form.ShowPage(static_cast<TGalleryPage>(page));
  TTimer& quit = MakeComponent<TTimer>(form);
  quit.SetEnabled(exitAfter > 0);
  if (exitAfter > 0) quit.SetInterval(static_cast<unsigned>(exitAfter));
  quit.OnTimer = [&form](TComponent*) { form.SetModalResult(mrCancel); };
  form.ShowModal();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (HasArg(argc, argv, "--self-test")) return SelfTest();
    int page = gpControls;
    if (const char* name = ArgValue(argc, argv, "--page")) {
      page = GalleryPageOf(name);
      if (page < 0) return Usage();
    }
    const char* exitAfter = ArgValue(argc, argv, "--exit-after");
    return Show(page, exitAfter ? std::atoi(exitAfter) : 0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cantava-gallery: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "cantava-gallery: unknown failure\n");
    return 1;
  }
}
