/*
 * Turns the arguments of one command into the bytes of a tag, or into an error message. MakeTags
 * picks a builder by the first argument; the builder checks counts, widths and ranges, fetches
 * files through the caller's readFile, and leaves the byte layout to the functions of tag_bytes.h.
 * Those do not check lengths themselves, so the limits have to be enforced here. The first problem
 * ends the command, and no partial tag is returned.
 */
#include "make-tags/make_tags_command.h"

#include <cstdint>
#include <utility>

#include "make-tags/tag_bytes.h"

namespace cantava::tagbytes {

// The header's extern declaration gives this constant external linkage; without it, a const at
// namespace scope would be private to its source file.
const char* const kMakeTagsUsage =
    "usage: make-tags lyrics3 ID FILE [ID FILE]...\n"
    "         a Lyrics3 v2.00 tag, one field per ID (IND, LYR, INF, AUT, ETT, IMG...) holding FILE's bytes\n"
    "       make-tags id3v1 TITLE ARTIST ALBUM YEAR COMMENT GENRE\n"
    "         an ID3v1 record, each field padded with NUL bytes and cut to its width; GENRE 0 to 255\n"
    "       make-tags id3v2 [--text ID TEXT | --sylt FILE]...\n"
    "         an ID3v2.3 tag: Latin-1 text frames, and synchronised lyrics from the lines \"ms:text\" of "
    "FILE\n"
    "The bytes go to standard output.\n";

namespace {
// The caller recognises a failure by a non-empty error, so why must not be empty.
TMadeTags Failed(std::string why) {
  return {{}, std::move(why)};
}

// A whole decimal number within [0, max], or none.
std::optional<std::uint32_t> Number(const std::string& text, std::uint32_t max) {
  // Ten digits are enough for 4294967295 and far too few to overflow the 64-bit sum, so the range
  // can be checked once after the loop. Leading zeros count towards the ten.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  if (n > max) return std::nullopt;
  return static_cast<std::uint32_t>(n);
}

TMadeTags Lyrics3(const std::vector<std::string>& args, const TReadFile& readFile) {
  // args[0] is the command itself, so complete pairs make the count odd: 3, 5, 7 and so on.
  if (args.size() < 3 || args.size() % 2 == 0) return Failed("lyrics3 takes pairs of a field ID and a file");
  std::vector<std::string> fields;
  for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
    if (args[i].size() != 3) return Failed("a Lyrics3 field ID has three letters: " + args[i]);
    std::optional<std::string> data = readFile(args[i + 1]);
    if (!data) return Failed("cannot read " + args[i + 1]);
    // The field header has room for five length digits; one byte more would shift the data that
    // follows.
    if (data->size() > 99999) return Failed("a Lyrics3 field holds at most 99999 bytes: " + args[i + 1]);
    fields.push_back(Lyrics3v2Field(args[i], *data));
  }
  return {Lyrics3v2Tag(fields), {}};
}

TMadeTags Id3v1(const std::vector<std::string>& args) {
  if (args.size() != 7)
    return Failed("id3v1 takes a title, an artist, an album, a year, a comment and a genre");
  std::optional<std::uint32_t> genre = Number(args[6], 255);
  if (!genre) return Failed("the genre is a number from 0 to 255: " + args[6]);
  // Number has limited the genre to 255, so the cast to one byte loses nothing.
  const TID3v1Fields fields{args[1], args[2], args[3], args[4], args[5], static_cast<std::uint8_t>(*genre)};
  return {ID3v1Bytes(fields), {}};
}

// The lines "ms:text" of a file, LF or CR LF at their ends.
std::optional<std::vector<std::pair<std::string, std::uint32_t>>> SyltLines(const std::string& text) {
  // Keeps the file's order and does not sort by time. Blank lines are skipped, but one malformed
  // line refuses the whole file.
  std::vector<std::pair<std::string, std::uint32_t>> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    // When the last line has no LF, this goes past the end of the text and ends the loop.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Only the first colon separates, so "1500:Note: hi" gives 1500 and "Note: hi".
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) return std::nullopt;
    std::optional<std::uint32_t> ms = Number(line.substr(0, colon), 0xFFFFFFFFu);
    if (!ms) return std::nullopt;
    lines.emplace_back(line.substr(colon + 1), *ms);
  }
  return lines;
}

TMadeTags Id3v2(const std::vector<std::string>& args, const TReadFile& readFile) {
  std::vector<std::string> frames;
  // The step is left out because each option moves i past its own arguments, three for --text and
  // two for --sylt.
  for (std::size_t i = 1; i < args.size();) {
    if (args[i] == "--text" && i + 2 < args.size()) {
      if (args[i + 1].size() != 4) return Failed("an ID3v2.3 frame ID has four characters: " + args[i + 1]);
      frames.push_back(ID3v2Frame(args[i + 1], ID3v2TextData(0, args[i + 2])));
      i += 3;
    } else if (args[i] == "--sylt" && i + 1 < args.size()) {
      std::optional<std::string> text = readFile(args[i + 1]);
      if (!text) return Failed("cannot read " + args[i + 1]);
      auto lines = SyltLines(*text);
      if (!lines) return Failed("each line of " + args[i + 1] + " is \"ms:text\"");
      frames.push_back(ID3v2Frame("SYLT", SyltData(*lines)));
      i += 2;
    } else {
      // Also reached by a known option with too few arguments after it.
      return Failed("id3v2 takes --text ID TEXT and --sylt FILE, not " + args[i]);
    }
  }
  if (frames.empty()) return Failed("id3v2 takes at least one frame");
  return {ID3v2Tag(frames), {}};
}
}  // namespace

TMadeTags MakeTags(const std::vector<std::string>& args, const TReadFile& readFile) {
  if (args.empty()) return Failed("no command");
  if (args[0] == "lyrics3") return Lyrics3(args, readFile);
  if (args[0] == "id3v1") return Id3v1(args);
  if (args[0] == "id3v2") return Id3v2(args, readFile);
  return Failed("no such command: " + args[0]);
}

}  // namespace cantava::tagbytes
