#!/bin/sh
# Where no installed font has Japanese characters, the Japanese window says so
# in one line on standard error at start; where one has, and in English,
# whose captions need none, it says nothing of fonts.
# Usage: NoJapaneseFontTest.sh <program> <window probe library>
program=$1
probe=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cat >"$folder/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation2</dir>
  <cachedir>$folder/cache</cachedir>
</fontconfig>
CONF

start() { # start <stderr file> <language> [environment...]
    errors=$1
    language=$2
    shift 2
    env QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" "$@" "$program" --lang "$language" \
        >/dev/null 2>"$errors"
}

start "$folder/latin" ja FONTCONFIG_FILE="$folder/fonts.conf" || exit 1
start "$folder/usual" ja || exit 1
start "$folder/english" en FONTCONFIG_FILE="$folder/fonts.conf" || exit 1
cat "$folder/latin"
[ "$(grep -c 'font' "$folder/latin")" -eq 1 ] &&
    grep -q '^fourfold: no installed font has Japanese characters' "$folder/latin" &&
    ! grep -q 'font' "$folder/usual" && ! grep -q 'font' "$folder/english"
