// The track document: file handling, the ID3v1 record and its properties.
#include "tags/tags.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "tags/read_scope.h"
#include "tags/tag_parsers.h"
#include "tags/tag_text.h"
#include "util/code_page_detect.h"
#include "util/text.h"

namespace cantava {

// The cut comes before the trim, so bytes left over behind a NUL never reach the value: "Abc", a
// blank, a NUL and "xyz" give "Abc". Without a NUL, find answers npos and substr keeps the whole
// width, which is the case of a field filled to its end.
TIDString ReadID3Field(const char* field, std::size_t width) {
  std::string_view bytes(field, width);
  bytes = bytes.substr(0, bytes.find('\0'));
  return TrimBlanks(bytes);
}

void WriteID3Field(char* field, std::size_t width, std::string_view value) {
  if (value.size() >= width) {
    std::memcpy(field, value.data(), width);
  } else {
    // The value is shorter than the field here, so the NUL still lands inside it: 29 bytes in a
    // field of 30 put it at index 29, the last one.
    std::memcpy(field, value.data(), value.size());
    field[value.size()] = '\0';
  }
}

TMP3TagFile::TMP3TagFile(TComponent* owner) : TComponent(owner) {
  ClearTagData();
  FillGenreList();
}

TMP3TagFile::~TMP3TagFile() {
  CloseFile();
  ClearTagData();
}

void TMP3TagFile::SetFileName(std::string_view value) {
  ShortString name(value);  // value may be our own FileName, which the clearing empties
  CloseFile();
  ClearTagData();
  file_name_ = name;
  // The clearing resets the name and this flag, so both are set after it. Only the length of value
  // is used here, which the view carries itself even when its characters were those just cleared.
  file_name_cut_ = value.size() > ShortString::kCapacity;
}

void TMP3TagFile::ClearTagData() {
  // A handle is never dropped without closing it.
  CloseFile();
  stamp_offset_ms_ = 0;
  lyrics_encoding_ = TTextEncoding::Ansi;
  lyrics_code_page_ = 0;
  tag_code_page_ = 0;
  utf8_fields_ = 0;
  id3_data_ = TID3v1Record{};
  id3_tag_valid_ = false;
  file_name_.clear();
  file_name_cut_ = false;
  lyrics3_ver_ = 0;
}

bool TMP3TagFile::OpenFile(bool readOnly) {
  CloseFile();
  // A name cut to its field would name some other file, or none.
  if (file_name_.empty() || file_name_cut_) return false;
  return file_.Open(file_name_, readOnly ? TFile::Mode::Read : TFile::Mode::ReadWrite);
}

void TMP3TagFile::CloseFile() {
  file_.Close();
  tail_kept_ = false;  // what was read belongs to the file as it was while open
}

std::optional<TID3v1Record> ParseID3v1(TByteView bytes) {
  // The exact count is what makes the copy below fill the record without reading past the bytes
  // given.
  if (bytes.size() != sizeof(TID3v1Record)) return std::nullopt;
  TID3v1Record record{};
  std::memcpy(&record, bytes.view().data(), sizeof record);
  if (ReadID3Field(record.Tag, sizeof record.Tag) != "TAG") return std::nullopt;
  return record;
}

void TMP3TagFile::ReadTail() {
  static_assert(sizeof tail_.bytes == kTagTailSize, "the tail holds the ID3v1 tag and the Lyrics3 footer");
  // A fresh tail has length -1 and counts of 0, so a failed size query leaves nothing of an
  // earlier read to be taken for this file's.
  tail_ = TTail{};
  tail_kept_ = false;
  tail_.fileLength = file_.Size();
  if (tail_.fileLength < 0) return;
  // A file of 1000 bytes gives 143 wanted, read from position 857; one of 100 bytes is read whole
  // from position 0, so the start never goes negative.
  tail_.wanted = static_cast<std::size_t>(std::min<std::int64_t>(tail_.fileLength, kTagTailSize));
  tail_.arrived =
      file_.ReadAt(tail_.fileLength - static_cast<std::int64_t>(tail_.wanted), tail_.bytes, tail_.wanted);
}

const TMP3TagFile::TTail& TMP3TagFile::TakeTail() {
  if (!tail_kept_) ReadTail();
  // The kept tail serves one call only; the next call reads the file again. The reference returned
  // is to the member, which a later ReadTail overwrites.
  tail_kept_ = false;
  return tail_;
}

bool TMP3TagFile::ReadID3Tag() {
  // Lowered first, so each early return below leaves the tag marked as absent.
  id3_tag_valid_ = false;
  TReadScope scope(*this);
  if (!scope.Ok()) return false;
  ReadTail();
  // The next Lyrics3 read on this open file finds its footer in the same bytes.
  tail_kept_ = true;
  // A file shorter than the tag has no place for it: the record stays as it was.
  if (tail_.fileLength < static_cast<std::int64_t>(kID3v1Size)) return false;
  std::optional<TID3v1Record> record;
  // After a short read the last 128 bytes of the buffer are not all from the file, so nothing is
  // parsed and the record ends up empty.
  if (tail_.arrived == tail_.wanted)
    record = ParseID3v1(TByteView(tail_.bytes, tail_.wanted).Last(kID3v1Size).value_or(TByteView()));
  if (!record) {
    id3_data_ = TID3v1Record{};
    return false;
  }
  id3_data_ = *record;
  id3_tag_valid_ = true;
  // Both the valid flag and the cleared bits must be in place before the code page is decided:
  // AddID3v1Texts gives nothing without a valid tag and passes over fields whose bit is set.
  utf8_fields_ = 0;
  DecideTagCodePage({});
  return true;
}

void TMP3TagFile::AddID3v1Texts(std::vector<std::string_view>& texts) const {
  if (!id3_tag_valid_) return;
  const TID3v1Record& r = id3_data_;
  const std::pair<const char*, std::size_t> fields[] = {{r.Title, sizeof r.Title},
                                                        {r.Artist, sizeof r.Artist},
                                                        {r.Album, sizeof r.Album},
                                                        {r.Year, sizeof r.Year},
                                                        {r.Comment, sizeof r.Comment}};
  // In the same order as the fields above, since one index walks both arrays.
  const unsigned bits[] = {kTitleBit, kArtistBit, kAlbumBit, kYearBit, kCommentBit};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    // A field a setter wrote is already UTF-8 and would mislead the detection of an 8-bit code
    // page.
    if (utf8_fields_ & bits[i]) continue;
    std::string_view field(fields[i].first, fields[i].second);
    // The views point into the record itself, so they hold only until it changes.
    texts.push_back(field.substr(0, field.find('\0')));
  }
}

