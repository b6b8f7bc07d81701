/*
 * Puts test songs together from the end backwards in importance: readers look for the ID3v1 tag in
 * the last 128 bytes and for Lyrics3 just before it, so the audio comes first. Stamps for lyric
 * lines and picture entries go through one formatter, which keeps them within two digits each. The
 * output depends on the arguments alone, so repeated runs work on the same bytes.
 */
#include "tags/tag_fixture.h"

#include <algorithm>
#include <cstdio>

namespace cantava::test {

std::string FakeAudio(std::size_t n) {
  std::string out(n, '\0');
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t k = i % 417;  // a 128 kbit/s frame is 417 bytes
    // Each 417-byte block opens with FF FB 90, an MPEG frame header. The mask 0x7F keeps the
    // filler below 0x80, so no FF turns up inside a block and looks like another frame start.
    out[i] = k == 0 ? '\xFF' : k == 1 ? '\xFB' : k == 2 ? '\x90' : static_cast<char>((i * 37 + 11) & 0x7F);
  }
  return out;
}

std::string Mp3Bytes(std::size_t audioBytes, std::string_view lyrics3, const TID3v1Fields& id3) {
  return FakeAudio(audioBytes) + std::string(lyrics3) + ID3v1Bytes(id3);
}

std::string StampText(int seconds) {
  // Seconds may run past 59: beyond 99 minutes the rest goes into them ([99:99] is 6039).
  seconds = std::clamp(seconds, 0, 6039);
  // Capping the minutes at 99 moves the rest into the seconds: 6039 / 60 is 100, cut to 99, and
  // 6039 - 5940 leaves 99.
  int minutes = std::min(seconds / 60, 99);
  int rest = std::min(seconds - minutes * 60, 99);
  char text[32];
  std::snprintf(text, sizeof text, "[%02d:%02d]", minutes, rest);
  return text;
}

std::string StampedLines(std::size_t n, std::string_view eol, int firstSecond, int step) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out += StampText(firstSecond + static_cast<int>(i) * step);
    out += "Line " + std::to_string(i + 1) + " of the song";
    out += eol;
  }
  return out;
}

std::string BenchmarkMp3() {
  std::string lyrics;
  for (int i = 0; i < 100; ++i) {
    // The stamps run from "[00:05]" to "[03:23]", two seconds apart.
    lyrics += StampText(5 + i * 2);
    lyrics += "Words of the verse, number " + std::to_string(i + 1) + ", sung slowly\r\n";
  }
  std::string images;
  for (int i = 0; i < 4; ++i)
    images += "picture" + std::to_string(i + 1) + ".jpg||Picture " + std::to_string(i + 1) + "||" +
              StampText(i * 50) + "\r\n";
  std::vector<std::string> fields = {
      Lyrics3v2Field("IND", "110"),
      Lyrics3v2Field("LYR", lyrics),
      Lyrics3v2Field("INF", "Recorded live\r\nSecond take"),
      Lyrics3v2Field("AUT", "The lyricist"),
      Lyrics3v2Field("ETT", "A title that runs on past thirty characters"),
      Lyrics3v2Field("IMG", images),
  };
  // The title is the first 30 characters of the ETT field above. Keep the two in step, since an
  // extended title that does not continue the short one is dropped on reading.
  TID3v1Fields id3{"A title that runs on past thir", "The band", "The album", "2001", "", 17};
  return Mp3Bytes(4170, Lyrics3v2Tag(fields), id3);
}

}  // namespace cantava::test
