#!/usr/bin/env bash
# Makes the pictures of the README and of docs/guide-ja.md: CardWatch on the
# demo log, on a virtual display, cut to its window (and any box it has up):
#   docs/screenshot.png          after a search from the first record
#   docs/guide/ticked.png        some rows ticked, the receipt mark typed
#   docs/guide/updated.png       the message after the update
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
docs="$root/docs"
# Start record of the search shown in the pictures.
first_record=1
# The rows ticked in the pictures (list positions) and the mark written.
ticked_rows="2 3 5"
receipt_mark="*"
mkdir -p "$docs/guide"
# Pictures to come, once drive_cardwatch can open the find box and choose the
# undo item (the places in docs/guide-ja.md are marked "Picture to come"):
#   --do "find JA1" --shot "$docs/guide/find.png"     the find box, a call typed
#   --do undo --shot "$docs/guide/undo.png"           the undo question after the update
"$root/scripts/demo.sh" --headless --window-only \
  --search "$first_record" --shot "$docs/screenshot.png" \
  --do "tick $ticked_rows" --do "mark $receipt_mark" --shot "$docs/guide/ticked.png" \
  --do update --shot "$docs/guide/updated.png" --do answer
