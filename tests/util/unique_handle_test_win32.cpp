// The owners of real system handles: a handle is closed exactly when its last
// owner lets it go, whatever kind it is.
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>

#include "support/test_paths.h"
#include "util/handles_win32.h"

namespace cantava {
namespace {

// The call succeeds only for a handle that is open in this process; the flags it fills in are not
// looked at.
bool HandleIsOpen(HANDLE h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != 0;
}

// Asks for attributes rather than opening the file, so it also answers for a file that is held
// open with no sharing.
bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(OwnedHandles, a_kernel_handle_stays_open_through_moves_and_closes_with_its_last_owner) {
  HANDLE raw = nullptr;
  {
    TOwnedKernelHandle first(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(first);
    // A plain copy of the handle value, kept so that it can still be asked about after both owners
    // are gone.
    raw = first.Get();
    TOwnedKernelHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(HandleIsOpen(raw));
    EXPECT_TRUE(SetEvent(second.Get()));
  }
  EXPECT_FALSE(HandleIsOpen(raw));
  EXPECT_FALSE(TOwnedKernelHandle(nullptr)) << "null is no kernel handle";
}

TEST(OwnedHandles, a_file_that_failed_to_open_is_held_as_none_and_an_open_one_closes) {
  test::TTempDir dir;
  const std::string path = dir.File("gone-on-close.tmp");
  // The folder "missing" was never made, so OPEN_EXISTING fails and the call returns
  // INVALID_HANDLE_VALUE.
  TOwnedFile missing(CreateFileA(dir.File("missing\\x.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_FALSE(missing) << "INVALID_HANDLE_VALUE is a file's none";
  EXPECT_TRUE(missing.Close());
  // FILE_FLAG_DELETE_ON_CLOSE ties the file's life to its handle: the file vanishing after Reset()
  // shows that the handle was really closed.
  TOwnedFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  ASSERT_TRUE(file);
  EXPECT_TRUE(FileExists(path));
  file.Reset();
  EXPECT_FALSE(FileExists(path)) << "the handle was closed, so the system removed the file";
}

TEST(OwnedHandles, a_released_file_handle_stays_open_for_the_caller) {
  test::TTempDir dir;
  HANDLE given = INVALID_HANDLE_VALUE;
  {
    TOwnedFile file(CreateFileA(dir.File("kept.tmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    given = file.Release();
  }
  EXPECT_TRUE(HandleIsOpen(given));
  // Release() made the test the owner, so it has to close the handle itself, and does so before
  // dir goes out of scope.
  EXPECT_TRUE(CloseHandle(given));
}

// The system counts loads of a library. Two LoadLibraryA calls give the same module and a count of
// 2; the end of second brings it to 1, and first.Reset() to 0, which unloads it. GetModuleHandleA
// adds nothing to the count, so it can be used to look without keeping the library loaded.
TEST(OwnedHandles, a_library_stays_loaded_while_any_owner_holds_it) {
  // A system library this test program does not load by itself.
  const char* name = "version.dll";
  ASSERT_EQ(GetModuleHandleA(name), nullptr) << "the test needs a library not loaded yet";
  TOwnedLibrary first(LoadLibraryA(name));
  ASSERT_TRUE(first);
  {
    TOwnedLibrary second(LoadLibraryA(name));
    EXPECT_EQ(second.Get(), first.Get());
  }
  EXPECT_EQ(GetModuleHandleA(name), first.Get()) << "one load is still held";
  first.Reset();
  EXPECT_EQ(GetModuleHandleA(name), nullptr);
}

TEST(OwnedHandles, a_directory_search_is_none_when_nothing_matches) {
  test::TTempDir dir;
  dir.Write("one.txt", "1");
  WIN32_FIND_DATAA found;
  // With no match FindFirstFileA returns INVALID_HANDLE_VALUE, not null, so that is the value the
  // owner must treat as none.
  EXPECT_FALSE(TOwnedFind(FindFirstFileA(dir.File("*.mp3").c_str(), &found)));
  TOwnedFind search(FindFirstFileA(dir.File("*.txt").c_str(), &found));
  ASSERT_TRUE(search);
  EXPECT_STREQ(found.cFileName, "one.txt");
  EXPECT_TRUE(search.Close());
}

}  // namespace
}  // namespace cantava
