#!/bin/sh
# Makes the benchmark clips with the ffmpeg tool into FOLDER/videos/, a
# folder of the build (they are large, so they are made at bench time and
# never committed); FOLDER then serves as a project folder for the plug-in:
#
#   clip_360p.mp4   640x360,   10 s, 30 fps, H.264 at about 1 Mb/s
#   clip_720p.mp4   1280x720,  10 s, 30 fps, H.264 at about 3 Mb/s
#   clip_1080p.mp4  1920x1080, 10 s, 30 fps, H.264 at about 6 Mb/s
#
# A moving test pattern with grain, so that the encoder spends the bitrate as
# on camera footage; a keyframe every 2 s and B-frames, as phones record.
# Usage: sh scripts/make-bench-clips.sh OUTPUT_FOLDER   (clips already there are kept)
set -eu
out=${1:?usage: make-bench-clips.sh OUTPUT_FOLDER}/videos
mkdir -p "$out"

clip() { # name size bitrate
  file="$out/$1.mp4"
  [ -s "$file" ] && return 0
  echo "making $file ($2, $3 b/s)"
  nice ffmpeg -hide_banner -loglevel error -nostdin -y \
    -f lavfi -i "testsrc2=size=$2:rate=30:duration=10,noise=alls=14:allf=t" \
    -c:v libx264 -preset fast -b:v "$3" -maxrate "$3" -bufsize "$3" -pix_fmt yuv420p \
    -g 60 -bf 2 -threads 4 -movflags +faststart -map_metadata -1 "$file.part.mp4"
  mv "$file.part.mp4" "$file"
}

clip clip_360p 640x360 1M
clip clip_720p 1280x720 3M
clip clip_1080p 1920x1080 6M
