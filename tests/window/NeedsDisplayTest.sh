#!/bin/sh
# Started without a display, fourfold must say that it needs one and fail.
program=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -ne 0 ] && printf '%s' "$output" | grep -q 'needs a display'
