#include "player/player_link.h"

#include <string>

#include "player/playlist_file.h"
#include "player/winamp_folders.h"
#include "player/winamp_ipc.h"
#include "util/file_io.h"
#include "util/paths.h"

namespace cantava {

using namespace winamp;

void TPlayerLink::SetWinampDir(std::string_view dir) {
  own_dir_ = dir;
  dir_ = &own_dir_;
}

bool TPlayerLink::FindPlayer() {
  player_wnd_ = seam_.FindPlayerWindow();
  player_found_ = player_wnd_ != 0;
  return player_found_;
}

std::intptr_t TPlayerLink::Send(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  return seam_.Send(player_wnd_, msg, wParam, lParam);
}

bool TPlayerLink::Command(std::int32_t id) {
  if (!FindPlayer()) return false;
  Send(kWmCommand, static_cast<std::uintptr_t>(id), 0);
  return true;
}

namespace {
// Winamp reports its folders without the trailing backslash that `WinampDir`
// carries; "/" is a separator to the system as well.
ShortString AsFolderPrefix(const ShortString& folder) {
  if (!folder.empty() && folder[folder.size() - 1] == '/') return folder;
  return WithTrailingBackslash(folder);
}

// dir ends in its separator.
std::string FileIn(std::string_view dir, std::string_view name) {
  std::string path(dir);
  path.append(name);
  return path;
}
}  // namespace

namespace {
// A packed DOS date-time as seconds on a scale that only orders (months of
// 31 days): enough to tell which of two files was written later.
std::int64_t DosSeconds(std::int32_t packed) {
  const auto v = static_cast<std::uint32_t>(packed);
  const std::int64_t days = ((v >> 25) & 0x7F) * 372 + ((v >> 21) & 0x0F) * 31 + ((v >> 16) & 0x1F);
  return days * 86400 + ((v >> 11) & 0x1F) * 3600 + ((v >> 5) & 0x3F) * 60 + (v & 0x1F) * 2;
}

// Winamp writes both files at one request, a moment apart.
constexpr std::int64_t kSameWriting = 10;
}  // namespace

// Winamp 5 writes Winamp.m3u8 (UTF-8) beside Winamp.m3u (ANSI, where a name
// that does not fit is its 8.3 short name): the UTF-8 one keeps every name.
// Players that write only Winamp.m3u may find an old Winamp's m3u8 in the
// folder, so the m3u8 is passed over when the m3u was written clearly later.
bool TPlayerLink::ReadPlaylistFrom(std::string_view dir, TStringList* list) {
  const std::string utf8 = FileIn(dir, "Winamp.m3u8"), ansi = FileIn(dir, "WINAMP.M3U");
  const std::int32_t utf8Time = FileDosDateTime(utf8), ansiTime = FileDosDateTime(ansi);
  if (utf8Time != -1 && (ansiTime == -1 || DosSeconds(ansiTime) - DosSeconds(utf8Time) <= kSameWriting) &&
      ReadUtf8PlaylistLines(utf8, list))
    return true;
  if (list) list->Clear();
  if (!ReadAnsiPlaylistLines(ansi, list) && !ReadAnsiPlaylistLines(FileIn(dir, "WINAMP.PL"), list))
    return false;
  if (list)
    for (std::size_t i = 0; i < list->Count(); ++i) list->SetString(i, seam_.FromAnsi(list->Strings(i)));
  return true;
}

ShortString TPlayerLink::ReportedFolder(std::int32_t code) {
  std::intptr_t answer = Send(kWmUser, 0, code);
  // 0 and 1 are what a Winamp that does not know the code answers.
  if (answer == 0 || answer == 1) return {};
  std::string folder = seam_.FromAnsi(seam_.TextAtAddress(answer).view());
  // Decoded, a folder may outgrow a path's 255 bytes: cut, it would be another.
  if (folder.size() > ShortString::capacity()) return {};
  return ShortString(folder);
}

// A wide answer is used only when it names what it should: XMPlay answers the
// wide queries with narrow text, which read as UTF-16 names nothing.
std::string TPlayerLink::ReportedWideText(std::intptr_t wParam, std::int32_t code) {
  std::intptr_t answer = Send(kWmUser, static_cast<std::uintptr_t>(wParam), code);
  if (answer == 0 || answer == 1) return {};
  return seam_.WideTextAtAddress(answer);
}

namespace {
bool IsEntryLine(const std::string& line) {
  return !line.empty() && line[0] != '#';
}
}  // namespace

// Inside Winamp's process its answers name the playing file and its
// neighbours whole (214), where the playlist file may hold 8.3 short names or
// be stale: each of the three lines is replaced by the first that names an
// existing file of the wide answer, the playlist's line and the narrow answer.
void TPlayerLink::NameEntriesFromPlayer(int index, TStringList* list) {
  if (!list) return;
  int entry = -1;
  for (std::size_t line = 0; line < list->Count() && entry < index + 1; ++line) {
    if (!IsEntryLine(list->Strings(line)) || ++entry < index - 1) continue;
    std::string wide = ReportedWideText(entry, IpcGetPlaylistFileW);
    if (!wide.empty() && PathExists(wide)) {
      list->SetString(line, wide);
      continue;
    }
    if (PathExists(list->Strings(line))) continue;
    std::intptr_t answer = Send(kWmUser, static_cast<std::uintptr_t>(entry), IpcGetPlaylistFile);
    if (answer == 0 || answer == 1) continue;
    std::string narrow = seam_.FromAnsi(seam_.TextAtAddress(answer).view());
    if (!narrow.empty() && PathExists(narrow)) list->SetString(line, narrow);
  }
}

// Winamp 5 writes its playlist into its playlist folder, which a per-user
// install keeps outside the program folder. Winamp reports that folder as a
// pointer into its own memory, so it is asked only from inside its process.
bool TPlayerLink::ReadPlaylistFromReportedFolder(TStringList* list) {
  std::intptr_t version = Send(kWmUser, 0, IpcGetVersion);
  if (version >= kFirstVersionWithM3uDirectory) {
    ShortString folder = ReportedFolder(IpcGetM3uDirectory);
    if (!folder.empty() && ReadPlaylistFrom(AsFolderPrefix(folder), list)) return true;
  }
  if (version >= kFirstVersionWithIniDirectory) {
    ShortString folder = ReportedFolder(IpcGetIniDirectory);
    if (!folder.empty() && ReadPlaylistFrom(AsFolderPrefix(folder), list)) return true;
  }
  return false;
}

ShortString TPlayerLink::SettingsFolder() {
  if (!FindPlayer() || !seam_.IsOwnProcess(player_wnd_)) return {};
  const std::intptr_t version = Send(kWmUser, 0, IpcGetVersion);
  if (version < kFirstVersionWithIniDirectory) return {};
  if (version >= kFirstVersionWithWideFolders) {
    std::string wide = ReportedWideText(0, IpcGetIniDirectoryW);
    if (!wide.empty() && wide.size() <= ShortString::capacity() && FolderExists(wide))
      return ShortString(wide);
  }
  return ReportedFolder(IpcGetIniDirectory);
}

namespace {
// Winamp's paths.ini is a few lines; more than this is no such file.
constexpr std::size_t kMaxPathsIni = 64 * 1024;
}  // namespace

// From outside Winamp's process the folder pointers cannot be read: the
// folders of a per-user install are found as Winamp finds them itself.
bool TPlayerLink::ReadPlaylistFromUserFolders(TStringList* list) {
  std::string_view winampDir = WinampDir();
  std::string pathsIni;  // stays empty when there is no such file
  ReadWholeFile(FileIn(winampDir, "paths.ini"), pathsIni, kMaxPathsIni);
  TWinampPathsIni paths = ParseWinampPathsIni(pathsIni);
  auto shellFolder = [this](int csidl) { return seam_.ShellFolder(csidl); };
  for (const std::string& folder :
       WinampUserFolders(paths, winampDir, shellFolder, seam_.EnvironmentValue("APPDATA")))
    if (ReadPlaylistFrom(folder, list)) return true;
  return false;
}

int TPlayerLink::GetPlaylist(TStringList* list) {
  if (!FindPlayer()) return -1;
  if (list) list->Clear();
  std::intptr_t n = Send(kWmUser, 0, IpcWritePlaylist);
  if (n < 0) return -1;
  const bool ownProcess = seam_.IsOwnProcess(player_wnd_);
  const bool found = ReadPlaylistFrom(WinampDir(), list) ||
                     (ownProcess ? ReadPlaylistFromReportedFolder(list) : ReadPlaylistFromUserFolders(list));
  if (!found) return -2;
  if (ownProcess) NameEntriesFromPlayer(static_cast<int>(n), list);
  return static_cast<int>(n);
}

bool TPlayerLink::PlayFile(std::string_view name, bool launchIfClosed) {
  if (!FindPlayer()) {
    if (!launchIfClosed) return false;
    std::string quoted = "\"";
    quoted.append(name);
    quoted.push_back('"');
    const std::string winamp = FileIn(WinampDir(), "WINAMP.EXE");
    if (PathExists(winamp))
      seam_.ShellOpen(winamp, quoted);
    else
      seam_.ShellOpen(quoted, {});
    return true;
  }
  // Winamp takes the name character by character in its ANSI code page, into
  // a path's room.
  const ShortString file(seam_.ToAnsiName(name));
  Send(kWmUser, 0, IpcDelete);
  for (char c : file) Send(kWmUser, static_cast<unsigned char>(c), IpcPlayFile);
  Send(kWmUser, 0, IpcPlayFile);
  Send(kWmUser, 0, IpcStartPlay);
  return true;
}

bool TPlayerLink::PausePlay() {
  return Command(CmdPause);
}
bool TPlayerLink::StopPlay() {
  return Command(CmdStop);
}
bool TPlayerLink::NextTrack() {
  return Command(CmdNext);
}
bool TPlayerLink::PrevTrack() {
  return Command(CmdPrevious);
}

int TPlayerLink::GetPlayState() {
  if (!FindPlayer()) return -1;
  return static_cast<int>(Send(kWmUser, 0, IpcIsPlaying));
}

bool TPlayerLink::GetTimes(int& lengthSec, int& positionMs) {
  if (!FindPlayer()) {
    lengthSec = 0;
    positionMs = 0;
    return false;
  }
  lengthSec = static_cast<int>(Send(kWmUser, 1, IpcGetOutputTime));
  positionMs = static_cast<int>(Send(kWmUser, 0, IpcGetOutputTime));
  return true;
}

int TPlayerLink::JumpToTime(int ms) {
  if (!FindPlayer()) return -1;
  // wParam carries the time as Winamp reads it: a signed int.
  std::intptr_t answer =
      Send(kWmUser, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(ms)), IpcJumpToTime);
  if (answer == -1) return -2;
  return static_cast<int>(answer);
}

}  // namespace cantava
