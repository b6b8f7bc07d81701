#pragma once
// The per-track document: the path of the MP3 file being shown, its ID3v1 tag,
// what a Lyrics3 tag adds to it, and the readers that fill the caller's lists
// with lyric lines, information lines and picture entries.
//
// Nothing here ever writes to the MP3 file: the setters change only the copy
// of the tag held in memory. Every value is a fixed-capacity string inside the
// object; a longer value is cut, never written past its field.
//
// Every text the document gives is UTF-8. Unicode sources are decoded as they
// are; 8-bit text (an ID3v1 or Lyrics3 tag, a lyric file that is not Unicode)
// is read in a code page: the system's, or with today's files on, the one the
// "code page of older files" names or, when that is 0, the one the text reads
// best in. The ID3v1 and Lyrics3 fields of one song are read in one code page.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/component.h"
#include "tags/id3v2.h"
#include "tags/stamp_index.h"
#include "util/bounded_string.h"
#include "util/file_io.h"
#include "util/string_list.h"
#include "util/text_encoding.h"

namespace cantava {

// The ID3v1 tag as laid out in the last 128 bytes of an MP3 file. Text fields
// are padded with NUL bytes or blanks; a field filled to its width has no
// terminator.
struct TID3v1Record {
  char Tag[3];  // "TAG"
  char Title[30];
  char Artist[30];
  char Album[30];
  char Year[4];
  char Comment[30];
  std::uint8_t Genre;
};
static_assert(sizeof(TID3v1Record) == 128, "the ID3v1 record is 128 bytes");

class TMP3TagFile : public TComponent {
 public:
  // Empty search path, no file, no tag; the genre table filled.
  explicit TMP3TagFile(TComponent* owner);
  ~TMP3TagFile() override;

  // --- fields ---
  const ShortString& FileName() const { return file_name_; }
  // Closes the file, clears the tag state, then takes the new name (passing
  // the current FileName is safe).
  void SetFileName(std::string_view value);
  // The open file's handle; -1 while no file is open.
  std::int32_t FileHandle() const { return file_.Handle(); }
  const TID3v1Record& ID3Data() const { return id3_data_; }
  bool ID3TagValid() const { return id3_tag_valid_; }
  // 0 no Lyrics3 tag, 1 version 1, 2 version 2.00 (from the last tag read).
  std::uint8_t Lyrics3Ver() const { return lyrics3_ver_; }
  const TDescString& LyricsAuthor() const { return lyrics_author_; }
  void SetLyricsAuthor(std::string_view value) { lyrics_author_ = value; }
  const TDescString& ExtTitle() const { return ext_title_.text; }
  const TDescString& ExtArtist() const { return ext_artist_.text; }
  const TDescString& ExtAlbum() const { return ext_album_.text; }
  // Folders searched for lyric files, separated by ";".
  const ShortString& LRCSearchPath() const { return lrc_search_path_; }
  void SetLRCSearchPath(std::string_view value) { lrc_search_path_ = value; }
  // Today's files (stamps with fractions, [offset:], UTF-8 and UTF-16 text,
  // ID3v2) are read too; off reads only the classic forms.
  bool ModernTags() const { return modern_tags_; }
  void SetModernTags(bool on) { modern_tags_ = on; }
  // The system's ANSI code page, which 8-bit text is read in with today's
  // files off (0: the user's, UserAnsiCodePage()).
  unsigned SystemCodePage() const;
  void SetSystemCodePage(unsigned codePage) { system_code_page_ = codePage; }
  // With today's files on, the code page 8-bit text is read in; 0 detects it
  // per file and per tag.
  unsigned OlderFilesCodePage() const { return older_files_code_page_; }
  void SetOlderFilesCodePage(unsigned codePage) { older_files_code_page_ = codePage; }
  // The code page to read 8-bit text in, weighed over all of these texts of
  // one file or tag.
  unsigned EightBitCodePage(std::span<const std::string_view> texts) const;
  // The code page the song's ID3v1 and Lyrics3 fields are read in.
  unsigned TagCodePage() const { return tag_code_page_ ? tag_code_page_ : SystemCodePage(); }
  // The code page for the 8-bit (encoding 0) text of an ID3v2 tag.
  unsigned ID3v2CodePage(const TID3v2Tag& tag) const;
  // The encoding the lyrics read last were in (a Lyrics3 tag's or a lyric
  // file's); Ansi for 8-bit text and whenever nothing was decoded.
  TTextEncoding LyricsEncoding() const { return lyrics_encoding_; }
  // The code page 8-bit lyrics read last were read in; 0 when they were
  // Unicode.
  unsigned LyricsCodePage() const { return lyrics_code_page_; }
  // The "[offset:]" of the lyrics read last, in milliseconds (0 without one).
  std::int32_t StampOffsetMs() const { return stamp_offset_ms_; }
  void SetStampOffsetMs(std::int32_t ms) { stamp_offset_ms_ = ms; }
  // The lyric file the last ReadLyricFile read, and whether as LRC or TXT;
  // empty when it read none.
  const ShortString& LyricFilePath() const { return lyric_file_path_; }
  bool LyricFileIsLrc() const { return lyric_file_lrc_; }
  // The rules stamps are read by, for the lyrics read last.
  TStampRules StampRules() const { return {modern_tags_, stamp_offset_ms_}; }
  // One item per genre: its name, with its number as the item's object.
  const TStringList& GenreList() const { return genre_list_; }

