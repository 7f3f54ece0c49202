# The two commands of the README:
#   make run    install what the game needs, build the game and its assets, start it
#   make test   install what the tests need too, build everything, run every test
BUILD ?= build
WEB_BUILD ?= build-web
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# WERROR=ON turns every compiler warning into an error (CI does).
WERROR ?= OFF
# The build's own sub-makes stay quiet about the folders they enter.
MAKEFLAGS += --no-print-directory

.PHONY: run test build deps configure clean asan fuzz fresh-check deb

# What to install: `make run` only what playing needs.
DEPS ?= run test
deps:
	@./tools/install-deps.sh $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -DQM_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run:
	@$(MAKE) configure DEPS=run
	@cmake --build $(BUILD) -j $(JOBS) --target quillmere assets
	./$(BUILD)/bin/quillmere $(ARGS)

test:
	@$(MAKE) build CMAKE_FLAGS="$(CMAKE_FLAGS) -DQM_TESTS_REQUIRED=ON"
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# A minimal Debian 12 built in a scratch folder, where a clean clone of HEAD
# runs the README's two commands with nothing from this machine
# (tools/fresh-check.sh; needs root for the chroot).
fresh-check:
	@./tools/install-deps.sh fresh-check
	@./tools/fresh-check.sh

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, leak
# checks on; tests/lsan.supp names the system libraries whose caches are
# never freed.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

asan:
	$(SAN_ENV) $(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DQM_SANITIZE=ON -DQM_WITH_BENCH=OFF"

# Fuzz targets (clang, libFuzzer) in build-fuzz; each runs FUZZ_SECONDS on a
# scratch copy of its seed corpus in fuzz/corpus/<target>, so the checked-in
# seeds stay as they are. Findings land in build-fuzz/findings/.
FUZZ_SECONDS ?= 20
FUZZ_TARGETS = particle_config store_file ads_option settings

fuzz:
	@./tools/install-deps.sh run fuzz
	@CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@mkdir -p build-fuzz/findings
	@set -e; for t in $(FUZZ_TARGETS); do \
	  rm -rf build-fuzz/corpus/$$t; mkdir -p build-fuzz/corpus/$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  build-fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=30 -rss_limit_mb=2048 \
	    -artifact_prefix=build-fuzz/findings/$$t- -print_final_stats=1 \
	    build-fuzz/corpus/$$t fuzz/corpus/$$t >build-fuzz/$$t.log 2>&1 \
	    || { tail -40 build-fuzz/$$t.log; echo "fuzz_$$t: FINDING (see build-fuzz/findings)"; exit 1; }; \
	  grep -E 'stat::number_of_executed_units' build-fuzz/$$t.log; \
	done

# Every build folder, and the npm packages (the next build fetches them again).
clean:
	rm -rf $(BUILD) build-asan build-fuzz $(WEB_BUILD) $(DEB_BUILD) node_modules

# The Debian package (debian/), built with dpkg-buildpackage -us -uc -b from
# a copy of the working tree in $(DEB_BUILD)/src, so the source folder stays
# clean, into $(DEB_BUILD)/quillmere_<version>_<arch>.deb. The game font is
# fetched (npm) before; the package build itself needs no network.
DEB_BUILD ?= build-deb
deb:
	@./tools/install-deps.sh run deb
	@./tools/make-deb.sh $(DEB_BUILD) $(JOBS)

# The browser build (WebAssembly, emscripten) in build-web/site, with the
# native build's generated assets packed in; the first build also makes the
# libraries (cached in build-web/third_party and for the machine).
#   make web          build it
#   make serve-web    build it and serve it on http://127.0.0.1:8080/
#   make web-test     build it and run the headless Chromium check
#                     (WEB_SHOTS=docs/web also saves its screenshots there)
#   make web-bench    build it and time its start on throttled links
#                     (figures, not a test; WEB_RUNS=5 runs per link and
#                     profile, every byte through a shaping proxy)
WEB_PORT ?= 8080
WEB_SHOTS ?=
WEB_RUNS ?= 5

.PHONY: web web-deps serve-web web-test web-bench

web-deps:
	@./tools/install-deps.sh web
	@./tools/install-web-deps.sh

web: configure web-deps
	@cmake --build $(BUILD) -j $(JOBS) --target assets
	@JOBS=$(JOBS) ./tools/web/build.sh $(BUILD)/assets $(WEB_BUILD)

serve-web: web
	python3 tools/web/serve.py --port $(WEB_PORT) $(WEB_BUILD)/site

web-test: web
	@cmake --build $(BUILD) -j $(JOBS) --target quillmere  # the saves check moves progress to and from the desktop
	./tests/web/run.sh $(WEB_BUILD)/site $(WEB_SHOTS)

web-bench: web
	$${QM_NODE:-node} tools/web/bench_load.mjs $(WEB_BUILD)/site $(WEB_RUNS)
