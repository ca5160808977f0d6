#!/usr/bin/env bash
# Starts (detached) or stops the Wine server for a test run, so that each test
# program does not pay for the server's start-up and shut-down. start returns
# once wineboot has brought the services and the desktop up: a GUI test that
# came before them lost that race.
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh" "$1"
case "$2" in
  start) "$WINESERVER" -p >/dev/null 2>&1; "$cw_wine" wineboot >/dev/null 2>&1 </dev/null ;;
  stop)  "$WINESERVER" -k >/dev/null 2>&1 || true ;;
esac
exit 0
