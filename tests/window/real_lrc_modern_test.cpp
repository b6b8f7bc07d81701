// The lyric files from the wild, read as the window reads them with today's
// files on: what a user sees of each (lines, stamps, first and last moment).
#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "tags/tags.h"
#include "util/string_list.h"
#include "window/track_loading.h"

namespace cantava {
namespace {

struct Case {
  const char* file;
  std::size_t lines, stamps;
  std::uint32_t firstMs, lastMs;
  const char* encoding;
  std::int32_t offsetMs;
};

// Checked by hand against the files: e.g. the credits file's first line is
// stamped [00:05.36] under [OFFset:5020], so it shows at 340 ms; the
// [02:83.375] of 283375_example_spec.lrc is read as 2 min 83.375 s, as the
// classic stamps allow seconds past 59.
const Case kCases[] = {
    {"283375_example_credits_ex_BOM.lrc", 783, 783, 340, 250060, "utf-8-bom", 5020},
    {"283375_example_spec.lrc", 7, 12, 83381, 513675, "utf-8", 75},
    {"amikey_androidlrcview_trailingspace.lrc", 42, 42, 0, 209250, "utf-8", 0},
    {"chentsulin_lrcf_test_GBK.lrc", 17, 17, 0, 76590, "ansi", 0},
    {"dogdriip_elrc2json_enhanced.lrc", 8, 8, 4286, 87543, "utf-8", 0},
    {"drcoen_karaokejs_sample_ms.lrc", 5, 5, 8130, 26500, "ansi", 0},
    {"ibmibmibm_liblyric_test.lrc", 2, 2, 1020, 62000, "ansi", 0},
    {"kelvenxu_libskin_test_CRLF_multi.lrc", 16, 37, 17130, 227550, "utf-8", 0},
    {"kingking_temp_unsorted.lrc", 58, 58, 0, 151390, "utf-8", 0},
    {"kingtous_rustplayer_ms.lrc", 69, 69, 0, 222016, "utf-8", 0},
    {"lanceliang_flasher_test_BOM.lrc", 28, 28, 0, 112610, "utf-8-bom", 0},
    {"laof_srt2lrc_oneline.lrc", 6, 6, 0, 30700, "ansi", 0},
    {"moonk5_sample_letitbe.lrc", 68, 70, 12900, 240000, "ansi", 0},
    {"weirongxu_lrckit_main.lrc", 8, 8, 9010, 32260, "ansi", 0},
};

TEST(RealLyricFilesToday, each_shows_its_lines_followed_from_its_first_to_its_last_stamp) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    test::TTempDir dir;
    const std::string song = dir.Write("song.mp3", std::string(400, '\xFF'));
    dir.Write("song.LRC", test::ReadWholeFile(test::RealTestData(std::string("lrc/") + c.file)));
    TMP3TagFile doc(nullptr);
    TStringList lyrics, info, images;
    TStampIndex index;
    TTrackLoadOptions options;
    options.systemCodePage = 1252;
    const TTrackLoad load = LoadTrackData(doc, song, {lyrics, info, images, index}, options);
    ASSERT_TRUE(load.hasTimeStamps);
    EXPECT_EQ(load.lyricsSource, TLyricsSource::Lrc);
    EXPECT_EQ(lyrics.Count(), c.lines);
    ASSERT_EQ(index.size(), c.stamps);
    EXPECT_EQ(index.front().ms, c.firstMs);
    EXPECT_EQ(index.back().ms, c.lastMs);
    EXPECT_EQ(load.encoding, c.encoding);
    EXPECT_EQ(load.offsetMs, c.offsetMs);
    EXPECT_EQ(load.captionCase, TCaptionCase::NoTagTimeStamps);
    // No line shows a byte-order mark or a header tag.
    for (std::size_t i = 0; i < lyrics.Count(); ++i) {
      EXPECT_NE(lyrics[i].substr(0, 3), "\xEF\xBB\xBF");
      EXPECT_NE(lyrics[i].substr(0, 4), "[ti:");
    }
  }
}

}  // namespace
}  // namespace cantava
