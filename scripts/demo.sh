#!/usr/bin/env bash
# Shows CardWatch on a demo log of 3000 contacts.
#
#   scripts/demo.sh                 with a display: runs the program there until
#                                   it is closed; without one: runs it on a
#                                   virtual display, lists the unreceived cards
#                                   from the first record, takes a screenshot,
#                                   prints its path and closes the program
#   scripts/demo.sh --headless [--window-only] [--dpi N] [STEP...]
#                                   the virtual-display route on purpose; with
#                                   --dpi the program starts on a screen of N
#                                   DPI (144: 150%; Wine's LogPixels, set for
#                                   its start only, on a display as much larger);
#                                   the steps run in the order given:
#     --search START                lists the unreceived cards from record START
#     --find CALL                   types CALL into the find box (Ctrl+F)
#     --do "COMMAND ARGS"           any command of drive_cardwatch (tests/app),
#                                   e.g. --do "tick 1 2 3", --do "mark *",
#                                   --do update, --do answer
#     --shot PNG                    takes a screenshot, with --window-only cut
#                                   to the program's window and any box it has up
#                                   Without steps: --search 1 and a screenshot.
#
# The demo folder (build*/demo) holds the program, the stand-in library and
# the generated log; it is made anew on every run. With --confirmations it
# also holds confirmations.adi, confirmations of some of the log's contacts
# (tools/orv2adif.py), for --do "confirm confirmations.adi utc".
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The record the default search starts from: the whole demo log.
default_search_from=1

headless=
window_only=
confirmations=
dpi=
steps=()
shots=()
while [ $# -gt 0 ]; do
  case "$1" in
    --headless) headless=1 ;;
    --search) steps+=("search $2"); shift ;;
    --do) steps+=("$2"); shift ;;
    --find) steps+=("find $2"); shift ;;
    --window-only) window_only=1 ;;
    --confirmations) confirmations=1 ;;
    --dpi) dpi=$2; shift ;;
    --shot)
      case "$2" in /*) shot=$2 ;; *) shot="$PWD/$2" ;; esac
      steps+=("shot $shot"); shots+=("$shot"); shift ;;
    *) echo "demo: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
[ -n "${DISPLAY:-}" ] || headless=1

# Demo log: size and seed, so every run shows the same contacts.
log_records=3000
log_seed=7
base_dpi=96
screen_width=1024
screen_height=768
if [ -n "$dpi" ]; then
  [[ "$dpi" =~ ^[1-9][0-9]*$ ]] || { echo "demo: --dpi takes a number, not $dpi" >&2; exit 2; }
  screen_width=$((screen_width * dpi / base_dpi))
  screen_height=$((screen_height * dpi / base_dpi))
fi
screen="-screen 0 ${screen_width}x${screen_height}x24"

"$root/scripts/setup.sh" >&2
arch=$("$root/scripts/host-arch.sh")
# Everything: the 32-bit product, and the test bed where 32-bit code cannot run.
build=$("$root/scripts/build.sh")

demo="$build/demo"
rm -rf "$demo"
mkdir -p "$demo"
cp "$build/bin/CardWatch.exe" "$build/bin/orivel50.dll" "$demo/"
python3 "$root/tools/genlog.py" "$log_records" --seed "$log_seed" --out "$demo/orivel.ovd"
[ -z "$confirmations" ] || python3 "$root/tools/orv2adif.py" "$demo/orivel.ovd" --misses --out "$demo/confirmations.adi"
# What a newcomer came to see: the list filled, in a picture.
[ ${#steps[@]} -gt 0 ] || steps=("search $default_search_from")
if [ ${#shots[@]} -eq 0 ]; then
  shots=("$demo/cardwatch.png")
  steps+=("shot ${shots[0]}")
fi

if [ -z "$headless" ]; then
  cd "$demo"
  exec "$root/scripts/wine-run.sh" "$arch" CardWatch.exe
fi

# The virtual-display route runs as one script under xvfb-run: the program,
# the helper that presses its buttons, and the screenshots see the same display.
export CW_ROOT="$root" CW_ARCH="$arch" CW_DEMO="$demo" CW_WINDOW_ONLY="$window_only" CW_DPI="$dpi"
export CW_DRIVE="$build/bin/drive_cardwatch.exe"
export CW_STEPS
CW_STEPS=$(printf '%s\n' "${steps[@]}")
xvfb-run -a -s "$screen" bash -c '
  set -euo pipefail
  set -f  # step arguments such as the mark * are words, not patterns
  source "$CW_ROOT/scripts/wine-env.sh" "$CW_ARCH"
  cd "$CW_DEMO"
  # Wine reads the system DPI as a process starts: set for CardWatch alone, then put back.
  desktop="HKCU\\Control Panel\\Desktop"
  restore_dpi() { :; }
  if [ -n "$CW_DPI" ]; then
    previous=$("$cw_wine" reg query "$desktop" /v LogPixels 2>/dev/null | tr -d "\r" | awk "/LogPixels/ {print \$3}" || true)
    restore_dpi() {
      if [ -n "$previous" ]; then "$cw_wine" reg add "$desktop" /v LogPixels /t REG_DWORD /d "$((previous))" /f >/dev/null 2>&1
      else "$cw_wine" reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1; fi
      restore_dpi() { :; }
    }
    "$cw_wine" reg add "$desktop" /v LogPixels /t REG_DWORD /d "$CW_DPI" /f >/dev/null 2>&1
  fi
  "$cw_wine" CardWatch.exe >cardwatch.log 2>&1 &
  program=$!
  drive() { "$cw_wine" "$CW_DRIVE" "$@" 2>>drive.log | tr -d "\r" | iconv -f CP932 -t UTF-8; }
  finish() { restore_dpi || true; drive close >/dev/null || kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; }
  trap finish EXIT
  [ -n "$(drive wait)" ] || { echo "demo: CardWatch did not show its window (see $CW_DEMO/*.log)" >&2; exit 1; }
  restore_dpi
  while read -r step args; do
    case "$step" in
      shot)
        sleep 1  # let the last paint reach the display
        if [ -n "$CW_WINDOW_ONLY" ]; then
          read -r x y width height <<<"$(drive frame)"
          /usr/bin/import -window root -crop "${width}x${height}+${x}+${y}" +repage "$args"
        else
          /usr/bin/import -window root "$args"
        fi ;;
      search)
        count=$(drive search $args) || { echo "demo: the search did not finish (see $CW_DEMO/drive.log)" >&2; exit 1; }
        echo "demo: $count unreceived cards listed" >&2 ;;
      *)
        answer=$(drive "$step" $args) || { echo "demo: drive_cardwatch $step $args failed (see $CW_DEMO/drive.log)" >&2; exit 1; }
        [ -z "$answer" ] || echo "demo: $step: $answer" >&2 ;;
    esac
  done <<<"$CW_STEPS"
'
printf '%s\n' "${shots[@]}"
