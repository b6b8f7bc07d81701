#pragma once
// Alignment of a parent's children, without windows: top, bottom, left and right
// bands are taken from the client area in that order, then client-aligned
// controls fill what is left.
#include <span>

#include "ui/types.h"

namespace cantava {

struct TAlignItem {
  TAlign Align = alNone;
  TRect Bounds;  // in: the control's bounds; out: where alignment puts it
};

// Lays the items out inside client, in place; alNone items keep their bounds.
// Within one band, items go by their current position (the one nearest the
// band's edge first); equal positions keep the given order. Answers the area
// left over for client-aligned items.
TRect AlignItems(TRect client, std::span<TAlignItem> items);

}  // namespace cantava
