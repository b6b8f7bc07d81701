#include "tags/stamp_index.h"

#include <algorithm>
#include <string>

#include "tags/tag_text.h"
#include "util/byte_search.h"
#include "util/string_list.h"
#include "util/text.h"

namespace cantava {

namespace {
constexpr std::size_t kClassicStampLength = 7;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits from s[at] up to `most` of them; answers how many there were.
std::size_t Digits(std::string_view s, std::size_t at, std::size_t most, std::int32_t& value) {
  std::size_t n = 0;
  value = 0;
  while (n < most && at + n < s.size() && IsDigit(s[at + n])) {
    value = value * 10 + (s[at + n] - '0');
    ++n;
  }
  return n;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(s[i]) != prefix[i]) return false;
  return true;
}
}  // namespace

std::optional<TParsedStamp> ParseModernStamp(std::string_view s, std::size_t at, char open, char close) {
  if (at >= s.size() || s[at] != open) return std::nullopt;
  std::size_t p = at + 1;
  std::int32_t minutes = 0, seconds = 0, fraction = 0;
  const std::size_t m = Digits(s, p, 3, minutes);
  if (m == 0) return std::nullopt;
  p += m;
  if (p >= s.size() || s[p] != ':') return std::nullopt;
  ++p;
  if (Digits(s, p, 2, seconds) != 2) return std::nullopt;
  p += 2;
  std::int32_t ms = (minutes * 60 + seconds) * 1000;
  if (p < s.size() && (s[p] == '.' || s[p] == ':')) {
    const bool hundredths = s[p] == ':';
    ++p;
    const std::size_t f = Digits(s, p, hundredths ? 2 : 3, fraction);
    if (f == 0 || (hundredths && f != 2)) return std::nullopt;
    p += f;
    static constexpr std::int32_t kScale[] = {0, 100, 10, 1};
    ms += fraction * kScale[f];
  }
  if (p >= s.size() || s[p] != close) return std::nullopt;
  return TParsedStamp{ms, p + 1 - at};
}

std::optional<std::int32_t> ParseOffsetTag(std::string_view line) {
  constexpr std::string_view kOpen = "[offset:";
  if (!StartsWithNoCase(line, kOpen)) return std::nullopt;
  const std::size_t close = line.find(']', kOpen.size());
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view number = line.substr(kOpen.size(), close - kOpen.size());
  // Blanks around the number and between the sign and the digits.
  std::string digits;
  for (char c : number)
    if (c != ' ' && c != '\t') digits += c;
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  if (digits.empty() || digits == "-") return std::nullopt;
  for (std::size_t i = digits[0] == '-' ? 1 : 0; i < digits.size(); ++i)
    if (!IsDigit(digits[i])) return std::nullopt;
  // An offset beyond a day means nothing for a song; it is clamped rather than
  // left to overflow.
  if (digits.size() > 9) return digits[0] == '-' ? -86400000 : 86400000;
  return TextToInt(digits);
}

bool IsHeaderTagLine(std::string_view line) {
  // Most lines of a lyric file open with a stamp: a digit after the bracket.
  if (line.size() < 2 || line[0] != '[' || (line[1] >= '0' && line[1] <= '9')) return false;
  if (line.substr(0, 2) == "[#") return true;
  static constexpr std::string_view kTags[] = {
      "[al:", "[by:", "[au:", "[length:", "[re:", "[ve:", "[offset:"};
  for (std::string_view tag : kTags)
    if (StartsWithNoCase(line, tag)) return true;
  return false;
}

std::optional<std::int32_t> TakeHeaderTagLines(TStringList& lines) {
  std::optional<std::int32_t> offset;
  TStringList kept;
  bool any = false;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    if (!IsHeaderTagLine(line)) continue;
    any = true;
    if (auto o = ParseOffsetTag(line)) offset = *o;
  }
  if (!any) return offset;
  for (std::size_t i = 0; i < lines.Count(); ++i)
    if (!IsHeaderTagLine(lines[i])) kept.Add(lines[i], lines.Objects(i));
  lines.Assign(kept);
  return offset;
}

