/*
 * Checks the section list of a column header and the pixel arithmetic around it. The first tests
 * drive THeaderStrings, which has its owner, here THeaderProbe, measure captions that are new to
 * it, and send the list through the property stream and back. The later ones call free functions
 * on a plain vector of widths: the cells to draw, the section under a pointer, the boundary to
 * grab. BoundaryAt comes before DragBoundary when a drag starts from a hit, since its section and
 * grab offset are passed on.
 */
#include "tablist/header_sections.h"

#include <gtest/gtest.h>

#include <string>

#include "util/errors.h"

using namespace cantava;

namespace {

// Measures captions as 6 pixels per character and counts repaints.
struct THeaderProbe : THeaderStringsOwner {
  int measured = 0, changed = 0, redrawOff = 0;
  int CaptionTextWidth(std::string_view caption) override {
    ++measured;
    return 6 * static_cast<int>(caption.size());
  }
  void SectionsChanged() override { ++changed; }
  void SectionsRedraw(bool on) override {
    if (!on) ++redrawOff;
  }
};

TStringList Captions(std::initializer_list<const char*> list) {
  TStringList out;
  for (const char* s : list) out.Add(s);
  return out;
}

TEST(HeaderStrings, new_captions_are_measured_and_a_replaced_one_loses_its_width) {
  THeaderProbe probe;
  THeaderStrings s(&probe);
  s.Add("Title");
  s.Add("Artist");
  // 5 characters at 6 pixels plus 8 make 38; "Artist" below gives 36 + 8 = 44.
  EXPECT_EQ(s.Width(0), 38);
  EXPECT_EQ(s.Width(1), 44);
  s.SetWidth(0, 120);
  s.SetObject(0, 77);
  s.SetString(0, "Song");
  // Replacing the caption drops the width of 120 set above and measures again, 4 * 6 + 8 = 32,
  // while the object 77 stays with the section.
  EXPECT_EQ(s.Width(0), 32);
  EXPECT_EQ(s.Objects(0), 77);
  THeaderStrings alone;
  alone.Add("Title");
  // With no owner to measure the caption, a new section gets 75.
  EXPECT_EQ(alone.Width(0), 75);
  EXPECT_THROW(s.Delete(2), EListError);
  EXPECT_THROW(s.Strings(2), EListError);
}

TEST(HeaderStrings, assigning_keeps_widths_of_unchanged_captions_and_measures_new_ones) {
  THeaderProbe probe;
  THeaderStrings s(&probe);
  for (const char* c : {"A", "B", "C"}) s.Add(c);
  s.SetWidth(0, 100);
  s.SetWidth(1, 101);
  s.SetWidth(2, 102);
  // The Add calls above measured as well, so the count restarts here to cover Assign alone.
  probe.measured = 0;
  s.Assign(Captions({"A", "B", "C"}));
  EXPECT_EQ(s.Widths(), (std::vector<int>{100, 101, 102}));
  EXPECT_EQ(probe.measured, 0);
  s.Assign(Captions({"A", "New", "C"}));
  EXPECT_EQ(probe.measured, 1);
  // "New" is measured as 3 * 6 + 8 = 26, and its neighbours keep the widths set by hand.
  EXPECT_EQ(s.Widths(), (std::vector<int>{100, 26, 102}));
  EXPECT_EQ(s.Strings(1), "New");
  // Comparison is exact: a caption in another case is new.
  s.Assign(Captions({"a", "C"}));
  // "C" moved from index 2 to index 1 and still has 102, so a width follows its caption and not
  // its position. "a" is measured as 6 + 8 = 14.
  EXPECT_EQ(s.Widths(), (std::vector<int>{14, 102}));
  EXPECT_GE(probe.redrawOff, 1);
}

TEST(HeaderStrings, the_sections_property_round_trips_through_the_form_stream) {
  THeaderStrings s;
  s.Add("Time");
  s.Add(std::string(300, 'L'));  // longer than a short string record
  s.SetWidth(0, 42);
  s.SetWidth(1, -7);
  std::string stream;
  WriteSectionsProperty(s, stream);
  // The explicit length 8 is needed because the second literal holds zero bytes that would
  // otherwise end it. Its "\0" stands apart from "42" because "\042" would be read as a single
  // octal escape. The \x08 before it counts the entry's bytes: zero, 42, zero, Time.
  std::string expectedStart = std::string("\x08Sections\x01\x06\x08", 12) + std::string(
                                                                                "\0"
                                                                                "42\0Time",
                                                                                8);
  EXPECT_EQ(stream.substr(0, expectedStart.size()), expectedStart);
  EXPECT_EQ(stream.back(), '\0');
  THeaderStrings back;
  std::size_t pos = 0;
  ASSERT_TRUE(ReadSectionsProperty(stream, pos, back));
  // The reader leaves pos just past the property, where a following one would start.
  EXPECT_EQ(pos, stream.size());
  ASSERT_EQ(back.Count(), 2u);
  EXPECT_EQ(back.Strings(0), "Time");
  EXPECT_EQ(back.Width(0), 42);
  EXPECT_EQ(back.Width(1), -7);
  EXPECT_EQ(back.Strings(1).size(), 255u);  // captions hold at most 255 characters
  std::string none;
  WriteSectionsProperty(THeaderStrings(), none);
  EXPECT_TRUE(none.empty());  // written only with a section
}

TEST(HeaderStrings, stored_entries_without_a_width_read_as_75) {
  EXPECT_EQ(SectionFromStored("Plain").Width, 75);
  EXPECT_EQ(SectionFromStored("Plain").Caption, "Plain");
  // "x1" is not a number, so the width falls back to 75, while the caption after the second zero
  // byte is still taken.
  EXPECT_EQ(SectionFromStored(std::string("\0x1\0Cap", 7)).Width, 75);
  EXPECT_EQ(SectionFromStored(std::string("\0x1\0Cap", 7)).Caption, "Cap");
  // Without a second zero byte the whole rest is the width, and the caption is empty.
  EXPECT_EQ(SectionFromStored(std::string("\0"
                                          "12",
                                          3))
                .Width,
            12);
  EXPECT_EQ(SectionFromStored(std::string("\0"
                                          "12",
                                          3))
                .Caption,
            "");
  // 99999999999 is too large for a 32-bit int, so the width falls back to 75 instead of wrapping.
  EXPECT_EQ(SectionFromStored(std::string("\0"
                                          "99999999999\0C",
                                          14))
                .Width,
            75);
  // The older plain list of strings is read too.
  std::string old = std::string("\x10Sections.Strings\x01\x06\x03One\x06\x03Two\x00", 29);
  THeaderStrings s;
  std::size_t pos = 0;
  ASSERT_TRUE(ReadSectionsProperty(old, pos, s));
  EXPECT_EQ(s.Count(), 2u);
  EXPECT_EQ(s.Width(1), 75);
}

TEST(HeaderStrings, a_broken_stream_changes_nothing) {
  THeaderStrings s;
  s.Add("Keep");
  std::string good;
  WriteSectionsProperty(s, good);
  THeaderStrings target;
  target.Add("Old");
  // Each shorter prefix of a valid property must fail and leave pos at 0, so the caller still
  // stands where the property began.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    std::size_t pos = 0;
    EXPECT_FALSE(ReadSectionsProperty(good.substr(0, cut), pos, target)) << cut;
    EXPECT_EQ(pos, 0u);
  }
  std::size_t pos = 0;
  EXPECT_FALSE(ReadSectionsProperty(std::string("\x05Other\x01\x00", 8), pos, target));
  EXPECT_FALSE(ReadSectionsProperty(std::string("\x08Sections\x02\x00", 11), pos, target));
  // Some of the cuts above fall after the complete entry but before the end of the list, so
  // entries must not reach the target until the whole property has been read.
  ASSERT_EQ(target.Count(), 1u);
  EXPECT_EQ(target.Strings(0), "Old");
}

