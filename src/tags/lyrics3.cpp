// The Lyrics3 tag reader, version 1 and v2.00. The tag stands in front of the
// ID3v1 tag, so everything is found from the end of the file.
#include <algorithm>
#include <array>
#include <string>

#include "tags/read_scope.h"
#include "tags/tag_text.h"
#include "tags/tags.h"
#include "util/text.h"

namespace cantava {

namespace {
constexpr std::int64_t kID3Size = 128;
constexpr std::int64_t kFooterBack = kID3Size + 9;   // "LYRICSEND" / "LYRICS200"
constexpr std::int64_t kSizeBack = kFooterBack + 6;  // the v2.00 size field
constexpr std::int64_t kVersion1Block = 5100;
constexpr std::size_t kLongestLine = 500;
constexpr std::string_view kBegin = "LYRICSBEGIN";

enum : int { kIND = 1, kLYR, kINF, kAUT, kEAL, kEAR, kETT, kIMG };

bool IsControlOrBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}
}  // namespace

void SplitTagText(std::string_view text, TStringList& lines) {
  lines.Clear();
  text = text.substr(0, text.find('\0'));
  std::size_t start = 0;
  for (;;) {
    std::size_t cr = text.find('\r', start);
    if (cr == std::string_view::npos) {
      lines.Add(text.substr(start));
      return;
    }
    // A line longer than the limit keeps its first 501 characters (the limit
    // counts from the character after the start), trimmed as any other.
    std::size_t cut = cr - start > kLongestLine ? start + kLongestLine : cr;
    std::size_t end = cut;
    if (cut > start) {
      std::size_t i = cut;
      while (i > start && IsControlOrBlank(text[i])) --i;
      end = i + 1;
    }
    std::string line(text.substr(start, end - start));
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 32) c = ' ';
    lines.Add(line);
    start = cr + 1;
    if (start < text.size() && text[start] == '\n') ++start;
    if (start >= text.size()) return;
  }
}

std::ptrdiff_t FindLyricsBegin(std::string_view block) {
  std::size_t at = block.find(kBegin);
  return at == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(at);
}

int Lyrics3FieldIndex(std::string_view id) {
  static constexpr std::array<std::string_view, 8> kIds = {"IND", "LYR", "INF", "AUT",
                                                           "EAL", "EAR", "ETT", "IMG"};
  for (std::size_t i = 0; i < kIds.size(); ++i)
    if (id == kIds[i]) return static_cast<int>(i) + 1;
  return 0;
}

void NormalizeImageEntries(TStringList& images) {
  for (std::size_t i = 0; i < images.Count(); ++i) {
    ShortString entry(images[i]);
    std::string_view e = entry.view();
    std::size_t bar = e.find("||");
    if (bar == std::string_view::npos) {
      images.SetString(i, e);
      continue;
    }
    // Neither column may be empty: an empty field would not count as a word
    // when the columns are split at the tabs again.
    std::string result(bar == 0 ? std::string_view(" ") : e.substr(0, bar));
    std::string_view rest = e.substr(bar + 2);
    std::size_t bar2 = rest.find("||");
    result += '\t';
    if (bar2 == std::string_view::npos) {
      result += rest;
    } else {
      result += bar2 == 0 ? std::string_view(" ") : rest.substr(0, bar2);
      result += '\t';
      result += rest.substr(bar2 + 2);
    }
    images.SetString(i, ShortString(result).view());
  }
}

bool TMP3TagFile::ReadLyrics3Tag(TStringList* lines, TStringList* infoLines, TStringList* images) {
  lyrics3Ver_ = 0;
  for (TStringList* list : {lines, infoLines, images})
    if (list) list->Clear();
  extArtist_.clear();
  extAlbum_.clear();
  extTitle_.clear();
  lyricsAuthor_.clear();

  TReadScope scope(*this);
  if (!scope.Ok()) return false;
  std::int64_t length = file_.Size();
  if (!file_.SeekFromEnd(kFooterBack)) return false;
  char footer[9];
  if (file_.Read(footer, sizeof footer) < sizeof footer) return false;
  std::string_view marker(footer, sizeof footer);
  if (marker == "LYRICSEND") return ReadLyrics3v1(length, lines);
  if (marker == "LYRICS200") return ReadLyrics3v2(lines, infoLines, images);
  return false;
}

