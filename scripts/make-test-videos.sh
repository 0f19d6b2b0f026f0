#!/bin/sh
# Regenerates the committed test videos under tests/fixtures/videos/ with the
# ffmpeg tool. The outputs are committed, so a build never runs this; run it
# by hand after changing a clip's recipe, then commit the new files.
#
#   landscape_640x360.mp4  3.0 s, 30 fps, keyframe every second (plug-in and surface tests)
#   portrait_360x640.mp4   2.0 s, 30 fps (surface tests: portrait aspect)
#   bench_1280x720.mp4     5.0 s, 30 fps, keyframe every 2 s (decode benchmark)
#   no_pictures.mp4        a valid container whose video stream holds no picture data
#   corrupt.mp4            bytes that no demuxer reads
set -eu
cd "$(dirname "$0")/.."
out=tests/fixtures/videos
mkdir -p "$out"

# Moving test pattern; bit-exact flags and no metadata keep the files stable.
encode() { # pattern size seconds crf gop output
  ffmpeg -hide_banner -loglevel error -nostdin -y \
    -f lavfi -i "$1=size=$2:rate=30:duration=$3" \
    -c:v libx264 -preset slow -crf "$4" -pix_fmt yuv420p -g "$5" -bf 2 \
    -threads 1 -x264-params "threads=1" \
    -movflags +faststart -map_metadata -1 -fflags +bitexact -flags:v +bitexact \
    "$6"
}

encode testsrc2 640x360 3 42 30 "$out/landscape_640x360.mp4"
encode testsrc2 360x640 2 42 30 "$out/portrait_360x640.mp4"
# The benchmark clip: a simpler pattern at high quality keeps the file small.
encode testsrc 1280x720 5 18 60 "$out/bench_1280x720.mp4"

# Same container and codec parameters, every picture slice removed: the file
# opens and reports its size, but no frame can be decoded.
ffmpeg -hide_banner -loglevel error -nostdin -y -i "$out/portrait_360x640.mp4" \
  -c copy -bsf:v "filter_units=remove_types=1-5" \
  -movflags +faststart -map_metadata -1 -fflags +bitexact "$out/no_pictures.mp4"

# Not a media file at all.
printf 'This is not a video file; every demuxer rejects it.\n%.0s' 1 2 3 4 > "$out/corrupt.mp4"

ls -l "$out"