  // --- ID3v1 properties (memory only; empty / 255 without a tag) ---
  TDescString ID3Title() const;
  void SetID3Title(std::string_view value);
  TDescString ID3Artist() const;
  void SetID3Artist(std::string_view value);
  TDescString ID3Album() const;
  void SetID3Album(std::string_view value);
  // Up to 30 characters of 8-bit text: as UTF-8 more than 30 bytes.
  TDescString ID3Comments() const;
  void SetID3Comments(std::string_view value);
  TIDString ID3Year() const;
  void SetID3Year(std::string_view value);
  std::uint8_t ID3Genre() const;
  void SetID3Genre(std::uint8_t value);
  TIDString ID3GenreText() const;

  // --- operations ---
  // Closes the file and forgets the name and the ID3 state; LyricsAuthor, the
  // extended fields and the search path keep their values.
  void ClearTagData();
  // Opens FileName (reading only, or reading and writing) with sharing that
  // denies nothing to other programs; false with an empty name, a name that
  // was cut to fit FileName, or when the system refuses.
  bool OpenFile(bool readOnly);
  void CloseFile();
  // Reads the ID3v1 tag of the open file (a file opened here for the read is
  // closed again); true when the last 128 bytes begin with "TAG".
  bool ReadID3Tag();
  // Reads a Lyrics3 tag (version 1 or 2.00) standing in front of the ID3v1
  // tag into the lists that are given (each may be null); true when a version
  // 1 tag with its begin marker was found, or a v2.00 tag was read to its end.
  bool ReadLyrics3Tag(TStringList* lines, TStringList* infoLines, TStringList* images);
  // Finds and reads the lyric file: lyricName, or when empty the song's name
  // with "LRC" then "TXT", beside the song and then in each search folder.
  // True when a file was found and read.
  bool ReadLyricFile(std::string_view lyricName, TStringList& lines, TStringList* infoLines);
  // Builds the time-stamp index of the lyric lines into stamps (may be null)
  // and, with strip, removes the stamps from the lines. True when any stamp
  // was found.
  bool ExtractTimeStamps(TStringList& lines, TStringList* stamps, bool strip);
  // The ID3v2 tag at the head of the file (read only); absent when the file
  // does not begin with one or cannot be read.
  std::optional<TID3v2Tag> ReadID3v2();
  // Fills the ID3 properties in memory from the tag's title, artist, album,
  // year, comment and genre (a genre it does not name is 255). True when the
  // tag held any of them; nothing is set otherwise.
  bool FillFromID3v2(const TID3v2Tag& tag);
  // Adds the genre table to GenreList.
  void FillGenreList();

