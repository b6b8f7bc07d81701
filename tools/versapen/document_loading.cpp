#include "versapen/document_loading.h"

#include <vector>

#include "tags/tags.h"
#include "util/string_list.h"
#include "util/text_encoding.h"
#include "versapen/code_page_text.h"

namespace cantava {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::vector<std::string> TextsOf(const TStringList& list) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < list.Count(); ++i) texts.emplace_back(list.Strings(i));
  return texts;
}

// The words as UTF-8: a lyric file's BOM (which the reader leaves on its
// first line) or valid multi-byte UTF-8 says UTF-8; anything else is taken
// to be in the code page.
// A header line behind the BOM reached the reader as an information line:
// it is taken out of them and handed back.
bool ToUtf8(std::vector<std::string>& lyrics, std::vector<std::string>& info, unsigned codePage,
            std::string& bomHeader) {
  bool bom = false;
  for (std::vector<std::string>* list : {&info, &lyrics}) {
    for (std::string& line : *list)
      if (line.starts_with(kUtf8Bom)) line.erase(0, kUtf8Bom.size()), bom = true;
  }
  if (bom && !info.empty() && info.front().starts_with('[')) {
    bomHeader = info.front();
    info.erase(info.begin());
  }
  std::erase(info, std::string());
  std::string all;
  for (const auto* list : {&lyrics, &info})
    for (const std::string& line : *list) all += line + "\n";
  const bool utf8 = bom || IsUtf8WithMultiByte(all);
  for (auto* list : {&lyrics, &info})
    for (std::string& line : *list) line = IsValidUtf8(line) ? line : ReplaceInvalidUtf8(line);
  return utf8;
}

// Text has hardly a control character in it, nor anything left unreadable;
// bytes that are not text have one in every dozen characters or so. One in
// twenty is the line: a stray end-of-file mark or form feed stays text.
bool LooksLikeText(const std::vector<std::string>& lyrics, const std::vector<std::string>& info) {
  std::size_t characters = 0, odd = 0;
  for (const auto* list : {&lyrics, &info}) {
    for (const std::string& line : *list) {
      for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if ((c & 0xC0) == 0x80) continue;  // inside a character
        ++characters;
        const auto next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        const bool control =
            (c < 0x20 && c != '\t') || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F);
        const bool unreadable = line.compare(i, 3, "\xEF\xBF\xBD") == 0;
        if (control || unreadable) ++odd;
      }
    }
  }
  return odd * 20 <= characters;
}

// "[ar:...]" or "[ti:...]" where the song gave none, as the reader takes them.
void TakeHeader(std::string_view line, TLyricDocument& doc) {
  const std::size_t close = line.find(']');
  if (line.size() < 4 || close == std::string_view::npos || close < 4) return;
  std::string head(line.substr(0, 4));
  for (char& c : head) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  const std::string value(line.substr(4, close - 4));
  if (head == "[AR:" && doc.artist.empty()) doc.artist = value;
  if (head == "[TI:" && doc.title.empty()) doc.title = value;
}

}  // namespace

TLoadedSong LoadSongDocument(std::string_view songPath, std::string_view searchPath, unsigned codePage) {
  TLoadedSong song;
  TMP3TagFile tagFile(nullptr);
  tagFile.SetLRCSearchPath(searchPath);
  TStringList lyrics, info, images;
  TStampIndex lineTimes;
  TTrackLoadOptions options;
  options.showTimeStamps = false;
  options.modernTags = true;
  // Every text comes back as UTF-8; 8-bit text is read in the editor's code page.
  options.systemCodePage = codePage;
  options.olderFilesCodePage = codePage;
  const TTrackLoad load = LoadTrackData(tagFile, songPath, {lyrics, info, images, lineTimes}, options);
  song.opened = load.opened;
  if (!load.opened) return song;
  song.source = load.lyricsSource;
  if (load.lyricFileRead) song.lyricFile = std::string(tagFile.LyricFilePath().view());

  std::vector<std::string> texts = load.hasLyrics ? TextsOf(lyrics) : std::vector<std::string>{};
  std::vector<std::string> infoTexts = load.hasLyrics ? TextsOf(info) : std::vector<std::string>{};
  std::string bomHeader;
  // 8-bit text was read as UTF-8 too: only a Unicode source saves as UTF-8.
  song.utf8 = ToUtf8(texts, infoTexts, codePage, bomHeader) && load.encoding != "ansi";
  if (load.lyricFileRead && !LooksLikeText(texts, infoTexts)) {
    song.notText = true;
    song.utf8 = false;
    texts.clear();
    infoTexts.clear();
    bomHeader.clear();
    lineTimes.clear();
  }

  std::vector<TLyricLine> lines;
  for (std::string& text : texts) lines.push_back({std::move(text), std::nullopt, {}});
  // The index is in time order: a line's first stamp is its own, the
  // others are the times it is sung again.
  for (const TStampEntry& e : lineTimes) {
    if (e.line < 0 || e.line >= static_cast<std::int32_t>(lines.size())) continue;
    TLyricLine& line = lines[static_cast<std::size_t>(e.line)];
    if (!line.ms)
      line.ms = e.ms;
    else
      line.moreMs.push_back(e.ms);
  }
  TLyricDocument& doc = song.document;
  doc.SetLines(std::move(lines));
  doc.infoLines = std::move(infoTexts);
  doc.title = AnyTextToUtf8(tagFile.ID3Title().view(), codePage);
  doc.artist = AnyTextToUtf8(tagFile.ID3Artist().view(), codePage);
  TakeHeader(bomHeader, doc);
  return song;
}

bool TagWordsComeFirst(std::string_view songPath, unsigned codePage) {
  const TLoadedSong song = LoadSongDocument(songPath, "", codePage);
  return song.opened && song.source == TLyricsSource::Lyrics3;
}

}  // namespace cantava
