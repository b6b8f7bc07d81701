#include "ui/align.h"

#include <utility>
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

// Layout order: the bands in the order they take space (the order of TAlign),
// then within a band the item nearest the band's edge first.
std::pair<int, int> LayoutKey(const TAlignItem& item) {
  return {item.Align, EdgeKey(item.Align, item.Bounds)};
}

// Puts one aligned item at its place in client and takes that space from client.
void Place(TAlignItem& item, TRect& client) {
  TRect& r = item.Bounds;
  const int w = r.Width(), h = r.Height();
  switch (item.Align) {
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
      r = client;
      break;
  }
}

}  // namespace

TRect AlignItems(TRect client, std::span<TAlignItem> items) {
  // An insertion sort: it keeps equal keys in the given order and is small for
  // the few children a parent has.
  std::vector<TAlignItem*> order(items.size());
  std::size_t count = 0;
  for (TAlignItem& item : items) {
    if (item.Align == alNone) continue;
    std::size_t at = count++;
    for (; at > 0 && LayoutKey(item) < LayoutKey(*order[at - 1]); --at) order[at] = order[at - 1];
    order[at] = &item;
  }
  for (std::size_t i = 0; i < count; ++i) Place(*order[i], client);
  return client;
}

}  // namespace cantava
