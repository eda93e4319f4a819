# The two commands of a fresh machine: `make run` and `make test`.
BUILD_DIR ?= build
RUN_DIR ?= run
JOBS ?= $(shell nproc)

SANITIZE_DIR ?= build-sanitize
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
CCACHE := $(shell command -v ccache 2>/dev/null)
# Leak checks are off: on a real X display (the XTest keyboard test) Qt's
# D-Bus connection keeps memory it never frees at exit, which LeakSanitizer
# reports as a leak. Every other AddressSanitizer check and every
# UndefinedBehaviorSanitizer check stops a test.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1

.PHONY: run kiosk test build deps clean sanitize

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    $$(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# a folder of its own and runs the whole suite there.
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE)) \
	    "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" \
	    "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)" \
	    "-DCMAKE_SHARED_LINKER_FLAGS=$(SANITIZE_FLAGS)" >/dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

run: build
	@scripts/prepare-run.sh $(BUILD_DIR) $(RUN_DIR)
	@cd $(RUN_DIR) && ../$(BUILD_DIR)/bin/stockdesk

# The kiosk on the company of `make run`, through a Connect.udl beside it.
kiosk: build
	@scripts/prepare-run.sh $(BUILD_DIR) $(RUN_DIR)
	@scripts/prepare-kiosk.sh $(BUILD_DIR) $(RUN_DIR)
	@cd $(RUN_DIR) && ../$(BUILD_DIR)/bin/stockkiosk

clean:
	rm -rf $(BUILD_DIR)
