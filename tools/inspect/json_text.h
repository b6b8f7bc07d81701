#pragma once
// 8-bit text as JSON: each byte 0x80-0xFF becomes the code point of the same
// value (written in UTF-8), control characters become \u escapes, so the
// output is valid UTF-8 and every byte can be told back.
#include <string>
#include <string_view>
#include <vector>

namespace cantava::inspect {

// The text in double quotes, escaped.
std::string JsonString(std::string_view bytes);
// ["a", "b", ...]
std::string JsonStrings(const std::vector<std::string>& items);
// The same mapping of high bytes without quotes or escapes of quotes, for the
// plain report; control characters appear as \xNN.
std::string ReadableText(std::string_view bytes);

}  // namespace cantava::inspect
