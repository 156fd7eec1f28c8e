# The two commands a new user runs:
#   make run   installs what is missing, builds and starts the editor
#   make test  installs what is missing, builds and runs every test
BUILD ?= build/release
JOBS ?= $(shell nproc)

.PHONY: all deps build run demo test fuzz bench install package clean

all: build

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORNAK_BUILD_TESTS=OFF >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/ornak-configurator

demo: build
	scripts/demo $(BUILD)

test:
	scripts/run-tests

fuzz: deps
	scripts/run-fuzz 60

bench: deps
	scripts/run-bench

install: build
	cmake --install $(BUILD)

# The Debian package and its -dbgsym in $(BUILD), built by dpkg-buildpackage from a copy of the
# tree (debian/): the programs, their manual pages, the desktop entry, icons, the .ornak file
# type, the AppStream metainfo and the user guide.
package: deps
	scripts/build-deb $(BUILD)

clean:
	rm -rf build
