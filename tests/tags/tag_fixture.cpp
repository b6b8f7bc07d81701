#include "tags/tag_fixture.h"

#include <algorithm>
#include <cstdio>

namespace cantava::test {

namespace {
void PutField(std::string& out, std::size_t at, std::size_t width, std::string_view value) {
  out.replace(at, std::min(width, value.size()), value.substr(0, width));
}

std::string Digits(std::size_t value, int width) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*zu", width, value);
  return text;
}
}  // namespace

std::string ID3v1Bytes(const TID3v1Fields& f, std::string_view marker) {
  std::string out(128, '\0');
  PutField(out, 0, 3, marker);
  PutField(out, 3, 30, f.title);
  PutField(out, 33, 30, f.artist);
  PutField(out, 63, 30, f.album);
  PutField(out, 93, 4, f.year);
  PutField(out, 97, 30, f.comment);
  out[127] = static_cast<char>(f.genre);
  return out;
}

std::string FakeAudio(std::size_t n) {
  std::string out(n, '\0');
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t k = i % 417;  // a 128 kbit/s frame is 417 bytes
    out[i] = k == 0 ? '\xFF' : k == 1 ? '\xFB' : k == 2 ? '\x90' : static_cast<char>((i * 37 + 11) & 0x7F);
  }
  return out;
}

std::string Lyrics3v2Header(std::string_view id, std::string_view lengthText) {
  return std::string(id) + std::string(lengthText);
}

std::string Lyrics3v2Field(std::string_view id, std::string_view data) {
  return std::string(id) + Digits(data.size(), 5) + std::string(data);
}

std::string Lyrics3v2TagWith(const std::vector<std::string>& fields, std::string_view sizeText,
                             std::string_view beginMarker, std::string_view endMarker) {
  std::string out(beginMarker);
  for (const std::string& f : fields) out += f;
  out += sizeText;
  out += endMarker;
  return out;
}

std::string Lyrics3v2Tag(const std::vector<std::string>& fields) {
  std::size_t size = 11;
  for (const std::string& f : fields) size += f.size();
  return Lyrics3v2TagWith(fields, Digits(size, 6));
}

std::string Lyrics3v1Tag(std::string_view text) {
  return "LYRICSBEGIN" + std::string(text) + "LYRICSEND";
}

std::string Mp3Bytes(std::size_t audioBytes, std::string_view lyrics3, const TID3v1Fields& id3) {
  return FakeAudio(audioBytes) + std::string(lyrics3) + ID3v1Bytes(id3);
}

std::string StampText(int seconds) {
  // Seconds may run past 59: beyond 99 minutes the rest goes into them ([99:99] is 6039).
  seconds = std::clamp(seconds, 0, 6039);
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
  TID3v1Fields id3{"A title that runs on past thir", "The band", "The album", "2001", "", 17};
  return Mp3Bytes(4170, Lyrics3v2Tag(fields), id3);
}

namespace {
std::string BigEndian32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 8 & 0xFF),
          static_cast<char>(v & 0xFF)};
}
}  // namespace

std::string ID3v2Frame(std::string_view id, std::string_view data) {
  return std::string(id) + BigEndian32(static_cast<std::uint32_t>(data.size())) + std::string(2, '\0') +
         std::string(data);
}

std::string ID3v2TextData(std::uint8_t encoding, std::string_view text) {
  return std::string(1, static_cast<char>(encoding)) + std::string(text);
}

std::string SyltData(const std::vector<std::pair<std::string, std::uint32_t>>& lines) {
  std::string data = std::string("\0eng\x02\x01", 6) + std::string(1, '\0');
  for (const auto& [text, ms] : lines) data += text + std::string(1, '\0') + BigEndian32(ms);
  return data;
}

std::string UsltData(std::string_view text) {
  return std::string("\0eng", 4) + std::string(1, '\0') + std::string(text);
}

std::string ID3v2Tag(const std::vector<std::string>& frames) {
  std::string body;
  for (const std::string& f : frames) body += f;
  const auto n = static_cast<std::uint32_t>(body.size());
  const std::string size{static_cast<char>(n >> 21 & 0x7F), static_cast<char>(n >> 14 & 0x7F),
                         static_cast<char>(n >> 7 & 0x7F), static_cast<char>(n & 0x7F)};
  return std::string("ID3\x03\x00\x00", 6) + size + body;
}

}  // namespace cantava::test
