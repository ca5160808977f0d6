#!/usr/bin/env bash
# Checks that a built orivel50.dll exports exactly the five entry points by bare name.
set -euo pipefail
dll=$1
expected="ORV_readv OrivelClose OrivelOpen QSL_Rcv SetDbsShare"
actual=$(i686-w64-mingw32-objdump -p "$dll" | sed -n '/Ordinal\/Name Pointer/,/^$/p' \
         | grep -E '^[[:space:]]*\[ *[0-9]+\] ' | sed 's/.*\] //' | sort | xargs)
if [ "$actual" != "$expected" ]; then
  echo "check-exports: $dll exports '$actual', expected '$expected'" >&2
  exit 1
fi
echo "check-exports: $dll exports $actual"
