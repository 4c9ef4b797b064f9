# Thin wrapper over CMake. `make run` builds and starts the program, `make test` builds and runs
# every test; both install the Debian packages they need first (only what is missing).

BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
CMAKE_FLAGS ?=

.PHONY: run test build deps test-deps bench fuzz format clean update-demo package install

deps:
	@sh scripts/install-deps.sh

test-deps:
	@sh scripts/install-deps.sh test

build: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)

run: build
	./$(BUILD)/zorvant

# The core tests run once more under AddressSanitizer and UndefinedBehaviorSanitizer; the full
# suite runs last, so its summary closes the output. The tested build knows no update server
# (whatever an earlier configuration said), so no test can reach one: the update tests serve
# their own on 127.0.0.1.
test: test-deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DZORVANT_CORE_ONLY=ON -DZORVANT_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD)
	cd $(SANITIZE_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -L core
	@cmake -S . -B $(BUILD) -G Ninja -DZORVANT_UPDATE_SERVER= $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)
	cd $(BUILD) && ctest --output-on-failure

# The update service on this machine: Python's static server serves the sample server folder
# demo/update-server on a loopback port, and the program built against that address starts
# with a settings folder of its own in which "Guncelle" is true (quiet check, update window,
# download, opening). Quitting the program stops the server.
DEMO_PORT ?= 47631
DEMO_CONFIG = $(CURDIR)/$(BUILD)/update-demo/config
# The release, as the project declares it; the settings file is named after it.
VERSION := $(shell sed -n 's/^project.Zorvant VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
update-demo: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DZORVANT_DEMO_UPDATE_PORT=$(DEMO_PORT) >/dev/null
	@cmake --build $(BUILD) --target zorvant_update_demo
	@mkdir -p $(DEMO_CONFIG)/Velmora/Zorvant
	@printf 'Guncelle=TRUE\n' > $(DEMO_CONFIG)/Velmora/Zorvant/s$(VERSION).ini
	@python3 -m http.server --bind 127.0.0.1 --directory demo/update-server $(DEMO_PORT) & \
	server=$$!; trap 'kill $$server' EXIT INT TERM HUP; sleep 0.5; \
	XDG_CONFIG_HOME=$(DEMO_CONFIG) ./$(BUILD)/zorvant_update_demo

# The Debian package of a release build (CMAKE_FLAGS sets the update server, for example), built
# in its own folder and checked with lintian.
PACKAGE_BUILD ?= build-package
package:
	@sh scripts/install-deps.sh package
	@cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVANT_TESTS=OFF \
		$(CMAKE_FLAGS) >/dev/null
	@cmake --build $(PACKAGE_BUILD)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	lintian $(PACKAGE_BUILD)/zorvant_*.deb

# Installs the program to PREFIX (default /usr/local), or under DESTDIR.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	./$(BUILD)/readout_bench

# libFuzzer on every reader of outside input, FUZZ_SECONDS each (clang, with AddressSanitizer and
# UndefinedBehaviorSanitizer), seeded with fuzz/corpus/<target>; new inputs are kept in
# $(FUZZ_BUILD)/corpus, failing ones in $(FUZZ_BUILD)/findings. Fails when any target fails.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = settings_file_fuzz release_number_fuzz http_answer_fuzz pasted_value_fuzz \
	language_header_fuzz language_file_fuzz
fuzz:
	@sh scripts/install-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DZORVANT_CORE_ONLY=ON -DZORVANT_FUZZ=ON \
		-DZORVANT_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) --target $(FUZZ_TARGETS)
	sh fuzz/run_all.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(PACKAGE_BUILD)
