// The Lyrics3 tag reader, version 1 and v2.00. The tag stands in front of the
// ID3v1 tag, so everything is found from the end of the file.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tags/read_scope.h"
#include "tags/tag_parsers.h"
#include "tags/tag_text.h"
#include "tags/tags.h"
#include "util/text.h"

namespace cantava {

namespace {
constexpr std::int64_t kID3Size = kID3v1Size;
constexpr std::int64_t kSizeBack = kTagTailSize;  // the v2.00 size field
constexpr std::size_t kLongestLine = 500;
constexpr std::string_view kBegin = "LYRICSBEGIN";

enum : int { kIND = 1, kLYR, kINF, kAUT, kEAL, kEAR, kETT, kIMG };

bool IsControlOrBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the character n characters after the one at from starts (before
// limit; limit itself when the text ends first).
std::size_t CharacterAfter(std::string_view text, std::size_t from, std::size_t n, std::size_t limit) {
  std::size_t i = from;
  for (std::size_t counted = 0; i < limit; ++i) {
    if (IsContinuationByte(text[i])) continue;
    if (counted++ == n) return i;
  }
  return limit;
}

// The first CR or LF at or after from, or npos; control says whether a
// character below 32 stands between from and there.
std::size_t FindLineEnd(std::string_view text, std::size_t from, bool& control) {
  control = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 32) continue;
    if (text[i] == '\r' || text[i] == '\n') return i;
    control = true;
  }
  return std::string_view::npos;
}
}  // namespace