void TMP3TagFile::DecideTagCodePage(std::span<const std::string_view> moreTexts) {
  std::vector<std::string_view> texts;
  AddID3v1Texts(texts);
  texts.insert(texts.end(), moreTexts.begin(), moreTexts.end());
  tag_code_page_ = EightBitCodePage(texts);
}

unsigned TMP3TagFile::SystemCodePage() const {
  return system_code_page_ ? system_code_page_ : UserAnsiCodePage();
}

unsigned TMP3TagFile::EightBitCodePage(std::span<const std::string_view> texts) const {
  // The texts count only in the last case: the classic rules and a code page that was named both
  // decide without looking at them.
  if (!modern_tags_) return SystemCodePage();
  if (older_files_code_page_) return older_files_code_page_;
  return DetectCodePage(texts, SystemCodePage());
}

TDescString TMP3TagFile::FieldText(const char* field, std::size_t width, unsigned bit) const {
  TIDString raw = ReadID3Field(field, width);
  if (utf8_fields_ & bit) return TDescString(Utf8OrReplaced(raw.view()));
  return TDescString(EightBitToUtf8(raw.view(), TagCodePage()));
}

void TMP3TagFile::FillGenreList() {
  for (std::size_t n = 0; n < kGenreCount; ++n)
    genre_list_.Add(GenreName(n), static_cast<TStringList::TObject>(n));
}

// --- properties ---

void TMP3TagFile::BeginRecord() {
  // The first setter without a tag starts from an empty record; later ones find it valid and keep
  // what the others wrote.
  if (id3_tag_valid_) return;
  id3_tag_valid_ = true;
  id3_data_ = TID3v1Record{};  // the "TAG" marker is not written: this record is ours, not the file's
}

namespace {
// The part of a value that goes into a record field: whole characters of
// UTF-8 up to the field's width.
std::string_view FieldPart(std::string_view utf8, std::size_t width) {
  // When a two-byte character takes bytes 30 and 31 of a value, a field of 30 gets 29 bytes, not
  // half a character.
  return utf8.substr(0, Utf8CutPoint(utf8, width));
}
}  // namespace

