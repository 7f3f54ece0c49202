# The two commands of the README:
#   make run    install what is missing, build, start the game
#   make test   install what is missing, build, run every test
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps configure clean asan

deps:
	@./tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/quillmere $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DQM_SANITIZE=ON -DQM_WITH_BENCH=OFF"

clean:
	rm -rf $(BUILD) build-asan

# The browser build (WebAssembly, emscripten) in build-web/site, with the
# native build's generated assets packed in; the first build also makes the
# libraries (cached in build-web/third_party and for the machine).
#   make web          build it
#   make serve-web    build it and serve it on http://127.0.0.1:8080/
#   make web-test     build it and run the headless Chromium check
#                     (WEB_SHOTS=docs/web also saves its screenshots there)
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
WEB_SHOTS ?=

.PHONY: web web-deps serve-web web-test

web-deps:
	@./tools/install-web-deps.sh

web: configure web-deps
	@cmake --build $(BUILD) -j $(JOBS) --target assets
	@JOBS=$(JOBS) ./tools/web/build.sh $(BUILD)/assets $(WEB_BUILD)

serve-web: web
	python3 -m http.server --bind 127.0.0.1 $(WEB_PORT) -d $(WEB_BUILD)/site

web-test: web
	./tests/web/run.sh $(WEB_BUILD)/site $(WEB_SHOTS)
