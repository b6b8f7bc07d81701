/*
 * Lays out a parent's controls by shrinking one client rectangle. AlignItems goes through the
 * bands in a fixed order, sorts each band's items by EdgeKey and cuts each strip from what the
 * earlier ones left. Top and bottom strips therefore take the full width, and left and right ones
 * fit between them.
 */
#include "ui/align.h"

#include <algorithm>
#include <vector>

namespace cantava {

namespace {

// The position that orders a band: distance from the band's edge.
int EdgeKey(TAlign align, const TRect& r) {
  switch (align) {
    case alTop:
      return r.Top;
    case alBottom:
      // Negated because the sort is ascending: bottoms at 100 and 80 give -100 and -80, so the
      // strip at 100 is placed first, at the very edge.
      return -r.Bottom;
    case alLeft:
      return r.Left;
    case alRight:
      return -r.Right;
    default:
      return 0;
  }
}

}  // namespace

TRect AlignItems(TRect client, std::span<TAlignItem> items) {
  for (TAlign band : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TAlignItem*> order;
    for (TAlignItem& item : items)
      if (item.Align == band) order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [band](const TAlignItem* a, const TAlignItem* b) {
      return EdgeKey(band, a->Bounds) < EdgeKey(band, b->Bounds);
    });
    for (TAlignItem* item : order) {
      TRect& r = item->Bounds;
      const int w = r.Width(), h = r.Height();
      switch (band) {
        case alTop:
          r = TRect{client.Left, client.Top, client.Right, client.Top + h};
          client.Top += h;
          break;
        case alBottom:
          r = TRect{client.Left, client.Bottom - h, client.Right, client.Bottom};
          client.Bottom -= h;
          break;
        case alLeft:
          r = TRect{client.Left, client.Top, client.Left + w, client.Bottom};
          client.Left += w;
          break;
        case alRight:
          r = TRect{client.Right - w, client.Top, client.Right, client.Bottom};
          client.Right -= w;
          break;
        default:
          // The client area is not reduced here, so several alClient items get the same rectangle.
          r = client;
          break;
      }
    }
  }
  return client;
}

}  // namespace cantava
