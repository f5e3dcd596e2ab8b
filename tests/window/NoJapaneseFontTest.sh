#!/bin/sh
# Where no installed font has Japanese characters, fourfold says so in one line
# on standard error at start; where one has, it says nothing of fonts.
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

start() { # start <stderr file> [environment...]
    errors=$1
    shift
    env QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" "$@" "$program" >/dev/null 2>"$errors"
}

start "$folder/latin" FONTCONFIG_FILE="$folder/fonts.conf" || exit 1
start "$folder/usual" || exit 1
cat "$folder/latin"
[ "$(grep -c 'font' "$folder/latin")" -eq 1 ] &&
    grep -q '^fourfold: no installed font has Japanese characters' "$folder/latin" &&
    ! grep -q 'font' "$folder/usual"
