#include "util/visual_order.h"

#include <algorithm>
#include <cstring>

#include "util/string_list.h"
#include "util/text_direction.h"
#include "util/text_encoding.h"

namespace cantava {

namespace {

// A file is taken for visual order only with at least this many final letters
// at word starts, and at least this many times as many there as at word ends.
constexpr int kMinVisualEvidence = 5;
constexpr int kVisualMajority = 4;

// Every Hebrew letter and point is encoded with this lead byte or 0xD6: a line
// without it holds no Hebrew letter, and most lines of most files are passed
// over at the cost of one search.
constexpr char kHebrewLetterLead = '\xD7';

bool IsHebrewLetter(char32_t c) {
  return c >= 0x05D0 && c <= 0x05EA;
}

bool IsFinalLetter(char32_t c) {
  return c == 0x05DA || c == 0x05DD || c == 0x05DF || c == 0x05E3 || c == 0x05E5;
}

// Points, cantillation and other combining marks: they belong to the letter
// before them (maqaf, paseq, sof pasuq and nun hafukha are punctuation).
bool IsCombiningMark(char32_t c) {
  if (c >= 0x0300 && c <= 0x036F) return true;
  return c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6;
}

bool HoldsHebrewLetter(std::string_view s) {
  return std::memchr(s.data(), kHebrewLetterLead, s.size()) != nullptr;
}

char32_t Mirrored(char32_t c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    case '<':
      return '>';
    case '>':
      return '<';
    case 0xAB:
      return 0xBB;  // « »
    case 0xBB:
      return 0xAB;
    default:
      return c;
  }
}

// The length of the time stamps that open a lyric line: "[" then digits,
// ":" and "." only, then "]", as often as they follow one another.
std::size_t LeadingStampsLength(std::string_view s) {
  std::size_t at = 0;
  while (at < s.size() && s[at] == '[') {
    const std::size_t close = s.find(']', at + 1);
    if (close == std::string_view::npos || close == at + 1) break;
    const std::string_view inside = s.substr(at + 1, close - at - 1);
    const bool stamp = std::all_of(inside.begin(), inside.end(),
                                   [](char c) { return (c >= '0' && c <= '9') || c == ':' || c == '.'; });
    if (!stamp) break;
    at = close + 1;
  }
  return at;
}

// A character with the marks that follow it, as the line is shown.
struct TCluster {
  std::string_view bytes;
  char32_t base = 0;
  bool readsLeftToRight = false;  // a Latin (or other left-to-right) letter or a digit
  bool readsRightToLeft = false;
  bool inRun = false;
};

std::vector<TCluster> ClustersOf(std::string_view utf8) {
  std::vector<TCluster> clusters;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t base = Utf8CodePointAt(utf8, pos);
    std::size_t end = pos;
    while (end < utf8.size()) {
      std::size_t next = end;
      if (!IsCombiningMark(Utf8CodePointAt(utf8, next))) break;
      end = next;
    }
    pos = end;
    TCluster c;
    c.bytes = utf8.substr(start, end - start);
    c.base = base;
    const std::optional<TTextDirection> d = StrongDirectionOf(base);
    c.readsLeftToRight = (base >= '0' && base <= '9') || d == TTextDirection::LeftToRight;
    c.readsRightToLeft = d == TTextDirection::RightToLeft;
    clusters.push_back(c);
  }
  return clusters;
}

// Whether the clusters first..last hold more partners of `bracket` than
// brackets like it: then `bracket`, next to them, closes one of theirs.
bool OpensUnmatched(const std::vector<TCluster>& clusters, std::size_t first, std::size_t last,
                    char32_t bracket) {
  const char32_t partner = Mirrored(bracket);
  if (partner == bracket) return false;
  int balance = 0;
  for (std::size_t k = first; k <= last; ++k) {
    if (clusters[k].base == partner) ++balance;
    if (clusters[k].base == bracket) --balance;
  }
  return balance > 0;
}

}  // namespace

