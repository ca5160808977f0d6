#!/usr/bin/env bash
# Makes the Wine prefix for one architecture (win32 or win64), once, and keeps
# its settings: a Japanese desktop's fonts under their Windows names, Wine's
# own window frames (no window manager runs under Xvfb), the Marlett symbol
# font, no debugger on a crash. A prefix made before gets the settings of this
# script anew whenever the script changes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh" "${1:?usage: wine-prefix.sh win32|win64}"
ready=$WINEPREFIX/.cardwatch-ready
version=$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)
[ "$(cat "$ready" 2>/dev/null)" != "$version" ] || exit 0
trap 'echo "wine-prefix: failed at line $LINENO (exit $?)" >&2' ERR
if [ ! -f "$ready" ]; then
  echo "wine-prefix: creating the $cw_arch Wine prefix in $WINEPREFIX"
  rm -rf "$WINEPREFIX"; mkdir -p "$WINEPREFIX"
  # On a virtual display when there is none: without one, the services that
  # wineboot starts cannot make their windows and it waits for them to time out.
  if [ -n "${DISPLAY:-}" ]; then "$cw_wine" wineboot -i >/dev/null 2>&1
  else xvfb-run -a "$cw_wine" wineboot -i >/dev/null 2>&1; fi
else
  echo "wine-prefix: settings of the $cw_arch Wine prefix in $WINEPREFIX"
  # A server a broken-off test run left behind (-p) would keep the wait below from ending.
  "$WINESERVER" -k 2>/dev/null || true
fi
# Without a window manager Wine draws its own captions; hiding a window no longer stalls.
"$cw_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
for face in 'ＭＳ ゴシック' 'MS Gothic' 'ＭＳ Ｐゴシック' 'MS PGothic' 'MS UI Gothic' 'ＭＳ 明朝' 'MS Mincho'; do
  "$cw_wine" reg add "$key" /v "$face" /d IPAGothic /f >/dev/null 2>&1
done
# A crash ends the process at once with its exception code: winedbg is never
# started (it would wait for a debugging session that no one holds). AeDebug's
# Auto=0 is no way out here: Wine then asks "Do you wish to debug it?" in a
# message box, which no one answers under Xvfb either.
"$cw_wine" reg add 'HKCU\Software\Wine\DllOverrides' /v winedbg.exe /d '' /f >/dev/null 2>&1
"$WINESERVER" -w || true
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp -f /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
echo "$version" >"$ready"
