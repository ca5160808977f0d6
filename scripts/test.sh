#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test under Wine; the
# windows of the GUI tests go to a virtual display (Xvfb).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
bin_root=$("$root/scripts/build.sh")
cd "$bin_root"
# The 32-bit product's exports, whatever the machine runs.
"$root/scripts/check-exports.sh" "$root/build/bin/orivel50.dll"
# One retry: a GUI test under Xvfb and Wine may lose a race with the desktop at start-up.
xvfb-run -a -s "-screen 0 1024x768x24" ctest --output-on-failure -j 2 --repeat until-pass:2 "$@"
