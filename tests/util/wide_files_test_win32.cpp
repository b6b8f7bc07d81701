// The file layer with names the ANSI code page cannot hold and with names
// longer than MAX_PATH: opened, read, dated and found whole, never cut into
// another file's name.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"
#include "util/compare_text.h"
#include "util/file_io.h"
#include "util/paths.h"
#include "util/wide_path_win32.h"
#include "util/wide_text_win32.h"

using namespace cantava;
using cantava::test::TTempDir;

namespace {

// A folder chain deeper than MAX_PATH below dir, made through the long form.
std::string DeepFolder(const TTempDir& dir) {
  std::string deep = dir.Path();
  for (int i = 0; i < 4; ++i) {
    deep += std::string(70, static_cast<char>('k' + i)) + "\\";
    CreateDirectoryW((L"\\\\?\\" + Widen(deep)).c_str(), nullptr);
  }
  return deep;
}

bool WriteLong(const std::string& path, const std::string& bytes) {
  HANDLE h = CreateFileW((L"\\\\?\\" + Widen(path)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD n = 0;
  const bool ok =
      WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) && n == bytes.size();
  CloseHandle(h);
  return ok;
}

void RemoveDeep(const TTempDir& dir, std::string deep) {
  while (deep.size() > dir.Path().size()) {
    RemoveDirectoryW((L"\\\\?\\" + Widen(deep)).c_str());
    deep.erase(deep.find_last_of('\\', deep.size() - 2) + 1);
  }
}

TEST(WideFiles, names_outside_the_ansi_code_page_open_exist_and_have_a_time) {
  TTempDir dir;
  const std::string folder = dir.Folder("שירים 東京");
  const std::string file = dir.Write("שירים 東京\\שיר – 東京.lrc", "[00:01]x");
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "[00:01]x");
  EXPECT_TRUE(PathExists(file));
  EXPECT_FALSE(PathExists(folder));  // a folder is no file
  EXPECT_TRUE(FolderExists(folder));
  EXPECT_FALSE(FolderExists(file));
  EXPECT_NE(FileDosDateTime(file), -1);
  EXPECT_EQ(FileDosDateTime(folder), -1);
  // The look-alike names a best-fit conversion would make are other files.
  EXPECT_FALSE(PathExists(dir.File("????? ??\\??? – ??.lrc")));
}

TEST(WideFiles, a_name_with_wildcards_is_no_search_pattern) {
  TTempDir dir;
  dir.Write("a1.lrc", "x");
  EXPECT_EQ(FileDosDateTime(dir.File("a?.lrc")), -1);
  EXPECT_EQ(FileDosDateTime(dir.File("*.lrc")), -1);
  EXPECT_NE(FileDosDateTime(dir.File("a1.lrc")), -1);
}

TEST(WideFiles, a_name_longer_than_max_path_is_opened_whole) {
  TTempDir dir;
  const std::string deep = DeepFolder(dir);
  const std::string file = deep + "שיר.mp3";
  ASSERT_GT(Widen(file).size(), static_cast<std::size_t>(MAX_PATH));
  ASSERT_TRUE(WriteLong(file, "deep bytes"));
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(file, bytes));
  EXPECT_EQ(bytes, "deep bytes");
  EXPECT_TRUE(PathExists(file));
  EXPECT_NE(FileDosDateTime(file), -1);
  // Another name of the same length is another file.
  EXPECT_FALSE(PathExists(deep + "שיר.mp4"));
  // Relative parts are resolved before the long form, which takes names as they are.
  EXPECT_TRUE(PathExists(deep + "..\\" + deep.substr(deep.size() - 71) + "שיר.mp3"));
  DeleteFileW((L"\\\\?\\" + Widen(file)).c_str());
  RemoveDeep(dir, deep);
}

TEST(WideFiles, the_long_form_is_used_only_past_the_classic_limit) {
  EXPECT_EQ(WidePath("C:\\a\\b.mp3"), L"C:\\a\\b.mp3");
  EXPECT_EQ(WidePath(""), L"");
  const std::string longName = "C:\\" + std::string(300, 'x');
  EXPECT_EQ(WidePath(longName), L"\\\\?\\" + Widen(longName));
  EXPECT_EQ(WidePath("\\\\server\\share\\" + std::string(300, 'y')),
            L"\\\\?\\UNC\\server\\share\\" + std::wstring(300, L'y'));
  // Already in the long form: unchanged.
  EXPECT_EQ(WidePath("\\\\?\\" + longName), L"\\\\?\\" + Widen(longName));
}

TEST(WideFiles, expand_path_keeps_such_names_and_refuses_one_too_long_for_a_path) {
  TTempDir dir;
  const std::string full = ExpandPath(dir.File("a\\..\\שיר.mp3")).str();
  EXPECT_EQ(full, dir.File("שיר.mp3"));
  EXPECT_EQ(ExpandPath("C:\\" + std::string(300, 'z')).str(), "");
}

TEST(WideFiles, names_compare_without_case_beyond_a_to_z) {
  EXPECT_EQ(CompareText("ΑΒΓ שיר.mp3", "αβγ שיר.MP3"), 0);
  EXPECT_EQ(CompareText("ÉTÉ", "été"), 0);
  EXPECT_LT(CompareText("a", "b"), 0);
  EXPECT_GT(CompareText("שיר ב", "שיר א"), 0);
}

}  // namespace
