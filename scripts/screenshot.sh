#!/usr/bin/env bash
# Makes docs/screenshot.png for the README: CardWatch on the demo log, on a
# virtual display, after a search from the first record, cut to its window.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Start record of the search shown in the picture.
first_record=1
mkdir -p "$root/docs"
"$root/scripts/demo.sh" --headless --search "$first_record" --window-only --shot "$root/docs/screenshot.png"
