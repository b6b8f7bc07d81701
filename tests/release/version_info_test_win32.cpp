// The version resources of the files we ship, read through the system's
// version API as Explorer's Properties page reads them, and the launcher's
// manifest, as the loader applies it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "prefs/setup.h"
#include "support/test_paths.h"

using cantava::test::BinaryPath;

namespace {

struct TShippedFile {
  const char* name;
  DWORD type;
  const char* description;
};

const TShippedFile kShipped[] = {
    {"vis_cantava.dll", VFT_DLL, "Cantava lyrics for Winamp"},
    {"JPGBMP.DLL", VFT_DLL, "Cantava picture decoder: JPEG and GIF files to bitmaps"},
    {"VERSANA.EXE", VFT_APP, "Cantava lyrics window beside a running Winamp"},
};

// The whole version resource of a file; empty when it has none.
std::vector<char> VersionResource(const std::string& path) {
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  std::vector<char> data(size);
  if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, data.data())) data.clear();
  return data;
}

std::string StringValue(std::vector<char>& resource, const std::string& block, const char* key) {
  char* text = nullptr;
  UINT length = 0;
  std::string query = "\\StringFileInfo\\" + block + "\\" + key;
  if (!VerQueryValueA(resource.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) || !text)
    return "<missing>";
  return std::string(text, length > 0 && text[length - 1] == '\0' ? length - 1 : length);
}

// The four numbers of a version text such as "1.0" (missing ones are 0).
std::vector<WORD> VersionNumbers(std::string_view text) {
  std::vector<WORD> numbers;
  std::size_t start = 0;
  while (start <= text.size() && numbers.size() < 4) {
    std::size_t dot = text.find('.', start);
    std::string part(text.substr(start, dot == std::string_view::npos ? text.npos : dot - start));
    numbers.push_back(static_cast<WORD>(std::stoi(part)));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  numbers.resize(4, 0);
  return numbers;
}

TEST(VersionInfo, each_shipped_file_names_itself_its_product_and_the_version_the_credits_page_shows) {
  const std::string version(cantava::kProductVersion);
  for (const TShippedFile& file : kShipped) {
    SCOPED_TRACE(file.name);
    std::vector<char> resource = VersionResource(BinaryPath(std::string("bin/") + file.name));
    ASSERT_FALSE(resource.empty()) << "no version resource";

    // One translation, U.S. English in the Windows Latin-1 code page, whose
    // block holds the texts.
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(resource.data(), "\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1252);
    const std::string block = "040904E4";

    EXPECT_EQ(StringValue(resource, block, "FileDescription"), file.description);
    EXPECT_EQ(StringValue(resource, block, "OriginalFilename"), file.name);
    EXPECT_EQ(StringValue(resource, block, "FileVersion"), version);
    EXPECT_EQ(StringValue(resource, block, "ProductVersion"), version);
    EXPECT_EQ(StringValue(resource, block, "ProductName"), std::string(cantava::kProductName));
    EXPECT_EQ(StringValue(resource, block, "CompanyName"), "The Cantava developers");
    EXPECT_EQ(StringValue(resource, block, "LegalCopyright").rfind("Copyright (C) ", 0), 0u)
        << StringValue(resource, block, "LegalCopyright");
  }
}

TEST(VersionInfo, the_fixed_part_holds_the_same_version_as_numbers_and_the_kind_of_file) {
  const std::vector<WORD> v = VersionNumbers(cantava::kProductVersion);
  for (const TShippedFile& file : kShipped) {
    SCOPED_TRACE(file.name);
    std::vector<char> resource = VersionResource(BinaryPath(std::string("bin/") + file.name));
    ASSERT_FALSE(resource.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(resource.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(v[1], v[0]));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(v[3], v[2]));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, file.type);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask & (VS_FF_DEBUG | VS_FF_PRERELEASE), 0u);
  }
}

// The application manifest (RT_MANIFEST, id 1) of a file, empty when it has none.
std::string ApplicationManifest(const std::string& path) {
  HMODULE image = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!image) return {};
  std::string text;
  if (HRSRC found = FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
    if (HGLOBAL loaded = LoadResource(image, found)) {
      text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(image, found));
    }
  }
  FreeLibrary(image);
  return text;
}

TEST(LauncherManifest, asks_for_no_elevation_common_controls_6_system_dpi_and_names_vista_to_10) {
  const std::string manifest = ApplicationManifest(BinaryPath("bin/VERSANA.EXE"));
  ASSERT_FALSE(manifest.empty()) << "VERSANA.EXE carries no application manifest";
  const char* expected[] = {
      // asInvoker: no elevation, and declaring it turns off virtualisation.
      "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
      "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
      ">true</dpiAware>",
      "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
  };
  for (const char* part : expected) EXPECT_NE(manifest.find(part), std::string::npos) << part;
  // Not aware of each monitor's DPI: the window scales itself once, by the system's.
  EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos);
  EXPECT_EQ(manifest.find("dpiAwareness"), std::string::npos);
}

// Under the launcher's manifest the loader takes comctl32.dll from the side-
// by-side assembly of Common Controls 6 (Wine's build of it reports 5.81 to
// DllGetVersion, so the test looks at where it came from).
TEST(LauncherManifest, the_loader_gives_the_launcher_common_controls_6) {
  const std::string exe = BinaryPath("bin/VERSANA.EXE");
  ACTCTXA context = {};
  context.cbSize = sizeof context;
  context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  context.lpSource = exe.c_str();
  context.lpResourceName = MAKEINTRESOURCEA(1);
  HANDLE handle = CreateActCtxA(&context);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << "the manifest does not make an activation context";
  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(handle, &cookie));
  HMODULE comctl = LoadLibraryA("comctl32.dll");
  char path[MAX_PATH + 1] = {};
  if (comctl) GetModuleFileNameA(comctl, path, MAX_PATH);
  if (comctl) FreeLibrary(comctl);
  DeactivateActCtx(0, cookie);
  ReleaseActCtx(handle);
  std::string lower(path);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(lower.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."), std::string::npos) << path;
}

}  // namespace
