#pragma once
// Builds the bytes of small MP3 files with an ID3v1 tag and a Lyrics3 tag
// (version 1 or v2.00) in front of fake audio, and of lyric files, so that
// tests and benchmarks make exactly the case they need. The tags themselves
// come from the make-tags writer (make-tags/tag_bytes.h), the one the demo's
// songs are made with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "make-tags/tag_bytes.h"

namespace cantava::test {

using tagbytes::ID3v1Bytes;
using tagbytes::ID3v2Frame;
using tagbytes::ID3v2Tag;
using tagbytes::ID3v2TextData;
using tagbytes::Lyrics3v1Tag;
using tagbytes::Lyrics3v2Field;
using tagbytes::Lyrics3v2Header;
using tagbytes::Lyrics3v2Tag;
using tagbytes::Lyrics3v2TagWith;
using tagbytes::SyltData;
using tagbytes::TID3v1Fields;
using tagbytes::UsltData;

// Bytes that look like MPEG audio frames (never a tag marker).
std::string FakeAudio(std::size_t n);

// audio, then the Lyrics3 tag, then the ID3v1 tag.
std::string Mp3Bytes(std::size_t audioBytes, std::string_view lyrics3, const TID3v1Fields& id3);

// "[mm:ss]" for a time in seconds from 0 to 6039 (seconds past 59 only beyond 99 minutes).
std::string StampText(int seconds);
// n lines "[mm:ss]Line i of the song", joined by eol.
std::string StampedLines(std::size_t n, std::string_view eol = "\r\n", int firstSecond = 0, int step = 2);

// The file the loading benchmark measures: a 5 KB v2.00 tag with 100 stamped
// lines and 4 picture entries.
std::string BenchmarkMp3();

}  // namespace cantava::test
