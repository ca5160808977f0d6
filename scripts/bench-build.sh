# Sourced by the bench scripts: bench_build TARGET... sets the machine up,
# builds the targets in the bench's own build folder for what this machine
# runs (the shipped 32-bit product where 32-bit code runs, else the 64-bit
# test bed), and sets arch, build, machine_kind and build_label. Needs root set.
# name_the_build FILE names the build measured in every table heading of FILE.
#
# CARDWATCH_BENCH_PREBUILT=1: the build folder is built already and nothing is
# set up or built here, as on the emulated machine (scripts/vm32.sh), which has
# no compiler: build it on the host first (scripts/bench-vm32.sh does).
bench_build() {
  # A Wine prefix of its own: a test run elsewhere that starts or stops its Wine
  # server cannot take the bench's processes down with it, nor share its server.
  export CARDWATCH_WINE_HOME=${CARDWATCH_WINE_HOME:-$HOME/.cache/cardwatch-bench}
  [ -n "${CARDWATCH_BENCH_PREBUILT:-}" ] || "$root/scripts/setup.sh" >&2
  arch=${CARDWATCH_BENCH_ARCH:-$("$root/scripts/host-arch.sh")}
  local toolchain=()
  if [ "$arch" = win64 ]; then
    build="$root/build64-bench"
    toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake")
    machine_kind="64-bit test bed (x86_64 build) under 64-bit Wine on Linux: this kernel runs no 32-bit x86 code"
    build_label="64-bit test bed (x86_64 build)"
  else
    build="$root/build-bench"
    machine_kind="32-bit product (i686 build) under 32-bit Wine on Linux"
    build_label="32-bit product (i686 build)"
    if grep -qs QEMU /sys/class/dmi/id/sys_vendor && [ ! -e /dev/kvm ]; then
      machine_kind="$machine_kind, on a machine emulated by QEMU without KVM (scripts/vm32.sh: compute-bound work runs 25 to 30 times slower than natively; read the ratios)"
      build_label="$build_label, emulated machine"
    fi
  fi
  [ -z "${CARDWATCH_BENCH_PREBUILT:-}" ] || return 0
  cmake -S "$root" -B "$build" -G Ninja "${toolchain[@]}" >/dev/null
  cmake --build "$build" --target "$@" -j 2 >&2
}

name_the_build() {
  sed -i "s/^### .*/&, $build_label/" "$1"
}
