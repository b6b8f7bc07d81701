#pragma once
// Which Windows code page 8-bit text (an older lyric file, a Lyrics3 or ID3v1
// tag) was written in, judged by how its bytes read in each candidate: runs of
// letters of one script, case and word shapes for the 8-bit code pages, valid
// and common double-byte characters for the East Asian ones. The system's ANSI
// code page is kept whenever it reads as well, and text too short to tell.
#include <cstddef>
#include <span>
#include <string_view>

namespace cantava {

// The code pages a user may fix "Code page of older files" to, and that
// detection weighs against the system's. Where two read a text equally well
// (Western text reads the same in 1252, 1254 and 1258), the earlier wins.
inline constexpr unsigned kOlderFileCodePages[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256,
                                                   1257, 1258, 874,  932,  936,  949,  950};

// Whether the code page is one of kOlderFileCodePages.
bool IsOlderFileCodePage(unsigned codePage);

// The code page the bytes read best in: systemCodePage unless another of
// kOlderFileCodePages reads clearly better. Plain ASCII, and text with no
// clear winner, give systemCodePage.
unsigned DetectCodePage(std::string_view bytes, unsigned systemCodePage);

// One decision for several texts of one song (its ID3v1 fields and its
// Lyrics3 fields), weighed together.
unsigned DetectCodePage(std::span<const std::string_view> texts, unsigned systemCodePage);

// How well the bytes read in the code page (higher reads better; 0 for plain
// ASCII). Only the first kDetectionBytesLimit bytes above 0x7F count: by then
// any text has told its code page.
long CodePageScore(std::string_view bytes, unsigned codePage);
inline constexpr std::size_t kDetectionBytesLimit = 4096;

}  // namespace cantava
