# Sourced by run.sh and test.sh: how many jobs a build may run at once, and the launchers.
# Every program of ours links the whole game, and a link takes about 2.2 GB under the
# sanitizers, so links get their own, smaller limit; a compile takes up to about 1.5 GB.
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
cap=$((mem_gb * 2 / 3 > 1 ? mem_gb * 2 / 3 : 1))
jobs=$(( $(nproc) < cap ? $(nproc) : cap ))
export OD_LINK_SLOTS="${OD_LINK_SLOTS:-$((mem_gb / 4 > 1 ? mem_gb / 4 : 1))}"
launchers=(-DCMAKE_CXX_LINKER_LAUNCHER="$root/scripts/link-slot.sh")
command -v ccache >/dev/null && launchers+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
