/*
 * Reads a JSON text by recursive descent into a TJson tree and answers lookups on it. ParseJson
 * runs one TParser, whose Document calls Value; Value picks a method by the next byte, and Array
 * and Object call Value again one level deeper. The methods share one cursor, at_, which is never
 * moved back, so a method that fails leaves it where it stopped. That does no harm, because false
 * goes straight up through the callers and ParseJson drops the half-filled tree.
 */
#include "json_reader.h"

#include <cstdlib>
#include <stdexcept>

#include "util/text_encoding.h"

namespace cantava::test {

// Searches in the order written, so of two members with the same name the first wins. A parsed
// value that is not an object has no names and therefore throws.
const TJson& TJson::operator[](std::string_view key) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == key) return values.at(i);
  throw std::out_of_range("no member " + std::string(key));
}

// A parsed value that is not an array has no items and gives an empty list instead of throwing.
std::vector<std::string> TJson::Texts() const {
  std::vector<std::string> out;
  for (const TJson& item : items) {
    if (item.kind != Kind::String) throw std::runtime_error("not a string");
    out.push_back(item.text);
  }
  return out;
}

namespace {
class TParser {
 public:
  explicit TParser(std::string_view s) : s_(s) {}

  bool Document(TJson& out) {
    Blank();
    if (!Value(out, 0)) return false;
    Blank();
    return at_ == s_.size();
  }

 private:
  // Bounds the recursion, and so the stack used. The outermost value has depth 0, so 65 arrays can
  // nest and a 66th, at depth 65, is refused.
  static constexpr int kDeepest = 64;

  void Blank() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t'))
      ++at_;
  }
  bool Eat(char c) {
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Does not look past the word: in nullx it takes null, and the caller then meets x where it
  // wants a comma, a bracket or the end.
  bool Word(std::string_view w) {
    if (s_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  bool Value(TJson& out, int depth) {
    if (depth > kDeepest || at_ >= s_.size()) return false;
    char c = s_[at_];
    if (c == '{') return Object(out, depth);
    if (c == '[') return Array(out, depth);
    if (c == '"') {
      out.kind = TJson::Kind::String;
      return String(out.text);
    }
    if (Word("null")) return out.kind = TJson::Kind::Null, true;
    if (Word("true")) return out.kind = TJson::Kind::Bool, out.boolean = true, true;
    if (Word("false")) return out.kind = TJson::Kind::Bool, out.boolean = false, true;
    return Number(out);
  }

  bool Number(TJson& out) {
    std::size_t start = at_;
    Eat('-');
    std::size_t digits = at_;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    // Judges the digits after the sign: -0 has one digit and passes, 01 has a leading zero in two
    // digits and fails.
    if (at_ == digits || (s_[digits] == '0' && at_ - digits > 1)) return false;
    if (Eat('.')) {
      std::size_t frac = at_;
      while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
      if (at_ == frac) return false;
    }
    out.kind = TJson::Kind::Number;
    out.number = std::strtod(std::string(s_.substr(start, at_ - start)).c_str(), nullptr);
    return true;
  }

  bool Hex4(unsigned& v) {
    if (at_ + 4 > s_.size()) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = s_[at_++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= c - '0';
      else if (c >= 'a' && c <= 'f')
        v |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        v |= c - 'A' + 10;
      else
        return false;
    }
    return true;
  }

  bool String(std::string& out) {
    if (!Eat('"')) return false;
    out.clear();
    while (at_ < s_.size()) {
      // Unsigned, or bytes from 0x80 up could turn negative and fail the control character test
      // below.
      auto c = static_cast<unsigned char>(s_[at_++]);
      if (c == '"') return IsValidUtf8(out);
      if (c < 0x20) return false;
      if (c == '\\') {
        if (at_ >= s_.size()) return false;
        char e = s_[at_++];
        unsigned v = 0;
        switch (e) {
          case '"':
            out += '"';
            break;
          case '\\':
            out += '\\';
            break;
          case '/':
            out += '/';
            break;
          case 'b':
            out += '\b';
            break;
          case 'f':
            out += '\f';
            break;
          case 'n':
            out += '\n';
            break;
          case 'r':
            out += '\r';
            break;
          case 't':
            out += '\t';
            break;
          case 'u':
            if (!Hex4(v) || (v >= 0xD800 && v <= 0xDFFF)) return false;
            AppendUtf8(out, static_cast<char32_t>(v));
            break;
          default:
            return false;
        }
      } else {
        out += static_cast<char>(c);  // UTF-8, checked whole at the closing quote
      }
    }
    return false;
  }

  bool Array(TJson& out, int depth) {
    out.kind = TJson::Kind::Array;
    Eat('[');
    Blank();
    // Only here may the bracket close without a value: after a comma Value must succeed, and for
    // [1,] it ends in Number, which finds no digit.
    if (Eat(']')) return true;
    for (;;) {
      TJson item;
      Blank();
      if (!Value(item, depth + 1)) return false;
      out.items.push_back(std::move(item));
      Blank();
      if (Eat(']')) return true;
      if (!Eat(',')) return false;
    }
  }

  bool Object(TJson& out, int depth) {
    out.kind = TJson::Kind::Object;
    Eat('{');
    Blank();
    if (Eat('}')) return true;
    for (;;) {
      Blank();
      std::string key;
      if (!String(key)) return false;
      Blank();
      if (!Eat(':')) return false;
      Blank();
      TJson value;
      if (!Value(value, depth + 1)) return false;
      // Both lists grow together, and only after the value has parsed, which keeps names[i]
      // matched to values[i].
      out.names.push_back(std::move(key));
      out.values.push_back(std::move(value));
      Blank();
      if (Eat('}')) return true;
      if (!Eat(',')) return false;
    }
  }

  // Views the caller's text, which must outlive the parser; the tree holds copies.
  std::string_view s_;
  std::size_t at_ = 0;
};
}  // namespace

std::optional<TJson> ParseJson(std::string_view text) {
  TJson out;
  if (!TParser(text).Document(out)) return std::nullopt;
  return out;
}

}  // namespace cantava::test
