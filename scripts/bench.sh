#!/bin/sh
# Runs every benchmark and prints their ratios last. See the README's
# Benchmarks section for what each compares and its goal.
#
#   sh scripts/bench.sh            # BENCH_RUNS=5 pairs per whole-process figure
#
# Builds the release configuration with the benchmarks, makes the clips into
# the build folder once (scripts/make-bench-clips.sh), then runs:
#   - in process: the plug-in against a bare FFmpeg loop, the frame loop
#     against a plain loop, each view's steady frame, the demo's camera view
#     rendered and read back every frame;
#   - whole process, in pairs (A B A B ...): arviewer playing each clip against
#     the ffmpeg tool, single-threaded and threaded; the demo tour as the
#     `arviewer run` process against its decoding replayed alone; start-up.
# Threaded runs use every processor for a second or two at a time.
set -eu
cd "$(dirname "$0")/.."
build=build/release
runs=${BENCH_RUNS:-5}
export CCACHE_DIR=${CCACHE_DIR:-/work/ccache}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DARVIEWER_BENCH=ON >/dev/null
nice cmake --build "$build" -j "${BENCH_JOBS:-4}" --target arviewer video_decode_bench \
  frame_loop_bench gui_view_bench render_bench tour_decode_replay startup_floor >/dev/null

media=$build/bench-media
sh scripts/make-bench-clips.sh "$media"

out=$build/bench-results
mkdir -p "$out"
: >"$out/ratios.txt"
collect() { grep '^ratio ' "$1" >>"$out/ratios.txt" || true; }

echo "== in process"
for bench in video_decode_bench frame_loop_bench gui_view_bench render_bench; do
  "$build/$bench" | tee "$out/$bench.txt"
  collect "$out/$bench.txt"
done

echo "== whole process"
arviewer=$build/arviewer
# A clip played as a run plays it: the demo with its stones video replaced,
# the target found at 6 s, the 10 s clip played to its end at 16 s.
scenario=$out/play-stones.txt
printf 'at 5.0 tap 320 1082\nat 6.0 target stones tracked\n' >"$scenario"
for clip in 360p 720p 1080p; do
  project=$build/bench-project-$clip
  if ! cmp -s "$media/videos/clip_$clip.mp4" "$project/videos/stones.mp4" 2>/dev/null; then
    rm -rf "$project"
    cp -r examples/demo "$project"
    cp "$media/videos/clip_$clip.mp4" "$project/videos/stones.mp4"
  fi
  file=$media/videos/clip_$clip.mp4
  run="$arviewer run $project --scenario $scenario --seconds 16.5"
  tool="ffmpeg -nostdin -hide_banner -loglevel error -i $file -f rawvideo -pix_fmt rgb565 -y /dev/null"
  # A is the tool, B is arviewer: a ratio above 1 means arviewer is quicker.
  python3 bench/paired.py "decode-$clip-1-thread(ffmpeg/arviewer)" "$runs" -- \
    ffmpeg -threads 1 ${tool#ffmpeg } --vs $run --decode-threads 1 | tee "$out/decode-$clip-1.txt"
  collect "$out/decode-$clip-1.txt"
  python3 bench/paired.py "decode-$clip-threads(ffmpeg/arviewer)" "$runs" -- \
    ffmpeg -threads 0 ${tool#ffmpeg } --vs $run | tee "$out/decode-$clip-n.txt"
  collect "$out/decode-$clip-n.txt"
done

tour=examples/demo/scenarios/tour.txt
"$arviewer" run examples/demo --scenario "$tour" --trace "$out/tour.jsonl" >/dev/null
python3 bench/paired.py "tour(arviewer/decoding-alone)" "$runs" -- \
  "$arviewer" run examples/demo --scenario "$tour" \
  --vs "$build/tour_decode_replay" "$out/tour.jsonl" examples/demo | tee "$out/tour.txt"
collect "$out/tour.txt"
engine=$(tail -n 1 "$out/tour.jsonl" | python3 -c 'import json,sys; print(json.load(sys.stdin)["seconds"])')
wall=$(sed -n 's/^ratio .* wallA \([0-9.]*\) .*/\1/p' "$out/tour.txt")
echo "ratio tour-real-time: $(python3 -c "print(f'{$engine / $wall:.1f}')")x ($engine engine s in $wall wall s)" \
  >>"$out/ratios.txt"

for what in "startup-help:$arviewer --help" "startup-one-frame:$arviewer run examples/demo --frames 1" \
  "startup-libraries-only:$build/startup_floor"; do
  python3 bench/paired.py "${what%%:*}(it//bin/true)" "$runs" -- ${what#*:} --vs /bin/true \
    | tee "$out/${what%%:*}.txt"
  collect "$out/${what%%:*}.txt"
done

echo
echo "== ratios (also in $out/ratios.txt)"
cat "$out/ratios.txt"
