#!/bin/sh
# Regenerates the demo's videos and the images of its video surfaces with the
# ffmpeg tool. The outputs are committed, so a build never runs this; run it
# by hand after changing a recipe, then commit the new files.
#
#   videos/stones.mp4   12.0 s, 30 fps, 640x360, keyframe every second (plays when its target is found)
#   videos/chips.mp4     6.0 s, 30 fps, 640x360, keyframe every second (plays when tapped)
#   resources/video/stones-poster.png, chips-poster.png   160x90, the first picture of each video
#   resources/video/play.png, loading.png, error.png      32x32 state icons
#   resources/captions/stones-1.png, -2, -3                320x40 captions shown while stones plays
#   resources/sounds/hum.wav     0.5 s, the effects scene's gaze loop
#   resources/sounds/chime.wav   0.8 s, the effects scene's gaze trigger
#   resources/sounds/click.wav   0.08 s, the menu scene's button click
set -eu
cd "$(dirname "$0")"
mkdir -p videos resources/video

# A moving test pattern with a running clock; bit-exact flags and no metadata
# keep the files stable.
encode() { # source seconds output
  ffmpeg -hide_banner -loglevel error -nostdin -y \
    -f lavfi -i "$1" -t "$2" \
    -c:v libx264 -preset slow -crf 36 -pix_fmt yuv420p -g 30 -bf 2 \
    -threads 1 -x264-params "threads=1" \
    -movflags +faststart -map_metadata -1 -fflags +bitexact -flags:v +bitexact \
    "$3"
}

poster() { # video output: its first picture, 160x90
  ffmpeg -hide_banner -loglevel error -nostdin -y -i "$1" -frames:v 1 -vf scale=160:90 \
    -map_metadata -1 -fflags +bitexact -flags:v +bitexact "$2"
}

icon() { # colour output: a square with a light frame
  ffmpeg -hide_banner -loglevel error -nostdin -y \
    -f lavfi -i "color=c=$1:s=32x32,drawbox=x=0:y=0:w=32:h=32:color=white@0.9:t=3" -frames:v 1 \
    -map_metadata -1 -fflags +bitexact -flags:v +bitexact "$2"
}

caption() { # text output: light text on a dark band
  ffmpeg -hide_banner -loglevel error -nostdin -y \
    -f lavfi -i "color=c=0x202020:s=320x40" -frames:v 1 \
    -vf "drawtext=fontfile=resources/fonts/DejaVuSans.ttf:fontsize=20:fontcolor=white:x=(w-text_w)/2:y=(h-text_h)/2:text='$1'" \
    -map_metadata -1 -fflags +bitexact -flags:v +bitexact "$2"
}

encode "testsrc2=size=640x360:rate=30" 12 videos/stones.mp4
encode "testsrc=size=640x360:rate=30,hue=h=120" 6 videos/chips.mp4

poster videos/stones.mp4 resources/video/stones-poster.png
poster videos/chips.mp4 resources/video/chips-poster.png

icon 0x2e8b57 resources/video/play.png
icon 0xdaa520 resources/video/loading.png
icon 0xb22222 resources/video/error.png

mkdir -p resources/captions
caption "A moving test pattern" resources/captions/stones-1.png
caption "with a running clock" resources/captions/stones-2.png
caption "Tap the video to pause it" resources/captions/stones-3.png

tone() { # frequency seconds output: a mono 16-bit sine, 8000 samples a second
  ffmpeg -hide_banner -loglevel error -nostdin -y \
    -f lavfi -i "sine=frequency=$1:sample_rate=8000:duration=$2" -ac 1 -c:a pcm_s16le \
    -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$3"
}

mkdir -p resources/sounds
tone 220 0.5 resources/sounds/hum.wav
tone 880 0.8 resources/sounds/chime.wav
tone 1320 0.08 resources/sounds/click.wav

ls -l videos resources/video resources/captions resources/sounds
