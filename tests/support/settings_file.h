#pragma once
// A test of the settings: it starts from the defaults with a settings file of
// its own in a fresh folder, and leaves the globals as it found them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/globals.h"
#include "settings/settings.h"
#include "support/test_paths.h"

namespace cantava::test {

// The lines of a text that are not blank, in their order; a line ends at CR,
// LF or both.
inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text + "\n") {
    if (c != '\r' && c != '\n') {
      line += c;
    } else if (!line.empty()) {
      lines.push_back(line);
      line.clear();
    }
  }
  return lines;
}

class TSettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings = TLyricsSettings();
    IniFileName = dir_.File("plugin.ini");
  }
  void TearDown() override {
    Settings = TLyricsSettings();
    IniFileName.clear();
  }
  void WriteIni(const std::string& text) { dir_.Write("plugin.ini", text); }
  std::string IniText() const { return ReadWholeFile(IniFileName.str()); }
  // The key=value lines of the file, in their order.
  std::vector<std::string> IniLines() const { return LinesOf(IniText()); }
  // The value the file gives a key, "(missing)" when it has none.
  std::string ValueOf(const std::string& key) const {
    for (const std::string& line : IniLines())
      if (line.compare(0, key.size() + 1, key + "=") == 0) return line.substr(key.size() + 1);
    return "(missing)";
  }

  TTempDir dir_;
};

}  // namespace cantava::test
