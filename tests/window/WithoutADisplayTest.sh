#!/bin/sh
# Without a display, fourfold answers --help and --version and says what is
# wrong with its command line; started to open its window, it says that it
# needs a display and fails. Each answer is in the language --lang names, or
# else the first Japanese or English of the locale's languages.
# Usage: WithoutADisplayTest.sh <program> <version>
program=$1
version=$2
fail() {
    echo "without a display: $*" >&2
    exit 1
}
# run [VARIABLE=value...] -- [argument...]: the program's output and status,
# with no display and only the locale variables given.
run() {
    locale=
    while [ "$1" != -- ]; do
        locale="$locale $1"
        shift
    done
    shift
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL \
        -u LC_MESSAGES -u LANG $locale "$program" "$@" 2>&1)
    status=$?
}
japanese='ウィンドウの言語: ja（日本語）または en（英語）'
english="The window's language: ja (Japanese) or en (English)"

run -- --lang en
[ "$status" -eq 1 ] &&
    [ "$output" = "fourfold: this program needs a display, but neither DISPLAY nor WAYLAND_DISPLAY is set." ] ||
    fail "in English: $status $output"
run -- --lang ja
[ "$status" -eq 1 ] && printf '%s' "$output" | grep -q 'needs a display' &&
    printf '%s' "$output" | grep -q '画面（ディスプレイ）が必要ですが' || fail "in Japanese: $status $output"

run -- --version
[ "$status" -eq 0 ] && [ "$output" = "fourfold $version" ] || fail "--version: $status $output"
run -- --lang fr
[ "$status" -eq 2 ] && printf '%s' "$output" | grep -q -- '--lang takes ja or en' ||
    fail "--lang fr: $status $output"

# help <expected caption> [VARIABLE=value...] [-- argument...]
help() {
    expected=$1
    shift
    case " $* " in *" -- "*) run "$@" --help ;; *) run "$@" -- --help ;; esac
    [ "$status" -eq 0 ] && printf '%s' "$output" | grep -qF -- "--lang <ja|en>  $expected" ||
        fail "--help with $*: $output"
}
help "$english"
help "$english" LC_ALL=C.UTF-8
help "$english" LANG=POSIX
help "$english" LANG=de_DE.UTF-8
help "$japanese" LANG=ja_JP.UTF-8
help "$japanese" LC_MESSAGES=ja_JP.UTF-8 LANG=en_US.UTF-8
help "$japanese" LANGUAGE=de:ja:en LANG=en_US.UTF-8
help "$english" LANGUAGE=en LC_ALL=ja_JP.UTF-8
help "$english" LANG=ja_JP.UTF-8 -- --lang en
help "$japanese" LC_ALL=C -- --lang ja
printf 'fourfold answers without a display\n'
