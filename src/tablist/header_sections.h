#pragma once
// The sections of the column header: captions with stored widths, their
// effective widths, the cells the header paints, the boundary under the mouse
// and dragging it, and the "Sections" property of the form stream. Portable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/bounded_string.h"
#include "util/string_list.h"

namespace cantava {

// What the sections ask of and tell the header that holds them.
class THeaderStringsOwner {
 public:
  virtual ~THeaderStringsOwner() = default;
  // The caption's text width on the header's canvas.
  virtual int CaptionTextWidth(std::string_view caption) = 0;
  virtual void SectionsChanged() = 0;
  // False at the start of an update (no redrawing), true at its end.
  virtual void SectionsRedraw(bool on) = 0;
};

class THeaderStrings {
 public:
  using TObject = TStringList::TObject;
  struct TSection {
    TObject Object = 0;
    int Width = 75;
    ShortString Caption;
  };

  explicit THeaderStrings(THeaderStringsOwner* owner = nullptr) : owner_(owner) {}
  THeaderStrings(const THeaderStrings&) = delete;
  THeaderStrings& operator=(const THeaderStrings&) = delete;

  std::size_t Count() const { return sections_.size(); }
  // Index errors raise EListError.
  const ShortString& Strings(std::size_t i) const;
  TObject Objects(std::size_t i) const;
  void SetObject(std::size_t i, TObject o);
  int Width(std::size_t i) const;
  void SetWidth(std::size_t i, int w);
  std::vector<int> Widths() const;

  // A new caption is measured: its text width + 8, or 75 without a header.
  void SetString(std::size_t i, std::string_view s);
  void Insert(std::size_t i, std::string_view s);
  std::size_t Add(std::string_view s);
  void Delete(std::size_t i);
  void Clear();

  void BeginUpdate();
  void EndUpdate();

  // Keeps the width of every caption that stays; measures only new ones.
  void Assign(const TStringList& source);
  // Replaces the records as they are (width and object included).
  void SetSections(std::vector<TSection> sections);
  const std::vector<TSection>& Sections() const { return sections_; }

 private:
  int Measure(std::string_view s) const;
  void CheckIndex(std::size_t i) const;
  void Changed();

  THeaderStringsOwner* owner_;
  std::vector<TSection> sections_;
  int update_count_ = 0;
};

// The "Sections" property as the form stream holds it: the name, then a list
// of strings, each the character 0, the width in decimal, the character 0 and
// the caption. Written only when there is a section.
void WriteSectionsProperty(const THeaderStrings& sections, std::string& stream);
// Reads one property at pos ("Sections", or the older plain "Sections.Strings"
// list) into sections; false, with nothing changed, for anything malformed.
bool ReadSectionsProperty(std::string_view stream, std::size_t& pos, THeaderStrings& sections);
// One stored string turned into a section (no object).
THeaderStrings::TSection SectionFromStored(std::string_view stored);

// Effective width of section i: the last fills the rest (left to right);
// with right-to-left, section 0 fills what the sections to its right leave.
int EffectiveSectionWidth(const std::vector<int>& widths, int i, int clientWidth, bool hebrew);

// The cells the header paints: section -1 for the margin cell, -2 for the one
// empty cell of a header without sections.
struct THeaderCell {
  int Section;
  int Left, Right;
};
std::vector<THeaderCell> HeaderCells(const std::vector<int>& widths, int clientWidth, bool hebrew,
                                     int margin);

// The section under X, or -1 (at or left of the list's text margin, or past
// the sections). margin is the list's TextMargin; hasList says whether there is one.
int SectionAtX(const std::vector<int>& widths, int x, int clientWidth, bool hebrew, bool hasList, int margin);

struct TBoundaryHit {
  bool Found = false;
  int Section = 0;  // -1: the boundary of the list's text margin
  int GrabOffset = 0;
};
TBoundaryHit BoundaryAt(const std::vector<int>& widths, int mouseX, int clientWidth, bool hebrew,
                        bool hasList, int margin);

// Integer a * b / c rounded to the nearest, halves to even (c > 0).
int MulDivRound(int a, int b, int c);
// New stored widths when the list (and its header) changes width: every
// section but the last scales with the width, the last takes the rest.
std::vector<int> ScaleSectionWidths(const std::vector<int>& effective, int oldWidth, int newWidth);

// Dragging boundary k (0 or more) to X: the stored widths change in place.
void DragBoundary(std::vector<int>& widths, int k, int x, int clientWidth, bool hebrew, bool hasList,
                  int margin, int grabOffset);

}  // namespace cantava
