// cantava-inspect run as a process, on generated fixtures and real files.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "json_reader.h"
#include "run_process.h"
#include "support/test_paths.h"
#include "tags/tag_fixture.h"

namespace cantava {
namespace {

using test::Lyrics3v2Field;
using test::Lyrics3v2Tag;
using test::ParseJson;
using test::TJson;

// The built program is run rather than its code linked in, so the exit code and both output
// streams are tested too. It has to be built before these tests run.
std::string Inspector() {
#ifdef _WIN32
  return test::BinaryPath("bin/cantava-inspect.exe");
#else
  return test::BinaryPath("bin/cantava-inspect");
#endif
}

// Gives the raw result, for tests that expect a failure or compare the output as text. Tests that
// expect a good JSON report go through InspectJson instead.
test::TProcessResult RunInspector(const std::vector<std::string>& args) {
  return test::RunProcess(Inspector(), args);
}

// Compared as a list, so the order counts as well: a member added, dropped, renamed or moved in
// the report fails every test that uses InspectJson until this list follows.
const std::vector<std::string> kKeys = {"file",        "id3",       "lyrics3",  "lyricFile", "lyricsAuthor",
                                        "extTitle",    "extArtist", "extAlbum", "hasLyrics", "lyricsSource",
                                        "encoding",    "codePage",  "lines",    "info",      "directions",
                                        "visualOrder", "stamps",    "stampsMs", "offsetMs",  "titleLines",
                                        "caption",     "id3v2"};

// Runs --json on a file and answers the parsed object, checking that the run
// succeeded and printed exactly one object with the agreed members.
TJson InspectJson(const std::vector<std::string>& args) {
  // --json is put in front here, so callers pass only the other options and the file.
  std::vector<std::string> all = {"--json"};
  all.insert(all.end(), args.begin(), args.end());
  test::TProcessResult r = RunInspector(all);
  // These are EXPECT checks because the ASSERT macros return without a value and so cannot be used
  // in a function that returns one.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  auto json = ParseJson(r.out);
  EXPECT_TRUE(json) << r.out;
  // Output that does not parse has already failed the test above; an empty value lets the caller
  // go on without reading through a missing result.
  if (!json) return {};
  EXPECT_EQ(json->Keys(), kKeys);
  return *json;
}

// Each stamp is a pair of whole seconds and the index of its lyric line, counted from 0. [[1, 1],
// [2, 0]] means that the second line comes at one second and the first at two.
std::vector<std::pair<int, int>> Stamps(const TJson& j) {
  std::vector<std::pair<int, int>> out;
  for (const TJson& s : j["stamps"].items) out.emplace_back(int(s[0].number), int(s[1].number));
  return out;
}

// The file name as the caption shows it: the part after the last backslash (or colon).
std::string CaptionName(const std::string& path) {
  // "C:\songs\s.mp3" gives "s.mp3". A path with forward slashes only has nothing to cut at, so the
  // whole path is expected in the caption.
  std::size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string JsonEscapedPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

// The one test that compares a whole report byte for byte, so it also fixes the spacing, the
// escapes and the final line break that the parsed checks pass over.
TEST(Inspector, reports_a_full_tag_exactly) {
  test::TTempDir dir;
  // The lines are stored out of time order on purpose: "lines" keeps the stored order while
  // "stamps" is sorted by time, so [1, 1] comes before [2, 0]. Byte E9 is an accented e in code
  // page 1252 and must come out as the UTF-8 pair C3 A9.
  std::string tag =
      Lyrics3v2Tag({Lyrics3v2Field("LYR", "[00:02]Caf\xE9 one\r\n[00:01]two"), Lyrics3v2Field("INF", "Note"),
                    Lyrics3v2Field("AUT", "Poet"), Lyrics3v2Field("IMG", "p.jpg||Pic||[00:03]")});
  // The last value is the ID3v1 genre number; 17 must be shown as "Rock".
  std::string song = dir.Write("s.mp3", test::Mp3Bytes(300, tag, {"T", "A", "B", "1999", "C", 17}));
  test::TProcessResult r = RunInspector({"--json", song});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string caption = "Lyrics3 - " + CaptionName(song) + " [TS]";
  EXPECT_EQ(
      r.out,
      "{\"file\": \"" + JsonEscapedPath(song) +
          "\", \"id3\": {\"title\": \"T\", \"artist\": \"A\", \"album\": \"B\", \"year\": \"1999\", "
          "\"comment\": \"C\", \"genre\": 17, \"genreText\": \"Rock\"}, \"lyrics3\": {\"ver\": 2, "
          "\"found\": true, \"lines\": [\"[00:02]Caf\xC3\xA9 one\", \"[00:01]two\"], \"info\": [\"Note\"], "
          "\"images\": [\"p.jpg\\u0009Pic\\u0009[00:03]\"]}, \"lyricFile\": null, \"lyricsAuthor\": "
          "\"Poet\", \"extTitle\": \"\", \"extArtist\": \"\", \"extAlbum\": \"\", \"hasLyrics\": true, "
          "\"lyricsSource\": \"lyrics3\", \"encoding\": \"ansi\", \"codePage\": 1252, "
          "\"lines\": [\"Caf\xC3\xA9 one\", \"two\"], \"info\": [\"Note\"], "
          "\"directions\": [\"ltr\", \"ltr\"], \"visualOrder\": false, \"stamps\": [[1, 1], [2, 0]], "
          "\"stampsMs\": [[1000, 1], [2000, 0]], \"offsetMs\": 0, "
          "\"titleLines\": [\"\\\"T\\\" by A\", \"from \\\"B\\\", 1999.\", \"Words & music by Poet.\"], "
          "\"caption\": \"" +
          JsonEscapedPath(caption) + "\", \"id3v2\": null}\n");
}

TEST(Inspector, show_ts_keeps_the_stamps_in_the_lines) {
  test::TTempDir dir;
  std::string tag = Lyrics3v2Tag({Lyrics3v2Field("LYR", "[00:09]Nine[00:10]")});
  std::string song = dir.Write("s.mp3", test::Mp3Bytes(300, tag, {"T", "A", "", "", "", 0}));
  TJson j = InspectJson({"--show-ts", song});
  EXPECT_EQ(j["lines"].Texts(), std::vector<std::string>{"[00:09]Nine[00:10]"});
  EXPECT_EQ(Stamps(j), (std::vector<std::pair<int, int>>{{9, 0}, {10, 0}}));
}

TEST(Inspector, a_track_without_tag_shows_its_lrc_file_and_the_headers_it_set) {
  test::TTempDir dir;
  std::string song = dir.Write("s.mp3", test::FakeAudio(500));
  std::string lrc = dir.Write("s.LRC", "[ar:Singer]\r\n[00:04]Four\r\n[00:02]Two\r\nAbout\tit\r\n");
  TJson j = InspectJson({song});
  EXPECT_TRUE(j["lyrics3"].IsNull());
  EXPECT_EQ(j["lyricFile"]["path"].text, lrc);
  EXPECT_EQ(j["lyricFile"]["mode"].text, "lrc");
  // The artist header began a record of its own.
  EXPECT_EQ(j["id3"]["artist"].text, "Singer");
  // Nothing set the genre, so the new record holds 0, which is a real genre, "Blues", and not a
  // mark for none.
  EXPECT_EQ(j["id3"]["genre"].number, 0);
  EXPECT_EQ(j["id3"]["genreText"].text, "Blues");
  EXPECT_EQ(j["lines"].Texts(), (std::vector<std::string>{"Four", "Two"}));
  EXPECT_EQ(j["info"].Texts(), std::vector<std::string>{"About\tit"});
  EXPECT_EQ(Stamps(j), (std::vector<std::pair<int, int>>{{2, 1}, {4, 0}}));
  // Without a tag the file's header names the song in the title lines; read
  // the classic way it does not.
  EXPECT_EQ(j["titleLines"].Texts(), std::vector<std::string>{" by Singer"});
  EXPECT_TRUE(InspectJson({"--classic", song})["titleLines"].items.empty());
  EXPECT_EQ(j["caption"].text, "Lyrics3 - " + CaptionName(song) + " [TS, no Tag]");
}

TEST(Inspector, a_tag_without_lyric_lines_shows_the_txt_file_and_the_tag_as_the_reader_left_it) {
  test::TTempDir dir;
  // The tag holds an info field and no LYR field, so it is found and yet has no lyric lines, which
  // sends the search on to the file beside the song.
  std::string tag = Lyrics3v2Tag({Lyrics3v2Field("INF", "Tag info")});
  std::string song = dir.Write("s.mp3", test::Mp3Bytes(300, tag, {"T", "", "", "", "", 255}));
  // The stamp is taken out of a .TXT line as well, and the empty line in the middle must survive
  // as a line of its own.
  std::string txt = dir.Write("s.TXT", "[00:01]plain\r\n\r\nend");
  TJson j = InspectJson({song});
  EXPECT_TRUE(j["lyrics3"]["found"].boolean);
  EXPECT_EQ(j["lyrics3"]["info"].Texts(), std::vector<std::string>{"Tag info"});
  EXPECT_TRUE(j["lyrics3"]["lines"].items.empty());
  EXPECT_EQ(j["lyricFile"]["path"].text, txt);
  EXPECT_EQ(j["lyricFile"]["mode"].text, "txt");
  EXPECT_EQ(j["lines"].Texts(), (std::vector<std::string>{"plain", "", "end"}));
  // The tag's info stays under lyrics3; the info shown goes with the source of the lyrics, here
  // the .TXT file, which has none.
  EXPECT_TRUE(j["info"].items.empty());
  // 255 has no genre name, so the text is empty, unlike the 0 that reads as "Blues".
  EXPECT_EQ(j["id3"]["genreText"].text, "");
  EXPECT_TRUE(j["hasLyrics"].boolean);
}

// A file in the classic forms only reads the same whether or not today's
// forms are read too; a system of another code page reads its 8-bit text in
// that code page.
TEST(Inspector, a_classic_file_reads_the_same_with_classic_and_in_its_system_code_page) {
  test::TTempDir dir;
  std::string tag = Lyrics3v2Tag({Lyrics3v2Field("LYR", "[00:02]Caf\xE9 one\r\n[00:01]two\r\nthree"),
                                  Lyrics3v2Field("INF", "Note"), Lyrics3v2Field("AUT", "Poet")});
  std::string song = dir.Write("s.mp3", test::Mp3Bytes(300, tag, {"T", "A", "B", "1999", "C", 17}));
  // The run without options is the yardstick; the runs below must print the same bytes. That
  // includes --codepage 1252, so the default code page has to be 1252 for this to hold.
  test::TProcessResult modern = RunInspector({"--json", song});
  ASSERT_EQ(modern.exitCode, 0) << modern.err;
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--classic"}, {"--codepage", "1252"}, {"--codepage", "1252", "--classic"}}) {
    std::vector<std::string> args = options;
    args.insert(args.begin(), "--json");
    args.push_back(song);
    test::TProcessResult r = RunInspector(args);
    EXPECT_EQ(r.exitCode, 0) << options[0] << r.err;
    EXPECT_EQ(r.err, "") << options[0];
    EXPECT_EQ(r.out, modern.out) << options[0];
  }
  TJson j = InspectJson({"--classic", song});
  // "three" has no stamp but stays a lyric line, because it stands in the tag's LYR field; in an
  // .LRC file such a line would go to the info. It has no entry among the stamps.
  EXPECT_EQ(j["lines"].Texts(), (std::vector<std::string>{"Caf\xC3\xA9 one", "two", "three"}));
  EXPECT_EQ(j["codePage"].number, 1252);
  EXPECT_EQ(Stamps(j), (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}}));
  // On a Hebrew system the same byte is yod, with today's files or without:
  // one accented letter is no evidence of another code page.
  for (const char* classic : {"--classic", "--show-ts"}) {
    TJson hebrew = InspectJson({classic, "--codepage", "1255", song});
    // In code page 1255 the letters run from alef at E0, so E9 is the tenth, yod, U+05D9, which is
    // D7 99 in UTF-8. The lines under lyrics3 keep their stamps without --show-ts.
    EXPECT_EQ(hebrew["lyrics3"]["lines"].Texts()[0], "[00:02]Caf\xD7\x99 one") << classic;
    EXPECT_EQ(hebrew["codePage"].number, 1255) << classic;
  }
}

