# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench asan fuzz clean format format-check

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	$(BUILD)/bin/qivo

test: build
	ctest --preset default -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b"; done

asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Every C++ source and header of the tree, as git knows them (new files too, once added).
SOURCES = git ls-files -co --exclude-standard -- '*.cpp' '*.h'

fuzz: deps
	@scripts/run-fuzz

format:
	@$(SOURCES) | xargs -r clang-format -i

# Fails, naming each file and line, when a source is not as clang-format writes it.
format-check:
	@$(SOURCES) | xargs -r clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD) build-asan build-helpdesk
