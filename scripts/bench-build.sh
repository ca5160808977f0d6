# Sourced by the bench scripts: bench_build TARGET... sets the machine up,
# builds the targets in the bench's own build folder for what this machine
# runs (the shipped 32-bit product where 32-bit code runs, else the 64-bit
# test bed), and sets arch, build, machine_kind and build_label. Needs root set.
# name_the_build FILE names the build measured in every table heading of FILE.
bench_build() {
  # A Wine prefix of its own: a test run elsewhere that starts or stops its Wine
  # server cannot take the bench's processes down with it, nor share its server.
  export CARDWATCH_WINE_HOME=${CARDWATCH_WINE_HOME:-$HOME/.cache/cardwatch-bench}
  "$root/scripts/setup.sh" >&2
  arch=$("$root/scripts/host-arch.sh")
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
  fi
  cmake -S "$root" -B "$build" -G Ninja "${toolchain[@]}" >/dev/null
  cmake --build "$build" --target "$@" -j 2 >&2
}

name_the_build() {
  sed -i "s/^### .*/&, $build_label/" "$1"
}