// Today's forms, as the inspector reports them: where the lyrics came from,
// in which encoding, their stamps in milliseconds after the offset, and the
// ID3v2 tag whose fields made the title lines.
TEST(Inspector, reports_todays_files_with_their_source_encoding_and_milliseconds) {
  test::TTempDir dir;
  // The first argument of the text data is the ID3v2 encoding byte: 3 is UTF-8 and 0 is 8-bit
  // text. The SYLT times are in milliseconds.
  const std::string head =
      test::ID3v2Tag({test::ID3v2Frame("TIT2", test::ID3v2TextData(3, "\xD7\xA9\xD7\x99\xD7\xA8")),
                      test::ID3v2Frame("TPE1", test::ID3v2TextData(0, "Band")),
                      test::ID3v2Frame("SYLT", test::SyltData({{"One", 500}, {"Two", 10750}}))});
  // The ID3v2 tag goes in front of the audio and no ID3v1 tag follows, so the title and artist can
  // only come from the frames.
  std::string song = dir.Write("radio.mp3", head + test::FakeAudio(300));
  TJson j = InspectJson({"--codepage", "1255", song});
  EXPECT_EQ(j["lyricsSource"].text, "id3v2-sylt");
  EXPECT_EQ(j["encoding"].text, "ansi");
  EXPECT_EQ(j["lines"].Texts(), (std::vector<std::string>{"One", "Two"}));
  // Whole seconds are cut, not rounded: 500 ms gives 0 and 10750 ms gives 10. The exact times are
  // in stampsMs.
  EXPECT_EQ(Stamps(j), (std::vector<std::pair<int, int>>{{0, 0}, {10, 1}}));
  EXPECT_EQ(j["stampsMs"].items.size(), 2u);
  EXPECT_EQ(j["stampsMs"][1][0].number, 10750);
  // The Hebrew title of the UTF-8 frame, as it is; the 8-bit lyrics were
  // plain ASCII, which counts as the system's code page.
  EXPECT_EQ(j["id3"]["title"].text, "\xD7\xA9\xD7\x99\xD7\xA8");
  EXPECT_EQ(j["codePage"].number, 1255);
  EXPECT_EQ(j["id3v2"]["version"].text, "2.3");
  EXPECT_EQ(j["id3v2"]["frames"].Texts(), (std::vector<std::string>{"TIT2", "TPE1", "SYLT"}));
  EXPECT_EQ(j["caption"].text, "Lyrics3 - " + CaptionName(song) + " [TS]");
  // Read the classic way the ID3v2 tag is not looked at, so the same file has neither tag nor
  // lyrics.
  j = InspectJson({"--classic", song});
  EXPECT_TRUE(j["id3v2"].IsNull());
  EXPECT_TRUE(j["lyricsSource"].IsNull());
  EXPECT_EQ(j["caption"].text, "Lyrics3 - " + CaptionName(song) + " [no tag]");

  // The .LRC file now lies beside the same song and must win over the SYLT frame inside it. Its
  // first three bytes are the UTF-8 byte order mark.
  dir.Write("radio.LRC", "\xEF\xBB\xBF[offset:100]\r\n[00:01.25]Caf\xC3\xA9\r\n");
  j = InspectJson({"--codepage", "1252", song});
  EXPECT_EQ(j["lyricsSource"].text, "lrc");
  EXPECT_EQ(j["encoding"].text, "utf-8-bom");
  EXPECT_EQ(j["offsetMs"].number, 100);
  EXPECT_EQ(j["lines"].Texts(), std::vector<std::string>{"Caf\xC3\xA9"});
  EXPECT_TRUE(j["codePage"].IsNull());  // Unicode
  // [00:01.25] is 1250 ms, and a positive offset brings the lyrics forward: 1250 - 100 = 1150.
  EXPECT_EQ(j["stampsMs"][0][0].number, 1150);
}

