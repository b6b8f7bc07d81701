// make-tags: writes the bytes of one tag to standard output, for the scripts
// that make the demo's and the sample's songs (see kMakeTagsUsage).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "make-tags/make_tags_command.h"

int main(int argc, char** argv) {
  using namespace cantava::tagbytes;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const TMadeTags made = MakeTags(args, [](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
  });
  if (!made.error.empty()) {
    std::fprintf(stderr, "make-tags: %s\n%s", made.error.c_str(), kMakeTagsUsage);
    return 2;
  }
  if (std::fwrite(made.bytes.data(), 1, made.bytes.size(), stdout) != made.bytes.size() ||
      std::fflush(stdout) != 0) {
    std::fprintf(stderr, "make-tags: cannot write the bytes\n");
    return 1;
  }
  return 0;
}
