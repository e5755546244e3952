# The two commands of the README: `make run` and `make test`.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: setup build run test install measure match package clean fuzz

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt:
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: setup $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ../lumenjoust

# make install PREFIX=/usr DESTDIR=/tmp/pkg: DESTDIR is for packagers.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-san build-package

measure: build
	bash tests/measure/window_timing.sh $(BUILD) 10
	bash tests/measure/idle_cpu.sh $(BUILD)/lumenjoust $(BUILD)/run 10
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $(BUILD)/tests/measure_audio_latency
	python3 tests/measure/music_cpu.py $(BUILD)/lumenjoust $(BUILD)/run 5
	python3 tests/measure/long_game_memory.py $(BUILD)/lumenjoust $(BUILD)/run 500
	@echo "the computer's engine on one core: goals 3000000 nodes a second, depth 7 in 1 s, 5000000 shots a second"
	$(BUILD)/tests/benchmarks --benchmark_filter=Engine
	/usr/bin/python3 tests/measure/computer_soak.py $(BUILD)/lumenjoust $(BUILD)/run 1000
	/usr/bin/python3 tests/measure/network_games.py $(BUILD)/lumenjoust $(BUILD)/run 100 20
	/usr/bin/python3 tests/measure/network_hostile.py $(BUILD)/lumenjoust $(BUILD)/run
	$(MAKE) package

# make package: lumenjoust_VERSION_ARCH.deb in build-package, built for /usr, checked by
# lintian and appstreamcli (install with: apt install ./build-package/lumenjoust_*.deb).
PACKAGE_BUILD ?= build-package
package:
	@bash scripts/setup.sh package
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DLUMENJOUST_DEBIAN_LAYOUT=ON >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target lumenjoust runset sharefiles
	cd $(PACKAGE_BUILD) && cpack -G DEB
	appstreamcli validate --no-net tools/package/lumenjoust.metainfo.xml
	lintian --fail-on error,warning $(PACKAGE_BUILD)/lumenjoust_*.deb
	bash tests/package/play_from_package.sh $(PACKAGE_BUILD)/lumenjoust_*.deb

# The computer's figures (tools/match/figures.sh), or one match of its levels against
# one another or a baseline: make match MATCH="4 3 --games 200".
match: build
ifdef MATCH
	$(BUILD)/lumenjoust-match $(MATCH)
else
	bash tools/match/figures.sh $(BUILD)
endif

# The saved-game loader, the music driver's sequencer, the archiver's archive reading and
# the shell's terminal (from the pseudo-terminal's bytes to the text screen), and the
# computer's laser against the game's, the link's frames and turn check, under
# libFuzzer (clang), each for a fixed number of inputs. The corpus paths are absolute: the
# loader's target works in a directory of its own, its drive C:. The installation set's
# music file is a seed when $(BUILD) holds one. The terminal library is built from its
# Debian source with the sanitizers when that can be fetched (else the installed one).
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 50000
FUZZ_FLAGS = -runs=$(FUZZ_RUNS) -seed=1 -artifact_prefix=$(abspath $(FUZZ_BUILD))/
fuzz:
	@bash scripts/setup.sh fuzz
	@cmake -S tests/fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DLIBVTERM_SOURCE="$$(bash tests/fuzz/libvterm_source.sh $(FUZZ_BUILD)/source || true)" >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@python3 tests/fuzz/seeds.py $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/cmf-corpus $(BUILD)/run/LUMMUSIC.DAT
	$(FUZZ_BUILD)/loadgame_fuzz $(FUZZ_FLAGS) -max_len=1024 $(abspath $(FUZZ_BUILD))/corpus
	$(FUZZ_BUILD)/cmfseq_fuzz $(FUZZ_FLAGS) -max_len=9000 $(abspath $(FUZZ_BUILD))/cmf-corpus
	@python3 tests/fuzz/lharc_seeds.py $(FUZZ_BUILD)/corpus-lharc
	$(FUZZ_BUILD)/lharc_fuzz $(FUZZ_FLAGS) -max_len=8192 $(abspath $(FUZZ_BUILD))/corpus-lharc
	@python3 tests/fuzz/terminal_seeds.py $(FUZZ_BUILD)/corpus-terminal
	$(FUZZ_BUILD)/terminal_fuzz $(FUZZ_FLAGS) -max_len=1024 -timeout=10 -dict=tests/fuzz/terminal.dict $(abspath $(FUZZ_BUILD))/corpus-terminal
	@python3 tests/fuzz/laser_seeds.py $(FUZZ_BUILD)/corpus-laser
	$(FUZZ_BUILD)/laser_fuzz $(FUZZ_FLAGS) -max_len=65 $(abspath $(FUZZ_BUILD))/corpus-laser
	@python3 tests/fuzz/net_seeds.py $(FUZZ_BUILD)/corpus-net
	$(FUZZ_BUILD)/net_fuzz $(FUZZ_FLAGS) -max_len=4096 $(abspath $(FUZZ_BUILD))/corpus-net
