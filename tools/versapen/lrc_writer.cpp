#include "versapen/lrc_writer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "versapen/code_page_text.h"
#include "versapen/path_names.h"

namespace cantava {

namespace {

// A header's value cannot hold the "]" that ends it, nor a line end.
std::string HeaderValue(std::string_view value) {
  std::string out;
  for (char c : value)
    if (c != ']' && c != '\r' && c != '\n') out += c;
  return out;
}

bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

std::string FormatStamp(std::int32_t ms, bool classic) {
  ms = std::clamp(ms, 0, kLatestStampMs);
  char text[16];
  if (classic) {
    const std::int32_t s = std::min((ms + 500) / 1000, 99 * 60 + 99);
    // Minutes stay two digits: seconds beyond 59 are allowed there.
    const std::int32_t minutes = std::min(s / 60, 99);
    std::snprintf(text, sizeof text, "[%02d:%02d]", minutes, s - minutes * 60);
  } else {
    const std::int32_t cs = ms / 10;
    std::snprintf(text, sizeof text, "[%02d:%02d.%02d]", cs / 6000, cs / 100 % 60, cs % 100);
  }
  return text;
}

TLrcText BuildLrcText(const TLyricDocument& doc, const TLrcOptions& options) {
  TLrcText result;
  std::string text;
  auto line = [&text](std::string_view s) {
    text += s;
    text += "\r\n";
  };
  if (!doc.title.empty()) line("[ti:" + HeaderValue(doc.title) + "]");
  if (!doc.artist.empty()) line("[ar:" + HeaderValue(doc.artist) + "]");
  for (const std::string& info : doc.infoLines) {
    // A line opening with "[" would be read as a header and dropped.
    if (info.empty()) continue;
    line(info[0] == '[' ? " " + info : info);
  }
  std::int32_t carried = 0;
  for (const TLyricLine& l : doc.Lines()) {
    std::vector<std::int32_t> stamps;
    if (l.ms) stamps.push_back(doc.Effective(*l.ms));
    for (std::int32_t more : l.moreMs) stamps.push_back(doc.Effective(more));
    if (stamps.empty()) {
      if (IsBlank(l.text)) {
        ++result.droppedBlankLines;
        continue;
      }
      stamps.push_back(carried);
      ++result.carriedStamps;
    } else {
      carried = stamps.front();
    }
    std::string out;
    for (std::int32_t s : stamps) out += FormatStamp(s, options.classic);
    line(out + l.text);
  }
  TSavedTexts saved = EncodeForSaving({std::move(text)}, options.codePage, options.forceUtf8);
  result.utf8 = saved.utf8;
  // The BOM stands on a line of its own: a reader that does not know it
  // sees one line of three odd bytes, never a first stamp or header lost.
  result.bytes = (saved.utf8 ? "\xEF\xBB\xBF\r\n" : "") + std::move(saved.bytes.front());
  return result;
}

TLrcText BuildTxtText(const TLyricDocument& doc, const TLrcOptions& options) {
  std::string text;
  for (const TLyricLine& l : doc.Lines()) text += l.text + "\r\n";
  TSavedTexts saved = EncodeForSaving({std::move(text)}, options.codePage, options.forceUtf8);
  TLrcText result;
  result.utf8 = saved.utf8;
  // Every line of a .TXT is a lyric line: the BOM opens the first one.
  result.bytes = (saved.utf8 ? "\xEF\xBB\xBF" : "") + std::move(saved.bytes.front());
  return result;
}

std::string LrcPathFor(std::string_view songPath) {
  return WithExtension(songPath, "LRC");
}

std::string TxtPathFor(std::string_view songPath) {
  return WithExtension(songPath, "TXT");
}

bool IsTxtPath(std::string_view path) {
  const std::string name = FileNameIn(path);
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return ext == ".TXT";
}

std::vector<std::string> FilesSavedFor(std::string_view songPath) {
  return {LrcPathFor(songPath), TxtPathFor(songPath), std::string(songPath)};
}

}  // namespace cantava
