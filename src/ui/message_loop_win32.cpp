// The message loops of programs that pump their own messages (the launcher,
// the editor, tests). Apart from the rest of the application object: the
// plug-in runs on its host's loop, and so links none of this.
#include "ui/application_win32.h"

namespace cantava {

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      terminated_ = true;
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void TApplication::Run() {
  terminated_ = false;
  while (!terminated_) HandleMessage();
}

}  // namespace cantava
