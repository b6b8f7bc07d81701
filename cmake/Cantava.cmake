# Shared build rules. Source files ending in _win32.cpp build only for Win32,
# files ending in _posix.cpp only natively; every other .cpp builds in both.

add_library(cantava_options INTERFACE)
target_compile_options(cantava_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_include_directories(cantava_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(WIN32)
  target_compile_definitions(cantava_options INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  # Small over fast: measured on vis_cantava.dll (with the section flags
  # below), -Os gives 586 KB where -O2 gives 721 KB (-O3, without them, 803
  # KB); nothing it does is bound by the CPU. Every function and datum in a
  # section of its own, so that the linker can drop unused ones
  # (packaging/CMakeLists.txt).
  set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
  target_compile_options(cantava_options INTERFACE -ffunction-sections -fdata-sections)
  # No specialised copies of functions (for one constant argument, for the
  # fields of a record passed whole, for the head of a function) and less
  # inlining of small ones: each copy is code and unwind tables again.
  # Measured on vis_cantava.dll: 483,328 -> 473,088 bytes.
  target_compile_options(cantava_options INTERFACE -fno-ipa-sra -fno-ipa-cp-clone -fno-partial-inlining
                                                   -finline-limit=10)
  # No RTTI: its type names and objects, and the dynamic_cast code they pull
  # in, cost vis_cantava.dll some 10 KB; controls answer ControlAs instead.
  # Thrown types still get the type data catch needs. Native builds keep RTTI
  # for the sanitizers' check of virtual calls (-fsanitize=vptr).
  target_compile_options(cantava_options INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
  # Source files named from the top of the tree, not the build machine's
  # folders: shorter names where a guard records its place, and the same
  # bytes from any checkout.
  target_compile_options(cantava_options INTERFACE -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
endif()
if(CANTAVA_SANITIZE)
  target_compile_options(cantava_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(cantava_options INTERFACE -fsanitize=address,undefined)
endif()
# The fuzz build instruments every library for coverage, not only each
# target's own file: libFuzzer steers by the edges of the code under test,
# and without them it sees one edge and mutates blind. The targets add the
# fuzzer's main themselves (-fsanitize=fuzzer); everything else links as
# usual, the sanitizer runtime answering the coverage callbacks.
if(CANTAVA_FUZZ)
  target_compile_options(cantava_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

function(cantava_filter_sources out)
  set(result)
  foreach(f ${ARGN})
    if(WIN32 AND f MATCHES "_posix\\.cpp$")
      continue()
    endif()
    if(NOT WIN32 AND f MATCHES "_win32\\.cpp$")
      continue()
    endif()
    list(APPEND result ${f})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# cantava_library(NAME [WIN32_ONLY] [DEPS lib...] [SYSLIBS lib...])
# A static library of the .cpp files in the current source folder.
function(cantava_library name)
  cmake_parse_arguments(A "WIN32_ONLY" "" "DEPS;SYSLIBS" ${ARGN})
  if(A_WIN32_ONLY AND NOT WIN32)
    return()
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  cantava_filter_sources(srcs ${srcs})
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC cantava_options ${A_DEPS})
  if(WIN32 AND A_SYSLIBS)
    target_link_libraries(${name} PUBLIC ${A_SYSLIBS})
  endif()
endfunction()

# Static runtime: every PE file we build imports system DLLs only.
function(cantava_static_runtime target)
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()

# cantava_tests(NAME [DEPS lib...] [SOURCES file...] [RUN_WITH command...]) -- one
# test program of the *_test.cpp files in the current folder, each test
# registered with CTest (under Wine for Win32). RUN_WITH names the program
# the Win32 tests run through instead of the usual Wine wrapper.
function(cantava_tests name)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES;RUN_WITH" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/*_test_win32.cpp
                                   ${CMAKE_CURRENT_SOURCE_DIR}/*_test_posix.cpp)
  list(APPEND srcs ${A_SOURCES})
  cantava_filter_sources(kept ${srcs})
  if(NOT kept)
    return()
  endif()
  add_executable(${name} ${kept})
  if(WIN32)
    set(test_main cantava_test_main)  # with the fault watch (tests/support/fault_watch_win32.h)
  else()
    set(test_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE cantava_options cantava_test_support ${test_main} ${A_DEPS})
  cantava_static_runtime(${name})
  if(WIN32 AND A_RUN_WITH)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${A_RUN_WITH})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES TIMEOUT 120 LABELS ${name})
endfunction()

include(GoogleTest)