TEST(HeaderSections, the_last_section_fills_the_rest_left_to_right) {
  std::vector<int> w{100, 80};
  EXPECT_EQ(EffectiveSectionWidth(w, 0, 300, false), 100);
  // 300 - 100 = 200: the stored 80 does not count for the last section.
  EXPECT_EQ(EffectiveSectionWidth(w, 1, 300, false), 200);
  EXPECT_EQ(EffectiveSectionWidth(w, 2, 300, false), 0);
  EXPECT_EQ(EffectiveSectionWidth(w, -1, 300, false), 0);
  EXPECT_EQ(EffectiveSectionWidth({250, 80}, 1, 300, false), 50);
  // The remainder is not held at 0 here: 300 - 350 = -50. Right to left it is, as the next test
  // shows.
  EXPECT_EQ(EffectiveSectionWidth({350, 80}, 1, 300, false), -50);
}

TEST(HeaderSections, right_to_left_the_first_section_fills_what_the_others_leave) {
  std::vector<int> w{100, 80};
  EXPECT_EQ(EffectiveSectionWidth(w, 1, 300, true), 80);
  EXPECT_EQ(EffectiveSectionWidth(w, 0, 300, true), 220);
  // Section 1 is cut from 400 to the client width of 300, which leaves 0 for section 0.
  EXPECT_EQ(EffectiveSectionWidth({100, 400}, 1, 300, true), 300);
  EXPECT_EQ(EffectiveSectionWidth({100, 400}, 0, 300, true), 0);
}

