# The two commands a fresh Debian machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run test build bench fuzz deps clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/desktop/brevane $(ARGS)

test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)
	ctest --preset test -j $(JOBS)

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	$(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1080x1920x24") ./build/bench/bench/brevane_bench $(ARGS)

# The fuzz targets of the test build, each for FUZZ_SECONDS, two at once.
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS) --target brevane_fuzzers
	bash scripts/run-fuzzers.sh $(FUZZ_SECONDS) 2

clean:
	rm -rf build
