// Reads arbitrary bytes as a header's "Sections" property; a property that was
// read is written back and must read again to the same sections.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tablist/header_sections.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cantava;
  std::string_view in(reinterpret_cast<const char*>(data), size);
  THeaderStrings sections;
  std::size_t pos = 0;
  if (!ReadSectionsProperty(in, pos, sections)) return 0;
  if (pos > size) std::abort();
  std::string out;
  WriteSectionsProperty(sections, out);
  THeaderStrings again;
  std::size_t pos2 = 0;
  if (sections.Count() > 0) {
    if (!ReadSectionsProperty(out, pos2, again) || again.Count() != sections.Count()) std::abort();
    for (std::size_t i = 0; i < again.Count(); ++i)
      if (again.Width(i) != sections.Width(i) || !(again.Strings(i) == sections.Strings(i).view()))
        std::abort();
  }
  return 0;
}
