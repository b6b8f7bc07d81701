/*
 * Keeps the caption, width and object of each header section, streams captions and widths, and
 * turns widths into pixel geometry. Edits change sections_ and then report through Changed or
 * EndUpdate, which tell the owner only when no update is open; SetWidth alone reports nothing. The
 * geometry functions hold no state and work on the widths passed in. A drag runs from BoundaryAt,
 * which yields a section and a grab offset, to DragBoundary, which takes both and rewrites the
 * widths.
 */
#include "tablist/header_sections.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "util/errors.h"

namespace cantava {

const ShortString& THeaderStrings::Strings(std::size_t i) const {
  CheckIndex(i);
  return sections_[i].Caption;
}

THeaderStrings::TObject THeaderStrings::Objects(std::size_t i) const {
  CheckIndex(i);
  return sections_[i].Object;
}

void THeaderStrings::SetObject(std::size_t i, TObject o) {
  CheckIndex(i);
  sections_[i].Object = o;
  Changed();
}

int THeaderStrings::Width(std::size_t i) const {
  CheckIndex(i);
  return sections_[i].Width;
}

// Does not call Changed, so the caller has to repaint; a drag or a rescale can then set many
// widths without a notification for each.
void THeaderStrings::SetWidth(std::size_t i, int w) {
  CheckIndex(i);
  sections_[i].Width = w;
}

std::vector<int> THeaderStrings::Widths() const {
  std::vector<int> w;
  w.reserve(sections_.size());
  for (const TSection& s : sections_) w.push_back(s.Width);
  return w;
}

int THeaderStrings::Measure(std::string_view s) const {
  return owner_ ? owner_->CaptionTextWidth(s) + 8 : 75;
}

void THeaderStrings::CheckIndex(std::size_t i) const {
  if (i >= sections_.size()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
}

void THeaderStrings::Changed() {
  if (owner_ && update_count_ == 0) owner_->SectionsChanged();
}

void THeaderStrings::SetString(std::size_t i, std::string_view s) {
  CheckIndex(i);
  // The new record is complete before it replaces the old one, so the old Object can still be
  // copied. The old width is dropped.
  sections_[i] = TSection{sections_[i].Object, Measure(s), ShortString(s)};
  Changed();
}

void THeaderStrings::Insert(std::size_t i, std::string_view s) {
  // Here i may equal the count, which appends; Add depends on that.
  if (i > sections_.size()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
  sections_.insert(sections_.begin() + static_cast<std::ptrdiff_t>(i),
                   TSection{0, Measure(s), ShortString(s)});
  Changed();
}

std::size_t THeaderStrings::Add(std::string_view s) {
  std::size_t at = sections_.size();
  Insert(at, s);
  return at;
}

void THeaderStrings::Delete(std::size_t i) {
  CheckIndex(i);
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
  Changed();
}

void THeaderStrings::Clear() {
  sections_.clear();
  Changed();
}

void THeaderStrings::BeginUpdate() {
  if (update_count_++ == 0 && owner_) owner_->SectionsRedraw(false);
}

void THeaderStrings::EndUpdate() {
  // A surplus EndUpdate does nothing, since the count must be positive. Redrawing comes back on
  // before the notification, so a repaint requested in SectionsChanged can take effect.
  if (update_count_ > 0 && --update_count_ == 0 && owner_) {
    owner_->SectionsRedraw(true);
    owner_->SectionsChanged();
  }
}

// Builds the new list aside, so an exception while building leaves the old sections in place. With
// sections A, B, C and source A, X, C, kept holds A and C; these are matched in order and keep
// width and Object, while X is measured and takes its Object from source.
void THeaderStrings::Assign(const TStringList& source) {
  BeginUpdate();
  try {
    std::vector<TSection> kept;
    for (const TSection& s : sections_) {
      bool found = false;
      for (std::size_t k = 0; k < source.Count() && !found; ++k)
        found = source.Strings(k) == s.Caption.view();
      if (found) kept.push_back(s);
    }
    std::vector<TSection> fresh;
    std::size_t j = 0;
    for (std::size_t k = 0; k < source.Count(); ++k) {
      const std::string& caption = source.Strings(k);
      if (j < kept.size() && kept[j].Caption.view() == caption) {
        fresh.push_back(kept[j]);
        fresh.back().Caption = caption;
        ++j;
      } else {
        fresh.push_back(TSection{source.Objects(k), Measure(caption), ShortString(caption)});
      }
    }
    sections_ = std::move(fresh);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void THeaderStrings::SetSections(std::vector<TSection> sections) {
  sections_ = std::move(sections);
  Changed();
}

// --- the form stream ---------------------------------------------------------

namespace {
constexpr char vaNull = 0, vaList = 1, vaString = 6, vaLString = 12;

// Up to 255 bytes take one length byte, longer strings four, lowest first: 300 becomes 44, 1, 0,
// 0.
void PutString(std::string& out, std::string_view s) {
  if (s.size() <= 255) {
    out += vaString;
    out += static_cast<char>(s.size());
  } else {
    out += vaLString;
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    for (int b = 0; b < 4; ++b) out += static_cast<char>((n >> (8 * b)) & 0xFF);
  }
  out.append(s);
}

bool GetByte(std::string_view in, std::size_t& pos, unsigned char& b) {
  if (pos >= in.size()) return false;
  b = static_cast<unsigned char>(in[pos++]);
  return true;
}

bool GetBytes(std::string_view in, std::size_t& pos, std::size_t n, std::string_view& out) {
  // Compares with what is left, because pos + n could overflow for a huge length. pos must not be
  // past the end, or the subtraction would wrap.
  if (n > in.size() - pos) return false;
  out = in.substr(pos, n);
  pos += n;
  return true;
}

bool ParseWidth(std::string_view s, int& width) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  if (i >= s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Stops long before v can overflow. 2147483648 must pass here because with a minus sign it is
    // the lowest int; without one the later check refuses it.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) return false;
  width = static_cast<int>(v);
  return true;
}
}  // namespace

// A leading zero byte announces a width: 0, "120", 0, "Name" gives width 120 and caption Name.
// Without it the whole string is the caption. A width that does not parse becomes 75.
THeaderStrings::TSection SectionFromStored(std::string_view stored) {
  THeaderStrings::TSection s;
  if (!stored.empty() && stored[0] == '\0') {
    std::string_view rest = stored.substr(1);
    std::size_t end = rest.find('\0');
    std::string_view number = rest.substr(0, end);
    if (!ParseWidth(number, s.Width)) s.Width = 75;
    s.Caption = end == std::string_view::npos ? rest.substr(rest.size()) : rest.substr(end + 1);
  } else {
    s.Width = 75;
    s.Caption = stored;
  }
  return s;
}

void WriteSectionsProperty(const THeaderStrings& sections, std::string& stream) {
  if (sections.Count() == 0) return;
  static constexpr std::string_view kName = "Sections";
  stream += static_cast<char>(kName.size());
  stream.append(kName);
  stream += vaList;
  for (const THeaderStrings::TSection& s : sections.Sections()) {
    std::string stored(1, '\0');
    stored += std::to_string(s.Width);
    stored += '\0';
    stored.append(s.Caption.view());
    PutString(stream, stored);
  }
  stream += vaNull;
}

bool ReadSectionsProperty(std::string_view stream, std::size_t& pos, THeaderStrings& sections) {
  // Reads into a local position and vector; pos and sections are set only after the closing
  // vaNull, so a failure halfway changes neither.
  std::size_t p = pos;
  unsigned char len, type;
  std::string_view name;
  if (!GetByte(stream, p, len) || !GetBytes(stream, p, len, name)) return false;
  if (name != "Sections" && name != "Sections.Strings") return false;
  if (!GetByte(stream, p, type) || type != vaList) return false;
  std::vector<THeaderStrings::TSection> read;
  for (;;) {
    if (!GetByte(stream, p, type)) return false;
    if (type == vaNull) break;
    std::size_t n;
    if (type == vaString) {
      unsigned char b;
      if (!GetByte(stream, p, b)) return false;
      n = b;
    } else if (type == vaLString) {
      std::uint32_t v = 0;
      for (int k = 0; k < 4; ++k) {
        unsigned char b;
        if (!GetByte(stream, p, b)) return false;
        v |= static_cast<std::uint32_t>(b) << (8 * k);
      }
      n = v;
    } else {
      return false;
    }
    std::string_view stored;
    if (!GetBytes(stream, p, n, stored)) return false;
    read.push_back(SectionFromStored(stored));
  }
  sections.SetSections(std::move(read));
  pos = p;
  return true;
}

// --- geometry ----------------------------------------------------------------

int MulDivRound(int a, int b, int c) {
  // The product needs 64 bits. The quotient is rounded down first, which puts r in 0..c-1 for
  // negative products too; at a tie only an odd q goes up. So 5 * 1 / 2 gives 2, 7 * 1 / 2 gives 4
  // and -5 * 1 / 2 gives -2.
  long long num = static_cast<long long>(a) * b;
  long long q = num / c, r = num % c;
  if (r < 0) {  // floor division
    r += c;
    --q;
  }
  long long twice = 2 * r;
  if (twice > c || (twice == c && (q & 1))) ++q;
  return static_cast<int>(q);
}

// The result is one shorter than effective: 60, 40, 100 with the width going from 200 to 300 gives
// 90, 60.
std::vector<int> ScaleSectionWidths(const std::vector<int>& effective, int oldWidth, int newWidth) {
  std::vector<int> out;
  if (effective.empty()) return out;
  for (std::size_t i = 0; i + 1 < effective.size(); ++i)
    out.push_back(oldWidth > 0 ? MulDivRound(effective[i], newWidth, oldWidth) : effective[i]);
  return out;
}

namespace {
int SumOf(const std::vector<int>& w, std::size_t from, std::size_t to) {  // [from, to)
  long long s = 0;
  for (std::size_t i = from; i < to && i < w.size(); ++i) s += w[i];
  return static_cast<int>(std::clamp<long long>(s, -2147483647LL, 2147483647LL));
}
}  // namespace

int EffectiveSectionWidth(const std::vector<int>& widths, int i, int clientWidth, bool hebrew) {
  int n = static_cast<int>(widths.size());
  if (i < 0 || i >= n) return 0;
  std::size_t k = static_cast<std::size_t>(i);
  if (!hebrew) {
    if (i == n - 1) return clientWidth - SumOf(widths, 0, k);
    return widths[k];
  }
  // Sections further right take their space first. With widths 50, 60, 70 and a client width of
  // 100, section 2 keeps 70, section 1 is cut to the 30 that are left and section 0 gets 0.
  int room = std::max(clientWidth - SumOf(widths, k + 1, widths.size()), 0);
  if (i == 0 || widths[k] > room) return room;
  return widths[k];
}

std::vector<THeaderCell> HeaderCells(const std::vector<int>& widths, int clientWidth, bool hebrew,
                                     int margin) {
  std::vector<THeaderCell> cells;
  int n = static_cast<int>(widths.size());
  if (!hebrew) {
    int left = 0;
    if (margin > 0) {
      cells.push_back({-1, 0, margin});
      left = margin;
    }
    if (n == 0) {
      cells.push_back({-2, left, clientWidth});
      return cells;
    }
    for (int i = 0; i < n; ++i) {
      int right = left + widths[static_cast<std::size_t>(i)];
      // A section that reaches the edge, or ends a pixel short of it, closes the row. With widths
      // 50, 60, 70 and a client width of 100, section 1 becomes 50..100 and section 2 gets no
      // cell.
      bool last = right >= clientWidth - 1 || i == n - 1;
      if (last) right = clientWidth;
      cells.push_back({i, left, right});
      if (last) break;
      left = right;
    }
    return cells;
  }
  int right = clientWidth;
  if (margin > 0) {
    cells.push_back({-1, clientWidth - margin, clientWidth});
    right = clientWidth - margin;
  }
  if (n == 0) {
    cells.push_back({-2, 0, right});
    return cells;
  }
  for (int i = n - 1; i >= 0; --i) {
    int left = right - widths[static_cast<std::size_t>(i)];
    // A remainder under 3 pixels is added to this section instead of becoming a sliver of its own,
    // and left == 0 then ends the row.
    if (i == 0 || left < 3) left = 0;
    cells.push_back({i, left, right});
    if (left == 0) break;
    right = left;
  }
  return cells;
}

int SectionAtX(const std::vector<int>& widths, int x, int clientWidth, bool hebrew, bool hasList,
               int margin) {
  if (hasList && x <= margin) return -1;
  int pos = hasList ? margin : 0;
  for (int i = 0; i < static_cast<int>(widths.size()); ++i) {
    int w = EffectiveSectionWidth(widths, i, clientWidth, hebrew);
    if (x >= pos && x < pos + w) return i;
    pos += w;
  }
  return -1;
}

TBoundaryHit BoundaryAt(const std::vector<int>& widths, int mouseX, int clientWidth, bool hebrew,
                        bool hasList, int margin) {
  TBoundaryHit hit;
  int p;
  if (hasList)
    p = hebrew ? clientWidth - margin : margin + 2;
  else
    p = hebrew ? clientWidth : 2;
  if (hasList && margin > 0 && std::abs(p - mouseX) < 4) {
    hit.Found = true;
    hit.Section = -1;
    return hit;
  }
  int n = static_cast<int>(widths.size());
  if (!hebrew) {
    for (int i = 0; i <= n - 2; ++i) {
      p += widths[static_cast<std::size_t>(i)];
      // The 2 already in p cancels the 2 added to the mouse, so the catch is 3 pixels either side
      // of the edge. With widths 50, 60, no list and the mouse at 48, p is 52: section 0, offset
      // 2.
      if (std::abs(p - (mouseX + 2)) < 4) return {true, i, p - (mouseX + 2)};
    }
  } else {
    for (int i = n - 1; i >= 1; --i) {
      p -= widths[static_cast<std::size_t>(i)];
      // The edge between sections i and i - 1 is reported as i - 1; DragBoundary relies on this
      // numbering when it resizes section k + 1.
      if (std::abs(p - mouseX) < 4) return {true, i - 1, p - mouseX};
    }
  }
  return hit;
}

void DragBoundary(std::vector<int>& widths, int k, int x, int clientWidth, bool hebrew, bool hasList,
                  int margin, int grabOffset) {
  int n = static_cast<int>(widths.size());
  if (k < 0 || k >= n || (hebrew && k + 1 >= n)) return;
  std::size_t uk = static_cast<std::size_t>(k);
  int e, lower, upper;
  if (!hebrew) {
    e = (hasList ? margin + 2 : 2) + SumOf(widths, 0, uk + 1);
    lower = k > 0 ? e - widths[uk] + 2 : 2;
    upper = clientWidth - 2;
  } else {
    e = clientWidth - (hasList ? margin : 0) - SumOf(widths, uk + 1, widths.size());
    upper = clientWidth - 2 - margin - SumOf(widths, uk + 2, widths.size()) - 6;
    lower = 2;
  }
  if (hasList) lower = std::max(lower, margin);
  x = std::max(std::min(x, upper), lower);
  // Left to right, the grab offset stops the edge from jumping to the mouse. With widths 50, 60
  // and no list, an edge grabbed at 48 with offset 2 and moved to 58 gives 52 - 58 - 2 - 2 = -10,
  // so the section grows to 60.
  int delta = e - x - 2 - grabOffset;
  if (!hebrew)
    widths[uk] -= delta;
  else
    widths[uk + 1] += delta;
}

}  // namespace cantava
