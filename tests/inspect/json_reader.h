#pragma once
// A small strict JSON reader for checking the inspector's output. Strings come
// back as UTF-8; a string that is not valid UTF-8 fails the parse.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantava::test {

struct TJson {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<TJson> items;
  // Members in the order written: names[i] names values[i].
  std::vector<std::string> names;
  std::vector<TJson> values;

  bool IsNull() const { return kind == Kind::Null; }
  // The member of that name; throws std::out_of_range when missing.
  const TJson& operator[](std::string_view key) const;
  const TJson& operator[](std::size_t i) const { return items.at(i); }
  const std::vector<std::string>& Keys() const { return names; }
  // An array of strings as texts; throws when an item is not a string.
  std::vector<std::string> Texts() const;
};

// One value and nothing but white space around it, in valid UTF-8; none on any error.
std::optional<TJson> ParseJson(std::string_view text);

}  // namespace cantava::test