TEST(HeaderSections, cells_run_from_the_margin_and_stretch_to_the_client_width) {
  auto cells = HeaderCells({100, 80}, 300, false, 20);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].Section, -1);
  EXPECT_EQ(cells[0].Right, 20);
  EXPECT_EQ(cells[1].Left, 20);
  EXPECT_EQ(cells[1].Right, 120);
  // Section 1 would end at 120 + 80 = 200, but as the last one it runs on to the client width.
  EXPECT_EQ(cells[2].Right, 300);
  // A section reaching the width ends the drawing.
  cells = HeaderCells({150, 149, 10}, 300, false, 0);
  // 150 + 149 = 299 is one pixel short of the width and already counts as reaching it: that cell
  // is stretched to 300 and the section of 10 gets none.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1].Right, 300);
  cells = HeaderCells({}, 300, false, 0);
  ASSERT_EQ(cells.size(), 1u);
  // -2 is the cell drawn when there are no sections, distinct from the -1 of the text margin.
  EXPECT_EQ(cells[0].Section, -2);
  // Right to left: from the last section at the right down to the first at 0.
  cells = HeaderCells({100, 80}, 300, true, 20);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].Left, 280);
  EXPECT_EQ(cells[1].Section, 1);
  EXPECT_EQ(cells[1].Left, 200);
  EXPECT_EQ(cells[1].Right, 280);
  EXPECT_EQ(cells[2].Left, 0);
  EXPECT_EQ(cells[2].Right, 200);
  cells = HeaderCells({100, 298}, 300, true, 0);
  ASSERT_EQ(cells.size(), 1u);  // starts less than 3 pixels from the left edge
  EXPECT_EQ(cells[0].Left, 0);
}

TEST(HeaderSections, no_section_lies_at_or_left_of_the_text_margin) {
  std::vector<int> w{100, 80};
  EXPECT_EQ(SectionAtX(w, 20, 300, false, true, 20), -1);
  EXPECT_EQ(SectionAtX(w, 21, 300, false, true, 20), 0);
  // 20 + 100 = 120 is where section 1 begins, and that pixel already belongs to it.
  EXPECT_EQ(SectionAtX(w, 120, 300, false, true, 20), 1);
  EXPECT_EQ(SectionAtX(w, 5, 300, false, false, 0), 0);
  EXPECT_EQ(SectionAtX(w, 100, 300, false, false, 0), 1);
  // Valid positions end at 299; an X equal to the client width is outside.
  EXPECT_EQ(SectionAtX(w, 300, 300, false, false, 0), -1);
}

TEST(HeaderSections, the_resize_cursor_finds_boundaries_within_four_pixels) {
  std::vector<int> w{100, 80, 50};
  TBoundaryHit hit = BoundaryAt(w, 100, 300, false, false, 0);  // boundary at 2 + 100 = 102
  EXPECT_TRUE(hit.Found);
  EXPECT_EQ(hit.Section, 0);
  EXPECT_EQ(hit.GrabOffset, 0);
  hit = BoundaryAt(w, 97, 300, false, false, 0);
  // The offset runs from the pointer to 100, two pixels left of the boundary: 100 - 97 = 3. At 96
  // it would be 4, and the boundary is no longer found.
  EXPECT_EQ(hit.GrabOffset, 3);
  EXPECT_FALSE(BoundaryAt(w, 96, 300, false, false, 0).Found);
  EXPECT_EQ(BoundaryAt(w, 180, 300, false, false, 0).Section, 1);
  EXPECT_FALSE(BoundaryAt(w, 230, 300, false, false, 0).Found);  // the last has no boundary
  hit = BoundaryAt(w, 22, 300, false, true, 20);
  EXPECT_TRUE(hit.Found);
  EXPECT_EQ(hit.Section, -1);
  // Right to left: boundary between sections 1 and 2 at 300 - 50.
  hit = BoundaryAt(w, 251, 300, true, false, 0);
  EXPECT_TRUE(hit.Found);
  EXPECT_EQ(hit.Section, 1);
  // Right to left the offset is taken from the boundary itself, without the 2 pixels: 250 - 251 =
  // -1.
  EXPECT_EQ(hit.GrabOffset, -1);
}

TEST(HeaderSections, dragging_a_boundary_resizes_within_limits) {
  std::vector<int> w{100, 80, 50};
  TBoundaryHit hit = BoundaryAt(w, 100, 300, false, false, 0);
  DragBoundary(w, hit.Section, 130, 300, false, false, 0, hit.GrabOffset);
  EXPECT_EQ(w, (std::vector<int>{130, 80, 50}));
  DragBoundary(w, 0, -50, 300, false, false, 0, 0);  // held at the lower limit 2
  EXPECT_EQ(w[0], 2);
  DragBoundary(w, 1, 1000, 300, false, false, 0, 0);  // upper limit client width - 2
  // X is held at 300 - 2 = 298, and section 0 takes 2 of that, which leaves 296.
  EXPECT_EQ(w[1], 296);                               // the boundary lands at X + 2 = 300
  // With a list the boundary stays right of its text margin.
  w = {100, 80};
  DragBoundary(w, 0, 0, 300, false, true, 30, 0);
  EXPECT_EQ(w[0], 0);  // X raised to 30: the boundary at 32 is the margin's + 2
  // Right to left the section to the right of the boundary takes the change.
  w = {100, 80, 50};
  hit = BoundaryAt(w, 250, 300, true, false, 0);
  DragBoundary(w, hit.Section, 230, 300, true, false, 0, hit.GrabOffset);
  // 300 - 230 = 70, less 2 gives 68, so the boundary lands at 300 - 68 = 232, again X + 2. Section
  // 1, named by the hit, keeps its 80.
  EXPECT_EQ(w, (std::vector<int>{100, 80, 50 + 18}));
}

}  // namespace
