// Code pages through UTF-16, as Windows itself converts: what the code page
// lacks becomes the system's best fit (default flags of WideCharToMultiByte),
// and a byte it does not define the system's default character.
#include <windows.h>

#include <string>
#include <vector>

#include "util/text_encoding.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {

// Appends one piece of valid UTF-8 (short enough for int lengths) in the code page;
// false when the platform cannot convert to it.
bool AppendPiece(std::string& out, std::vector<wchar_t>& wide, std::string_view piece, unsigned codePage) {
  const int pieceLength = static_cast<int>(piece.size());
  int wideLength = MultiByteToWideChar(CP_UTF8, 0, piece.data(), pieceLength, nullptr, 0);
  if (wideLength <= 0) return false;
  wide.resize(static_cast<std::size_t>(wideLength));
  if (MultiByteToWideChar(CP_UTF8, 0, piece.data(), pieceLength, wide.data(), wideLength) != wideLength)
    return false;
  int length = WideCharToMultiByte(codePage, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return false;
  const std::size_t old = out.size();
  out.resize(old + static_cast<std::size_t>(length));
  if (WideCharToMultiByte(codePage, 0, wide.data(), wideLength, out.data() + old, length, nullptr, nullptr) !=
      length)
    return false;
  return true;
}

}  // namespace

std::optional<std::string> ConvertValidUtf8ToCodePage(std::string_view validUtf8, unsigned codePage) {
  std::string out;
  out.reserve(validUtf8.size());
  std::vector<wchar_t> wide;  // one piece in UTF-16, its room kept for the next
  for (std::size_t pos = 0; pos < validUtf8.size();) {
    std::string_view rest = validUtf8.substr(pos);
    std::size_t cut = Utf8CutAtOrBefore(rest, kCodePagePieceBytes);
    if (!AppendPiece(out, wide, rest.substr(0, cut), codePage)) return std::nullopt;
    pos += cut;
  }
  return out;
}

std::optional<std::string> ConvertCodePageToUtf8(std::string_view bytes, unsigned codePage) {
  // A lyric file is read whole into memory: far below the 2 GB an int counts.
  if (bytes.size() > 0x3FFFFFFF) bytes = bytes.substr(0, 0x3FFFFFFF);
  const int length = static_cast<int>(bytes.size());
  if (length == 0) return std::string();
  const int wideLength = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
  if (wideLength <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  if (MultiByteToWideChar(codePage, 0, bytes.data(), length, wide.data(), wideLength) != wideLength)
    return std::nullopt;
  return Narrow(wide);
}

unsigned UserAnsiCodePage() {
  return GetACP();
}

}  // namespace cantava
