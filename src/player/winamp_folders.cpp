/*
 * Turns the text of paths.ini into the list of folders to search for Winamp's playlist.
 * ParseWinampPathsIni picks out the two raw values; WinampUserFolders passes each through
 * ExpandWinampFolder and puts the application-data folder last. The shell is reached only through
 * the shellFolder callback, and no folder is checked for existence, so the caller has to try them
 * in order.
 */
#include "player/winamp_folders.h"

#include <cstddef>
#include <utility>

#include "util/text.h"

namespace cantava {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// "C:...", "\..." and "\\server\..." name their place themselves.
bool IsRooted(std::string_view s) {
  return (s.size() >= 2 && s[1] == ':') || (!s.empty() && IsSeparator(s[0]));
}

// A folder ending in ':' stays as it is: "C:" means the drive's current folder, "C:\" its root.
void AddSeparator(std::string& folder) {
  if (!folder.empty() && !IsSeparator(folder.back()) && folder.back() != ':') folder.push_back('\\');
}

}  // namespace

TWinampPathsIni ParseWinampPathsIni(std::string_view text) {
  TWinampPathsIni paths;
  bool m3uSeen = false, iniSeen = false, inWinamp = false;
  while (!text.empty()) {
    std::size_t end = text.find_first_of("\r\n");
    std::string_view line = Trimmed(text.substr(0, end));
    // CR LF is cut at the CR; the LF then gives an empty line, which is skipped.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      std::size_t close = line.find(']');
      // A header without its ']' also ends the section, so the keys after it are ignored.
      inWinamp = close != std::string_view::npos &&
                 SameIgnoringAsciiCase(Trimmed(line.substr(1, close - 1)), "Winamp");
      continue;
    }
    std::size_t eq = line.find('=');
    if (!inWinamp || eq == std::string_view::npos) continue;
    std::string_view key = Trimmed(line.substr(0, eq));
    std::string_view value = Trimmed(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // The flag, not the text, marks a key as seen: a first "m3udir=" without a value still shuts
    // out later ones.
    if (SameIgnoringAsciiCase(key, "m3udir") && !m3uSeen) {
      paths.M3uDir.assign(value);
      m3uSeen = true;
    } else if (SameIgnoringAsciiCase(key, "inidir") && !iniSeen) {
      paths.IniDir.assign(value);
      iniSeen = true;
    }
  }
  return paths;
}

std::string ExpandWinampFolder(std::string_view value, std::string_view winampDir,
                               const std::function<std::string(int csidl)>& shellFolder) {
  value = Trimmed(value);
  if (value.empty()) return {};
  if (value[0] == '{') {
    std::size_t close = value.find('}');
    // At most five digits pass, so csidl stays within 99999 and cannot overflow. "{26}\Winamp" has
    // close = 3 and gives 2, then 26.
    if (close == std::string_view::npos || close == 1 || close > 6) return {};
    int csidl = 0;
    for (char c : value.substr(1, close - 1)) {
      if (c < '0' || c > '9') return {};
      csidl = csidl * 10 + (c - '0');
    }
    std::string folder = shellFolder ? shellFolder(csidl) : std::string();
    if (folder.empty()) return {};
    std::string_view rest = value.substr(close + 1);
    while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    if (!rest.empty()) {
      AddSeparator(folder);
      folder.append(rest);
    }
    return folder;
  }
  // winampDir is joined as given: "Data" after "C:\Winamp\" makes "C:\Winamp\Data", while "\Data"
  // stays alone.
  std::string folder(IsRooted(value) ? std::string_view() : winampDir);
  folder.append(value);
  return folder;
}

std::vector<std::string> WinampUserFolders(const TWinampPathsIni& paths, std::string_view winampDir,
                                           const std::function<std::string(int csidl)>& shellFolder,
                                           std::string_view appData) {
  std::vector<std::string> folders;
  for (const std::string* value : {&paths.M3uDir, &paths.IniDir}) {
    std::string folder = ExpandWinampFolder(*value, winampDir, shellFolder);
    if (folder.empty()) continue;
    AddSeparator(folder);
    folders.push_back(std::move(folder));
  }
  appData = Trimmed(appData);
  if (!appData.empty()) {
    std::string folder(appData);
    AddSeparator(folder);
    folder.append("Winamp\\");
    folders.push_back(std::move(folder));
  }
  return folders;
}

}  // namespace cantava
