// How the stand-in hosts a visualisation plug-in, seen from the plug-in: the
// probe records every call with its thread and time.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "kit/mp3_frames.h"
#include "kit/sim_process_win32.h"

using namespace cantava::test;

namespace {

struct TCall {
  std::string what;
  std::map<std::string, std::string> f;
  // A missing key or a value that is no number throws, which fails the test instead of passing as
  // 0.
  unsigned long Num(const std::string& k) const { return std::stoul(f.at(k)); }
  double Real(const std::string& k) const { return std::stod(f.at(k)); }
};

std::vector<TCall> ReadCalls(const std::string& path) {
  std::vector<TCall> calls;
  std::istringstream in(ReadWholeFile(path));
  std::string line;
  while (std::getline(in, line)) {
    // The line "render n=3 tid=80 t=120.5 state=1" becomes what = "render" and four fields, f["n"]
    // = "3" among them. Words without "=" are dropped.
    std::istringstream words(line);
    TCall c;
    words >> c.what;
    std::string kv;
    while (words >> kv) {
      std::size_t eq = kv.find('=');
      if (eq != std::string::npos) c.f[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    calls.push_back(c);
  }
  return calls;
}

std::vector<TCall> Only(const std::vector<TCall>& calls, const std::string& what) {
  std::vector<TCall> out;
  for (const TCall& c : calls)
    if (c.what == what) out.push_back(c);
  return out;
}

class VisHost : public ::testing::Test {
 protected:
  TWinampFolder folder;
  // 2000 frames last about 52 seconds, longer than any script here, so the song never ends on its
  // own during a test.
  std::string song = folder.Write("song.mp3", CbrFrames(TFrameKind{}, 2000));

  void Probe(const std::string& cfg = "") {
    folder.AddPlugin("vis_probe.dll", "probe");
    // The probe looks for its settings under its full file name, hence ".dll.cfg". Without the
    // file it keeps its built-in values, a 50 ms delay among them.
    if (!cfg.empty()) folder.Write("Plugins\\probe.dll.cfg", cfg);
  }
  std::vector<TCall> Calls() const { return ReadCalls(folder.PluginFile("probe.dll.log")); }
  // Runs the stand-in on the song with a script, until the script quits it.
  void RunScript(const std::string& script, DWORD* mainWindow = nullptr) {
    TSimProcess sim(folder, "--trace " + folder.TracePath() + " \"" + song + "\" --run \"" + script + "\"");
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(sim.Started());
    // Cut to 32 bits just as the probe does before it logs the handle, so the two numbers can be
    // compared.
    if (mainWindow) *mainWindow = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(sim.Window()));
    ASSERT_TRUE(sim.WaitForExit(15000));
    EXPECT_EQ(sim.ExitCode(), 0u);
  }
};

TEST_F(VisHost, the_plugin_is_loaded_initialised_rendered_and_quit_on_one_thread_of_its_own) {
  Probe();
  DWORD mainWindow = 0;
  RunScript("plugin start probe; wait 600; plugin stop; wait 100; quit", &mainWindow);
  std::vector<TCall> calls = Calls();
  ASSERT_GE(calls.size(), 6u);
  // Repeated names in a row shrink to one, so any number of Render calls counts as a single
  // "render" step.
  std::vector<std::string> order;
  for (const TCall& c : calls)
    if (order.empty() || order.back() != c.what) order.push_back(c.what);
  EXPECT_EQ(order,
            (std::vector<std::string>{"attach", "header", "getModule", "init", "render", "quit", "detach"}));

  const TCall header = Only(calls, "header").at(0);
  const TCall init = Only(calls, "init").at(0);
  EXPECT_EQ(header.Num("hwnd"), mainWindow);  // called with Winamp's main window
  EXPECT_EQ(Only(calls, "getModule").at(0).Num("i"), 0u);
  unsigned long visThread = init.Num("tid");
  EXPECT_NE(visThread, init.Num("main"));  // not Winamp's main thread
  EXPECT_EQ(init.Num("inst"), 1u);         // hDllInstance is the library's
  EXPECT_EQ(init.Num("rate"), 44100u);
  for (const TCall& c : calls) {
    // The load itself may happen on another thread, so "attach" is left out; the unload is held to
    // the plug-in's thread.
    if (c.what != "attach" && c.f.count("tid")) {
      EXPECT_EQ(c.Num("tid"), visThread) << c.what;
    }
  }
  EXPECT_TRUE(Only(calls, "config").empty());
}

struct TPaceCase {
  const char* name;
  int delay;
};
class VisHostPace : public VisHost, public ::testing::WithParamInterface<TPaceCase> {};

TEST_P(VisHostPace, render_calls_are_paced_by_the_modules_delay) {
  int delay = GetParam().delay;
  Probe("delay " + std::to_string(delay) + "\n");
  RunScript("plugin start probe; wait 1000; plugin stop; quit");
  std::vector<TCall> renders = Only(Calls(), "render");
  ASSERT_GE(renders.size(), 3u);
  // At 50 ms that is at most 22 calls in the second, at 120 ms at most 10. The two extra allow for
  // the calls at either end.
  EXPECT_LE(renders.size(), static_cast<std::size_t>(1000 / delay + 2));
  // A tenth less than the delay is accepted, 45 ms for 50, since the time is taken inside Render
  // and shifts a little from call to call.
  for (std::size_t i = 1; i < renders.size(); ++i)
    EXPECT_GE(renders[i].Real("t") - renders[i - 1].Real("t"), delay * 0.9) << "render " << i;
}

INSTANTIATE_TEST_SUITE_P(Delays, VisHostPace, ::testing::Values(TPaceCase{"d50", 50}, TPaceCase{"d120", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VisHost, no_render_while_paused_and_rendering_resumes_with_playback) {
  Probe();
  RunScript("plugin start probe; wait 400; pause; wait 1000; play; wait 400; plugin stop; quit");
  std::vector<TCall> renders = Only(Calls(), "render");
  std::size_t seenPaused = 0;
  double longestGap = 0;
  for (std::size_t i = 0; i < renders.size(); ++i) {
    seenPaused += renders[i].Num("state") == 3;
    // The pause must show as one long gap between two calls: 1000 ms in the script, at least 900
    // in the log.
    if (i > 0) longestGap = std::max(longestGap, renders[i].Real("t") - renders[i - 1].Real("t"));
  }
  EXPECT_LE(seenPaused, 1u);  // at most the one under way when the pause came
  EXPECT_GE(longestGap, 900.0);
  ASSERT_FALSE(renders.empty());
  EXPECT_EQ(renders.back().Num("state"), 1u);
}

TEST_F(VisHost, one_render_after_playback_stops_then_none_while_stopped) {
  Probe();
  RunScript("plugin start probe; wait 400; stop; wait 1000; plugin stop; quit");
  std::vector<TCall> renders = Only(Calls(), "render");
  std::size_t whileStopped = 0;
  for (const TCall& r : renders) whileStopped += r.Num("state") == 0;
  EXPECT_GE(whileStopped, 1u);
  EXPECT_LE(whileStopped, 2u);  // two only when the stop came during a Render
  EXPECT_GE(renders.size(), 4u);
}

TEST_F(VisHost, render_answering_one_ends_the_plugin_with_quit_and_unload_on_its_thread) {
  Probe("render_end 3\n");
  RunScript("plugin start probe; wait 800; quit");
  std::vector<TCall> calls = Calls();
  std::vector<TCall> renders = Only(calls, "render");
  EXPECT_EQ(renders.size(), 3u);
  ASSERT_GE(calls.size(), 2u);
  // Nothing may be called after these two, although the script runs on for the rest of its 800 ms.
  EXPECT_EQ(calls[calls.size() - 2].what, "quit");
  EXPECT_EQ(calls.back().what, "detach");
  unsigned long visThread = Only(calls, "init").at(0).Num("tid");
  EXPECT_EQ(calls.back().Num("tid"), visThread);
  // The host goes on without it, and says so.
  auto trace = folder.Trace();
  bool ended = false;
  for (const auto& e : OfKind(trace, "event")) ended |= e["what"] == "vis ended by Render probe";
  EXPECT_TRUE(ended);
  // The last tick names no plug-in any more.
  EXPECT_EQ(OfKind(trace, "tick").back()["vis"], "-");
}

TEST_F(VisHost, stopping_from_the_host_keeps_the_main_thread_answering_while_quit_runs) {
  Probe("quit_sends 1\n");
  // The script quits with the plug-in still running, so the host has to stop it. Quit then sends a
  // message to the main window; if the main thread only blocked until Quit returned, each would
  // wait for the other and the run would time out.
  RunScript("plugin start probe; wait 300; quit");
  std::vector<TCall> sent = Only(Calls(), "quit-sent");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Num("answer"), 1u);  // Winamp's window still answered: playing
}

TEST_F(VisHost, ctrl_shift_k_stops_the_plugin_and_starts_the_last_one_again) {
  Probe();
  TSimProcess sim(folder, "--trace " + folder.TracePath() + " --plugin probe \"" + song + "\"");
  ASSERT_TRUE(sim.Started());
  auto initsAndQuits = [&] {
    std::vector<TCall> calls = Calls();
    return std::make_pair(Only(calls, "init").size(), Only(calls, "quit").size());
  };
  auto waitFor = [&](std::size_t inits, std::size_t quits) {
    // Polls the growing log for up to 200 * 25 ms, five seconds, because the plug-in starts and
    // stops on its own thread after the command.
    for (int i = 0; i < 200 && initsAndQuits() != std::make_pair(inits, quits); ++i) Sleep(25);
    return initsAndQuits() == std::make_pair(inits, quits);
  };
  ASSERT_TRUE(waitFor(1, 0));
  sim.Command(40192);
  EXPECT_TRUE(waitFor(1, 1));
  sim.Command(40192);
  // The log is appended to across loads, so the second start raises the count of inits to 2 while
  // the quits stay at 1.
  EXPECT_TRUE(waitFor(2, 1));
  sim.Stop();
}

TEST_F(VisHost, config_runs_on_the_main_thread_without_init) {
  Probe();
  RunScript("config probe; wait 100; quit");
  std::vector<TCall> calls = Calls();
  std::vector<TCall> config = Only(calls, "config");
  ASSERT_EQ(config.size(), 1u);
  // Config has to run on the thread that owns the main window, unlike Init and Render.
  EXPECT_EQ(config[0].Num("tid"), config[0].Num("main"));
  EXPECT_EQ(config[0].Num("inst"), 1u);
  EXPECT_TRUE(Only(calls, "init").empty());
  EXPECT_TRUE(Only(calls, "render").empty());
  // The preferences list the modules first: 0, then 1, which is past the last.
  std::vector<TCall> modules = Only(calls, "getModule");
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0].Num("i"), 0u);
  EXPECT_EQ(modules[1].Num("i"), 1u);
}

TEST_F(VisHost, a_header_of_another_version_is_refused) {
  // Any value other than the probe's usual header version would do. The host must ask for the
  // header, go no further to the modules, and unload the library.
  Probe("version 256\n");
  RunScript("plugin start probe; wait 300; quit");
  std::vector<TCall> calls = Calls();
  EXPECT_EQ(Only(calls, "header").size(), 1u);
  EXPECT_TRUE(Only(calls, "init").empty());
  EXPECT_TRUE(Only(calls, "getModule").empty());
  EXPECT_EQ(calls.back().what, "detach");
  bool refused = false;
  // rfind from position 0 matches only at the start, so the reason that follows is left open.
  for (const auto& e : OfKind(folder.Trace(), "event")) refused |= e["what"].rfind("vis refused", 0) == 0;
  EXPECT_TRUE(refused);
}

TEST_F(VisHost, the_trace_shows_the_plugins_windows_but_not_winamps_own) {
  Probe("windows 1\n");
  TSimProcess sim(folder, "--plugin probe --tick 30 --trace " + folder.TracePath() + " \"" + song +
                              "\" --run \"wait 500; plugin stop; wait 200; quit\"");
  ASSERT_TRUE(sim.Started());
  ASSERT_TRUE(sim.WaitForExit(15000));
  auto trace = folder.Trace();
  std::vector<cantava::sim::TTraceRecord> shown, hidden;
  // Window records follow their tick's record; a tick that began after the
  // plug-in stopped must list none of its windows.
  bool stopped = false, tickAfterStop = false, windowAfterStop = false;
  for (const auto& r : trace) {
    if (r.kind == "window") {
      EXPECT_NE(r["class"], "Winamp v1.x");
      if (r["caption"] == "Probe Window") shown.push_back(r);
      if (r["caption"] == "Hidden Probe") hidden.push_back(r);
      // Tested before this record can change the flags: a window listed after the stop event but
      // under an earlier tick is still allowed.
      windowAfterStop |= tickAfterStop && r["class"] == "ProbeWindow";
    }
    if (r.kind == "event" && r["what"] == "vis stopped probe") stopped = true;
    if (r.kind == "tick" && stopped) tickAfterStop = true;
  }
  // Without a tick after the stop, the next check would pass without having looked at anything.
  EXPECT_TRUE(tickAfterStop);
  EXPECT_FALSE(windowAfterStop);
  ASSERT_FALSE(shown.empty());
  ASSERT_FALSE(hidden.empty());
  const auto& w = shown[shown.size() / 2];  // not one taken while it opened or closed
  EXPECT_EQ(w["visible"], "1");
  EXPECT_EQ(w["topmost"], "1");
  // The position and size the probe passed when it created the window; a popup without a border
  // keeps them as they are.
  EXPECT_EQ(w.Number("x"), 10);
  EXPECT_EQ(w.Number("y"), 20);
  EXPECT_EQ(w.Number("w"), 200);
  EXPECT_EQ(w.Number("h"), 100);
  EXPECT_EQ(w["class"], "ProbeWindow");
  EXPECT_EQ(hidden[hidden.size() / 2]["visible"], "0");
  EXPECT_EQ(hidden[hidden.size() / 2]["topmost"], "0");
  auto ticks = OfKind(trace, "tick");
  ASSERT_FALSE(ticks.empty());
  // --plugin has to have the plug-in running by the first tick.
  EXPECT_EQ(ticks.front()["vis"], "probe");
  EXPECT_EQ(ticks.back()["vis"], "-");
}

}  // namespace
