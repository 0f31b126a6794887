# The two commands a user needs: `make demo` and `make test`. Both install what is missing.
BUILD      ?= build
BUILD_TSAN ?= build-tsan
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 20
FUZZ_TARGETS = fuzz_recepcao fuzz_dtv fuzz_respostas fuzz_djn
JOBS       ?= 2
CMAKE_GEN   = -G Ninja

PREFIX     ?= /usr/local

.PHONY: all deps build test test-unit test-tsan test-asan test-fuzz bench demo install package format clean

all: build

deps:
	@scripts/instala-dependencias.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: test-unit test-tsan test-asan test-fuzz

test-unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The library's engines meet the caller's thread without locks: run its tests under
# ThreadSanitizer; the receive path, the file readers and the device layer's decoders under
# AddressSanitizer and UBSan.
test-tsan: deps
	cmake -S . -B $(BUILD_TSAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DDATIVA_SANITIZER=thread -DDATIVA_BENCH=OFF
	cmake --build $(BUILD_TSAN) -j $(JOBS) --target comlib_tests comlib_sim_tests
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(BUILD_TSAN) --output-on-failure -j $(JOBS) -R '^comlib\.'

test-asan: deps
	cmake -S . -B $(BUILD_ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DDATIVA_SANITIZER=address -DDATIVA_BENCH=OFF
	cmake --build $(BUILD_ASAN) -j $(JOBS) --target comlib_tests comlib_sim_tests base_tests settings_tests app_tests charts_tests device_tests
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -j $(JOBS) -R '^(comlib|base|settings|app|charts|device)\.'

# Each reader and the receive path take arbitrary bytes for a bounded time, with ASan and UBSan.
test-fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DDATIVA_FUZZ=ON -DDATIVA_BENCH=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(FUZZ_TARGETS)
	scripts/fuzz.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The programs, their libraries, help, menu entry, icon and file types under $(PREFIX)
# (DESTDIR for staging). The desktop's file-type and menu caches are refreshed when they can be.
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)
	@if [ -z "$(DESTDIR)" ]; then \
	    update-mime-database $(PREFIX)/share/mime 2>/dev/null || true; \
	    update-desktop-database $(PREFIX)/share/applications 2>/dev/null || true; \
	fi

# A Debian package for /usr in $(BUILD)/pacote: `apt-get install ./$(BUILD)/pacote/dativa-ii_*.deb`.
package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/pacote/*.deb

bench: build
	scripts/bench.sh $(BUILD)

# make demo MODELO=aquaval: a flow meter instead of the default temperature logger.
# Builds only what the demo runs: the three programs, with the library, the two plug-ins and
# the help that Dativa_II brings along; `make test` builds the tests and benchmarks.
MODELO ?= counter
DEMO_TARGETS = Dativa_II dativa tessel-sim
demo: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(DEMO_TARGETS)
	scripts/demo.sh $(BUILD) $(MODELO)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD_TSAN) $(BUILD_ASAN) $(BUILD_FUZZ)
