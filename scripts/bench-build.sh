# Sourced by the bench scripts (needs root set):
#
# bench_build TARGET... sets the machine up, builds the targets in the bench's
# own build folder for what this machine runs (the shipped 32-bit product
# where 32-bit code runs, else the 64-bit test bed), and sets arch, build,
# machine_kind and build_label (the build every table names).
# bench_build_tree SOURCE BUILD TARGET... builds the targets of another source
# tree for the same machine (scripts/bench-ab.sh).
# bench_run_facts COMMAND_LINE prints how, where and when this run measures,
# as figures (run.*) for scripts/bench_report.py.
# bench_report ARGS... runs scripts/bench_report.py.
# windows_path PATH is PATH as Wine sees it; on_display COMMAND... runs it on
# a virtual display when there is none.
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
  if [ "$arch" = win64 ]; then
    build="$root/build64-bench"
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
  bench_build_tree "$root" "$build" "$@"
}

bench_build_tree() {
  local source=$1 build_dir=$2
  shift 2
  local toolchain=()
  [ "$arch" = win32 ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-x86_64.cmake")
  cmake -S "$source" -B "$build_dir" -G Ninja "${toolchain[@]}" >/dev/null
  cmake --build "$build_dir" --target "$@" -j 2 >&2
}

bench_run_facts() {
  local wine_version
  wine_version=$(source "$root/scripts/wine-env.sh" "$arch"; "$cw_wine" --version 2>/dev/null || echo unknown)
  printf 'run.%s\t%s\n' \
    command "$1" \
    date "$(date -u '+%Y-%m-%d %H:%M UTC')" \
    build "$build_label" \
    machine "$machine_kind" \
    cpu "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)" \
    cores "$(nproc)" \
    kernel "$(uname -r)" \
    wine "$wine_version" \
    load_average "$(cut -d' ' -f1-3 /proc/loadavg)"
}

bench_report() { python3 "$root/scripts/bench_report.py" "$@"; }

windows_path() { local p=$1; echo "Z:${p//\//\\}"; }

on_display() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1024x768x24" "$@"
  fi
}
