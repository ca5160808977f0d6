#!/usr/bin/env bash
# Prints the Windows architecture this machine can run the tests in:
# win32 where 32-bit x86 code executes (the product as shipped), win64 where
# the kernel has no IA-32 emulation and only the 64-bit test bed can run.
if [ -n "${CARDWATCH_ARCH:-}" ]; then echo "$CARDWATCH_ARCH"; exit 0; fi
if [ -x /lib/ld-linux.so.2 ] && /lib/ld-linux.so.2 --version >/dev/null 2>&1 \
   && ! grep -q qemu-i386 /proc/sys/fs/binfmt_misc/* 2>/dev/null; then
  echo win32
else
  echo win64
fi
