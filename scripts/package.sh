#!/usr/bin/env bash
# Makes dist/CardWatch-<version>-win32.zip, what a Windows operator downloads:
# the 32-bit program, the country file it reads (cty.csv, the build's copy),
# a sample settings file, the Japanese read-me (made from docs/guide-ja.md)
# and the licences. Then checks it: the zip is made a second
# time from a fresh staging and must come out byte for byte the same, and
# tools/package.py check must find it good. Any fault ends the script with a
# line that says what is wrong, and a non-zero exit.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

"$root/scripts/setup.sh" >&2
arch=$("$root/scripts/host-arch.sh")
# build/ holds the 32-bit product; the tools run from the folder this machine runs.
bin_root=$("$root/scripts/build.sh")

version=$(sed -n 's/^project(CardWatch VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package: no version in CMakeLists.txt's project()" >&2; exit 1; }
# Every entry carries the time of the last commit (or the caller's), never the clock's.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 315532800)}
zip_name="CardWatch-$version-win32.zip"
readme="はじめにお読みください.txt"
# The country file's licence, as Debian's hamradio-files package states it.
country_copyright=/usr/share/doc/hamradio-files/copyright
[ -f "$country_copyright" ] || { echo "package: $country_copyright is missing: install the package hamradio-files" >&2; exit 1; }

stage_and_zip() {  # stage_and_zip FOLDER ZIP
  local stage=$1 zip=$2
  rm -rf "$stage"; mkdir -p "$stage"
  # Without its symbols: less than half the size, and nothing an operator needs.
  # strip stamps the header with SOURCE_DATE_EPOCH, else with the clock.
  SOURCE_DATE_EPOCH=$epoch i686-w64-mingw32-strip -o "$stage/CardWatch.exe" build/bin/CardWatch.exe
  "$root/scripts/wine-run.sh" "$arch" "$bin_root/bin/make_sample_ini.exe" >"$stage/CardWatch.ini"
  python3 tools/package.py readme docs/guide-ja.md "$version" "$stage/$readme"
  python3 tools/package.py licence LICENSE "$country_copyright" "$stage/LICENSE.txt"
  cp build/cty.csv "$stage/cty.csv"
  python3 tools/package.py zip "$zip" "$epoch" CardWatch.exe="$stage/CardWatch.exe" cty.csv="$stage/cty.csv" \
    CardWatch.ini="$stage/CardWatch.ini" "$readme=$stage/$readme" LICENSE.txt="$stage/LICENSE.txt"
}

mkdir -p dist
rm -f dist/CardWatch-*-win32.zip
stage_and_zip build/package/stage "dist/$zip_name"
stage_and_zip build/package/again build/package/again.zip
if ! cmp -s "dist/$zip_name" build/package/again.zip; then
  echo "package: two makings of $zip_name from the same sources differ" >&2
  exit 1
fi
python3 tools/package.py check "dist/$zip_name" res/messages.h
# The check itself: each fault it must catch, in a zip made from the good one.
CW_PACKAGE_ZIP="dist/$zip_name" python3 tests/package/test_package_check.py 2>&1 | sed "s/^/package: /" >&2
echo "package: dist/$zip_name sha256 $(sha256sum "dist/$zip_name" | cut -d' ' -f1)"
