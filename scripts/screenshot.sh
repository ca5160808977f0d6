#!/usr/bin/env bash
# Makes the pictures of the README and of docs/guide-ja.md: CardWatch on the
# demo log, on a virtual display, cut to its window (and any box it has up):
#   docs/screenshot.png          after a search from the first record
#   docs/guide/ticked.png        some rows ticked, the receipt mark typed
#   docs/guide/updated.png       the message after the update
#   docs/guide/undo.png          the undo's question after that update
#   docs/guide/find.png          the find box over the list, a call typed
#   docs/guide/confirm.png       the report of a confirmation file over the ticked list
#   docs/guide/awards.png        the award window over the list, some rows ticked
#   docs/screenshot-144dpi.png   the same search on a screen at 150% (144 DPI)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
docs="$root/docs"
# Start record of the search shown in the pictures.
first_record=1
# The rows ticked in the pictures (list positions) and the mark written.
ticked_rows="2 3 5"
receipt_mark="*"
mkdir -p "$docs/guide"
# The call typed into the find box: the first of several contacts.
find_call="JA1"
"$root/scripts/demo.sh" --headless --window-only \
  --search "$first_record" --shot "$docs/screenshot.png" \
  --do "tick $ticked_rows" --do "mark $receipt_mark" --shot "$docs/guide/ticked.png" \
  --do update --shot "$docs/guide/updated.png" --do answer \
  --do undo --shot "$docs/guide/undo.png" --do "answer yes" --do answer \
  --find "$find_call" --shot "$docs/guide/find.png"
# Rows ticked from confirmations of the demo log's contacts (its times taken as UTC).
"$root/scripts/demo.sh" --headless --window-only --confirmations \
  --search "$first_record" --do "confirm confirmations.adi utc" --shot "$docs/guide/confirm.png"
# The award window over the list, with the ticked rows' cards counted as written.
"$root/scripts/demo.sh" --headless --window-only \
  --search "$first_record" --do "tick $ticked_rows" --do awards --shot "$docs/guide/awards.png"
# The same list on a screen at 150%: the program scales itself, sharp, not stretched.
"$root/scripts/demo.sh" --headless --window-only --dpi 144 \
  --search "$first_record" --shot "$docs/screenshot-144dpi.png"
