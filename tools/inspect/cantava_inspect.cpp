// cantava-inspect [--json] [--show-ts] [--classic] [--codepage N] [--search-path "D1;D2"] FILE
// Runs the lyrics window's loading sequence on FILE and prints what the window
// would show; --classic reads only the classic forms of the tags and lyric
// files, --codepage N names the system's ANSI code page (the user's on Win32,
// 1252 natively), which 8-bit text is read in unless another reads clearly
// better; every text is printed as UTF-8. Exit 0 whenever
// it ran, 2 for bad arguments or a file that cannot be opened.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "inspect/binary_output.h"
#include "inspect/inspect_args.h"
#include "inspect/inspection.h"
#include "inspect/report.h"
#include "util/bounded_string.h"

namespace {
constexpr int kRan = 0;
constexpr int kRefused = 2;
constexpr int kFailed = 3;

int Refuse(const std::string& why) {
  std::fprintf(stderr, "cantava-inspect: %s\n", why.c_str());
  return kRefused;
}

int Run(int argc, char** argv) {
  using namespace cantava;
  using namespace cantava::inspect;
  UseBinaryOutput();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  TInspectArgs parsed;
  std::string error;
  if (!ParseInspectArgs(args, parsed, error)) return Refuse(error + " (" + kUsage + ")");
  // The document holds 255 characters; a longer value cut to that would name
  // some other file or folder.
  if (parsed.file.size() > ShortString::kCapacity) return Refuse("FILE is longer than 255 characters");
  if (parsed.searchPath.size() > ShortString::kCapacity)
    return Refuse("the search path is longer than 255 characters");

  TInspection inspection = Inspect(parsed);
  if (!inspection.load.opened) return Refuse("cannot open " + parsed.file);
  std::string report = parsed.json ? JsonReport(inspection) : TextReport(inspection);
  std::fwrite(report.data(), 1, report.size(), stdout);
  return std::fflush(stdout) == 0 ? kRan : kFailed;
}
}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cantava-inspect: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "cantava-inspect: unexpected failure\n");
  }
  return kFailed;
}