void CountFinalLetters(std::string_view utf8, TFinalLetterCounts& counts) {
  if (!HoldsHebrewLetter(utf8)) return;
  // Checked as it is read, in one pass: the line's counts are added only once
  // all of it proved well-formed.
  TFinalLetterCounts line;
  int letters = 0;
  bool firstIsFinal = false, lastIsFinal = false;
  auto endWord = [&] {
    if (letters >= 2) {
      line.atWordStart += firstIsFinal;
      line.atWordEnd += lastIsFinal;
    }
    letters = 0;
  };
  const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t size = utf8.size();
  for (std::size_t pos = 0; pos < size;) {
    // Hebrew letters and points and the blanks between them are one or two
    // bytes: those are read here, the rest by the general decoder.
    char32_t c = b[pos];
    if (c < 0x80) {
      ++pos;
    } else if (c >= 0xC2 && c <= 0xDF && pos + 1 < size && (b[pos + 1] & 0xC0) == 0x80) {
      c = ((c & 0x1F) << 6) | (b[pos + 1] & 0x3F);
      pos += 2;
    } else {
      if (!IsValidUtf8(utf8.substr(pos, Utf8SequenceLength(b[pos])))) return;
      c = Utf8CodePointAt(utf8, pos);
    }
    if (IsHebrewLetter(c)) {
      if (letters == 0) firstIsFinal = IsFinalLetter(c);
      lastIsFinal = IsFinalLetter(c);
      ++letters;
    } else if (!IsCombiningMark(c)) {
      endWord();
    }
  }
  endWord();
  counts.atWordStart += line.atWordStart;
  counts.atWordEnd += line.atWordEnd;
}

bool LooksVisualOrder(const TFinalLetterCounts& counts) {
  return counts.atWordStart >= kMinVisualEvidence && counts.atWordStart >= kVisualMajority * counts.atWordEnd;
}

bool IsVisualOrder(const std::vector<std::string_view>& lines) {
  TFinalLetterCounts counts;
  for (std::string_view line : lines) CountFinalLetters(line, counts);
  return LooksVisualOrder(counts);
}

std::string VisualToLogical(std::string_view utf8) {
  if (!IsValidUtf8(utf8)) return std::string(utf8);
  const std::size_t stamps = LeadingStampsLength(utf8);
  std::vector<TCluster> clusters = ClustersOf(utf8.substr(stamps));
  std::reverse(clusters.begin(), clusters.end());
  // Left-to-right stretches were stored as they read: turn each back, from
  // its first to its last left-to-right character, with the blanks and
  // punctuation between them, up to the next right-to-left letter.
  for (std::size_t i = 0; i < clusters.size();) {
    if (!clusters[i].readsLeftToRight) {
      ++i;
      continue;
    }
    std::size_t last = i;
    for (std::size_t k = i + 1; k < clusters.size() && !clusters[k].readsRightToLeft; ++k)
      if (clusters[k].readsLeftToRight) last = k;
    // A bracket just outside the stretch whose partner is inside it belongs
    // to the stretch: "hello (world)" keeps its closing bracket.
    for (bool grew = true; grew;) {
      grew = false;
      if (i > 0 && OpensUnmatched(clusters, i, last, clusters[i - 1].base)) {
        --i;
        grew = true;
      }
      if (last + 1 < clusters.size() && OpensUnmatched(clusters, i, last, clusters[last + 1].base)) {
        ++last;
        grew = true;
      }
    }
    std::reverse(clusters.begin() + static_cast<std::ptrdiff_t>(i),
                 clusters.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    for (std::size_t k = i; k <= last; ++k) clusters[k].inRun = true;
    i = last + 1;
  }
  std::string out(utf8.substr(0, stamps));
  out.reserve(utf8.size());
  for (const TCluster& c : clusters) {
    const char32_t mirrored = c.inRun ? c.base : Mirrored(c.base);
    if (mirrored != c.base) {
      AppendUtf8(out, mirrored);
      out += c.bytes.substr(Utf8SequenceLength(static_cast<unsigned char>(c.bytes[0])));  // its marks
    } else {
      out += c.bytes;
    }
  }
  return out;
}

bool TurnVisualOrderToLogical(TStringList& lyrics, TStringList* info) {
  TFinalLetterCounts counts;
  for (std::size_t i = 0; i < lyrics.Count(); ++i) CountFinalLetters(lyrics[i], counts);
  if (info)
    for (std::size_t i = 0; i < info->Count(); ++i) CountFinalLetters((*info)[i], counts);
  if (!LooksVisualOrder(counts)) return false;
  auto turn = [](TStringList& lines) {
    for (std::size_t i = 0; i < lines.Count(); ++i)
      if (HoldsHebrewLetter(lines[i])) lines.SetString(i, VisualToLogical(lines[i]));
  };
  turn(lyrics);
  if (info) turn(*info);
  return true;
}

}  // namespace cantava
