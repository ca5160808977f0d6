# Sourced by every script that runs Wine. Usage: source wine-env.sh win32|win64
# One prefix per architecture, a Japanese code page inside (GetACP() == 932).
cw_arch=${1:-win64}
export WINEPREFIX=${CARDWATCH_WINE_HOME:-$HOME/.cache/cardwatch}/wine-$cw_arch
export WINEARCH=$cw_arch
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml='
export LC_ALL=ja_JP.UTF-8
if [ "$cw_arch" = win64 ]; then
  # Debian's wrapper prefers the 32-bit loader when it is installed.
  export WINELOADER=/usr/lib/wine/wine64
  export WINESERVER=/usr/lib/wine/wineserver64
  cw_wine=$WINELOADER
else
  export WINESERVER=/usr/lib/wine/wineserver32
  [ -x "$WINESERVER" ] || WINESERVER=/usr/bin/wineserver
  cw_wine=/usr/lib/wine/wine
fi
