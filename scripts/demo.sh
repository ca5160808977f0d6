#!/usr/bin/env bash
# Shows CardWatch on a demo log of 3000 contacts.
#
#   scripts/demo.sh                 with a display: runs the program there until
#                                   it is closed; without one: runs it on a
#                                   virtual display, takes a screenshot, prints
#                                   its path and closes the program
#   scripts/demo.sh --headless [--search START] [--find CALL] [--window-only] [--shot PNG]
#                                   the virtual-display route on purpose; with
#                                   --search it lists the unreceived cards from
#                                   record START before the screenshot, with
#                                   --find it then types CALL into the find box,
#                                   with --window-only the picture is cut to the
#                                   window (and the find box over it)
#
# The demo folder (build*/demo) holds the program, the stand-in library and
# the generated log; it is made anew on every run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

headless=
search_from=
find_call=
window_only=
shot=
while [ $# -gt 0 ]; do
  case "$1" in
    --headless) headless=1 ;;
    --search) search_from=$2; shift ;;
    --find) find_call=$2; shift ;;
    --window-only) window_only=1 ;;
    --shot) shot=$2; shift ;;
    *) echo "demo: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
[ -n "${DISPLAY:-}" ] || headless=1

# Demo log: size and seed, so every run shows the same contacts.
log_records=3000
log_seed=7
screen="-screen 0 1024x768x24"

"$root/scripts/setup.sh" >&2
arch=$("$root/scripts/host-arch.sh")
# Everything: the 32-bit product, and the test bed where 32-bit code cannot run.
build=$("$root/scripts/build.sh")

demo="$build/demo"
rm -rf "$demo"
mkdir -p "$demo"
cp "$build/bin/CardWatch.exe" "$build/bin/orivel50.dll" "$demo/"
python3 "$root/tools/genlog.py" "$log_records" --seed "$log_seed" --out "$demo/orivel.ovd"
[ -n "$shot" ] || shot="$demo/cardwatch.png"
case "$shot" in /*) ;; *) shot="$PWD/$shot" ;; esac

if [ -z "$headless" ]; then
  cd "$demo"
  exec "$root/scripts/wine-run.sh" "$arch" CardWatch.exe
fi

# The virtual-display route runs as one script under xvfb-run: the program,
# the helper that presses its buttons, and the screenshot see the same display.
export CW_ROOT="$root" CW_ARCH="$arch" CW_DEMO="$demo" CW_SHOT="$shot" CW_SEARCH="$search_from"
export CW_WINDOW_ONLY="$window_only" CW_FIND="$find_call"
export CW_DRIVE="$build/bin/drive_cardwatch.exe"
xvfb-run -a -s "$screen" bash -c '
  set -euo pipefail
  source "$CW_ROOT/scripts/wine-env.sh" "$CW_ARCH"
  cd "$CW_DEMO"
  "$cw_wine" CardWatch.exe >cardwatch.log 2>&1 &
  program=$!
  drive() { "$cw_wine" "$CW_DRIVE" "$@" 2>>drive.log | tr -d "\r"; }
  finish() { drive close >/dev/null || kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; }
  trap finish EXIT
  geometry=$(drive wait)
  [ -n "$geometry" ] || { echo "demo: CardWatch did not show its window (see $CW_DEMO/*.log)" >&2; exit 1; }
  if [ -n "$CW_SEARCH" ]; then
    count=$(drive search "$CW_SEARCH") || { echo "demo: the search did not finish (see $CW_DEMO/drive.log)" >&2; exit 1; }
    echo "demo: $count unreceived cards listed" >&2
  fi
  if [ -n "$CW_FIND" ]; then
    row=$(drive find "$CW_FIND") || { echo "demo: the find box did not answer (see $CW_DEMO/drive.log)" >&2; exit 1; }
    echo "demo: $CW_FIND found in row $row" >&2
  fi
  sleep 1  # let the last paint reach the display
  if [ -n "$CW_WINDOW_ONLY" ]; then
    read -r x y width height <<<"$geometry"
    /usr/bin/import -window root -crop "${width}x${height}+${x}+${y}" +repage "$CW_SHOT"
  else
    /usr/bin/import -window root "$CW_SHOT"
  fi
'
echo "$shot"
