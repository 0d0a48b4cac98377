#!/usr/bin/env bash
# Photos and sounds for the Windows prepare tests, made on Linux, and what
# the Linux build's rovivar-cli prepare makes of them, which the Windows
# decoders' results are compared with.
# Usage: windows_fixtures.sh FOLDER HOST_TOOLS
# HOST_TOOLS is the Linux build folder (rovivar-cli, rovivar-example-photos).
set -euo pipefail
out=$1 host=$2
rm -rf "$out"
mkdir -p "$out/made" "$out/photos" "$out/bad picture" "$out/bad sound" \
  "$out/voice" "$out/words" "$out/live photo" "$out/colour" "$out/logos"
made=$out/made photos=$out/photos
"$host/rovivar-example-photos" "$made" 2 >/dev/null

# A camera's JPEG stored on its side, its Exif block saying to turn it a
# quarter clockwise (orientation 6): upright it is the photo as made.
convert "$made/IMG_1001.jpg" -rotate -90 "$made/stored.jpg"
{
  head -c 2 "$made/stored.jpg"
  # APP1, 34 bytes: "Exif", a big-endian TIFF header and one entry,
  # tag 0x0112 (orientation), a SHORT of 6.
  printf '\xff\xe1\x00\x22Exif\x00\x00MM\x00\x2a\x00\x00\x00\x08'
  printf '\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00'
  printf '\x00\x00\x00\x00'
  tail -c +3 "$made/stored.jpg"
} >"$photos/1 oriented.jpg"
# 16-bit RGBA, opaque at the left and clear at the right.
convert "$made/IMG_1002.png" \( +clone -alpha off -fx '1-i/w' \) \
  -compose CopyOpacity -composite -depth 16 "PNG64:$photos/2 alpha.png"
convert "$made/IMG_1002.png" -resize 640x480 "$photos/3 palette.gif"
convert "$made/IMG_1001.jpg" -compress lzw "$photos/4 scan.tif"

# A 48 kHz stereo wave whose loudness swells and fades, so that the
# envelopes compared have a shape; an MP3 at 44.1 kHz and a FLAC at
# 22.05 kHz of it. Each is longer than a clip.
swell='0.4*sin(2*PI*440*t)*(0.55+0.45*sin(2*PI*1.3*t))'
ffmpeg -loglevel error -f lavfi -i "aevalsrc=$swell|$swell:s=48000:d=6" \
  -c:a pcm_s16le "$photos/1 oriented.wav"
ffmpeg -loglevel error -i "$photos/1 oriented.wav" -ar 44100 \
  -c:a libmp3lame -b:a 128k "$photos/2 alpha.mp3"
ffmpeg -loglevel error -i "$photos/1 oriented.wav" -ss 1 -ar 22050 \
  -c:a flac "$photos/3 palette.flac"

# What phones record: AAC in MP4, stereo at 44.1 kHz and a mono voice
# memo at 16 kHz, each beside a photo.
ffmpeg -loglevel error -i "$photos/1 oriented.wav" -ar 44100 -c:a aac \
  -b:a 128k "$out/voice/1 song.m4a"
ffmpeg -loglevel error -i "$photos/1 oriented.wav" -ac 1 -ar 16000 -c:a aac \
  -b:a 32k "$out/voice/2 memo.m4a"
cp "$made/IMG_1001.jpg" "$out/voice/1 song.jpg"
cp "$made/IMG_1002.png" "$out/voice/2 memo.png"

# Colourful photos, whose default grey adds colour contrast, each larger
# than a decoder hands over unscaled: ImageMagick's wizard as a camera's
# JPEG, its rose as a PNG, and shapes of many hues on a blue ground.
convert logo: -resize 200% -quality 92 "$out/colour/1 wizard.jpg"
convert rose: -resize 1400x920! "$out/colour/2 rose.png"
convert -size 1600x1200 gradient:'rgb(30,90,200)-rgb(120,200,255)' \
  -fill orange -draw 'circle 500,600 500,300' \
  -fill 'rgb(0,160,60)' -draw 'rectangle 900,200 1400,700' \
  -fill magenta -draw 'polygon 800,1100 1200,800 1500,1150' \
  -blur 0x2 -quality 92 "$out/colour/3 shapes.jpg"
# A camera-sized photo of a bird among leaves, from Debian's
# lomiri-wallpapers-20.04: libvips shrinks it as it loads, Wine's decoder
# reads it whole, and the grey must not tell the two apart.
bird=/usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg
[ -f "$bird" ] || {
  echo "windows_fixtures.sh: $bird is missing: install lomiri-wallpapers-20.04" >&2
  exit 1
}
cp "$bird" "$out/colour/4 bird.jpg"
# Logos on transparency: a black one, which falls on white, and a white
# one, which falls on black.
convert -size 400x400 xc:none -fill black -draw 'circle 200,200 200,80' \
  "$out/logos/1 black.png"
convert -size 400x400 xc:none -fill white -draw 'circle 200,200 200,80' \
  "$out/logos/2 white.png"

"$host/rovivar-cli" prepare "$photos" -o "$out/linux" --quiet
"$host/rovivar-cli" prepare "$out/colour" -o "$out/linux colour" --quiet
"$host/rovivar-cli" prepare "$out/logos" -o "$out/linux logos" --quiet
"$host/rovivar-cli" prepare "$out/voice" -o "$out/linux voice" --quiet
"$host/rovivar-cli" prepare "$photos" -o "$out/linux pad" --quiet --fit pad
"$host/rovivar-cli" prepare "$photos" -o "$out/linux start" --quiet \
  --start 1.5

printf 'not a picture\n' >"$out/bad picture/1.png"
cp "$photos/4 scan.tif" "$out/bad sound/1.tif"
printf 'not a sound\n' >"$out/bad sound/1.mp3"

# Files the decoders refuse, each for its own reason: cut short in the
# middle of its picture or sound, text named as a photo or a sound, and a
# phone's HEIF photo, which Windows reads only with extensions.
words=$out/words
head -c 200000 "$made/IMG_1001.jpg" >"$words/cut.jpg"
head -c 3000 "$made/IMG_1002.png" >"$words/cut.png"
printf 'not a picture\n' >"$words/text.jpg"
convert "$made/IMG_1002.png" "$words/phone.heic"
# Its index first, as phones write it, so that the cut falls in its sound.
ffmpeg -loglevel error -i "$out/voice/1 song.m4a" -c copy -movflags +faststart \
  "$made/indexed.m4a"
head -c 40000 "$made/indexed.m4a" >"$words/cut.m4a"
printf 'not a sound\n' >"$words/text.m4a"

# A phone's Live Photo with its sound off, and the same shot exported.
cp "$made/IMG_1001.jpg" "$out/live photo/1.jpg"
convert "$made/IMG_1001.jpg" "$out/live photo/1.png"
ffmpeg -loglevel error -f lavfi -i color=c=red:s=64x48:r=10 -t 1 \
  -c:v mpeg4 "$out/live photo/1.mov"
