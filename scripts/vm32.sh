#!/usr/bin/env bash
# Runs commands on an emulated machine that executes 32-bit x86 code, for
# hosts whose kernel runs none (IA-32 emulation off, no KVM): QEMU's full
# system emulator boots a small Debian 12 amd64 machine whose kernel does run
# 32-bit code, with 32-bit Wine, Xvfb, Japanese fonts and locale, and Python.
#
#   scripts/vm32.sh build [--refresh]
#       makes the machine's image, or brings it up to date when this script's
#       package list or start-up changed (--refresh: also upgrade its packages).
#       Cached in $CARDWATCH_VM32_HOME (default /var/cache/cardwatch/vm32),
#       outside the work tree. Needs root; packages come from the host's own
#       apt sources.
#       The image also holds the 32-bit Wine prefix the tests run in
#       (scripts/wine-prefix.sh, made on a first boot), so no run pays for it.
#   scripts/vm32.sh run COMMAND [ARGS...]
#       boots the machine, runs COMMAND as root inside it, in the current folder
#       (the repository is mounted at the same path), prints its output, powers
#       the machine off and exits with COMMAND's exit code; 124 when it timed
#       out, 125 when the machine failed (its console log is kept and named).
#
# Settings: CARDWATCH_VM32_TIMEOUT (seconds COMMAND may take, default 3600),
# CARDWATCH_VM32_MEM (default 4G), CARDWATCH_VM32_CPUS (default: the host's
# processors, at most 4).
#
# Every run starts from the same image; what the machine writes outside the
# repository is dropped. The repository is shared over 9p with the guest's page
# cache, so the host must not change its files during a run, and the guest's
# writes reach the host at the latest when it powers off.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
home=${CARDWATCH_VM32_HOME:-/var/cache/cardwatch/vm32}
rootfs=$home/rootfs
image=$home/root.img
stamp=$home/image.stamp

# What the machine needs to run the 32-bit tests: its kernel, 32-bit Wine, a
# virtual display, the fonts and locale of a Japanese Windows, and Python for
# the test runner (scripts/run-gtest.py).
packages="linux-image-amd64 kmod zstd procps psmisc iproute2 wine wine32:i386 fonts-wine
          fonts-ipafont-gothic locales xvfb xauth x11-utils python3"
# Exit codes of `run` besides the command's own.
readonly rc_timeout=124 rc_machine=125

say() { echo "vm32: $*" >&2; }
die() { say "$*"; exit "$rc_machine"; }

# PID 1 of the machine: mounts the shares, runs the command, records its exit
# code, powers off. The 9p cache (cache=loose) matters: without it, reads larger
# than one 9p message come back short, and Wine loads such sections unchecked.
write_init() {
  cat <<'EOF'
#!/bin/bash
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
mount -t proc proc /proc; mount -t sysfs sys /sys
mkdir -p /dev/pts /dev/shm; mount -t devpts devpts /dev/pts; mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run; mount -t tmpfs -o mode=1777 tmpfs /tmp
hostname vm32; ip link set lo up
modprobe -a 9p 9pnet_virtio
mkdir -p /mnt/ctl; mount -t 9p -o trans=virtio,version=9p2000.L ctl /mnt/ctl
share=$(cat /mnt/ctl/share)
mkdir -p "$share"
mount -t 9p -o trans=virtio,version=9p2000.L,msize=512000,cache=loose share "$share"
cd "$(cat /mnt/ctl/cwd)"
echo booted >/mnt/ctl/booted
timeout -k 10 "$(cat /mnt/ctl/timeout)" bash /mnt/ctl/cmd >>/mnt/ctl/out 2>&1 </dev/null
echo $? >/mnt/ctl/rc
cd /; kill -TERM -1 2>/dev/null; sleep 1; kill -KILL -1 2>/dev/null
sync; umount "$share" /mnt/ctl 2>/dev/null; mount -o remount,ro / 2>/dev/null; sync
echo o >/proc/sysrq-trigger; sleep 10
EOF
}

