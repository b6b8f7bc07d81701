#include "versapen/code_page_text.h"

#include "util/text_encoding.h"

namespace cantava {

std::string AnyTextToUtf8(std::string_view text, unsigned codePage) {
  if (IsUtf8WithMultiByte(text)) return std::string(text);
  return CodePageToUtf8(text, codePage);
}

}  // namespace cantava