TEST(Inspector, tracks_without_lyrics_still_run) {
  test::TTempDir dir;
  // An ID3v1 tag with no Lyrics3 tag before it: the reader did look for one, so lyrics3 is an
  // object with found false and ver 0, not null.
  std::string tagged = dir.Write("t.mp3", test::Mp3Bytes(300, "", {"T", "", "", "", "", 1}));
  TJson j = InspectJson({tagged});
  EXPECT_FALSE(j["hasLyrics"].boolean);
  EXPECT_FALSE(j["lyrics3"]["found"].boolean);
  EXPECT_EQ(j["lyrics3"]["ver"].number, 0);
  EXPECT_TRUE(j["lyricFile"].IsNull());
  EXPECT_EQ(j["titleLines"].Texts(), std::vector<std::string>{"\"T\""});
  EXPECT_EQ(j["caption"].text, "Lyrics3 - " + CaptionName(tagged) + " [no lyrics]");

  // A file of no bytes must still give a full report with exit code 0. It has no ID3v1 tag, so the
  // caption says "[no tag]" where the tagged song above says "[no lyrics]".
  std::string empty = dir.Write("e.mp3", "");
  j = InspectJson({empty});
  EXPECT_TRUE(j["id3"].IsNull());
  EXPECT_EQ(j["caption"].text, "Lyrics3 - " + CaptionName(empty) + " [no tag]");
}

