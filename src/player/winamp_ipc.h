#pragma once
// Winamp's window-message interface as its SDK publishes it: the class of its
// main window, the IPC codes (sent as lParam of WM_USER) and the commands.
#include <cstdint>

namespace cantava::winamp {

inline constexpr const char* kWindowClass = "Winamp v1.x";

inline constexpr std::uint32_t kWmUser = 0x0400;
inline constexpr std::uint32_t kWmCommand = 0x0111;
inline constexpr std::uint32_t kWmCopyData = 0x004A;

enum Ipc : std::int32_t {
  IpcGetVersion = 0,
  IpcPlayFile = 100,
  IpcDelete = 101,
  IpcStartPlay = 102,
  IpcIsPlaying = 104,
  IpcGetOutputTime = 105,
  IpcJumpToTime = 106,
  IpcWritePlaylist = 120,
  IpcGetListLength = 124,
  IpcGetListPos = 125,
  IpcGetPlaylistFile = 211,
  IpcGetIniDirectory = 335,
  IpcGetM3uDirectory = 337,
  IpcGetPlaylistFileW = 214,
  IpcGetIniDirectoryW = 1335,
};

enum Command : std::int32_t {
  CmdPrevious = 40044,
  CmdPlay = 40045,
  CmdPause = 40046,
  CmdStop = 40047,
  CmdNext = 40048,
};

// The first versions that answer the folder queries (2.90 and 5.11; Winamp
// 2.yx answers 0x20yx, 5.yx 0x50yx); older ones answer 1 to codes they do
// not know.
inline constexpr std::intptr_t kFirstVersionWithIniDirectory = 0x2090;
inline constexpr std::intptr_t kFirstVersionWithM3uDirectory = 0x5011;
// Winamp 5.58 first answers the wide folder queries (1334 to 1336).
inline constexpr std::intptr_t kFirstVersionWithWideFolders = 0x5058;

}  // namespace cantava::winamp
