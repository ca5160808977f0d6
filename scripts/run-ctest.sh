#!/usr/bin/env bash
# Runs the tests of one build folder under Wine, the GUI ones on a virtual
# display (Xvfb): run-ctest.sh BUILD_DIR [ctest options...]
set -euo pipefail
build=${1:?usage: run-ctest.sh BUILD_DIR [ctest options...]}
shift
# One retry: a GUI test under Xvfb and Wine may lose a race with the desktop at start-up.
exec xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --test-dir "$build" --output-on-failure -j 2 --repeat until-pass:2 "$@"
