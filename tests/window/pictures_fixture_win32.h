#pragma once
// The lyrics window in process for its pictures and full-screen mode: a fake
// Winamp answers the player link, songs with picture entries and their
// pictures are written into a folder that stands for Winamp's, and the window
// is driven through its poll and handlers.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pictures/enhimage.h"
#include "player/player_link.h"
#include "player/winamp_ipc.h"
#include "settings/globals.h"
#include "settings/settings.h"
#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "ui/application_win32.h"
#include "ui/forms_win32.h"
#include "window/pictures_samples.h"
#include "window/showlyr.h"
#include "window/window_fixture_win32.h"

namespace cantava {
namespace {

// A picture entry as the tag writes it: name||description||stamp.
std::string Img(const std::string& name, const std::string& stamp = "", const std::string& descr = "") {
  return name + "||" + descr + "||" + stamp;
}

class PicturesWindowTest : public TWindowFixture {
 protected:
  // A song with lyrics (unless empty) and picture entries, playing.
  // A trailing field given lets the tag end as the caller needs (a broken one, say).
  std::string Song(const std::vector<std::string>& images, const std::string& lyrics = "Words\r\nMore words",
                   const std::string& lastField = "") {
    std::vector<std::string> fields;
    if (!lyrics.empty()) fields.push_back(test::Lyrics3v2Field("LYR", lyrics));
    std::string imgs;
    for (const std::string& i : images) imgs += (imgs.empty() ? "" : "\r\n") + i;
    if (!images.empty()) fields.push_back(test::Lyrics3v2Field("IMG", imgs));
    if (!lastField.empty()) fields.push_back(lastField);
    const std::string path = dir.Write(
        "song.mp3", test::Mp3Bytes(600, test::Lyrics3v2Tag(fields), {"Song", "Band", "", "", "", 0}));
    dir.Write("WINAMP.M3U", path + "\r\n");
    winamp.playlistIndex = 0;
    return path;
  }
  // Bitmaps p0.bmp, p1.bmp, ... beside the song, picture i 10 + i pixels wide.
  std::vector<std::string> Bitmaps(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      names.push_back("p" + std::to_string(i) + ".bmp");
      dir.Write(names.back(), test::BitmapFile(10 + i, 5));
    }
    return names;
  }
  void Load() { ASSERT_TRUE(form->RefreshTrack(false)); }
  void ShowImagesPage() {
    form->NB->SetActivePage(form->ImagesPage);
    form->NBChange(form->NB);
  }
  // The picture on view by its width (picture i of Bitmaps is 10 + i wide); -1 for none.
  int OnView() {
    TPicture* p = form->Image->Picture();
    if (!p || p->Bitmap().Empty()) return -1;
    return p->Width() - 10;
  }
  // Ticks once a second from `from` to `to`; the second of every change of seen().
  std::vector<std::pair<int, int>> Play(int from, int to, const std::function<int()>& seen) {
    std::vector<std::pair<int, int>> changes;
    int before = seen();
    for (int s = from; s <= to; ++s) {
      TickAt(s);
      const int now = seen();
      if (now != before) changes.emplace_back(s, now);
      before = now;
    }
    return changes;
  }
  std::vector<std::pair<int, int>> Play(int from, int to) {
    return Play(from, to, [this] { return OnView(); });
  }
  int PictureWidth() {
    TPicture* p = form->Image->Picture();
    return p && !p->Bitmap().Empty() ? p->Width() : 0;
  }
};

}  // namespace
}  // namespace cantava
