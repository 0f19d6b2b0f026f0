#!/bin/sh
# Builds and runs every test: a release build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build (no recovery), each with its CTest suite,
# then each libFuzzer harness for FUZZ_SECONDS (default 50; scripts/fuzz.sh,
# skipped where clang's libFuzzer is missing). The release and sanitizer builds
# treat warnings as errors.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DARVIEWER_WERROR=ON
cmake --build build/release -j "$JOBS"
ctest --test-dir build/release --output-on-failure -j "$JOBS"

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARVIEWER_SANITIZE=ON -DARVIEWER_WERROR=ON
cmake --build build/sanitize -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"

FUZZ_SEED="${FUZZ_SEED:-1}" sh scripts/fuzz.sh "${FUZZ_SECONDS:-50}"