TEST(Inspector, the_plain_report_shows_caption_title_lyrics_stamps_and_pictures) {
  test::TTempDir dir;
  std::string tag =
      Lyrics3v2Tag({Lyrics3v2Field("LYR", "[01:05]Sixty-five"), Lyrics3v2Field("INF", "Info line"),
                    Lyrics3v2Field("IMG", "cover.jpg||The cover||[00:00]")});
  std::string song = dir.Write("s.mp3", test::Mp3Bytes(300, tag, {"Title", "Band", "", "", "", 0}));
  test::TProcessResult r = RunInspector({song});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Each part is looked for on its own, so their order and what stands between them are left open.
  // The plain report counts lines from 1, where the JSON stamps count from 0. The parts that end
  // in a line break also check that nothing follows them on their line.
  for (const std::string& part :
       {"Caption: Lyrics3 - " + CaptionName(song) + " [TS]\n", std::string("\"Title\" by Band\n"),
        std::string("  Sixty-five\n"), std::string("  Info line\n"), std::string("01:05  line 1  Sixty-five"),
        std::string("  cover.jpg  \"The cover\"  [00:00]\n")})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

#ifdef _WIN32
// Search folders are joined with a backslash: the Win32 build.
TEST(Inspector, the_search_path_finds_the_lyric_file_in_the_second_folder) {
  test::TTempDir dir;
  std::string song = dir.Write("s.mp3", test::FakeAudio(300));
  // The first folder stays empty, so the search has to go past it. Folder gives a path with a
  // separator at its end, which is cut off below because the program adds its own when it joins
  // the name.
  std::string one = dir.Folder("one"), two = dir.Folder("two");
  dir.Write("two/s.lrc", "[00:01]From two");
  TJson j = InspectJson(
      {"--search-path", one.substr(0, one.size() - 1) + ";" + two.substr(0, two.size() - 1), song});
  // The file was written as s.lrc but is reported as s.LRC; Windows opens it under either name.
  EXPECT_EQ(j["lyricFile"]["path"].text, two + "s.LRC");
  EXPECT_EQ(j["lines"].Texts(), std::vector<std::string>{"From two"});
  // Without the option the same file must not be found, which shows that the search path and
  // nothing else led to it.
  j = InspectJson({song});
  EXPECT_TRUE(j["lyricFile"].IsNull());
  EXPECT_FALSE(j["hasLyrics"].boolean);
}

// An .LRC another program holds without sharing cannot be read: the words
// come from the .TXT next in the search, and lyricFile says so.
TEST(Inspector, names_the_txt_file_the_words_came_from_when_the_lrc_cannot_be_read) {
  test::TTempDir dir;
  std::string song = dir.Write("s.mp3", test::FakeAudio(300));
  std::string lrc = dir.Write("s.LRC", "[00:01]From the LRC");
  std::string txt = dir.Write("s.TXT", "From the TXT");
  // The 0 is the share mode: while this handle is open, every other attempt to open the file
  // fails, also from the inspector's process.
  HANDLE held =
      CreateFileA(lrc.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without the lock the inspector would simply read the .LRC, and the checks below would fail for
  // the wrong reason.
  ASSERT_NE(held, INVALID_HANDLE_VALUE) << GetLastError();
  TJson j = InspectJson({song});
  // The handle has to stay open through the whole run above. It is closed before the checks, so
  // the temporary folder can be removed afterwards.
  CloseHandle(held);
  EXPECT_EQ(j["lines"].Texts(), std::vector<std::string>{"From the TXT"});
  EXPECT_EQ(j["lyricFile"]["path"].text, txt);
  EXPECT_EQ(j["lyricFile"]["mode"].text, "txt");
  EXPECT_EQ(j["lyricsSource"].text, "txt");
}
#endif

// A lyric file named by hand in lower case is found for a song in mixed case,
// as Windows finds it, and named as it was found.
TEST(Inspector, finds_a_lyric_file_named_in_another_case) {
  test::TTempDir dir;
  std::string song = dir.Write("Song.mp3", test::FakeAudio(300));
  dir.Write("song.lrc", "[00:02]Lower case");
  TJson j = InspectJson({song});
  EXPECT_EQ(j["lines"].Texts(), std::vector<std::string>{"Lower case"});
  EXPECT_EQ(j["lyricFile"]["mode"].text, "lrc");
  std::string named = j["lyricFile"]["path"].text;
  // Both paths are put in lower case, as the letter case reported is left open here while the
  // folder and the name are not. The lambda takes an unsigned char because tolower is undefined
  // for the negative values a plain char can hold.
  std::transform(named.begin(), named.end(), named.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string expected = dir.File("song.lrc");
  std::transform(expected.begin(), expected.end(), expected.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_EQ(named, expected);
}

TEST(Inspector, bad_arguments_and_unopenable_files_exit_with_two_and_one_line) {
  test::TTempDir dir;
  std::string song = dir.Write("s.mp3", test::FakeAudio(300));
  // Besides missing values and unknown options, the cases hold a search path of 256 characters, a
  // missing file, a folder given as the file and a name too long for a file system. In
  // {"--codepage", song} the song is taken as the value and refused as a number.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--json"},
      {"--bogus", song},
      {"--search-path"},
      {song, "--search-path"},
      {song, song},
      {"--search-path", std::string(256, 'd'), song},
      {dir.File("missing.mp3")},
      {"--json", dir.Path()},
      {dir.Path() + std::string(300, 'x')},
      {"--codepage", song},
      {"--codepage", "0", song},
      {"--codepage", "-1252", song},
      {"--classic", "--codepage"},
  };
  for (const auto& args : cases) {
    test::TProcessResult r = RunInspector(args);
    std::string shown;
    // Arguments are cut to 40 characters so the long ones do not flood the message.
    for (const auto& a : args) shown += a.substr(0, 40) + " ";
    EXPECT_EQ(r.exitCode, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    // This has to come before the next check: for an empty string find gives npos and size() - 1
    // wraps round to the same value, so no message at all would pass as one line.
    ASSERT_FALSE(r.err.empty()) << shown;
    // The first line break must be the last character, which allows exactly one line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << shown << r.err;
  }
}

TEST(Inspector, random_bytes_never_stop_it) {
  test::TTempDir dir;
  // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing round
  // comes back with the same bytes on the next run.
  std::mt19937 random(20261222);
  for (int round = 0; round < 12; ++round) {
    std::string bytes(random() % 9000, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    // Half of them end like a tag, so the readers get past their markers.
    if (round % 2 && bytes.size() > 300) {
      // The end is built backwards from the file's last byte: "TAG" opens the 128 bytes of an
      // ID3v1 tag, the 9-byte marker stands right before it at 137, and six size digits before
      // that at 143. Each replacement is as long as what it replaces, so the offsets hold; the
      // size check above keeps them from going below zero.
      bytes.replace(bytes.size() - 128, 3, "TAG");
      // Rounds 1, 5 and 9 get the v2 marker and rounds 3, 7 and 11 the v1 marker, so both readers
      // are reached.
      bytes.replace(bytes.size() - 137, 9, round % 4 == 1 ? "LYRICS200" : "LYRICSEND");
      // The random part lies between 100 and 899, so it always has three digits and the field
      // always six, from 000100 to 000899.
      bytes.replace(bytes.size() - 143, 6, "000" + std::to_string(100 + random() % 800));
    }
    std::string song = dir.Write("r" + std::to_string(round) + ".mp3", bytes);
    // The result is not needed: InspectJson itself checks the exit code, the empty error stream
    // and that the output parses with the agreed members, whatever the bytes were.
    InspectJson({song});
  }
}

TEST(Inspector, reads_the_real_lyrics3_files) {
  struct TReal {
    const char* file;
    bool id3;
    const char* title;  // the ID3v1 title, when there is one
    const char* extTitle;
  } const files[] = {
      {"mm_APEv2+Lyrics3v2.mp3", true, "Secret Laboratory (Rootah Version)",
       "Secret Laboratory (Rootah Version)"},
      {"autotag2_id3v1_lyrics3v2_apev2.mp3", true, "Avantasia-Breaking Away", ""},
      {"jmeta_embedded.mp3", true, "Short Title", ""},
      {"autotag2_lyrics3v2.mp3", false, "", ""},
      {"autotag2_lyrics3v1.mp3", false, "", ""},
      {"jmeta_Lyrics3v2_FILE_01.bin", false, "", ""},
  };
  for (const TReal& f : files) {
    SCOPED_TRACE(f.file);
    std::string path = test::RealTestData(std::string("lyrics3/") + f.file);
    TJson j = InspectJson({path});
    EXPECT_EQ(j["file"].text, path);
    // The flag chooses between two sets of checks, since without an ID3v1 tag both id3 and lyrics3
    // are null and have no members to compare.
    if (f.id3) {
      EXPECT_EQ(j["id3"]["title"].text, f.title);
      // These tags carry a v2.00 Lyrics3 tag without lyric lines, and
      // there is no lyric file beside them: the caption says so.
      EXPECT_EQ(j["lyrics3"]["ver"].number, 2);
      EXPECT_TRUE(j["lyrics3"]["found"].boolean);
      EXPECT_EQ(j["extTitle"].text, f.extTitle);
      EXPECT_EQ(j["caption"].text, "Lyrics3 - " + CaptionName(path) + " [no lyrics]");
    } else {
      // Without an ID3v1 tag behind it a Lyrics3 tag is never looked for.
      EXPECT_TRUE(j["id3"].IsNull());
      EXPECT_TRUE(j["lyrics3"].IsNull());
      EXPECT_EQ(j["caption"].text, "Lyrics3 - " + CaptionName(path) + " [no tag]");
    }
  }
}

// Older 8-bit lyric files: the code page they read best in, or the system's
// where nothing tells them apart; every text in the report is UTF-8.
TEST(Inspector, reports_the_code_page_an_older_lyric_file_was_read_in) {
  struct TCase {
    const char* what;
    std::string lrc;
    std::vector<std::string> options;
    std::string title;
    int codePage;
  };
  // A real file, because telling code pages apart depends on natural text; a few made-up bytes
  // would say little.
  const std::string gbk = test::ReadWholeFile(test::RealTestData("lrc/chentsulin_lrcf_test_GBK.lrc"));
  // The same bytes serve three cases. F9 E9 F8 is a Hebrew word in code page 1255 and three
  // accented Latin letters in 1252, so only the options decide which title is right.
  const std::string hebrew =
      "[ti:\xF9\xE9\xF8 \xE0\xE4\xE1\xE4]\r\n[00:01]\xF9\xEC\xE5\xED \xEC\xEA "
      "\xE9\xEC\xE3\xE4 \xE9\xF4\xE4\r\n";
  // The fourth case shows that --classic does no detection and keeps the system's 1252. The last
  // has no byte above 7F, so nothing speaks for another code page and the system's 1253 is
  // reported.
  const TCase cases[] = {
      {"a real GBK file on a Western system",
       gbk,
       {},
       "\xE7\xAA\x81\xE7\x84\xB6\xE5\xA5\xBD\xE6\x83\xB3\xE4\xBD\xA0",
       936},
      {"Hebrew in code page 1255 on a Western system",
       hebrew,
       {},
       "\xD7\xA9\xD7\x99\xD7\xA8 \xD7\x90\xD7\x94\xD7\x91\xD7\x94",
       1255},
      {"the same on a Hebrew system",
       hebrew,
       {"--codepage", "1255"},
       "\xD7\xA9\xD7\x99\xD7\xA8 \xD7\x90\xD7\x94\xD7\x91\xD7\x94",
       1255},
      {"the same read the classic way",
       hebrew,
       {"--classic"},
       "\xC3\xB9\xC3\xA9\xC3\xB8 \xC3\xA0\xC3\xA4\xC3\xA1\xC3\xA4",
       1252},
      {"plain ASCII on a Greek system",
       "[ti:Plain]\r\n[00:01]Words\r\n",
       {"--codepage", "1253"},
       "Plain",
       1253},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that no lyric file of an earlier one is found.
    test::TTempDir dir;
    std::string song = dir.Write("s.mp3", test::FakeAudio(500));
    dir.Write("s.LRC", c.lrc);
    std::vector<std::string> args = c.options;
    args.push_back(song);
    TJson j = InspectJson(args);
    // "ansi" covers every 8-bit and double-byte code page, GBK too; codePage tells which one it
    // was.
    EXPECT_EQ(j["encoding"].text, "ansi");
    EXPECT_EQ(j["codePage"].number, c.codePage);
    EXPECT_EQ(j["id3"]["title"].text, c.title);
  }
}

TEST(Inspector, the_bundled_sample_song_shows_everything_the_demo_promises) {
  // The sample is a file in the source tree, so a change to its tags has to be carried over into
  // the values below.
  TJson j = InspectJson({test::SourcePath("samples/cantava-sample.mp3")});
  EXPECT_EQ(
      j["titleLines"].Texts(),
      (std::vector<std::string>{"\"Cantava Sample Song: A Tone in A for Six Seconds\" by The Cantava Players",
                                "from \"Demo Recordings\", 2026.", "Words & music by The Cantava Writers."}));
  EXPECT_EQ(j["lyrics3"]["ver"].number, 2);
  EXPECT_EQ(j["lines"].items.size(), 6u);
  EXPECT_EQ(j["lines"][2].text, "Sung in a caf\xC3\xA9 at dawn");
  EXPECT_EQ(j["info"].items.size(), 2u);
  EXPECT_EQ(Stamps(j), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 3}}));
  EXPECT_EQ(j["lyrics3"]["images"].items.size(), 4u);
  // The parts of an IMG entry, separated by "||" in the tag, are joined with tabs in the report.
  EXPECT_EQ(j["lyrics3"]["images"][1].text, "cantava-sample-sky.gif\tAn evening sky\t[00:03]");
}

// Hebrew lines with English words and numbers, an English line, a line of
// digits alone (it reads as the line before it), in UTF-8.
TEST(Inspector, gives_the_direction_of_each_lyric_line) {
  test::TTempDir dir;
  std::string song = dir.Write("s.mp3", test::FakeAudio(500));
  dir.Write("s.LRC",
            "[00:01.00]Hello there\r\n"
            "[00:02.00]1999\r\n"
            "[00:03.00]\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D Tel Aviv 2026\r\n"  // "שלום Tel Aviv 2026"
            "[00:04.00]...42\r\n"
            "[00:05.00]Radio \xD7\x92\xD7\x9C\xD7\x99\r\n");  // "Radio גלי"
  TJson j = InspectJson({"--codepage", "65001", song});
  // "1999" follows an English line and is ltr, "...42" follows a Hebrew one and is rtl. The last
  // line holds Hebrew but starts with a Latin word and is ltr, just as the third starts in Hebrew
  // and is rtl despite its English words.
  EXPECT_EQ(j["directions"].Texts(), (std::vector<std::string>{"ltr", "ltr", "rtl", "rtl", "ltr"}));
  EXPECT_FALSE(j["visualOrder"].boolean);
  // The kind is checked as well, so that a null or a value of another type does not pass for
  // false.
  EXPECT_EQ(j["visualOrder"].kind, TJson::Kind::Bool);
}

TEST(Inspector, reports_a_file_in_visual_order_turned_to_reading_order) {
  // "שלום לכם חברים", "אני הולך אל הים", "כל הלילה אני חולם" stored reversed.
  const std::vector<std::string> visual = {
      "\xD7\x9D\xD7\x99\xD7\xA8\xD7\x91\xD7\x97 \xD7\x9D\xD7\x9B\xD7\x9C \xD7\x9D\xD7\x95\xD7\x9C\xD7\xA9",
      "\xD7\x9D\xD7\x99\xD7\x94 \xD7\x9C\xD7\x90 \xD7\x9A\xD7\x9C\xD7\x95\xD7\x94 \xD7\x99\xD7\xA0\xD7\x90",
      "\xD7\x9D\xD7\x9C\xD7\x95\xD7\x97 \xD7\x99\xD7\xA0\xD7\x90 \xD7\x94\xD7\x9C\xD7\x99\xD7\x9C\xD7\x94 "
      "\xD7\x9C\xD7\x9B"};
  // Letters are reversed, not bytes: each pair such as D7 9D stays whole. In the stored text a
  // final mem (D7 9D) opens the first line; here it ends it.
  const std::vector<std::string> logical = {
      "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\x9C\xD7\x9B\xD7\x9D \xD7\x97\xD7\x91\xD7\xA8\xD7\x99\xD7\x9D",
      "\xD7\x90\xD7\xA0\xD7\x99 \xD7\x94\xD7\x95\xD7\x9C\xD7\x9A \xD7\x90\xD7\x9C \xD7\x94\xD7\x99\xD7\x9D",
      "\xD7\x9B\xD7\x9C \xD7\x94\xD7\x9C\xD7\x99\xD7\x9C\xD7\x94 \xD7\x90\xD7\xA0\xD7\x99 "
      "\xD7\x97\xD7\x95\xD7\x9C\xD7\x9D"};
  test::TTempDir dir;
  std::string song = dir.Write("s.mp3", test::FakeAudio(500));
  dir.Write("s.LRC", "[00:01]" + visual[0] + "\r\n[00:02]" + visual[1] + "\r\n[00:03]" + visual[2] + "\r\n");
  TJson j = InspectJson({"--codepage", "65001", song});
  EXPECT_TRUE(j["visualOrder"].boolean);
  EXPECT_EQ(j["lines"].Texts(), logical);
  EXPECT_EQ(j["directions"].Texts(), (std::vector<std::string>{"rtl", "rtl", "rtl"}));
  // Turning changes the text within a line only, so each stamp still points to the line it was
  // stored with.
  EXPECT_EQ(Stamps(j), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}}));

  // The same lines in reading order are left as they are.
  dir.Write("s.LRC",
            "[00:01]" + logical[0] + "\r\n[00:02]" + logical[1] + "\r\n[00:03]" + logical[2] + "\r\n");
  j = InspectJson({"--codepage", "65001", song});
  // Text already in reading order must not be turned, or correct files would come out reversed.
  EXPECT_FALSE(j["visualOrder"].boolean);
  EXPECT_EQ(j["lines"].Texts(), logical);
}

}  // namespace
}  // namespace cantava
