#!/usr/bin/env bash
# Starts (detached) or stops the Wine server for a test run, so that each test
# program does not pay for the server's start-up and shut-down.
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh" "$1"
case "$2" in
  start) setsid bash -c '"$WINESERVER" -p; "$0" wineboot' "$cw_wine" >/dev/null 2>&1 </dev/null & sleep 1 ;;
  stop)  "$WINESERVER" -k >/dev/null 2>&1 || true ;;
esac
exit 0
