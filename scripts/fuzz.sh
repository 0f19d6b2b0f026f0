#!/bin/sh
# Builds the libFuzzer harnesses of tests/fuzz/ with clang (build/fuzz: coverage,
# AddressSanitizer, UBSan) and runs each one for SECONDS (default 50) on its seed
# corpus and its crash regressions. New inputs go to build/fuzz/corpus/, a crash
# to build/fuzz/artifacts/ (add it under tests/fuzz/regressions/ once fixed).
#
#   sh scripts/fuzz.sh                  # every harness, 50 s each (what scripts/test.sh runs)
#   sh scripts/fuzz.sh 3600             # a longer campaign: an hour each
#   sh scripts/fuzz.sh 600 scene video  # some harnesses
#
# FUZZ_SEED=N repeats a run's sequence of inputs (scripts/test.sh uses 1, so
# that CI sees the same inputs every time); unset, each run explores anew.
# Skipped, with a message, where clang or its libFuzzer runtime is missing.
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-${FUZZ_SECONDS:-50}}"
[ $# -gt 0 ] && shift
HARNESSES="${*:-scene project scenario resource video}"
JOBS="${JOBS:-$(nproc)}"

CXX_FUZZ="${CXX_FUZZ:-clang++}"
if ! command -v "$CXX_FUZZ" >/dev/null 2>&1; then
  echo "fuzz: skipped: $CXX_FUZZ is not installed (apt-get install clang libclang-rt-14-dev)"
  exit 0
fi
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
  > "$probe_dir/probe.cpp"
if ! "$CXX_FUZZ" -fsanitize=fuzzer "$probe_dir/probe.cpp" -o "$probe_dir/probe" >/dev/null 2>&1; then
  echo "fuzz: skipped: $CXX_FUZZ cannot link with -fsanitize=fuzzer (apt-get install libclang-rt-14-dev)"
  exit 0
fi

LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$CXX_FUZZ" \
  -DARVIEWER_FUZZ=ON $LAUNCHER >/dev/null
cmake --build build/fuzz -j "$JOBS"

mkdir -p build/fuzz/artifacts build/fuzz/logs
status=0
for h in $HARNESSES; do
  exe="build/fuzz/${h}_fuzz"
  [ -x "$exe" ] || { echo "fuzz: no harness named $h"; exit 2; }
  mkdir -p "build/fuzz/corpus/$h" "tests/fuzz/regressions/$h"
  log="build/fuzz/logs/$h.log"
  # The first folder takes the new inputs; the committed ones are only read.
  if "$exe" "build/fuzz/corpus/$h" "tests/fuzz/corpus/$h" "tests/fuzz/regressions/$h" \
    -max_total_time="$SECONDS_EACH" -seed="${FUZZ_SEED:-0}" -timeout=30 -rss_limit_mb=2560 \
    -artifact_prefix="build/fuzz/artifacts/$h-" -print_final_stats=1 >"$log" 2>&1; then
    echo "fuzz: $h: $(grep -E '^Done ' "$log" | tail -n 1)"
  else
    echo "fuzz: $h: FAILED (log: $log)"
    tail -n 60 "$log"
    status=1
  fi
done
exit $status