 private:
  // Opens the file for a read when none is open; closes it again on leaving.
  class TReadScope;
  // The end of the open file as one read from its end gave it: the ID3v1 tag
  // and the Lyrics3 footer in front of it.
  struct TTail {
    std::int64_t fileLength = -1;  // when the read was made; -1 when unknown
    char bytes[143];               // the last min(143, fileLength) bytes
    std::size_t wanted = 0;        // how many were asked for
    std::size_t arrived = 0;       // how many came
  };
  // Reads the tail of the open file.
  void ReadTail();
  // The tail ReadID3Tag read on this still open file, once; else a new read.
  const TTail& TakeTail();
  bool ReadLyrics3v1(std::int64_t fileLength, TStringList* lines);
  bool ReadLyrics3v2(const TTail& tail, std::int32_t size, TStringList* lines, TStringList* infoLines,
                     TStringList* images);
  void ApplyLyrics3Field(int id, std::string_view data, unsigned codePage, TStringList* lines,
                         TStringList* infoLines, TStringList* images);
  // An extended field: the bytes the tag holds, which the ID3v1 field is
  // matched against, and their text.
  struct TExtendedField {
    TDescString raw;
    TDescString text;
    void clear() {
      raw.clear();
      text.clear();
    }
  };
  void ApplyExtension(TExtendedField& ext, std::string_view data, unsigned codePage,
                      TDescString (TMP3TagFile::*getter)() const);
  // Reads the fields of a v2.00 block (already walked into fields), in one
  // code page with the ID3v1 fields.
  struct TLyrics3Field {
    int id;
    std::string_view data;
  };
  void ApplyLyrics3Fields(std::span<const TLyrics3Field> fields, TStringList* lines, TStringList* infoLines,
                          TStringList* images);
  // The 8-bit text of the ID3v1 record read from the file, field by field.
  void AddID3v1Texts(std::vector<std::string_view>& texts) const;
  // Decides the code page of the ID3v1 fields, with what else the tag holds.
  void DecideTagCodePage(std::span<const std::string_view> moreTexts);
  // The text of a record field: 8-bit text from the file in the tag's code
  // page, or UTF-8 that a setter wrote.
  TDescString FieldText(const char* field, std::size_t width, unsigned bit) const;
  bool ReadLyricFileAt(std::string_view path, bool lrcMode, TStringList& lines, TStringList* infoLines);
  static void ClearLyricLists(TStringList& lines, TStringList* infoLines);
  // Starts a new, empty record when there is none.
  void BeginRecord();
  TDescString LongField(const char (&field)[30], const TExtendedField& ext, unsigned bit) const;
  void SetLongField(char (&field)[30], TExtendedField& ext, unsigned bit, std::string_view value);

  ShortString file_name_;
  bool file_name_cut_ = false;  // the name given was longer than FileName holds
  TFile file_;
  TTail tail_;
  bool tail_kept_ = false;  // tail_ is ReadID3Tag's, for the next ReadLyrics3Tag on the open file
  TID3v1Record id3_data_{};
  bool id3_tag_valid_ = false;
  std::uint8_t lyrics3_ver_ = 0;
  TDescString lyrics_author_;
  TExtendedField ext_title_;
  TExtendedField ext_artist_;
  TExtendedField ext_album_;
  ShortString lrc_search_path_;
  TStringList genre_list_;
  // The record's fields a setter wrote, as UTF-8 (one bit each).
  enum : unsigned { kTitleBit = 1, kArtistBit = 2, kAlbumBit = 4, kYearBit = 8, kCommentBit = 16 };
  unsigned utf8_fields_ = 0;
  unsigned tag_code_page_ = 0;  // 0 until a tag was read: the system's
  bool modern_tags_ = false;
  unsigned system_code_page_ = 0;
  unsigned older_files_code_page_ = 0;
  unsigned lyrics_code_page_ = 0;
  std::int32_t stamp_offset_ms_ = 0;
  TTextEncoding lyrics_encoding_ = TTextEncoding::Ansi;
  ShortString lyric_file_path_;
  bool lyric_file_lrc_ = false;
};

}  // namespace cantava
