#!/bin/sh
# Builds the Debian package, checks it with lintian, unpacks it into a
# temporary root and runs what it installs from there: the report tool, and
# the window program started through its link on the PATH in each of its
# languages, whose help must open in that language (the help files are found
# beside the program the link leads to).
# Usage: PackageTest.sh <CPackConfig.cmake> <window probe library> <expected contents> <version>
set -eu
config=$1
probe=$2
expected=$3
version=$4
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
fail() {
    echo "package test: $*" >&2
    exit 1
}

cpack --config "$config" -B "$folder/out" >"$folder/cpack.log" || {
    cat "$folder/cpack.log"
    fail "cpack failed"
}
package=$folder/out/fourfold_${version}-1_amd64.deb
[ -f "$package" ] || fail "no package $package"

# Modes, owners and link targets, without sizes and dates.
dpkg-deb -c "$package" | awk '{ $3 = $4 = $5 = ""; print }' | tr -s ' ' >"$folder/contents"
diff -u "$expected" "$folder/contents" || fail "the package's files differ from $expected"

lintian --fail-on error "$package" || fail "lintian found errors"

root=$folder/root
dpkg-deb -x "$package" "$root"
desktop-file-validate "$root/usr/share/applications/io.github.fourfold.Fourfold.desktop" ||
    fail "desktop entry refused"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.fourfold.Fourfold.metainfo.xml" ||
    fail "AppStream metadata refused"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/io.github.fourfold.Fourfold.metainfo.xml" ||
    fail "AppStream metadata without release $version"

"$root/usr/bin/fourfold-report" 40 15 15 3 >"$folder/report" || fail "fourfold-report failed"
grep -q '^CHISQ=0.821166207529844' "$folder/report" || fail "unexpected report"

[ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/fourfold" --version)" = \
    "fourfold $version" ] || fail "fourfold --version"

run() { # run <language>: starts the window under the probe
    env QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" "$root/usr/bin/fourfold" --lang "$1" \
        >"$folder/probe" 2>"$folder/errors" || fail "fourfold failed: $(cat "$folder/errors")"
    cat "$folder/probe"
    grep -qx 'icon-sizes: 16 22 24 32 48 64 128 256' "$folder/probe" || fail "window icon missing"
    ! grep -q 'font' "$folder/errors" || fail "font warning: $(cat "$folder/errors")"
}
run ja
grep -qx "help-title: ヘルプ（バージョン $version）" "$folder/probe" || fail "help viewer title"
grep -q '^help-first-line: 2x2分割表の独立性の検定' "$folder/probe" || fail "help did not open"
run en
grep -qx 'window-title: 2x2 Contingency Table Independence Test' "$folder/probe" ||
    fail "English window title"
grep -qx "help-title: Help (version $version)" "$folder/probe" || fail "English help viewer title"
grep -q '^help-first-line: 2x2 Contingency Table Independence Test' "$folder/probe" ||
    fail "English help did not open"
