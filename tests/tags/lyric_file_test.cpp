// Lyric files beside the song, their lines, and the time-stamp index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_paths.h"
#include "tags/tag_fixture.h"
#include "tags/tag_text.h"
#include "tags/tags.h"

namespace cantava {
namespace {

using test::TTempDir;

// Checks lyric text at three levels: bytes cut into lines, the lines of a lyric file sorted into
// lyrics, information and headers, and time stamps gathered into an index sorted by time. The file
// tests write lyric files beside the song of a TSongFolder, call its Read and compare the lists it
// fills. Items and LinesOf copy results into plain vectors, so one comparison covers content,
// order and count. The stamp tests need no file and hand their lines straight to the document.
std::vector<std::string> Items(const TStringList& list) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// Each view is copied into a string at once, so the result does not depend on bytes, which ends
// with the call.
std::vector<std::string> LinesOf(const std::string& bytes) {
  TLyricLineSplitter splitter(bytes);
  std::vector<std::string> out;
  std::string_view line;
  while (splitter.Next(line)) out.emplace_back(line);
  return out;
}

using Lines = std::vector<std::string>;

// CR LF counts as one line end, but LF CR as two, which gives an empty line between them. A line
// end at the very end of the text opens no further line. A NUL hides the rest of its own line
// only: in the last case "b\0c" gives "b", and the next line starts normally after the LF.
TEST(LyricLineReader, ends_lines_at_crlf_or_crlf_and_keeps_empty_ones_between_other_pairs) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"last line without end", {"last line without end"}},
      {"x\r\n", {"x"}},
      {"", {}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {std::string("ab\0cd\nef\0", 9), {"ab", "ef"}},
      {std::string("\0", 1), {""}},
      {std::string("a\rb\0c\nd\0\re\0\r\n\0f", 15), {"a", "b", "d", "e", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesOf(c.bytes), c.lines) << c.bytes;
}

TEST(LyricLineReader, reads_lines_across_block_edges_whole) {
  const std::size_t block = 2048;  // the block of a reader that reads piece by piece
  // CR as the last byte of one block and LF as the first of the next: one line end.
  std::string edge = std::string(block - 1, 'a') + "\r\nnext";
  // The CR is byte 2047 and the LF byte 2048. Taken as two line ends they would put an empty line
  // before "next".
  EXPECT_EQ(LinesOf(edge), (Lines{std::string(block - 1, 'a'), "next"}));
  // A line of 3000 characters, and one spanning three blocks, come whole.
  EXPECT_EQ(LinesOf(std::string(3000, 'b') + "\r\nc"), (Lines{std::string(3000, 'b'), "c"}));
  EXPECT_EQ(LinesOf(std::string(5000, 'd')), (Lines{std::string(5000, 'd')}));
  // A line end exactly at a block's end, with nothing after it.
  EXPECT_EQ(LinesOf(std::string(block - 1, 'e') + "\r"), (Lines{std::string(block - 1, 'e')}));
  // The first LF ends the block and the second opens the next one, so the second closes an empty
  // line of its own.
  EXPECT_EQ(LinesOf(std::string(block - 1, 'e') + "\n\n"), (Lines{std::string(block - 1, 'e'), ""}));
  // A NUL in the first block of a long line cuts it there.
  EXPECT_EQ(LinesOf("ab" + std::string(1, '\0') + std::string(block * 2, 'f') + "\nz"), (Lines{"ab", "z"}));
}

// A song in a fresh folder with lyric files of the given names and contents.
struct TSongFolder {
  // Members are destroyed in reverse order, so doc goes before the folder that holds its song.
  // Keep dir first.
  TTempDir dir;
  TMP3TagFile doc{nullptr};
  TStringList lines, info;
  std::string song;

  // With withID3 the tag is read here, before any lyric file, because the header lines of a lyric
  // file only fill in what no tag has given.
  explicit TSongFolder(bool withID3 = false) {
    song = dir.Write("song.mp3",
                     withID3 ? test::Mp3Bytes(300, "", {"Tag Title", "Tag Artist"}) : test::FakeAudio(300));
    doc.SetFileName(song);
    if (withID3) {
      EXPECT_TRUE(doc.ReadID3Tag());
    }
  }
  // An empty name asks for the lyric file beside the song; any other name is the file to read.
  bool Read(std::string_view name = "") { return doc.ReadLyricFile(name, lines, &info); }
};

TEST(LyricFile, the_lrc_file_beside_the_song_wins_over_the_txt_file) {
  TSongFolder s;
  s.dir.Write("song.LRC", "[00:01]from lrc\n");
  s.dir.Write("song.TXT", "from txt\n");
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(Items(s.lines), (Lines{"[00:01]from lrc"}));
}

// In LRC mode "plain" would go to the information lines and the blank line would be dropped.
TEST(LyricFile, the_txt_file_is_read_when_there_is_no_lrc_file) {
  TSongFolder s;
  s.dir.Write("song.TXT", "[00:05]stamped\r\n\r\nplain\r\n");
  ASSERT_TRUE(s.Read());
  // Every line is a lyric line in a TXT file, empty ones included.
  EXPECT_EQ(Items(s.lines), (Lines{"[00:05]stamped", "", "plain"}));
  EXPECT_EQ(s.info.Count(), 0u);
}

TEST(LyricFile, without_any_file_the_lists_are_empty_and_the_result_false) {
  TSongFolder s;
  s.lines.Add("old lyric");
  s.info.Add("old info");
  // A failed read still empties both lists, so the words of an earlier song cannot remain.
  EXPECT_FALSE(s.Read());
  EXPECT_EQ(s.lines.Count(), 0u);
  EXPECT_EQ(s.info.Count(), 0u);
  // With no song name set there is no place to look for a lyric file, and the information list may
  // be null here too.
  TMP3TagFile nameless(nullptr);
  EXPECT_FALSE(nameless.ReadLyricFile("", s.lines, nullptr));
}

// The lists are emptied late, once the file is in memory: nothing of what
// they held may stay in front of the file's lines.
TEST(LyricFile, a_file_read_replaces_what_the_lists_held) {
  TSongFolder s;
  s.dir.Write("song.LRC", "new info\n[00:01]new lyric\n");
  s.lines.Add("old lyric");
  s.info.Add("old info");
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(Items(s.lines), (Lines{"[00:01]new lyric"}));
  EXPECT_EQ(Items(s.info), (Lines{"new info"}));
}

// A line that opens with a stamp is a lyric line, and one with text before its stamp is
// information. Lines that open with a bracket but no valid stamp, such as [00:12.50], go to
// neither list, and neither do blank ones.
TEST(LyricFile, lrc_lines_are_sorted_into_lyrics_information_and_headers) {
  TSongFolder s;
  s.dir.Write("song.LRC",
              "[ar: The Band]\n"
              "[ti:The Song]\r\n"
              "[al:The Album]\n"
              "\n"
              "[00:10]first line\n"
              "[00:12.50]hundredths are no stamp\n"
              "Written by someone [00:20] else\n"
              "[00:15][00:30]twice\n"
              "[comment without end\n"
              "[ar:Second Band]\n");
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(Items(s.lines), (Lines{"[00:10]first line", "[00:15][00:30]twice"}));
  EXPECT_EQ(Items(s.info), (Lines{"Written by someone [00:20] else"}));
  // A track without ID3v1 tag takes artist and title from the file.
  EXPECT_TRUE(s.doc.ID3TagValid());
  // The first artist header wins; [ar:Second Band] further down does not replace it.
  EXPECT_EQ(s.doc.ID3Artist(), "The Band");  // the getter trims the blank after the colon
  EXPECT_EQ(s.doc.ID3Title(), "The Song");
  EXPECT_TRUE(s.doc.ID3Album().empty());
}

TEST(LyricFile, header_lines_never_replace_what_the_tag_gave) {
  TSongFolder s(true);
  s.dir.Write("song.LRC", "[AR:File Artist]\n[TI:File Title]\n[00:01]x\n");
  ASSERT_TRUE(s.Read());
  EXPECT_EQ(s.doc.ID3Artist(), "Tag Artist");
  EXPECT_EQ(s.doc.ID3Title(), "Tag Title");
}

TEST(LyricFile, a_header_without_closing_bracket_is_dropped) {
  TSongFolder s;
  s.dir.Write("song.LRC", "[ar:No end\n[ti:A title that is longer than thirty characters]\n");
  // The result tells that a file was found and read, not that it held lyrics: both lists end up
  // empty here.
  ASSERT_TRUE(s.Read());
  EXPECT_TRUE(s.doc.ID3Artist().empty());
  EXPECT_EQ(s.doc.ID3Title(), "A title that is longer than thirty characters");
  EXPECT_EQ(s.lines.Count(), 0u);
  EXPECT_EQ(s.info.Count(), 0u);
}

// How the file was chosen sets the mode, not its ending: notes.txt is sorted like an LRC file
// because the caller named it.
TEST(LyricFile, a_name_given_by_the_caller_is_read_in_lrc_mode) {
  TSongFolder s;
  std::string notes = s.dir.Write("notes.txt", "plain\n\n[00:02]stamped\n");
  ASSERT_TRUE(s.Read(notes));
  EXPECT_EQ(Items(s.lines), (Lines{"[00:02]stamped"}));
  EXPECT_EQ(Items(s.info), (Lines{"plain"}));
}

TEST(LyricFile, an_empty_file_is_found_and_gives_no_lines) {
  TSongFolder s;
  s.dir.Write("song.LRC", "");
  EXPECT_TRUE(s.Read());
  EXPECT_EQ(s.lines.Count(), 0u);
}

TEST(LyricFile, information_lines_may_be_absent) {
  TSongFolder s;
  s.dir.Write("song.LRC", "info\n[00:01]lyric\n");
  // Without an information list such lines are dropped, and the lyric lines are read as usual.
  ASSERT_TRUE(s.doc.ReadLyricFile("", s.lines, nullptr));
  EXPECT_EQ(Items(s.lines), (Lines{"[00:01]lyric"}));
}

TEST(LyricFile, ten_thousand_stamped_lines_are_read_and_indexed) {
  TSongFolder s;
  s.dir.Write("song.LRC", test::StampedLines(10000, "\r\n", 0, 0) + test::StampedLines(1, "", 6039));
  ASSERT_TRUE(s.Read());
  ASSERT_EQ(s.lines.Count(), 10001u);
  TStringList stamps;
  ASSERT_TRUE(s.doc.ExtractTimeStamps(s.lines, &stamps, true));
  ASSERT_EQ(stamps.Count(), 10001u);
  // 6039 is 99 * 60 + 99, the largest time two digits on each side can give. It fits the
  // four-digit text, so text order and time order agree.
  EXPECT_EQ(stamps[10000], "6039");
  EXPECT_EQ(stamps.Objects(10000), 10000);
  EXPECT_EQ(s.lines[0], "Line 1 of the song");
}

TEST(LyricFile, names_too_long_for_a_path_are_not_cut_into_other_names) {
  TSongFolder s;
  // Files whose names are exactly what cutting longer names to 255 characters gives.
  std::string stem = s.dir.File(std::string(251 - s.dir.Path().size(), 'n'));
  std::string song = s.dir.Write(stem.substr(s.dir.Path().size()) + ".mp3", test::ID3v1Bytes({"Wrong"}));
  std::string lrc = s.dir.Write(stem.substr(s.dir.Path().size()) + ".LRC", "[00:01]wrong file\n");
  ASSERT_EQ(song.size(), 255u);
  // This name has 260 characters. FileName shows it cut to 255, which is the path of a real file,
  // yet opening and reading must fail rather than use that other song.
  s.doc.SetFileName(song + ".more");
  EXPECT_EQ(s.doc.FileName(), song);
  EXPECT_FALSE(s.doc.OpenFile(true));
  EXPECT_FALSE(s.doc.ReadID3Tag());
  EXPECT_FALSE(s.Read());
  // One character over the limit is refused, while the 255 characters of lrc itself are accepted
  // below.
  EXPECT_FALSE(s.Read(lrc + "x"));
  EXPECT_TRUE(s.Read(lrc));
  // A name that fits lifts the refusal, so the same document can be used again.
  s.doc.SetFileName(song);
  EXPECT_TRUE(s.doc.OpenFile(true));
}

TEST(TimeStamp, is_exactly_bracket_two_digits_colon_two_digits_bracket) {
  struct Case {
    std::string text;
    // Counts from 1, as the cases show: "[01:05]" is a stamp at 1 but not at 0, and "x[01:05]" has
    // its stamp at 2.
    std::size_t at;
    bool stamp;
  } cases[] = {
      {"[01:05]", 1, true},   {"x[01:05]", 2, true}, {"[00:75]", 1, true},   {"[99:99]", 1, true},
      {"[1:05]", 1, false},   {"[01:5]", 1, false},  {"[01 :05]", 1, false}, {"[01:05.30]", 1, false},
      {"[100:05]", 1, false}, {"[01:05", 1, false},  {"[0a:05]", 1, false},  {"(01:05)", 1, false},
      {"[01:05]", 0, false},  {"[01:05]", 2, false}, {"", 1, false},         {"[01-05]", 1, false},
  };
  // Only the form is checked, not the range, so 75 seconds and 99:99 pass. A position past the end
  // of the text gives false.
  for (const Case& c : cases) EXPECT_EQ(IsTimeStamp(c.text, c.at), c.stamp) << c.text << " at " << c.at;
}

// The text is the total of seconds padded to four digits: [01:05] becomes 0065 and sorts before
// [00:75], which becomes 0075. A line with two stamps gets two items with the same line index. A
// malformed stamp such as [1:05] is passed over, and the search goes on to [00:03] in the same
// line.
TEST(TimeStampIndex, holds_each_stamps_seconds_and_line_sorted_by_time) {
  TMP3TagFile doc(nullptr);
  TStringList lines, stamps;
  for (const char* l : {"[01:05]sixty-five", "no stamp", "[00:75]seventy-five", "[00:10][00:20]word",
                        "a [b] [00:30] c", "[1:05] one digit, [00:03] late"})
    lines.Add(l);
  // Must be gone afterwards, as the index replaces what the list held.
  stamps.Add("stale");
  ASSERT_TRUE(doc.ExtractTimeStamps(lines, &stamps, false));
  std::vector<std::pair<std::string, TStringList::TObject>> got;
  for (std::size_t i = 0; i < stamps.Count(); ++i) got.push_back({stamps[i], stamps.Objects(i)});
  EXPECT_EQ(got, (std::vector<std::pair<std::string, TStringList::TObject>>{
                     {"0003", 5}, {"0010", 3}, {"0020", 3}, {"0030", 4}, {"0065", 0}, {"0075", 2}}));
  EXPECT_EQ(lines[0], "[01:05]sixty-five");  // without strip the lines stay
}

TEST(TimeStampIndex, strip_removes_only_the_stamps) {
  struct Case {
    std::string line;
    std::string stripped;
  } cases[] = {
      {"[00:10][00:20]word", "word"},
      {"a [b] [00:30] c", "a [b]  c"},
      {"[not a stamp] [00:01", "[not a stamp] [00:01"},
      {"end [00:59]", "end "},
      {"[0[00:10]0:20]", "[00:20]"},  // what closes up after a removal is not searched again
      {"[[00:01]]", "[]"},
  };
  TMP3TagFile doc(nullptr);
  for (const Case& c : cases) {
    TStringList lines;
    lines.Add(c.line);
    // The result is not checked, because one of the cases holds no valid stamp and is there to
    // show that its line stays as it was.
    doc.ExtractTimeStamps(lines, nullptr, true);
    EXPECT_EQ(lines[0], c.stripped) << c.line;
  }
}

TEST(TimeStampIndex, equal_stamps_give_one_item_each) {
  TMP3TagFile doc(nullptr);
  TStringList lines, stamps;
  lines.Add("[00:07]a");
  lines.Add("[00:07]b");
  ASSERT_TRUE(doc.ExtractTimeStamps(lines, &stamps, false));
  ASSERT_EQ(stamps.Count(), 2u);
  EXPECT_EQ(stamps[0], "0007");
  EXPECT_EQ(stamps[1], "0007");
  // The order of equal stamps is left open: the line indexes 0 and 1 add up to 1 either way round.
  EXPECT_EQ(stamps.Objects(0) + stamps.Objects(1), 1);
}

TEST(TimeStampIndex, without_stamp_list_or_strip_nothing_is_done) {
  TMP3TagFile doc(nullptr);
  TStringList lines;
  lines.Add("[00:01]x");
  // With no list to fill and no stripping asked for, the result is false even though the line
  // holds a stamp.
  EXPECT_FALSE(doc.ExtractTimeStamps(lines, nullptr, false));
  EXPECT_EQ(lines[0], "[00:01]x");
  EXPECT_TRUE(doc.ExtractTimeStamps(lines, nullptr, true));
  EXPECT_EQ(lines[0], "x");
  TStringList stamps;
  // Relies on the call before, which has already stripped the only stamp. With none left to find,
  // the result is false and the list stays empty.
  EXPECT_FALSE(doc.ExtractTimeStamps(lines, &stamps, true));
  EXPECT_EQ(stamps.Count(), 0u);
}

TEST(TimeStampIndex, a_line_of_many_brackets_is_handled_in_one_pass) {
  // Hostile lines must not cost the square of their length.
  TMP3TagFile doc(nullptr);
  TStringList lines, stamps;
  // At this length, work that grows with the square would take some 40 billion steps, enough to
  // make the test visibly hang.
  std::string brackets(200000, '[');
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "[00:01]";
  lines.Add(brackets);
  lines.Add(many + "end");
  // Both lines go through one call: the first has brackets but no stamp and must come back
  // unchanged, the second loses 20000 stamps of seven characters each and keeps only its last
  // word.
  ASSERT_TRUE(doc.ExtractTimeStamps(lines, &stamps, true));
  EXPECT_EQ(stamps.Count(), 20000u);
  EXPECT_EQ(lines[0], brackets);
  EXPECT_EQ(lines[1], "end");
}

}  // namespace
}  // namespace cantava
