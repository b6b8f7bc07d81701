#include "settings/settings_files_win32.h"

#include <windows.h>

#include <string>

#include "settings/screen_size.h"
#include "settings/settings.h"
#include "util/file_io.h"
#include "util/handles_win32.h"
#include "util/wide_path_win32.h"

namespace cantava {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string FolderOfFile(std::string_view file) {
  std::size_t slash = file.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? std::string_view() : file.substr(0, slash));
}

bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool TSystemSettingsFiles::CanWrite(std::string_view file) {
  const std::wstring path = WidePath(file);
  if (path.empty()) return false;
  // Opened for writing and closed unchanged: neither its bytes nor its time move.
  TOwnedFile existing(CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (existing) return true;
  if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
  // A missing file: made and, as its handle closes, removed again.
  TOwnedFile made(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return static_cast<bool>(made);
}

bool TSystemSettingsFiles::MakeFolderOf(std::string_view file) {
  std::string folder = FolderOfFile(file);
  if (folder.empty() || IsFolder(folder)) return true;
  return CreateDirectoryW(WidePath(folder).c_str(), nullptr) || IsFolder(folder);
}

bool TSystemSettingsFiles::Exists(std::string_view file) {
  if (file.empty()) return false;
  DWORD attributes = GetFileAttributesW(WidePath(file).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool TSystemSettingsFiles::HoldsSettings(std::string_view file) {
  return TProfileSection(file, kSettingsSection).HasKeys();
}

std::int64_t TSystemSettingsFiles::WriteTime(std::string_view file) {
  if (file.empty()) return 0;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(WidePath(file).c_str(), GetFileExInfoStandard, &data)) return 0;
  return static_cast<std::int64_t>((std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                   data.ftLastWriteTime.dwLowDateTime);
}

// The bytes only: a copy of a read-only file must not be read-only itself.
bool TSystemSettingsFiles::CopyWhole(std::string_view from, std::string_view to) {
  std::string bytes;
  if (!ReadWholeFile(from, bytes)) return false;
  const std::wstring path = WidePath(to);
  if (path.empty()) return false;
  bool written = false;
  {
    TOwnedFile made(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!made) return false;
    DWORD n = 0;
    written = WriteFile(made.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
              n == bytes.size();
  }
  // Half a file is no copy: the settings are then read where they were.
  if (!written) DeleteFileW(path.c_str());
  return written;
}

bool TSystemSettingsFiles::CopySettings(std::string_view from, std::string_view to) {
  TLyricsSettings settings;
  ReadSettings(settings, TProfileSection(from, kSettingsSection), SystemScreenSize());
  TProfileSection target(to, kSettingsSection);
  return WriteSettings(settings, target);
}

}  // namespace cantava
