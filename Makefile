# The two commands a fresh machine needs: `make run` and `make test`.
BUILD_RELEASE := build/release
BUILD_TEST    := build/sanitize
CMAKE_COMMON  := -G Ninja -Wno-dev

.PHONY: run demo test deps test-deps release test-build tsan fuzz screenshot bench clean format format-check

# Each target installs only the Debian packages of its own set (scripts/install-deps.sh).
deps:
	@bash scripts/install-deps.sh run

test-deps:
	@bash scripts/install-deps.sh test

release: deps
	@cmake -S . -B $(BUILD_RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_RELEASE)

# With a display the window; without one, a headless crawl of the demo site into out/.
run: release
	@BUILD=$(BUILD_RELEASE) bash scripts/run.sh

# The demo site served on a free loopback port for the window, until Ctrl-C.
demo: release
	@BUILD=$(BUILD_RELEASE) bash scripts/run.sh demo

test-build: test-deps
	@cmake -S . -B $(BUILD_TEST) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Sanitize -DTARNWICK_WERROR=ON >/dev/null
	@cmake --build $(BUILD_TEST)

test: test-build
	cd $(BUILD_TEST) && ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen ctest --output-on-failure

# The libFuzzer targets in a clang build of their own, each run for FUZZ_SECONDS. New inputs go
# to build/fuzz/corpus, findings to build/fuzz/findings; fuzz/corpus holds the seeds. Every target
# runs even when an earlier one finds something; the targets with findings are named at the end.
BUILD_FUZZ   := build/fuzz
FUZZ_SECONDS ?= 60
FUZZERS      := read_meta_attribute text_outside_tags keyword_audit search_page_text \
                page_reader html_reader css_references web_url robots_rules url_pattern \
                sitemap_reader

fuzz:
	@bash scripts/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTARNWICK_TESTS=OFF -DTARNWICK_FUZZ=ON \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined" >/dev/null
	@cmake --build $(BUILD_FUZZ)
	@found=""; for f in $(FUZZERS); do \
	  mkdir -p $(BUILD_FUZZ)/corpus/$$f $(BUILD_FUZZ)/findings; \
	  echo "fuzzing $$f for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen $(BUILD_FUZZ)/fuzz/$${f}_fuzzer \
	    -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=$(BUILD_FUZZ)/findings/$$f- \
	    $(BUILD_FUZZ)/corpus/$$f fuzz/corpus/$$f 2>$(BUILD_FUZZ)/$$f.log \
	    || { tail -40 $(BUILD_FUZZ)/$$f.log; found="$$found $$f"; }; \
	done; \
	if [ -n "$$found" ]; then \
	  echo "findings in:$$found (inputs in $(BUILD_FUZZ)/findings, logs in $(BUILD_FUZZ)/<target>.log)"; exit 1; \
	fi; echo "no findings"

screenshot: test-deps
	@bash scripts/screenshot.sh

# The suite under ThreadSanitizer; the Qt libraries are not built with it, so their reports are
# suppressed (scripts/tsan.supp). The program's tests start it from a test that serves pages on
# threads of its own, so a fork of a threaded process is let be. Not part of make test.
BUILD_TSAN := build/tsan

tsan: test-deps
	@cmake -S . -B $(BUILD_TSAN) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Tsan >/dev/null
	@cmake --build $(BUILD_TSAN)
	cd $(BUILD_TSAN) && TSAN_OPTIONS="suppressions=$(CURDIR)/scripts/tsan.supp halt_on_error=1 second_deadlock_stack=1 die_after_fork=0" \
	  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -LE package $(TSAN_CTEST_ARGS)

# The crawl benchmark against wget and wget2, on the realistic and the plain site, with the
# micro-benchmark (bench/README.md), on the release build and the test-site server; BENCH_ARGS are
# run.sh's options, e.g. BENCH_ARGS=--quick or BENCH_ARGS="--shape realistic".
bench:
	@bash scripts/install-deps.sh bench
	@cmake -S . -B $(BUILD_RELEASE) $(CMAKE_COMMON) -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=ON >/dev/null
	@cmake --build $(BUILD_RELEASE)
	@bash bench/run.sh $(BENCH_ARGS)

# The C++ of the tree in the project's .clang-format; format-check fails on a file that differs.
FORMATTED = git ls-files '*.cpp' '*.h'

format: test-deps
	@$(FORMATTED) | xargs clang-format -i

format-check: test-deps
	@$(FORMATTED) | xargs clang-format --dry-run -Werror || \
	  { echo "some files differ from .clang-format: run make format"; exit 1; }

clean:
	rm -rf build
