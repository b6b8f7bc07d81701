// vis_cantava.dll as a host sees it, loaded into the test process: its header
// and module records, and the life of the window between Init, Render and
// Quit. No Winamp runs on this test's desktop.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/kernel_handles_win32.h"
#include "support/test_thread.h"

#include "e2e_support_win32.h"

using namespace cantava::test;

namespace {

// Winamp's records, read here at the offsets Winamp reads them.
struct THostModule {
  char* description;
  HWND hwndParent;
  HINSTANCE hDllInstance;
  int sRate, nCh, latencyMs, delayMs, spectrumNch, waveformNch;
  unsigned char spectrumData[2][576];
  unsigned char waveformData[2][576];
  void(__cdecl* Config)(THostModule*);
  int(__cdecl* Init)(THostModule*);
  int(__cdecl* Render)(THostModule*);
  void(__cdecl* Quit)(THostModule*);
  void* userData;
};
struct THostHeader {
  int version;
  char* description;
  THostModule*(__cdecl* getModule)(int);
};
static_assert(sizeof(THostModule) == 2360);
using TGetHeader = THostHeader*(__cdecl*)(HWND);

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class PluginLibrary : public ::testing::Test {
 protected:
  TTempDir dir;
  std::string plugins = dir.Folder("Plugins");
  std::string dll = plugins + "vis_cantava.dll";
  std::string ini = plugins + "plugin.ini";
  HMODULE lib = nullptr;
  THostHeader* header = nullptr;
  THostModule* module = nullptr;

  void SetUp() override {
    UsePrivateDesktop();
    ASSERT_TRUE(CopyFileA(BuiltPlugin().c_str(), dll.c_str(), FALSE));
    lib = LoadLibraryA(dll.c_str());
    ASSERT_NE(lib, nullptr);
    auto get =
        reinterpret_cast<TGetHeader>(reinterpret_cast<void*>(GetProcAddress(lib, "winampVisGetHeader")));
    ASSERT_NE(get, nullptr);
    header = get(nullptr);
    ASSERT_NE(header, nullptr);
    module = header->getModule(0);
    ASSERT_NE(module, nullptr);
    module->hDllInstance = lib;  // what Winamp fills in before Init
  }
  void TearDown() override {
    if (lib) EXPECT_TRUE(FreeLibrary(lib));
  }
  // Visible top-level windows of this thread.
  std::vector<HWND> Shown() const {
    std::vector<HWND> shown;
    for (HWND w : TopWindowsOf(GetCurrentProcessId()))
      if (IsWindowVisible(w) && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId())
        shown.push_back(w);
    return shown;
  }
};

TEST_F(PluginLibrary, header_and_module_records_are_laid_out_as_winamp_reads_them) {
  EXPECT_EQ(header->version, 0x101);
  EXPECT_STREQ(header->description, "Cantava lyrics");
  EXPECT_EQ(header->getModule(1), nullptr);
  EXPECT_EQ(header->getModule(-1), nullptr);
  EXPECT_EQ(header->getModule(0), module);  // one static record
  EXPECT_STREQ(module->description, "Lyrics");
  EXPECT_EQ(module->latencyMs, 25);
  EXPECT_EQ(module->delayMs, 50);
  EXPECT_EQ(module->spectrumNch, 0);
  EXPECT_EQ(module->waveformNch, 2);
  EXPECT_EQ(module->sRate, 0);
  EXPECT_EQ(module->nCh, 0);
  EXPECT_NE(module->Config, nullptr);
  EXPECT_NE(module->Init, nullptr);
  EXPECT_NE(module->Render, nullptr);
  EXPECT_NE(module->Quit, nullptr);
  EXPECT_EQ(module->userData, nullptr);
}

TEST_F(PluginLibrary, render_ends_the_run_only_while_there_is_no_window) {
  EXPECT_EQ(module->Render(module), 1);  // before Init
  EXPECT_EQ(module->Init(module), 0);
  EXPECT_EQ(module->Init(module), 0);  // a second Init makes no second window
  ASSERT_EQ(Shown().size(), 1u);
  HWND lyrics = Shown()[0];
  EXPECT_EQ(module->Render(module), 0);
  // Without Winamp the poll says so.
  EXPECT_EQ(WindowText(lyrics), "Lyrics (Winamp closed)");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(module->Render(module), 0);

  // The user closes the window: the next Render ends the run; Quit then
  // saves and frees without a window.
  PostMessageA(lyrics, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(lyrics));
  EXPECT_EQ(module->Render(module), 1);
  module->Quit(module);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(module->Render(module), 1);
  for (const std::string& key : SettingsKeys()) EXPECT_NE(IniValue(ini, key), "<missing>") << key;
}

// Winamp loads the library at every start of the plug-in and unloads it at
// every stop: whatever the library leaves behind adds up in the host.
TEST_F(PluginLibrary, stopped_and_started_twenty_times_it_leaves_no_kernel_handle_behind) {
  ASSERT_TRUE(FreeLibrary(lib));  // each cycle loads its own
  lib = nullptr;
  auto start_and_stop = [&] {
    HMODULE cycle = LoadLibraryA(dll.c_str());
    ASSERT_NE(cycle, nullptr);
    auto get =
        reinterpret_cast<TGetHeader>(reinterpret_cast<void*>(GetProcAddress(cycle, "winampVisGetHeader")));
    ASSERT_NE(get, nullptr);
    THostModule* m = get(nullptr)->getModule(0);
    m->hDllInstance = cycle;
    ASSERT_EQ(m->Init(m), 0);
    for (int i = 0; i < 3; ++i) {
      m->Render(m);
      Pump();
    }
    m->Quit(m);
    Pump();
    ASSERT_TRUE(FreeLibrary(cycle));
    ASSERT_EQ(GetModuleHandleA(dll.c_str()), nullptr) << "the library really went";
  };
  // The first starts load what the system keeps for the process's life.
  for (int i = 0; i < 2; ++i) start_and_stop();
  const std::size_t before = cantava::test::OpenKernelHandles();
  for (int i = 0; i < 20; ++i) start_and_stop();
  EXPECT_EQ(cantava::test::OpenKernelHandles(), before);
}

TEST_F(PluginLibrary, quit_closes_the_window_and_the_settings_keep_its_last_bounds) {
  ASSERT_EQ(module->Init(module), 0);
  ASSERT_EQ(Shown().size(), 1u);
  HWND lyrics = Shown()[0];
  SetWindowPos(lyrics, nullptr, 123, 77, 480, 420, SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  module->Quit(module);
  EXPECT_FALSE(IsWindow(lyrics));
  EXPECT_EQ(module->Render(module), 1);
  EXPECT_EQ(IniValue(ini, "Screen_x"), "123");
  EXPECT_EQ(IniValue(ini, "Screen_y"), "77");
  EXPECT_EQ(IniValue(ini, "Screen_xs"), "480");
  EXPECT_EQ(IniValue(ini, "Screen_ys"), "420");

  // Opened again after Quit: at the saved place.
  ASSERT_EQ(module->Init(module), 0);
  ASSERT_EQ(Shown().size(), 1u);
  RECT r{};
  GetWindowRect(Shown()[0], &r);
  EXPECT_EQ(r.left, 123);
  EXPECT_EQ(r.top, 77);
  EXPECT_EQ(r.right - r.left, 480);
  EXPECT_EQ(r.bottom - r.top, 420);
  module->Quit(module);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(PluginLibrary, the_settings_file_lies_beside_the_library_the_host_names) {
  // A host that leaves the instance empty still gets the file beside the library.
  module->hDllInstance = nullptr;
  WritePrivateProfileStringA("Lyrics", "Screen_x", "200", ini.c_str());
  WritePrivateProfileStringA("Lyrics", "Screen_y", "150", ini.c_str());
  WritePrivateProfileStringA("Lyrics", "Screen_xs", "400", ini.c_str());
  WritePrivateProfileStringA("Lyrics", "Screen_ys", "300", ini.c_str());
  ASSERT_EQ(module->Init(module), 0);
  ASSERT_EQ(Shown().size(), 1u);
  RECT r{};
  GetWindowRect(Shown()[0], &r);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 150);
  module->Quit(module);
}

TEST_F(PluginLibrary, config_leaves_no_window_class_behind_once_its_dialog_is_gone) {
  // Winamp loads the library for Configure and may unload it right after:
  // a class left registered would point into code that is gone.
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  bool registeredWhileOpen = false;
  TTestThread answering([&] {
    UsePrivateDesktop();
    HWND dialog = nullptr;
    auto find = [&] {
      for (HWND w : TopWindowsOf(GetCurrentProcessId()))
        if (WindowText(w) == "Cantava Preferences" && IsWindowVisible(w)) dialog = w;
      return dialog != nullptr;
    };
    if (!WaitUntil(find, 10000)) return;
    registeredWhileOpen = GetClassInfoExA(lib, "Cantava.BUTTON", &wc) != FALSE;
    for (HWND b : ChildrenOfClass(dialog, "Button"))
      if (WindowText(b) == "Cancel") PostMessageA(b, BM_CLICK, 0, 0);
  });
  module->Config(module);
  answering.Join();
  EXPECT_TRUE(registeredWhileOpen);
  EXPECT_FALSE(GetClassInfoExA(lib, "Cantava.BUTTON", &wc));
}

}  // namespace
