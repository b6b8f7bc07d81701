#include "settings/settings_place.h"

#include <optional>

#include "util/text.h"

namespace cantava {

namespace {

constexpr std::string_view kWinampPlace = "Plugins\\plugin.ini";
constexpr std::string_view kOwnPlace = "Cantava\\plugin.ini";

bool EndsInSeparator(std::string_view s) {
  return !s.empty() && (s.back() == '\\' || s.back() == '/');
}

// folder + "\" + name, when it fits; nothing when the folder is empty.
std::optional<ShortString> Inside(std::string_view folder, std::string_view name) {
  while (!folder.empty() && (folder.front() == ' ' || folder.front() == '\t')) folder.remove_prefix(1);
  while (!folder.empty() && (folder.back() == ' ' || folder.back() == '\t')) folder.remove_suffix(1);
  if (folder.empty()) return std::nullopt;
  const bool addSeparator = !EndsInSeparator(folder);
  if (folder.size() + addSeparator + name.size() > ShortString::capacity()) return std::nullopt;
  ShortString path(folder);
  if (addSeparator) path += '\\';
  path += name;
  return path;
}

}  // namespace

std::vector<ShortString> PerUserSettingsFiles(std::string_view winampSettingsFolder,
                                              std::string_view appData) {
  std::vector<ShortString> places;
  if (auto place = Inside(winampSettingsFolder, kWinampPlace)) places.push_back(*place);
  if (auto place = Inside(appData, kOwnPlace)) places.push_back(*place);
  return places;
}

ShortString SettleSettingsFile(std::string_view beside, const std::vector<ShortString>& perUser,
                               TSettingsFiles& files) {
  // Every place once, the file beside first (Winamp may report its own
  // folder as its settings folder).
  std::vector<ShortString> places{ShortString(beside)};
  for (const ShortString& p : perUser) {
    bool known = false;
    for (const ShortString& q : places) known = known || SameIgnoringAsciiCase(p.view(), q.view());
    if (!known && !p.empty()) places.push_back(p);
  }

  std::optional<std::size_t> written;
  if (files.CanWrite(beside)) {
    written = 0;
  } else {
    for (std::size_t i = 1; i < places.size() && !written; ++i)
      if (files.MakeFolderOf(places[i].view()) && files.CanWrite(places[i].view())) written = i;
  }

  // The settings written last; on a tie the file to be written wins, then the
  // earlier place.
  std::optional<std::size_t> latest;
  std::int64_t latestTime = 0;
  for (std::size_t i = 0; i < places.size(); ++i) {
    std::string_view p = places[i].view();
    if (!files.Exists(p) || !files.HoldsSettings(p)) continue;
    std::int64_t t = files.WriteTime(p);
    if (!latest || t > latestTime || (t == latestTime && written == i)) {
      latest = i;
      latestTime = t;
    }
  }

  if (!written) return places[latest.value_or(0)];
  if (latest && *latest != *written) {
    std::string_view from = places[*latest].view(), to = places[*written].view();
    bool copied = files.Exists(to) ? files.CopySettings(from, to) : files.CopyWhole(from, to);
    // Settings that could not follow are read where they are, and saved there.
    if (!copied) return places[*latest];
  }
  return places[*written];
}

}  // namespace cantava
