#!/bin/sh
# Refreshes the seed corpora under tests/fuzz/corpus/ from the project's own
# files (scenes, prefabs, project files, scenarios, skins, fonts, materials,
# images, device profiles, small videos). Harnesses whose first byte picks a
# mode get it prepended. The output is committed; run this by hand after the
# project's example files change.
set -eu
cd "$(dirname "$0")/../.."
out=tests/fuzz/corpus
rm -rf "$out/scene" "$out/project" "$out/scenario" "$out/resource" "$out/video"
mkdir -p "$out/scene" "$out/project" "$out/scenario" "$out/resource" "$out/video"

# prefix BYTE FILE OUT: OUT is FILE with one byte (octal) in front.
prefix() {
  { printf "\\$1"; cat "$2"; } > "$3"
}
name() {
  echo "$1" | tr '/' '_'
}

for f in examples/*/scenes/*.json tests/fixtures/*/scenes/*.json tests/fixtures/scenes/*/scenes/*.json \
         tests/runner/fixtures/*/scenes/*.json; do
  prefix 000 "$f" "$out/scene/$(name "$f")"
done
for f in tests/fixtures/scenes/*/prefabs/*.json; do
  prefix 001 "$f" "$out/scene/$(name "$f")"
done
for f in examples/*/project.json tests/fixtures/*/project.json tests/fixtures/scenes/*/project.json \
         tests/runner/fixtures/*/project.json; do
  cp "$f" "$out/project/$(name "$f")"
done
for f in examples/*/scenarios/*.txt; do
  cp "$f" "$out/scenario/$(name "$f")"
done
# The resource harness's formats, by first byte: 0 skin, 1 font descriptor,
# 2 font file, 3 material, 4 PNG, 5 JPEG, 6 device profile.
for f in examples/demo/resources/skins/*.guiskin; do prefix 000 "$f" "$out/resource/$(name "$f")"; done
for f in examples/demo/resources/fonts/*.font; do prefix 001 "$f" "$out/resource/$(name "$f")"; done
for f in examples/demo/resources/materials/*.mat tests/fixtures/*/resources/materials/*.mat; do
  prefix 003 "$f" "$out/resource/$(name "$f")"
done
for f in examples/demo/resources/gui/*.png tests/fixtures/resources_project/resources/icons/*.png; do
  prefix 004 "$f" "$out/resource/$(name "$f")"
done
for f in tests/fixtures/resources_project/resources/*.jpg; do prefix 005 "$f" "$out/resource/$(name "$f")"; done
printf '\006{"back": {"torch": true, "focusModes": ["Normal", "TriggerAuto", "ContinuousAuto"]},\n "front": {"torch": false, "focusModes": [0, 1]}}\n' \
  > "$out/resource/device-profile.json"
for f in tests/fixtures/videos/corrupt.mp4 tests/fixtures/videos/no_pictures.mp4 \
         tests/fixtures/surface_project/videos/long_160x90.mp4 examples/demo/videos/chips.mp4; do
  cp "$f" "$out/video/$(name "$f")"
done
