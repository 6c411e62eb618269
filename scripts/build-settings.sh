# Sourced by run.sh and test.sh: how many jobs a build may run at once, and the launchers.
# A compile takes up to about 1.5 GB and a link less than 1 GB, so jobs stay within the
# cores and two thirds of the free memory in GB.
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
cap=$((mem_gb * 2 / 3 > 1 ? mem_gb * 2 / 3 : 1))
jobs=$(( $(nproc) < cap ? $(nproc) : cap ))
launchers=()
if command -v ccache >/dev/null; then
  launchers+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Hash the compiler's own dependency list instead of preprocessing every file a second time:
  # from a cold cache (CI's) that second pass is a twentieth of the build.
  export CCACHE_DEPEND="${CCACHE_DEPEND:-true}"
fi

# Warns when the disk holding the build tree has less free than a build from scratch takes
# (about $1 GB); a full disk otherwise shows up as odd assembler and linker errors.
warn_if_disk_short() {
  local free_gb
  free_gb=$(df -P --block-size=1G "$root" | awk 'NR == 2 {print $4}')
  if ((free_gb < $1)); then
    echo "$(basename "$0"): only ${free_gb} GB free on the disk of $root; a build from scratch takes about $1 GB" >&2
  fi
}
