// The native reader and writer of settings files. It follows what the Win32
// private-profile functions answer where callers can tell: lines end at CR, LF
// or both; blanks around lines, names and values do not count; a section line
// is "[" name "]" up to the line's last "]"; keys before the first section and
// sections after the first of the same name are never seen; a key line without
// "=" hides later lines of the same key. Writing changes the one line (or adds
// one) and leaves every other byte of the file as it was.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "settings/profile.h"
#include "util/text.h"

namespace cantava {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// The system reads a number from at most this many characters of the value.
constexpr std::size_t kIntTextLength = 29;

bool IsProfileBlank(char c) {
  // Ctrl-Z, an old end-of-file mark, counts as a blank too.
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1a';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsProfileBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsProfileBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view UpToNul(std::string_view s) {
  return s.substr(0, s.find('\0'));
}

bool SameName(std::string_view a, std::string_view b) {
  return SameIgnoringAsciiCase(UpToNul(a), UpToNul(b));
}

std::string_view WithoutQuotes(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

enum class TLineKind { Blank, Section, Key };

struct TLine {
  std::size_t start = 0;  // first character
  std::size_t end = 0;    // just past the last character, before the line break
  std::size_t next = 0;   // start of the following line
  TLineKind kind = TLineKind::Blank;
  std::string_view name;  // section or key name
  std::optional<std::string_view> value;
};

TLine ClassifyLine(std::string_view text, std::size_t start, std::size_t end, std::size_t next) {
  TLine line;
  line.start = start;
  line.end = end;
  line.next = next;
  std::string_view s = Trimmed(text.substr(start, end - start));
  if (s.empty()) return line;
  if (s.front() == '[') {
    std::size_t close = s.rfind(']');
    if (close != std::string_view::npos && close > 0) {
      line.kind = TLineKind::Section;
      line.name = Trimmed(s.substr(1, close - 1));
      return line;
    }
    // A "[" without its "]" is read as a key line, as the system does.
  }
  line.kind = TLineKind::Key;
  std::size_t eq = s.find('=');
  if (eq == std::string_view::npos) {
    line.name = s;
  } else {
    line.name = Trimmed(s.substr(0, eq));
    line.value = UpToNul(Trimmed(s.substr(eq + 1)));
  }
  return line;
}

std::vector<TLine> SplitLines(std::string_view text, std::size_t from) {
  std::vector<TLine> lines;
  std::size_t i = from;
  while (i < text.size()) {
    std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    std::size_t end = i;
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
    lines.push_back(ClassifyLine(text, start, end, i));
  }
  return lines;
}

struct TPlace {
  std::optional<std::size_t> section;  // index of the section line
  std::optional<std::size_t> key;      // index of the key line
  std::size_t lastLine = 0;            // last non-blank line of the section
};

// Finds the first section of that name and the first key of that name in it.
TPlace Find(const std::vector<TLine>& lines, std::string_view section, std::string_view key) {
  TPlace place;
  section = Trimmed(section);
  key = Trimmed(key);
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TLine& line = lines[i];
    if (line.kind == TLineKind::Section) {
      if (place.section) break;
      inSection = SameName(line.name, section);
      if (inSection) {
        place.section = i;
        place.lastLine = i;
      }
      continue;
    }
    if (!inSection || line.kind != TLineKind::Key) continue;
    place.lastLine = i;
    if (!place.key && SameName(line.name, key)) place.key = i;
  }
  return place;
}

// The whole file; nothing when it cannot be read (errno then says why).
std::optional<std::string> ReadFileText(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    errno = EIO;
    return std::nullopt;
  }
  return text;
}

bool WriteFileText(const std::string& path, std::string_view text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

std::size_t BodyStart(std::string_view text) {
  return text.substr(0, kUtf8Mark.size()) == kUtf8Mark ? kUtf8Mark.size() : 0;
}

// The value of the key, or nothing when the file, the section or the key's
// value is missing.
std::optional<std::string> LookUp(const std::string& file, std::string_view section, std::string_view key) {
  std::optional<std::string> text = ReadFileText(file);
  if (!text) return std::nullopt;
  std::vector<TLine> lines = SplitLines(*text, BodyStart(*text));
  TPlace place = Find(lines, section, key);
  if (!place.key || !lines[*place.key].value) return std::nullopt;
  return std::string(WithoutQuotes(*lines[*place.key].value));
}

std::int32_t LeadingNumber(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  unsigned base = 10;
  if (s.size() >= 2 && s[0] == '0') {
    if (s[1] == 'x')
      base = 16;
    else if (s[1] == 'o')
      base = 8;
    else if (s[1] == 'b')
      base = 2;
    if (base != 10) s.remove_prefix(2);
  }
  std::uint32_t total = 0;
  for (char c : s) {
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'Z')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'z')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else
      break;
    if (digit >= base) break;
    total = total * base + digit;  // wraps, as the system's conversion does
  }
  if (negative) total = 0u - total;
  return static_cast<std::int32_t>(total);
}

}  // namespace

std::int32_t TProfileSection::ReadInt(std::string_view key, std::int32_t def) const {
  std::optional<std::string> value = LookUp(file_, section_, key);
  if (!value || value->empty()) return def;
  return LeadingNumber(std::string_view(*value).substr(0, kIntTextLength));
}

ShortString TProfileSection::ReadString(std::string_view key, std::string_view def,
                                        std::size_t maxLength) const {
  std::optional<std::string> value = LookUp(file_, section_, key);
  std::string_view text = value ? std::string_view(*value) : def;
  if (!value) {
    while (!text.empty() && IsProfileBlank(text.back())) text.remove_suffix(1);
  }
  text = UpToNul(text);
  return ShortString(text.substr(0, std::min(maxLength, ShortString::capacity())));
}

bool TProfileSection::HasKeys() const {
  std::optional<std::string> text = ReadFileText(file_);
  if (!text) return false;
  std::vector<TLine> lines = SplitLines(*text, BodyStart(*text));
  TPlace place = Find(lines, section_, "");
  return place.section && place.lastLine != *place.section;
}

bool TProfileSection::WriteValue(std::string_view key, std::string_view value) {
  std::optional<std::string> existing = ReadFileText(file_);
  // A file that is there but cannot be read is left alone rather than replaced
  // by this one key.
  if (!existing && errno != ENOENT) return false;
  std::string text = existing.value_or(std::string());
  std::vector<TLine> lines = SplitLines(text, BodyStart(text));
  TPlace place = Find(lines, section_, key);
  auto endsLine = [&](std::size_t at) { return at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r'; };

  if (place.key) {
    const TLine& line = lines[*place.key];
    std::string replacement(line.name);
    replacement += '=';
    replacement += value;
    text.replace(line.start, line.end - line.start, replacement);
  } else {
    std::string added;
    std::size_t at = text.size();
    if (place.section) {
      at = lines[place.lastLine].next;
    } else {
      added += '[';
      added += Trimmed(section_);
      added += "]\r\n";
    }
    added.insert(0, endsLine(at) ? "" : "\r\n");
    added += Trimmed(key);
    added += '=';
    added += value;
    added += "\r\n";
    text.insert(at, added);
  }
  return WriteFileText(file_, text);
}

}  // namespace cantava
