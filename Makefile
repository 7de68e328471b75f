# Thin wrapper over CMake: `make run` and `make test` are all a fresh clone needs.
BUILD          ?= build
ASAN_BUILD     ?= build-asan
INSTALL_BUILD  ?= build-release
COVERAGE_BUILD ?= build-coverage
WINDOWS_BUILD  ?= build-windows
PORTABLE_BUILD ?= build-portable
BUILD_32BIT    ?= build-32bit
WERROR         ?= OFF
# The cores, counted by sysctl where there is no nproc (macOS).
JOBS           ?= $(shell nproc 2>/dev/null || sysctl -n hw.ncpu)
PREFIX         ?= /usr/local

.PHONY: all configure build run test golden check-build install sanitize coverage bench fuzz windows windows-test \
        portable-test test-32bit format clean

all: build

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBANK_WERROR=$(WERROR)

# Everything: the program, the tests, the fuzzer and (where Google Benchmark is installed) the benchmark.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone, so that a fresh clone reaches the first prompt without compiling a test.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target bank
	./$(BUILD)/bank

# Every test but those labelled ci, which build the program again (as without the test packages, and by make
# install): CI runs those.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --label-exclude ci

# The expected output of every golden transcript (or of NAME's alone: make golden NAME=persistence), written from
# what the built program prints, for a change whose new output has been read and is meant. Read git diff tests/golden
# before committing it.
golden: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(if $(NAME),golden.$(NAME),golden)

check-build: build
	ctest --test-dir $(BUILD) --output-on-failure --label-regex ci

# What a package would install: the program built optimised, in a build of its own (make run and make test keep
# theirs), without its symbols, and the manual page. `make install PREFIX=$HOME/.local` installs without root.
install:
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=Release -DBANK_TESTS=OFF -DBANK_WERROR=$(WERROR)
	cmake --build $(INSTALL_BUILD) -j $(JOBS) --target bank
	cmake --install $(INSTALL_BUILD) --prefix $(PREFIX) --strip

# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer over every test.
sanitize:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBANK_SANITIZE=ON -DBANK_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Every test but those labelled ci (they build the program again, without the counts) in a build with GCC's coverage
# counts, then how much of the program's own code they ran: a summary here, each file line by line in HTML. The
# counts start from zero: those of a former run go before the build, whose objects they may no longer fit, and those
# of listing the tests while building go after it.
coverage:
	cmake -S . -B $(COVERAGE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBANK_COVERAGE=ON -DBANK_WERROR=$(WERROR)
	find $(COVERAGE_BUILD) -name '*.gcda' -delete
	cmake --build $(COVERAGE_BUILD) -j $(JOBS)
	find $(COVERAGE_BUILD) -name '*.gcda' -delete
	ctest --test-dir $(COVERAGE_BUILD) --output-on-failure -j $(JOBS) --label-exclude ci
	cmake --build $(COVERAGE_BUILD) --target coverage_report

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target bank_bench
	./$(BUILD)/bench/bank_bench

# Random whole sessions through the real console in the sanitizer build, for a bounded time.
FUZZ_SECONDS ?= 90
fuzz:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DBANK_SANITIZE=ON -DBANK_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target bank_fuzz
	./$(ASAN_BUILD)/tests/fuzz/bank_fuzz -t $(FUZZ_SECONDS) tests/golden/*.in

# The Windows program, cross-built here with MinGW-w64: optimised, with its runtime inside and without its symbols, at
# $(WINDOWS_BUILD)/bank.exe. windows-test builds its tests too, and runs them under wine.
MINGW_CXX ?= x86_64-w64-mingw32-g++-posix
WINE      ?= $(firstword $(wildcard /usr/lib/wine/wine64) $(shell command -v wine64 wine 2>/dev/null))
windows:
	@command -v $(MINGW_CXX) >/dev/null || { echo "$(MINGW_CXX) was not found: install g++-mingw-w64-x86-64"; exit 1; }
	cmake -S . -B $(WINDOWS_BUILD) --toolchain cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DBANK_WERROR=$(WERROR)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target bank

windows-test: windows
	@test -n "$(WINE)" || { echo "wine was not found: install wine64"; exit 1; }
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

# The program and every test with the toolchain of macOS and FreeBSD, clang and libc++, and with macOS's sync (fsync
# where Linux has fdatasync), in a build of its own. GoogleTest is built for libc++ from its sources, and the benchmark
# is left out: Debian's are built for libstdc++ (Debian: clang libc++-dev libc++abi-dev googletest).
PORTABLE_CXX ?= clang++
portable-test:
	cmake -S . -B $(PORTABLE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(PORTABLE_CXX) \
	  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DBANK_HAVE_FDATASYNC=OFF -DBANK_GOOGLETEST_FROM_SOURCES=ON \
	  -DBANK_BENCHMARK=OFF -DBANK_WERROR=$(WERROR)
	cmake --build $(PORTABLE_BUILD) -j $(JOBS)
	ctest --test-dir $(PORTABLE_BUILD) --output-on-failure -j $(JOBS) --label-exclude ci

# The program and every test for 32-bit x86, in a build of its own, with GoogleTest built for it from its sources and
# without the benchmark (Debian: g++-multilib googletest); and the 32-bit program keeps the same account file as the
# one of make build.
test-32bit: configure
	cmake --build $(BUILD) -j $(JOBS) --target bank
	cmake -S . -B $(BUILD_32BIT) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-m32 \
	  -DBANK_GOOGLETEST_FROM_SOURCES=ON -DBANK_BENCHMARK=OFF -DBANK_OTHER_PROGRAM=$(CURDIR)/$(BUILD)/bank \
	  -DBANK_WERROR=$(WERROR)
	cmake --build $(BUILD_32BIT) -j $(JOBS)
	ctest --test-dir $(BUILD_32BIT) --output-on-failure -j $(JOBS) --label-exclude ci

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(INSTALL_BUILD) $(COVERAGE_BUILD) $(WINDOWS_BUILD) $(PORTABLE_BUILD) $(BUILD_32BIT)
