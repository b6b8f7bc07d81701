/*
 * Picks between UTF-8 and a code page, for text coming in and for texts going out together, and
 * leaves the conversion itself to the platform's two functions.
 */
#include "versapen/code_page_text.h"

#include "util/text_encoding.h"

namespace cantava {

std::string AnyTextToUtf8(std::string_view text, unsigned codePage) {
  if (IsUtf8WithMultiByte(text)) return std::string(text);
  return CodePageToUtf8(text, codePage);
}

TSavedTexts EncodeForSaving(std::vector<std::string> utf8Texts, unsigned codePage, bool forceUtf8) {
  TSavedTexts saved;
  for (std::string& text : utf8Texts)
    if (!IsValidUtf8(text)) text = ReplaceInvalidUtf8(text);
  if (!forceUtf8 && codePage != kUtf8CodePage) {
    for (const std::string& text : utf8Texts) {
      std::optional<std::string> inCodePage = Utf8ToCodePageExactly(text, codePage);
      if (!inCodePage) break;
      saved.bytes.push_back(std::move(*inCodePage));
    }
    // The loop stops at the first text without an exact form: if the second of three fails, bytes
    // holds one, and UTF-8 replaces it below.
    if (saved.bytes.size() == utf8Texts.size()) return saved;
  }
  saved.bytes = std::move(utf8Texts);
  saved.utf8 = true;
  return saved;
}

}  // namespace cantava