TDescString TMP3TagFile::LongField(const char (&field)[30], const TExtendedField& ext, unsigned bit) const {
  if (!id3_tag_valid_) return {};
  TIDString shortValue = ReadID3Field(field, sizeof field);
  // The extended value shows only where it continues what the ID3v1 field
  // holds, compared as the bytes both hold; a field a setter wrote holds
  // whole UTF-8 characters.
  const std::string_view head =
      (utf8_fields_ & bit) ? FieldPart(ext.raw.view(), sizeof field) : ext.raw.view().substr(0, sizeof field);
  // The field was trimmed when read, so the head is trimmed too; otherwise a blank at byte 30
  // would break the match. Extended values outlive ClearTagData, and this comparison keeps one
  // from an earlier song from showing unless its beginning fits the new field.
  if (!ext.raw.empty() && TrimBlanks(head) == shortValue.view()) return ext.text;
  return FieldText(field, sizeof field, bit);
}

void TMP3TagFile::SetLongField(char (&field)[30], TExtendedField& ext, unsigned bit, std::string_view value) {
  BeginRecord();
  // Copied before the field or the extended value changes, as value may be a view of either.
  TDescString v(value);
  // LongField cuts the extended value with the same FieldPart when the bit is set, so the two must
  // stay alike or long values would stop matching.
  WriteID3Field(field, sizeof field, FieldPart(v.view(), sizeof field));
  utf8_fields_ |= bit;
  // A 45-byte title leaves at most 30 bytes in the field and all 45 in the extended value. One
  // that fits clears the extended value, or an older, longer text with the same beginning would
  // show instead.
  if (v.size() > sizeof field) {
    ext.raw = v;
    ext.text = v;
  } else {
    ext.clear();
  }
}

TDescString TMP3TagFile::ID3Title() const {
  return LongField(id3_data_.Title, ext_title_, kTitleBit);
}
TDescString TMP3TagFile::ID3Artist() const {
  return LongField(id3_data_.Artist, ext_artist_, kArtistBit);
}
TDescString TMP3TagFile::ID3Album() const {
  return LongField(id3_data_.Album, ext_album_, kAlbumBit);
}
void TMP3TagFile::SetID3Title(std::string_view value) {
  SetLongField(id3_data_.Title, ext_title_, kTitleBit, value);
}
void TMP3TagFile::SetID3Artist(std::string_view value) {
  SetLongField(id3_data_.Artist, ext_artist_, kArtistBit, value);
}
void TMP3TagFile::SetID3Album(std::string_view value) {
  SetLongField(id3_data_.Album, ext_album_, kAlbumBit, value);
}

TDescString TMP3TagFile::ID3Comments() const {
  if (!id3_tag_valid_) return {};
  return FieldText(id3_data_.Comment, sizeof id3_data_.Comment, kCommentBit);
}

void TMP3TagFile::SetID3Comments(std::string_view value) {
  BeginRecord();
  TIDString v(value);
  WriteID3Field(id3_data_.Comment, sizeof id3_data_.Comment, v);
  utf8_fields_ |= kCommentBit;
}

TIDString TMP3TagFile::ID3Year() const {
  if (!id3_tag_valid_) return {};
  return FieldText(id3_data_.Year, sizeof id3_data_.Year, kYearBit);
}

void TMP3TagFile::SetID3Year(std::string_view value) {
  BeginRecord();
  TIDString v(value);
  WriteID3Field(id3_data_.Year, sizeof id3_data_.Year, FieldPart(v.view(), sizeof id3_data_.Year));
  utf8_fields_ |= kYearBit;
}

std::uint8_t TMP3TagFile::ID3Genre() const {
  return id3_tag_valid_ ? id3_data_.Genre : 255;
}

void TMP3TagFile::SetID3Genre(std::uint8_t value) {
  BeginRecord();
  id3_data_.Genre = value;
}

TIDString TMP3TagFile::ID3GenreText() const {
  std::uint8_t genre = ID3Genre();
  // 255 stands both for no tag and for a tag that names no genre. Other numbers outside the table,
  // such as 200, are not found below and give an empty text too.
  if (genre == 255) return {};
  std::ptrdiff_t i = genre_list_.IndexOfObject(genre);
  if (i < 0) return {};
  return TIDString(genre_list_.Strings(static_cast<std::size_t>(i)));
}

}  // namespace cantava