image_recipe() { echo "$packages"; write_init; cat "$root/scripts/wine-prefix.sh" "$root/scripts/wine-env.sh"; }

build() {
  local refresh=${1:-}
  [ "$(id -u)" = 0 ] || die "build needs root (debootstrap, chroot)"
  local want; want=$(image_recipe | sha256sum | cut -d' ' -f1)
  if [ -f "$image" ] && [ -z "$refresh" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$want" ]; then
    say "image up to date: $image"
    return
  fi
  local t0=$SECONDS
  if ! command -v qemu-system-x86_64 >/dev/null || ! command -v debootstrap >/dev/null; then
    say "installing qemu-system-x86 and debootstrap"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      qemu-system-x86 debootstrap e2fsprogs >/dev/null
  fi
  mkdir -p "$home"
  if [ ! -f "$rootfs/.bootstrapped" ]; then
    rm -rf "$rootfs"
    say "debootstrap into $rootfs (log: $home/debootstrap.log)"
    debootstrap --variant=minbase bookworm "$rootfs" >"$home/debootstrap.log" 2>&1 ||
      { tail -n 20 "$home/debootstrap.log" >&2; die "debootstrap failed"; }
    touch "$rootfs/.bootstrapped"
  fi
  # Packages come from where the host gets its own; no mirror is named here.
  cp /etc/resolv.conf "$rootfs/etc/resolv.conf"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    cp /etc/apt/sources.list.d/debian.sources "$rootfs/etc/apt/sources.list.d/"
    rm -f "$rootfs/etc/apt/sources.list"
  elif [ -f /etc/apt/sources.list ]; then
    cp /etc/apt/sources.list "$rootfs/etc/apt/sources.list"
  fi
  # No services start inside the chroot; no resume device for the initramfs.
  printf '#!/bin/sh\nexit 101\n' >"$rootfs/usr/sbin/policy-rc.d"
  chmod +x "$rootfs/usr/sbin/policy-rc.d"
  mkdir -p "$rootfs/etc/initramfs-tools/conf.d"
  echo RESUME=none >"$rootfs/etc/initramfs-tools/conf.d/resume"
  mountpoint -q "$rootfs/proc" || mount -t proc proc "$rootfs/proc"
  trap 'umount "$rootfs/proc" 2>/dev/null || true' EXIT
  say "packages (log: $home/apt.log)"
  chroot "$rootfs" /bin/bash -euc "
    export DEBIAN_FRONTEND=noninteractive LC_ALL=C
    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends $(echo $packages)
    ${refresh:+apt-get upgrade -y -qq}
    apt-get clean
    grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >>/etc/locale.gen
    locale -a | grep -qi '^ja_JP.utf8' || locale-gen" >"$home/apt.log" 2>&1 ||
    { tail -n 30 "$home/apt.log" >&2; die "installing the machine's packages failed"; }
  umount "$rootfs/proc"
  trap - EXIT
  echo vm32 >"$rootfs/etc/hostname"
  write_init >"$rootfs/usr/local/sbin/vm32-init"
  chmod +x "$rootfs/usr/local/sbin/vm32-init"
  say "image $image"
  local megabytes=$(( $(du -sm "$rootfs" | cut -f1) + 1024 ))
  rm -f "$image.new"
  truncate -s "${megabytes}M" "$image.new"
  mke2fs -q -F -t ext4 -L vm32 -d "$rootfs" "$image.new"
  mv "$image.new" "$image"
  say "32-bit Wine prefix (a first boot that keeps its writes)"
  boot_machine keep "$root/scripts/wine-prefix.sh" win32 ||
    { rm -f "$image"; die "making the Wine prefix on the machine failed"; }
  echo "$want" >"$stamp"
  say "image ready in $((SECONDS - t0)) s ($(du -sh "$image" | cut -f1) used)"
}

run() {
  [ $# -gt 0 ] || die "usage: vm32.sh run COMMAND [ARGS...]"
  [ -f "$stamp" ] && [ -f "$image" ] || die "no image in $home: run scripts/vm32.sh build first"
  boot_machine snapshot "$@"
}

# boot_machine snapshot|keep COMMAND [ARGS...]: one boot that runs COMMAND;
# with keep, what the machine writes to its disk stays in the image.
boot_machine() {
  local snapshot=on
  [ "$1" = snapshot ] || snapshot=off
  shift
  command -v qemu-system-x86_64 >/dev/null || die "qemu-system-x86_64 is missing: run scripts/vm32.sh build"
  local limit=${CARDWATCH_VM32_TIMEOUT:-3600}
  local cpus=${CARDWATCH_VM32_CPUS:-$(nproc)}
  [ "$cpus" -le 4 ] || cpus=4
  local kernel; kernel=$(ls "$rootfs"/boot/vmlinuz-* 2>/dev/null | sort -V | tail -n 1)
  [ -n "$kernel" ] || die "no kernel in $rootfs/boot: run scripts/vm32.sh build"
  local cwd=$PWD
  case "$cwd/" in "$root"/*) ;; *) cwd=$root ;; esac
  local ctl; ctl=$(mktemp -d "$home/run.XXXXXX")
  printf '%q ' "$@" >"$ctl/cmd"; echo >>"$ctl/cmd"
  echo "$limit" >"$ctl/timeout"; echo "$cwd" >"$ctl/cwd"; echo "$root" >"$ctl/share"; : >"$ctl/out"
  local share=security_model=none,multidevs=remap
  local accel=(-accel tcg,thread=multi)
  [ -w /dev/kvm ] && accel=(-accel kvm)
  # smap=off: QEMU 7.2's software emulation faults the 32-bit user-mode iret
  # that 32-bit Wine uses when SMAP is on, and the kernel kills Wine.
  local args=("${accel[@]}" -cpu max,smap=off -smp "$cpus" -m "${CARDWATCH_VM32_MEM:-4G}"
    -nodefaults -display none -no-reboot -nic none -serial "file:$ctl/console.log"
    -kernel "$kernel" -initrd "${kernel/vmlinuz/initrd.img}"
    -append "root=/dev/vda rw init=/usr/local/sbin/vm32-init console=ttyS0 quiet loglevel=3 mitigations=off panic=-1 fsck.mode=skip"
    -drive "file=$image,format=raw,if=virtio,snapshot=$snapshot,cache=unsafe"
    -virtfs "local,path=$ctl,mount_tag=ctl,$share"
    -virtfs "local,path=$root,mount_tag=share,$share")
  local t0=$SECONDS
  # The machine gets ten minutes more than the command to boot and power off.
  timeout -k 10 $((limit + 600)) qemu-system-x86_64 "${args[@]}" </dev/null >"$ctl/qemu.log" 2>&1 &
  local qemu=$!
  trap 'kill $qemu 2>/dev/null' INT TERM
  tail -n +1 -f --pid=$qemu "$ctl/out"
  local qemu_rc=0
  wait $qemu || qemu_rc=$?
  trap - INT TERM
  if [ ! -s "$ctl/rc" ]; then
    if [ ! -f "$ctl/booted" ]; then say "the machine did not boot (qemu exit $qemu_rc)"
    else say "the machine stopped before the command ended (qemu exit $qemu_rc)"; fi
    tail -n 20 "$ctl/console.log" "$ctl/qemu.log" >&2 || true
    say "console log kept: $ctl/console.log"
    exit "$rc_machine"
  fi
  local rc; rc=$(cat "$ctl/rc")
  [ "$rc" != "$rc_timeout" ] || say "the command timed out after $limit s"
  say "command exit $rc after $((SECONDS - t0)) s on the emulated machine"
  rm -rf "$ctl"
  return "$rc"
}

case "${1:-}" in
  build) shift; [ "${1:-}" != --refresh ] || set -- 1; build "${1:-}" ;;
  run) shift; run "$@" ;;
  *) sed -n '2,/^set /p' "$0" | grep '^#' | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
