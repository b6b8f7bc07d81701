/*
 * Opens each path and compares the identity the file system reports for it, so the spelling of the
 * names plays no part. A path that cannot be opened or queried has no identity and matches
 * nothing, not even itself.
 */
#include "versapen/same_file_win32.h"

#include <windows.h>

#include <optional>

#include "util/handles_win32.h"
#include "util/wide_text_win32.h"

namespace cantava {

namespace {

struct TFileIdentity {
  DWORD volume = 0, high = 0, low = 0;
  bool operator==(const TFileIdentity&) const = default;
};

std::optional<TFileIdentity> IdentityOf(std::string_view path) {
  // Only its attributes are read, sharing everything: Winamp may be reading it.
  TOwnedFile file(CreateFileW(Widen(path).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  return TFileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

bool SameFileOnDisk(std::string_view a, std::string_view b) {
  const std::optional<TFileIdentity> first = IdentityOf(a);
  // Without the test of first, two paths that both failed would compare equal as two empty
  // optionals.
  return first && first == IdentityOf(b);
}

}  // namespace cantava