void SplitTagText(std::string_view text, TStringList& lines) {
  lines.Clear();
  text = text.substr(0, text.find('\0'));
  std::string line;  // one buffer for every line: the list makes its own copy
  std::size_t start = 0;
  for (;;) {
    bool control = false;
    std::size_t eol = FindLineEnd(text, start, control);
    if (eol == std::string_view::npos) {
      lines.Add(text.substr(start));
      return;
    }
    // A line longer than the limit keeps its first 501 characters (the limit
    // counts from the character after the start), trimmed as any other. The
    // text is UTF-8: characters are counted, and kept whole.
    std::size_t cut = eol - start > kLongestLine ? CharacterAfter(text, start, kLongestLine, eol) : eol;
    std::size_t end = cut;
    if (cut > start) {
      std::size_t i = cut;
      while (i > start && IsControlOrBlank(text[i])) --i;
      end = i + 1;
      while (end < eol && IsContinuationByte(text[end])) ++end;
    }
    std::string_view kept = text.substr(start, end - start);
    if (control) {
      line.assign(kept);
      for (char& c : line)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
      kept = line;
    }
    lines.Add(kept);
    // CR LF is one line end; a lone CR or a lone LF is one too.
    start = eol + 1;
    if (text[eol] == '\r' && start < text.size() && text[start] == '\n') ++start;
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
  lyrics3_ver_ = 0;
  lyrics_encoding_ = TTextEncoding::Ansi;
  lyrics_code_page_ = 0;
  for (TStringList* list : {lines, infoLines, images})
    if (list) list->Clear();
  ext_artist_.clear();
  ext_album_.clear();
  ext_title_.clear();
  lyrics_author_.clear();

  TReadScope scope(*this);
  if (!scope.Ok()) return false;
  const TTail& tail = TakeTail();
  // The footer ends where the ID3v1 tag begins; a tail that did not arrive
  // that far holds no footer.
  if (tail.fileLength < kID3Size) return false;
  std::size_t footerBytes = tail.wanted - static_cast<std::size_t>(kID3Size);
  if (tail.arrived < footerBytes) return false;
  TLyrics3Footer footer = ParseLyrics3Footer(TByteView(tail.bytes, footerBytes));
  if (footer.version == 1) return ReadLyrics3v1(tail.fileLength, lines);
  if (footer.version != 2) return false;
  lyrics3_ver_ = 2;  // at once: it stays 2 when the rest fails
  if (!footer.size) return false;
  return ReadLyrics3v2(tail, *footer.size, lines, infoLines, images);
}

bool TMP3TagFile::ReadLyrics3v1(std::int64_t fileLength, TStringList* lines) {
  std::int64_t n = Lyrics3v1BlockSize(fileLength);
  if (n < 1) return false;
  std::string block(static_cast<std::size_t>(n), '\0');
  // The block ends in the end marker: a block cut short (the file shrank
  // meanwhile) has none where it is expected.
  if (file_.ReadAt(fileLength - kID3Size - n, block.data(), block.size()) < block.size()) return false;
  std::optional<std::string_view> text = ParseLyrics3v1(block);
  if (!text) return false;
  lyrics3_ver_ = 1;
  // Today's taggers write UTF-8; other text is 8-bit, in the code page the
  // ID3v1 fields are read in too.
  std::string_view lyrics = text->substr(0, text->find('\0'));
  std::string decoded;
  if (modern_tags_ && IsUtf8WithMultiByte(lyrics)) {
    lyrics_encoding_ = TTextEncoding::Utf8;
    decoded = Utf8OrReplaced(lyrics);
  } else {
    DecideTagCodePage(std::span<const std::string_view>(&lyrics, 1));
    lyrics_encoding_ = TTextEncoding::Ansi;
    lyrics_code_page_ = TagCodePage();
    decoded = EightBitToUtf8(lyrics, lyrics_code_page_);
  }
  if (lines) SplitTagText(decoded, *lines);
  return true;
}

void TMP3TagFile::ApplyExtension(TExtendedField& ext, std::string_view data, unsigned codePage,
                                 TDescString (TMP3TagFile::*getter)() const) {
  // The extended value survives only where it is longer than the ID3v1 field
  // and begins with the field's text, compared as the bytes both hold.
  const std::string_view first = data.substr(0, TDescString::kCapacity);
  ext.raw = first;  // fits whole: nothing is cut
  ext.text = codePage == kUtf8CodePage ? Utf8OrReplaced(first) : EightBitToUtf8(first, codePage);
  const TDescString shown = (this->*getter)();
  if (!(shown == ext.text.view()) || first.size() <= 30) ext.clear();
}

bool TMP3TagFile::ReadLyrics3v2(const TTail& tail, std::int32_t size, TStringList* lines,
                                TStringList* infoLines, TStringList* images) {
  if (size < 9) return false;
  // The size counts the bytes from "LYRICSBEGIN" to the size field.
  std::int64_t begin = tail.fileLength - kSizeBack - size;
  if (begin < 0) return false;
  std::string block(static_cast<std::size_t>(size), '\0');
  std::size_t arrived = file_.ReadAt(begin, block.data(), block.size());
  std::vector<TLyrics3Field> fields;
  bool walked = ParseLyrics3v2(TByteView(block.data(), arrived), [&](int id, std::string_view data) {
    fields.push_back({id, data});
  });
  ApplyLyrics3Fields(fields, lines, infoLines, images);
  // A block cut short ends the tag inside it, whatever its fields looked like.
  return walked && arrived == block.size();
}

namespace {
// Today's taggers write UTF-8: a field that is UTF-8 (with a character
// beyond ASCII) is read as UTF-8, any other as 8-bit text.
bool FieldIsUtf8(bool modernTags, int id, std::string_view text) {
  return modernTags && id >= kLYR && id <= kIMG && IsUtf8WithMultiByte(text);
}

// Every field's text ends at its first NUL.
std::string_view TextOfField(std::string_view data) {
  return data.substr(0, data.find('\0'));
}
}  // namespace

void TMP3TagFile::ApplyLyrics3Fields(std::span<const TLyrics3Field> fields, TStringList* lines,
                                     TStringList* infoLines, TStringList* images) {
  // The 8-bit fields and the ID3v1 fields share one code page.
  std::vector<std::string_view> eightBit;
  for (const TLyrics3Field& f : fields) {
    const std::string_view text = TextOfField(f.data);
    if (f.id >= kLYR && f.id <= kIMG && !FieldIsUtf8(modern_tags_, f.id, text)) eightBit.push_back(text);
  }
  DecideTagCodePage(eightBit);
  // A tag without a UTF-8 "LYR" field is 8-bit text.
  lyrics_code_page_ = TagCodePage();
  for (const TLyrics3Field& f : fields)
    ApplyLyrics3Field(f.id, f.data, TagCodePage(), lines, infoLines, images);
}

void TMP3TagFile::ApplyLyrics3Field(int id, std::string_view data, unsigned codePage, TStringList* lines,
                                    TStringList* infoLines, TStringList* images) {
  // The single values keep their first 250 bytes.
  const std::string_view raw = TextOfField(data);
  const bool utf8 = FieldIsUtf8(modern_tags_, id, raw);
  const unsigned fieldCodePage = utf8 ? kUtf8CodePage : codePage;
  if (id == kLYR) {
    lyrics_encoding_ = utf8 ? TTextEncoding::Utf8 : TTextEncoding::Ansi;
    lyrics_code_page_ = utf8 ? 0 : codePage;
  }
  auto decoded = [&](std::string_view bytes) {
    return utf8 ? Utf8OrReplaced(bytes) : EightBitToUtf8(bytes, codePage);
  };
  // UTF-8 keeps the whole characters of the first 250 bytes.
  const std::string_view first =
      raw.substr(0, utf8 ? Utf8CutPoint(raw, TDescString::kCapacity) : TDescString::kCapacity);
  std::string text;
  if (id == kLYR || id == kINF || id == kIMG) text = decoded(raw);
  switch (id) {
    case kLYR:
      if (lines) SplitTagText(text, *lines);
      break;
    case kINF:
      if (infoLines) SplitTagText(text, *infoLines);
      break;
    case kAUT:
      lyrics_author_ = decoded(first);
      break;
    case kEAL:
      ApplyExtension(ext_album_, first, fieldCodePage, &TMP3TagFile::ID3Album);
      break;
    case kEAR:
      ApplyExtension(ext_artist_, first, fieldCodePage, &TMP3TagFile::ID3Artist);
      break;
    case kETT:
      ApplyExtension(ext_title_, first, fieldCodePage, &TMP3TagFile::ID3Title);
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

}  // namespace cantava
