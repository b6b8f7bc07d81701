#pragma once
// Text (UTF-8) as JSON: control characters become \u escapes and anything
// that is not UTF-8 U+FFFD, so the output is always valid UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace cantava::inspect {

// The text in double quotes, escaped.
std::string JsonString(std::string_view bytes);
// ["a", "b", ...]
std::string JsonStrings(const std::vector<std::string>& items);
// The same text without quotes or escapes of quotes, for the plain report;
// control characters appear as \xNN.
std::string ReadableText(std::string_view bytes);

}  // namespace cantava::inspect
