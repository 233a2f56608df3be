# The front door. `make play` and `make test` install what is missing, configure, build and run.
.PHONY: deps display-check play test sim bench build-release build-test clean web serve-web test-web

JOBS    ?= $(shell nproc)
WERROR  ?= $(if $(CI),ON,OFF)
RELEASE := build/release
# `make test SANITIZE=1`: the suite under AddressSanitizer and UndefinedBehaviorSanitizer, built in
# a folder of its own so the ordinary test build stays as it is.
SANITIZE ?=
TESTDIR := $(if $(filter 1,$(SANITIZE)),build/test-sanitize,build/test)
TESTCFG := $(if $(filter 1,$(SANITIZE)),-DSB_SANITIZE=ON -DSB_BUILD_BENCH=OFF,-DSB_SANITIZE=OFF)
ARGS    ?=
GAME    := $(RELEASE)/app/slingbrawl

deps:
	@bash scripts/install-deps.sh

build-release: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSB_BUILD_TESTS=OFF -DSB_WERROR=$(WERROR) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

build-test: deps
	@cmake -S . -B $(TESTDIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSB_WERROR=$(WERROR) $(TESTCFG) >/dev/null
	@cmake --build $(TESTDIR) -j $(JOBS)

# The display check comes first: a machine without one learns it before a four-minute build.
play: display-check
	@$(MAKE) --no-print-directory build-release
	@$(GAME) $(ARGS)

display-check:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make play: no display here (neither DISPLAY nor WAYLAND_DISPLAY is set)."; \
	  echo "Run the game headless instead, for example:"; \
	  echo "  $(GAME) --headless --fast --quit-after 60 --trace trace.jsonl"; \
	  echo "  $(GAME) --headless --fast --script my_run.jsonl --screenshot 5:shot.png"; \
	  echo "or give it a virtual display: xvfb-run -a make play"; \
	  exit 1; \
	fi

# Tests that open a window run under a virtual X server, so the suite needs no real display.
test: build-test
	@xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir $(TESTDIR) --output-on-failure -j $(JOBS) --timeout 600

sim: build-release
	@$(RELEASE)/tools/sim/slingbrawl-sim $(ARGS)

bench: deps
	@cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSB_BUILD_TESTS=OFF -DSB_WERROR=$(WERROR) >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@$(RELEASE)/bench/slingbrawl-bench $(ARGS)

# The browser build (WebAssembly): libraries compiled once into build/web-deps, the page in build/web.
WEBBUILD := build/web-build
WEBSITE  := build/web
WEBJOBS  := $(shell n=$(JOBS); [ $$n -gt 6 ] && n=6; echo $$n)
# Debian's emscripten finds its JavaScript parser through Debian's node folder.
web serve-web test-web: export NODE_PATH := /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))

web:
	@bash scripts/install-web-deps.sh --test
	@JOBS=$(WEBJOBS) bash web/build-libs.sh
	@emcmake cmake -S . -B $(WEBBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSB_BUILD_TESTS=OFF -DSB_BUILD_BENCH=OFF \
	  -DSB_BUILD_TOOLS=OFF -DSB_WEB_OUT=$(CURDIR)/$(WEBSITE) >/dev/null
	@cmake --build $(WEBBUILD) -j $(WEBJOBS)
	@node web/test/budget.mjs --site $(WEBSITE)

serve-web:
	@node web/test/serve.mjs $(WEBSITE) $(or $(PORT),8080)

# Not part of `make test`: it needs the browser build and a headless Chromium.
test-web: web
	@node web/test/play.mjs --site $(WEBSITE) --out build/web-test

clean:
	rm -rf build
