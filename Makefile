# Quillrun — the commands a developer runs. Every target installs what is missing first.
#   make play       build, pack the master data (every environment) and start the game (window, or headless autoplay)
#   make test       build and run every test
#   make bench      build and run the benchmarks (the default build leaves them out)
#   make test-asan  build with ASan + UBSan and run every test
#   make fuzz       build the fuzz targets with clang and run each for FUZZ_SECONDS (15)
#   make deps       install the Debian packages the build needs
#   make art        rasterise the UI art (art/ui/*.svg) and render the skin thumbnails
#   make sounds     synthesise every sound effect and music loop (tools/sound/make_sounds.py)
#   make gallery    screenshots of the game under Xvfb into build/gallery (small copies in docs/gallery)

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
MASTER_OUT ?= $(BUILD)/cdn
# The tests that draw in a window (under a private Xvfb).
WINDOW_TESTS := ^(WindowRenderTest|AdOverlayPictureTest|CreativeRecordingTest|WindowReplayTest)\.
FUZZ_BUILD ?= build-fuzz
# Four targets at 15 s keep the whole run near the minute one target had; FUZZ_MAX_LEN lets
# inputs grow big enough to reach deep nesting (past every JSON bound of the readers).
FUZZ_SECONDS ?= 15
FUZZ_MAX_LEN ?= 131072
# Coverage and sanitizers for the libraries as well as the fuzz programs themselves. Clang 14
# cannot emit the function-type check's prologue for some coroutines when coverage is on
# ("Cannot represent a difference across sections"), so that one check is left out.
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer

.PHONY: all deps configure build test bench test-asan fuzz play pack clean art sounds gallery

all: build

deps:
	@tools/deps/install.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 600

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b" --benchmark_min_time=0.2 || true; done

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQR_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure --timeout 900 -E '$(WINDOW_TESTS)'
	@# The window tests load the system's GL driver, which keeps a few allocations past its own
	@# unloading (no symbols left to suppress them by): they run with the leak check off.
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure --timeout 900 -R '$(WINDOW_TESTS)'

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQR_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)"
	@targets=$$(ls fuzz/*.cpp | sed 's|fuzz/\(.*\)\.cpp|fuzz_\1|'); \
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $$targets && \
	for t in $$targets; do \
	  name=$${t#fuzz_}; corpus=$(FUZZ_BUILD)/corpus/$$name; mkdir -p $$corpus; \
	  seeds=""; [ -d fuzz/corpus/$$name ] && seeds=fuzz/corpus/$$name; \
	  echo "== $$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$(FUZZ_MAX_LEN) -timeout=10 -rss_limit_mb=2048 \
	    -artifact_prefix=$(FUZZ_BUILD)/ $$corpus $$seeds || exit 1; \
	done

pack: build
	@if [ -x $(BUILD)/masterpack ] && [ -d content/master ] && [ -n "$$(ls content/master)" ]; then \
	  $(BUILD)/masterpack --in content/master --out $(MASTER_OUT) && \
	  for env in content/master/env/*/; do [ -d "$$env" ] || continue; \
	    $(BUILD)/masterpack --in content/master --overlay "$$env" --env "$$(basename "$$env")" --out $(MASTER_OUT) || exit 1; \
	  done; fi

art: build
	tools/art/make_art.sh $(BUILD)

sounds: deps
	python3 tools/sound/make_sounds.py

gallery: build pack
	tools/gallery/gallery.sh $(BUILD) $(BUILD)/gallery

play: build pack
	@tools/play.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
