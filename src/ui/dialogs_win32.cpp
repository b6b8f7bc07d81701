#include "ui/dialogs_win32.h"

#include "ui/application_win32.h"
#include "ui/canvas_win32.h"
#include "ui/forms_win32.h"
#include "util/handles_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {
HWND DialogOwner(HWND owner) {
  if (owner) return owner;
  if (HWND active = GetActiveWindow()) return active;
  return Application().MainForm() ? Application().MainForm()->Handle() : nullptr;
}

// Runs one of the common dialogs from its library, loaded only while the
// dialog runs: a plug-in that imported it would bring it, and the print
// spooler it loads, into the host at every start, and the spooler leaves a
// handle behind each time it goes.
template <class TStruct>
BOOL RunCommonDialog(const char* name, TStruct* record) {
  const TOwnedLibrary library(LoadLibraryW(L"comdlg32.dll"));
  if (!library) return FALSE;
  using TDialog = BOOL(WINAPI*)(TStruct*);
  const auto dialog = reinterpret_cast<TDialog>(reinterpret_cast<void*>(GetProcAddress(library.Get(), name)));
  return dialog ? dialog(record) : FALSE;
}

}  // namespace

bool TFontDialog::Execute(HWND owner) {
  LOGFONTW lf = LogFont(font_);

  CHOOSEFONTW cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = DialogOwner(owner);
  cf.lpLogFont = &lf;
  cf.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_EFFECTS;
  cf.rgbColors = ColorToRGB(font_.Color());
  if (MinFontSize > 0 || MaxFontSize > 0) {
    cf.Flags |= CF_LIMITSIZE;
    cf.nSizeMin = MinFontSize;
    cf.nSizeMax = MaxFontSize > 0 ? MaxFontSize : 999;
  }
  if (Hook) {
    cf.Flags |= CF_ENABLEHOOK;
    cf.lpfnHook = Hook;
  }
  if (!RunCommonDialog("ChooseFontW", &cf)) return false;
  TFont chosen(font_);
  chosen.SetName(NarrowBounded(lf.lfFaceName, LF_FACESIZE));
  chosen.SetHeight(lf.lfHeight);
  TFontStyles s = 0;
  if (lf.lfWeight >= FW_BOLD) s |= fsBold;
  if (lf.lfItalic) s |= fsItalic;
  if (lf.lfUnderline) s |= fsUnderline;
  if (lf.lfStrikeOut) s |= fsStrikeOut;
  chosen.SetStyle(s);
  chosen.SetColor(static_cast<TColor>(cf.rgbColors & 0xFFFFFF));
  chosen.SetCharset(lf.lfCharSet);
  font_.Assign(chosen);
  return true;
}

bool TColorDialog::Execute(HWND owner) {
  CHOOSECOLORW cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = DialogOwner(owner);
  cc.rgbResult = ColorToRGB(color_);
  cc.lpCustColors = CustomColors;
  cc.Flags = CC_RGBINIT;
  if (Hook) {
    cc.Flags |= CC_ENABLEHOOK;
    cc.lpfnHook = Hook;
  }
  if (!RunCommonDialog("ChooseColorW", &cc)) return false;
  color_ = static_cast<TColor>(cc.rgbResult & 0xFFFFFF);
  return true;
}

}  // namespace cantava
