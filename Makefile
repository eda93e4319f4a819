# The two commands of a fresh machine: `make run` and `make test`.
BUILD_DIR ?= build
RUN_DIR ?= run
JOBS ?= $(shell nproc)

.PHONY: run test build deps clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: build
	@scripts/prepare-run.sh $(BUILD_DIR) $(RUN_DIR)
	@cd $(RUN_DIR) && ../$(BUILD_DIR)/bin/stockdesk

clean:
	rm -rf $(BUILD_DIR)