bool TMP3TagFile::ReadLyrics3v1(std::int64_t fileLength, TStringList* lines) {
  std::int64_t n = fileLength - kID3Size;
  if (n >= kVersion1Block + 11) n = kVersion1Block;
  if (n < 1) return false;
  if (!file_.SeekFromEnd(n + kID3Size)) return false;
  std::string block(static_cast<std::size_t>(n), '\0');
  // The block ends in the end marker: a block cut short (the file shrank
  // meanwhile) has none where it is expected.
  if (file_.Read(block.data(), block.size()) < block.size()) return false;
  std::ptrdiff_t begin = FindLyricsBegin(block);
  if (begin < 0) return false;
  std::size_t textEnd = block.size() >= 9 ? block.size() - 9 : 0;
  std::size_t textBegin = std::min(static_cast<std::size_t>(begin) + kBegin.size(), textEnd);
  lyrics3Ver_ = 1;
  if (lines) SplitTagText(std::string_view(block).substr(textBegin, textEnd - textBegin), *lines);
  return true;
}

void TMP3TagFile::ApplyExtension(TDescString& ext, std::string_view data,
                                 TDescString (TMP3TagFile::*getter)() const) {
  // The extended value survives only where it is longer than the ID3v1 field
  // and begins with the field's text.
  ext = data;
  ext = (this->*getter)();
  if (ext.size() <= 30) ext.clear();
}

bool TMP3TagFile::ReadLyrics3v2(TStringList* lines, TStringList* infoLines, TStringList* images) {
  lyrics3Ver_ = 2;
  if (!file_.SeekFromEnd(kSizeBack)) return false;
  char sizeText[6];
  if (file_.Read(sizeText, sizeof sizeText) < sizeof sizeText) return false;
  std::int64_t size = TextToInt(std::string_view(sizeText, sizeof sizeText));
  if (size < 9) return false;
  if (!file_.SeekFromEnd(kSizeBack + size)) return false;
  char begin[11];
  if (file_.Read(begin, sizeof begin) < sizeof begin) return false;
  if (UpperCased(std::string_view(begin, sizeof begin)) != kBegin) return false;

  std::int64_t remaining = size - static_cast<std::int64_t>(kBegin.size());
  std::int64_t consumed = 0;
  std::string data;
  while (consumed < remaining) {
    char header[8];
    if (file_.Read(header, sizeof header) < sizeof header) return false;
    consumed += sizeof header;
    int id = Lyrics3FieldIndex(UpperCased(std::string_view(header, 3)));
    std::int32_t length = TextToInt(std::string_view(header + 3, 5));
    if (length <= 0) continue;
    // One byte more than the field, for the terminating NUL of its text.
    data.assign(static_cast<std::size_t>(length) + 1, '\0');
    if (file_.Read(data.data(), static_cast<std::size_t>(length)) < static_cast<std::size_t>(length))
      return false;
    consumed += length;
    std::string_view bytes(data.data(), static_cast<std::size_t>(length));
    std::string_view text = bytes.substr(0, bytes.find('\0'));
    std::string_view first = bytes.substr(0, TDescString::kCapacity);
    switch (id) {
      case kLYR:
        if (lines) SplitTagText(text, *lines);
        break;
      case kINF:
        if (infoLines) SplitTagText(text, *infoLines);
        break;
      case kAUT:
        lyricsAuthor_ = first;
        break;
      case kEAL:
        ApplyExtension(extAlbum_, first, &TMP3TagFile::ID3Album);
        break;
      case kEAR:
        ApplyExtension(extArtist_, first, &TMP3TagFile::ID3Artist);
        break;
      case kETT:
        ApplyExtension(extTitle_, first, &TMP3TagFile::ID3Title);
        break;
      case kIMG:
        if (images) {
          SplitTagText(text, *images);
          NormalizeImageEntries(*images);
        }
        break;
      default:  // IND's flags change nothing; unknown fields are dropped
        break;
    }
  }
  return true;
}

}  // namespace cantava
