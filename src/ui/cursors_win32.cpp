/*
 * Turns the controls' cursor values into the system's stock cursors, and keeps one override cursor
 * value for each thread, crDefault until set. Setting the override only stores it.
 */
#include "ui/controls_win32.h"
#include "ui/thread_value_win32.h"

namespace cantava {

HCURSOR CursorHandle(TCursor cursor) {
  LPCSTR id = nullptr;
  switch (cursor) {
    case crNone:
      return nullptr;
    case crCross:
      id = IDC_CROSS;
      break;
    case crIBeam:
      id = IDC_IBEAM;
      break;
    case crSizeNESW:
      id = IDC_SIZENESW;
      break;
    case crSizeNS:
    case crVSplit:
      id = IDC_SIZENS;
      break;
    case crSizeNWSE:
      id = IDC_SIZENWSE;
      break;
    case crSizeWE:
    case crHSplit:
      id = IDC_SIZEWE;
      break;
    case crUpArrow:
      id = IDC_UPARROW;
      break;
    case crHourGlass:
      id = IDC_WAIT;
      break;
    case crNo:
      id = IDC_NO;
      break;
    case crHandPoint:
      id = IDC_HAND;
      break;
    case crSizeAll:
      id = IDC_SIZEALL;
      break;
    // A value without a case of its own gets the arrow, so null comes back just for crNone or a
    // failed load.
    default:
      id = IDC_ARROW;
      break;
  }
  // The IDC_ names are resource numbers packed into a pointer, not text, so the cast to a wide
  // pointer converts nothing.
  return LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(id));
}

namespace {
// A cursor set for a drag or a wait belongs to the thread whose windows show it.
TThreadValue<TCursor>& CursorOverride() {
  static TThreadValue<TCursor> cursor(crDefault);
  return cursor;
}
}  // namespace

TCursor ApplicationCursor() {
  return CursorOverride().Get();
}
void SetApplicationCursor(TCursor cursor) {
  CursorOverride().Set(cursor);
}

}  // namespace cantava
