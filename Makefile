# Quillrun — the commands a developer runs. Every target installs what is missing first.
#   make play       build, pack the master data and start the game (window, or headless autoplay)
#   make test       build and run every test
#   make bench      build and run the benchmarks
#   make test-asan  build with ASan + UBSan and run every test
#   make deps       install the Debian packages the build needs

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
MASTER_OUT ?= $(BUILD)/cdn

.PHONY: all deps configure build test bench test-asan play pack clean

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
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b" --benchmark_min_time=0.2 || true; done

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQR_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) --output-on-failure --timeout 900

pack: build
	@if [ -x $(BUILD)/masterpack ] && [ -d content/master ] && [ -n "$$(ls content/master)" ]; then \
	  $(BUILD)/masterpack --in content/master --out $(MASTER_OUT); fi

play: build pack
	@tools/play.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
