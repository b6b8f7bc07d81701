// Lyric files from the wild. Nearly all of them stamp their lines with
// hundredths or milliseconds, which are not time stamps here: in LRC mode such
// lines are dropped, and only their header lines and plain lines are used.
#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "tags/tags.h"
#include "util/text_encoding.h"

namespace cantava {
namespace {

struct Case {
  const char* file;
  std::size_t lines;  // every line of the file, as TXT mode reads it
  std::size_t info;
  const char* title;  // the bytes the file holds
  const char* artist;
};

// Read the classic way, a file's bytes are 8-bit text in the system's code
// page (1252 here), whatever they were written in: what such a system always
// showed, now as UTF-8.
std::string AsWesternSystemReadsIt(std::string_view bytes) {
  return EightBitToUtf8(bytes, 1252);
}

const Case kCases[] = {
    {"283375_example_credits_ex_BOM.lrc", 789, 1, "Credits EX", ""},
    {"283375_example_spec.lrc", 29, 13, "Special LRC File Test", ""},
    {"amikey_androidlrcview_trailingspace.lrc", 46, 0, "\xe7\x8b\xac\xe8\x87\xaa\xe4\xb8\x80\xe4\xba\xba",
     "\xe4\xbd\x95\xe5\x8a\x9b"},
    {"chentsulin_lrcf_test_GBK.lrc", 22, 0, "\xcd\xbb\xc8\xbb\xba\xc3\xcf\xeb\xc4\xe3",
     "\xc1\xd6\xbf\xa1\xbd\xdc"},
    {"dogdriip_elrc2json_enhanced.lrc", 8, 0, "", ""},
    {"drcoen_karaokejs_sample_ms.lrc", 5, 0, "", ""},
    {"ibmibmibm_liblyric_test.lrc", 8, 0, "Unknow Title", "Unknow Artist"},
    {"kelvenxu_libskin_test_CRLF_multi.lrc", 21, 0, "\xe4\xb8\x80\xe7\x94\x9f\xe6\x9c\x89\xe4\xbd\xa0",
     "\xe6\xb0\xb4\xe6\x9c\xa8\xe5\xb9\xb4\xe5\x8d\x8e"},
    {"kingking_temp_unsorted.lrc", 58, 0, "", ""},
    {"kingtous_rustplayer_ms.lrc", 69, 0, "", ""},
    // The byte-order mark puts the first header line among the information lines.
    {"lanceliang_flasher_test_BOM.lrc", 35, 1, "\xe6\x9c\x80\xe4\xbd\xb3\xe6\x8d\x9f\xe5\x8f\x8b", ""},
    {"laof_srt2lrc_oneline.lrc", 6, 0, "", ""},
    {"moonk5_sample_letitbe.lrc", 71, 0, "", ""},
    {"weirongxu_lrckit_main.lrc", 24, 2, "Lyrics (song) title", "Lyrics artist"},
};

TEST(RealLyricFiles, in_lrc_mode_give_headers_and_information_but_no_stamped_lines) {
  for (const Case& c : kCases) {
    TMP3TagFile doc(nullptr);
    TStringList lines, info;
    ASSERT_TRUE(doc.ReadLyricFile(test::RealTestData(std::string("lrc/") + c.file), lines, &info)) << c.file;
    EXPECT_EQ(lines.Count(), 0u) << c.file;
    EXPECT_EQ(info.Count(), c.info) << c.file;
    EXPECT_EQ(doc.ID3Title(), AsWesternSystemReadsIt(c.title)) << c.file;
    EXPECT_EQ(doc.ID3Artist(), AsWesternSystemReadsIt(c.artist)) << c.file;
  }
}

// Today's way, UTF-8 files read as they are and the GBK file in its own code
// page, on a Western system.
TEST(RealLyricFiles, read_as_today_give_their_headers_in_their_own_script) {
  for (const Case& c : kCases) {
    TMP3TagFile doc(nullptr);
    doc.SetModernTags(true);
    doc.SetSystemCodePage(1252);
    TStringList lines, info;
    ASSERT_TRUE(doc.ReadLyricFile(test::RealTestData(std::string("lrc/") + c.file), lines, &info)) << c.file;
    const bool gbk = std::string_view(c.file).find("GBK") != std::string_view::npos;
    if (gbk) {
      EXPECT_EQ(doc.ID3Title(), "\xE7\xAA\x81\xE7\x84\xB6\xE5\xA5\xBD\xE6\x83\xB3\xE4\xBD\xA0") << c.file;
      EXPECT_EQ(doc.ID3Artist(), "\xE6\x9E\x97\xE4\xBF\x8A\xE6\x9D\xB0") << c.file;
      EXPECT_EQ(doc.LyricsCodePage(), 936u);
    } else if (doc.LyricsEncoding() != TTextEncoding::Ansi) {
      EXPECT_EQ(doc.LyricsCodePage(), 0u) << c.file;
    } else {
      EXPECT_EQ(doc.LyricsCodePage(), 1252u) << c.file;  // plain ASCII
    }
    if (!gbk && std::string_view(c.file).find("BOM") == std::string_view::npos) {
      EXPECT_EQ(doc.ID3Title(), c.title) << c.file;
      EXPECT_EQ(doc.ID3Artist(), c.artist) << c.file;
    }
    for (std::size_t i = 0; i < lines.Count(); ++i) EXPECT_TRUE(IsValidUtf8(lines[i])) << c.file;
  }
}

TEST(RealLyricFiles, in_txt_mode_give_every_line_and_no_time_stamps) {
  for (const Case& c : kCases) {
    test::TTempDir dir;
    dir.Write("song.TXT", test::ReadWholeFile(test::RealTestData(std::string("lrc/") + c.file)));
    TMP3TagFile doc(nullptr);
    doc.SetFileName(dir.File("song.mp3"));
    TStringList lines, info, stamps;
    ASSERT_TRUE(doc.ReadLyricFile("", lines, &info)) << c.file;
    EXPECT_EQ(lines.Count(), c.lines) << c.file;
    EXPECT_EQ(info.Count(), 0u) << c.file;
    EXPECT_FALSE(doc.ExtractTimeStamps(lines, &stamps, true)) << c.file;
    EXPECT_EQ(stamps.Count(), 0u) << c.file;
  }
}

TEST(RealLyricFiles, information_lines_are_kept_as_they_stand) {
  TMP3TagFile doc(nullptr);
  TStringList lines, info;
  ASSERT_TRUE(doc.ReadLyricFile(test::RealTestData("lrc/weirongxu_lrckit_main.lrc"), lines, &info));
  ASSERT_EQ(info.Count(), 2u);
  EXPECT_EQ(info[0], "invail line");
  EXPECT_EQ(info[1], "copy line");
  ASSERT_TRUE(doc.ReadLyricFile(test::RealTestData("lrc/lanceliang_flasher_test_BOM.lrc"), lines, &info));
  // Read the classic way, the byte-order mark is three letters of the system's code page.
  EXPECT_EQ(info[0].substr(0, 10), AsWesternSystemReadsIt("\xEF\xBB\xBF") + "[ar:");
}

}  // namespace
}  // namespace cantava
