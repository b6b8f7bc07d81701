#pragma once
// The stand-in's scripts and command line.
//
// A script is a list of actions, one a line in a file (--script FILE) or
// separated by ";" on the command line (--run "..."); "#" starts a comment
// line. Words are separated by blanks; a word in double quotes may hold blanks.
//   wait MS                  the following actions run MS milliseconds later
//   load FILE...             appends files (an .m3u adds its entries)
//   clear                    empties the playlist
//   select N                 makes entry N (from 0) the current one
//   play | pause | stop | next | prev    the player's buttons
//   seek MS                  jumps to MS in the playing track
//   plugin start NAME        starts Plugins\NAME.dll as the visualisation
//   plugin stop              stops it
//   config NAME              opens the Config of Plugins\NAME.dll
//   rewrite FILE [FROM]      rewrites FILE with its own bytes (or FROM's): a new file time
//   away MS                  closes the main window, opens it again MS ms later
//   quit                     ends the program as Winamp's exit does
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cantava::sim {

struct TAction {
  std::string verb;               // the first word, lower case ("plugin start" is "plugin")
  std::vector<std::string> args;  // the other words
};

// Splits a line into words; double quotes group blanks and are dropped.
std::vector<std::string> SplitWords(std::string_view line);

// Parses a script; error names the first bad line, and the result is empty then.
std::vector<TAction> ParseScript(std::string_view text, char separator, std::string& error);

struct TOptions {
  std::string traceFile;
  std::string scriptFile;
  std::string run;
  std::string m3uDir;
  std::string iniDir;
  std::string plugin;
  std::intptr_t version = 0x5092;
  int tickMs = 50;
  bool traceIpc = false;
  bool stopped = false;  // load the files on the command line without playing
  std::vector<std::string> files;
};

// Parses the command line's words (the program's name already removed).
bool ParseOptions(const std::vector<std::string>& words, TOptions& options, std::string& error);

}  // namespace cantava::sim
