# The two commands a fresh machine needs: `make run` and `make test`.
BUILD_RELEASE := build/release
BUILD_TEST    := build/sanitize
CMAKE_COMMON  := -G Ninja -Wno-dev

.PHONY: run demo test deps release test-build screenshot clean

deps:
	@bash scripts/install-deps.sh

release: deps
	@cmake -S . -B $(BUILD_RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_RELEASE)

# With a display the window; without one, a headless crawl of the demo site into out/.
run: release
	@BUILD=$(BUILD_RELEASE) bash scripts/run.sh

# The demo site served on a free loopback port for the window, until Ctrl-C.
demo: release
	@BUILD=$(BUILD_RELEASE) bash scripts/run.sh demo

test-build: deps
	@cmake -S . -B $(BUILD_TEST) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Sanitize -DTARNWICK_WERROR=ON >/dev/null
	@cmake --build $(BUILD_TEST)

test: test-build
	cd $(BUILD_TEST) && ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen ctest --output-on-failure

screenshot:
	@bash scripts/screenshot.sh

clean:
	rm -rf build