namespace {
// Where a line or word stamp may open, from `from` on.
std::size_t FindStampOpen(const std::string& line, std::size_t from, bool modern) {
  if (!modern) return line.find('[', from);
  const std::size_t at = FindEitherOf(line, from, '[', '<');
  return at < line.size() ? at : std::string::npos;
}
}  // namespace

bool BuildStampIndex(TStringList& lines, TStampIndex* index, bool strip, const TStampRules& rules,
                     std::vector<TWordStamp>* words) {
  if (index) index->clear();
  if (words) words->clear();
  if (!index && !strip && !rules.modern) return false;
  bool found = false;
  // The text without its stamps is wanted only to strip them or to drop word
  // stamps; a classic index alone needs just the stamps.
  const bool keepText = strip || rules.modern;
  std::string kept;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    const std::size_t first = FindStampOpen(line, 0, rules.modern);
    if (first == std::string::npos) continue;
    if (first == 0 && rules.modern) {
      // The usual line: stamps at its front, then plain text. Its text is
      // the line's own tail, so nothing is built on the side.
      const std::size_t indexed = index ? index->size() : 0;
      std::size_t textAt = 0;
      while (textAt < line.size() && line[textAt] == '[') {
        auto stamp = ParseModernStamp(line, textAt);
        if (!stamp) break;
        if (index) index->push_back({std::max(0, stamp->ms - rules.offsetMs), static_cast<std::int32_t>(i)});
        textAt += stamp->length;
      }
      if (textAt > 0 && FindStampOpen(line, textAt, true) == std::string::npos) {
        found = true;
        if (strip) lines.SetString(i, std::string_view(line).substr(textAt));
        continue;
      }
      // Anything else takes the whole pass below, which indexes these again.
      if (index) index->resize(indexed);
    }
    // One pass: a stamp is dropped from the kept text, any other bracket stays.
    // Searching on from the stamp's place gives what searching again from the
    // start would, since nothing before it can open a stamp any more.
    if (keepText) kept.assign(line, 0, first);
    bool hadStamp = false, hadWord = false;
    std::size_t k = first;
    while (k < line.size()) {
      const std::size_t b = FindStampOpen(line, k, rules.modern);
      if (b == std::string::npos) {
        if (keepText) kept.append(line, k, std::string::npos);
        break;
      }
      if (keepText) kept.append(line, k, b - k);
      std::optional<TParsedStamp> stamp;
      if (line[b] == '<') {
        if (auto w = ParseModernStamp(line, b, '<', '>')) {
          hadWord = true;
          if (words)
            words->push_back({static_cast<std::int32_t>(i), std::max(0, w->ms - rules.offsetMs),
                              static_cast<std::int32_t>(kept.size())});
          k = b + w->length;
          continue;
        }
      } else if (rules.modern) {
        stamp = ParseModernStamp(line, b);
      } else if (IsTimeStamp(line, b + 1)) {
        stamp = TParsedStamp{TimeStampSeconds(line, b + 1) * 1000, kClassicStampLength};
      }
      if (stamp) {
        found = hadStamp = true;
        if (index) index->push_back({std::max(0, stamp->ms - rules.offsetMs), static_cast<std::int32_t>(i)});
        k = b + stamp->length;
      } else {
        if (keepText) kept.push_back(line[b]);
        k = b + 1;
      }
    }
    // Line stamps go only when asked; word stamps never show.
    if ((strip && hadStamp) || hadWord) {
      if (!strip && hadStamp) {
        // Keep the line stamps, drop only the word stamps.
        std::string shown;
        for (std::size_t p = 0; p < line.size();) {
          if (line[p] == '<')
            if (auto w = ParseModernStamp(line, p, '<', '>')) {
              p += w->length;
              continue;
            }
          shown.push_back(line[p++]);
        }
        lines.SetString(i, shown);
      } else {
        lines.SetString(i, kept);
      }
    }
  }
  // Files mostly come in order: the sort is for those that do not.
  auto earlier = [](const TStampEntry& a, const TStampEntry& b) { return a.ms < b.ms; };
  if (index && !std::is_sorted(index->begin(), index->end(), earlier))
    std::stable_sort(index->begin(), index->end(), earlier);
  return found;
}

}  // namespace cantava
