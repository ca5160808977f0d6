#!/usr/bin/env bash
# Makes the Wine prefix for one architecture (win32 or win64), once: a
# Japanese desktop's fonts under their Windows names, Wine's own window
# frames (no window manager runs under Xvfb), the Marlett symbol font.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh" "${1:?usage: wine-prefix.sh win32|win64}"
[ ! -f "$WINEPREFIX/.cardwatch-ready" ] || exit 0
echo "wine-prefix: creating the $cw_arch Wine prefix in $WINEPREFIX"
trap 'echo "wine-prefix: failed at line $LINENO (exit $?)" >&2' ERR
rm -rf "$WINEPREFIX"; mkdir -p "$WINEPREFIX"
# On a virtual display when there is none: without one, the services that
# wineboot starts cannot make their windows and it waits for them to time out.
if [ -n "${DISPLAY:-}" ]; then "$cw_wine" wineboot -i >/dev/null 2>&1
else xvfb-run -a "$cw_wine" wineboot -i >/dev/null 2>&1; fi
# Without a window manager Wine draws its own captions; hiding a window no longer stalls.
"$cw_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
for face in 'ＭＳ ゴシック' 'MS Gothic' 'ＭＳ Ｐゴシック' 'MS PGothic' 'MS UI Gothic' 'ＭＳ 明朝' 'MS Mincho'; do
  "$cw_wine" reg add "$key" /v "$face" /d IPAGothic /f >/dev/null 2>&1
done
"$WINESERVER" -w || true
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp -f /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
touch "$WINEPREFIX/.cardwatch-ready"
