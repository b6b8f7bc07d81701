# Cantava: `make demo` runs the main job, `make check` sets up and passes all tests.
# BUILD_ROOT moves every build (and the Wine prefix) elsewhere, e.g. for a second
# tree working side by side: make check BUILD_ROOT=build/other
BUILD_ROOT ?= build
JOBS ?= $(shell nproc)
CMAKE_GEN := -G Ninja
NATIVE := $(BUILD_ROOT)/native
ASAN := $(BUILD_ROOT)/asan
WIN32 := $(BUILD_ROOT)/win32
export BUILD_ROOT JOBS

.PHONY: all setup native asan win32 make-tags check demo bench fuzz screenshots clean

all: native win32

setup:
	@scripts/setup.sh

$(NATIVE)/build.ninja:
	cmake -S . -B $(NATIVE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCANTAVA_BENCH=ON >/dev/null

# The sanitizer build is optimised (-O2): its fuzzers then run about half as
# fast again as at -O1 (fuzz_lyricfile 41,000 -> 61,000 inputs a second).
$(ASAN)/build.ninja:
	cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O2 -g" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCANTAVA_SANITIZE=ON -DCANTAVA_FUZZ=ON >/dev/null

$(WIN32)/build.ninja:
	cmake -S . -B $(WIN32) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
	  -DCANTAVA_WINEPREFIX=$(abspath $(BUILD_ROOT))/wineprefix >/dev/null

native: $(NATIVE)/build.ninja
	cmake --build $(NATIVE) -j $(JOBS)

asan: $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

win32: $(WIN32)/build.ninja
	cmake --build $(WIN32) -j $(JOBS)

# The native tag writer alone, for the scripts that make songs.
make-tags: $(NATIVE)/build.ninja
	cmake --build $(NATIVE) -j $(JOBS) --target make-tags

check: setup
	@scripts/check.sh

demo: setup
	@scripts/demo.sh

# Native benchmarks, then the Win32 ones under Wine with the null and the X11 driver.
bench: setup native win32
	@status=0; for b in $(NATIVE)/bin/bench_*; do [ -x "$$b" ] && { "$$b" || status=1; }; done; \
	  tests/bench/run_win32_benches.sh || status=1; exit $$status

fuzz: setup asan
	@scripts/fuzz.sh $${FUZZ_SECONDS:-300}

clean:
	rm -rf $(NATIVE) $(ASAN) $(WIN32)

screenshots: setup win32
	@scripts/screenshots.sh
