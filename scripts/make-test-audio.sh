#!/bin/sh
# Regenerates the committed test sounds under
# tests/fixtures/scenes/basic/resources/sounds/ with the ffmpeg tool. The
# outputs are committed, so a build never runs this; run it by hand after
# changing a recipe, then commit the new files.
#
#   tone.wav    0.25 s, 8000 Hz, mono, 16-bit PCM (2000 sample frames)
#   chord.ogg   0.5 s, 22050 Hz, stereo, Vorbis
#   broken.wav  a RIFF header followed by bytes that no demuxer reads as audio
set -eu
cd "$(dirname "$0")/.."
out=tests/fixtures/scenes/basic/resources/sounds
mkdir -p "$out"

ffmpeg -hide_banner -loglevel error -nostdin -y \
  -f lavfi -i "sine=frequency=440:sample_rate=8000:duration=0.25" \
  -c:a pcm_s16le -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$out/tone.wav"
ffmpeg -hide_banner -loglevel error -nostdin -y \
  -f lavfi -i "sine=frequency=330:sample_rate=22050:duration=0.5" \
  -f lavfi -i "sine=frequency=495:sample_rate=22050:duration=0.5" \
  -filter_complex "[0:a][1:a]join=inputs=2:channel_layout=stereo[a]" -map "[a]" \
  -c:a libvorbis -q:a 2 -map_metadata -1 -fflags +bitexact -flags:a +bitexact "$out/chord.ogg"
printf 'RIFF\044\000\000\000WAVEjunkjunkjunkjunkjunkjunkjunk' > "$out/broken.wav"

ls -l "$out"
