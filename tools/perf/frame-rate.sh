#!/usr/bin/env bash
# The frame-rate table in one command: runs the game windowed at 720x1280 under Xvfb, pinned to
# two cores, and counts the frames it presents (an LD_PRELOAD counter on SDL_GL_SwapWindow) over
# a fixed wall-clock window after a warm-up, for play (the autopilot on a mid map) at the default
# render scale and at scale 1, and the main menu; then play once unpinned for the main thread's
# CPU per frame. When Debian's neverball is installed, a level of it (clicked into play when
# xdotool is there) runs alternated with the game at the same size under the same counter, and
# the table gives the game's ratio to it. With the bench built, each pair also boots it headless
# (and plays the map) and windowed, for the start-up beyond the designed waits and the peak RSS.
#   tools/perf/frame-rate.sh [--build DIR] [--pairs N] [--warmup S] [--window S] [--map ID]
#                            [--cores LIST]
# DIR is a build tree (build/release by default; the game and the counter are built in it when
# missing). Each run starts the program afresh; the warm-up counts from its first frame.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/release
pairs=3
warmup=5
window=10
map=
cores=0,1
while [[ $# -gt 0 ]]; do
    case $1 in
        --build) build=$(realpath "$2"); shift 2 ;;
        --pairs) pairs=$2; shift 2 ;;
        --warmup) warmup=$2; shift 2 ;;
        --window) window=$2; shift 2 ;;
        --map) map=$2; shift 2 ;;
        --cores) cores=$2; shift 2 ;;
        -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "frame-rate.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
    esac
done
[[ $pairs =~ ^[1-9][0-9]*$ ]] || { echo "frame-rate.sh: --pairs wants a count, not $pairs" >&2; exit 2; }

game=$build/apps/game/obstacle-dash
bench=$build/apps/bench/game/obstacle-dash-bench
counter=$build/tools/perf/libswapcount.so
if [[ ! -x $game || ! -f $counter ]]; then
    [[ -f $build/CMakeCache.txt ]] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target obstacle-dash od_swapcount -j2 >/dev/null
fi
[[ -x $bench ]] || cmake --build "$build" --target obstacle-dash-bench -j2 >/dev/null 2>&1 || true
command -v Xvfb >/dev/null || { echo "frame-rate.sh: needs Xvfb (apt-get install xvfb)" >&2; exit 1; }
neverball=$(command -v neverball || true)
[[ -z $neverball && -x /usr/games/neverball ]] && neverball=/usr/games/neverball

work=$(mktemp -d /tmp/frame-rate.XXXXXX)
xvfb=
# Set when a run failed: its log, which the message names, must outlive the script.
keep=
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    if [[ -n $keep ]]; then
        echo "frame-rate.sh: the logs are kept in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT

# A display of our own; Xvfb says which number it took.
Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 3>"$work/display" &
xvfb=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { echo "frame-rate.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
export SDL_AUDIODRIVER=dummy

# A mid map: the middle one of the game's list.
if [[ -z $map ]]; then
    mapfile -t ids < <("$game" --list-maps | awk '$2 ~ /^[0-9]+$/ {print $2}')
    [[ ${#ids[@]} -gt 0 ]] || { echo "frame-rate.sh: the game lists no maps" >&2; exit 1; }
    map=${ids[$((${#ids[@]} / 2))]}
fi

# Neverball's own settings: our window size, no vsync, kept apart from the user's.
if [[ -n $neverball ]]; then
    mkdir -p "$work/nb/.neverball"
    printf 'fullscreen 0\nwidth 720\nheight 1280\nvsync 0\n' >"$work/nb/.neverball/neverballrc"
fi
level=map-medium/zigzag.sol
start="its intro panel"
command -v xdotool >/dev/null && start="in play, the intro clicked away"

# The pinned cores' busy time so far, in clock ticks.
cpu_list=$(tr ',' '\n' <<<"$cores" | awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); ++c) print c }' | paste -sd' ')
busy_ticks() {
    awk -v list="$cpu_list" 'BEGIN { n = split(list, l, " "); for (i = 1; i <= n; ++i) want["cpu" l[i]] = 1 }
        $1 in want { t += $2 + $3 + $4 + $7 + $8 } END { print t + 0 }' /proc/stat
}
# A process's own CPU time (all its threads), in clock ticks.
own_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# run NAME PIN COMMAND...: one counted run; appends "NAME fps main_cpu_ms peak_rss_mb" to results.
# A pinned run also says how busy other programs kept its cores meanwhile ("others"), so a
# disturbed figure shows.
run() {
    local name=$1 pin=$2
    shift 2
    local out=$work/$name.out
    rm -f "$out"
    local prefix=()
    [[ $pin == pinned ]] && prefix=(taskset -c "$cores")
    local busy0 t0
    busy0=$(busy_ticks)
    t0=$(date +%s.%N)
    SWAPCOUNT_OUT=$out SWAPCOUNT_WARMUP=$warmup SWAPCOUNT_WINDOW=$window LD_PRELOAD=$counter \
        "${prefix[@]}" "$@" >"$work/$name.log" 2>&1 &
    local pid=$!
    # Past neverball's level intro into play, where xdotool can click.
    if [[ ${click:-} == 1 ]] && command -v xdotool >/dev/null; then
        sleep 2
        xdotool mousemove 360 640 click 1 2>/dev/null || true
    fi
    local limit=$(((warmup + window) * 10 + 600))
    for ((i = 0; i < limit; ++i)); do
        [[ -s $out ]] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    local own others=""
    own=$(own_ticks "$pid")
    if [[ $pin == pinned ]]; then
        others=$(awk -v b0="$busy0" -v b1="$(busy_ticks)" -v own="$own" -v t0="$t0" -v t1="$(date +%s.%N)" \
            -v n="$(wc -w <<<"$cpu_list")" -v hz="$(getconf CLK_TCK)" \
            'BEGIN { o = (b1 - b0 - own) / hz / ((t1 - t0) * n) * 100; printf " others=%.0f%%", o < 0 ? 0 : o }')
        echo "${others#* others=}" | tr -d '%' >>"$work/others"
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [[ ! -s $out ]]; then
        echo "frame-rate.sh: $name gave no count (its output: $work/$name.log)" >&2
        keep=1
        tail -5 "$work/$name.log" >&2
        echo "$name 0 0 0" >>"$work/results"
        return
    fi
    local line
    line=$(cat "$out")
    echo "$name $(sed -E 's/.*fps=([0-9.]+).*main_cpu_ms=([0-9.]+).*peak_rss_mb=([0-9.]+).*/\1 \2 \3/' <<<"$line")" >>"$work/results"
    printf '  %-16s %s%s\n' "$name" "$line" "$others"
}

# startup NAME BENCH-ARGS...: one bench boot; appends "NAME beyond_waits_ms max_frame_ms peak_rss_mb"
# to startups (the peak RSS of a map's run when it played one, else the process's at the end).
startup() {
    local name=$1
    shift
    local json=$work/$name.json
    if ! taskset -c "$cores" "$bench" "$@" --benchmark_out="$json" --benchmark_out_format=json >"$work/$name.log" 2>&1; then
        echo "frame-rate.sh: the bench's $name run failed (its output: $work/$name.log)" >&2
        keep=1
        return
    fi
    # The first value of a counter in the bench's JSON, empty when it has none.
    value() { awk -v key="\"$1\":" '$1 == key { sub(/,$/, "", $2); print $2; exit }' "$json"; }
    local beyond longest rss
    beyond=$(value beyond_waits_ms)
    longest=$(value max_frame_ms)
    rss=$(value peak_rss_mb)
    [[ -n $rss ]] || rss=$(awk '/peak RSS/ {print $(NF - 1)}' "$work/$name.log")
    echo "$name ${beyond:-0} ${longest:-0} ${rss:-0}" >>"$work/startups"
    printf '  %-16s beyond_waits_ms=%.0f longest_boot_frame_ms=%.0f peak_rss_mb=%.1f\n' "$name" "${beyond:-0}" "${longest:-0}" "${rss:-0}"
}

data=$work/data
play=("$game" --data-dir "$data" --window 720x1280 --no-vsync --map "$map" --autoplay)
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) on $(nproc) cores; counting ${window}s after ${warmup}s, pinned to $cores"
for ((p = 1; p <= pairs; ++p)); do
    echo "pair $p:"
    run play "pinned" "${play[@]}"
    run play_scale1 "pinned" "${play[@]}" --render-scale 1
    run menu "pinned" "$game" --data-dir "$data" --window 720x1280 --no-vsync
    [[ -n $neverball ]] && HOME=$work/nb click=1 run neverball "pinned" "$neverball" -l "$level"
    run play_unpinned "unpinned" "${play[@]}"
    if [[ -x $bench ]]; then
        startup boot_headless --maps "$map"
        startup boot_window --render --benchmark_filter=Boot
    fi
done

median='function median(list, n,   i, j, t, a) {
    n = split(list, a, " ")
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}'

# The table: the median of each case's runs, and the game's ratio to neverball per pair.
echo
echo "map $map at 720x1280, $pairs runs each${neverball:+; neverball: level $level, $start}"
busiest=0
[[ -s $work/others ]] && busiest=$(sort -n "$work/others" | tail -1)
((busiest > 10)) && echo "other programs kept cores $cores up to $busiest % busy during the runs: these figures are low"
awk -v nb="${neverball:+1}" "$median"'
{
    k = ++count[$1]; fps[$1, k] = $2
    all[$1] = all[$1] " " $2; cpu[$1] = cpu[$1] " " $3; rss[$1] = rss[$1] " " $4
}
END {
    printf "%-16s %-24s %8s %14s %12s\n", "case", "fps per run", "median", "main ms/frame", "peak RSS MB"
    n = split("play play_scale1 menu neverball play_unpinned", order, " ")
    for (i = 1; i <= n; ++i) {
        c = order[i]
        if (!(c in count)) continue
        printf "%-16s %-24s %8.1f %14.1f %12.0f\n", c, substr(all[c], 2), median(all[c]), median(cpu[c]), median(rss[c])
    }
    if (nb) {
        split("play play_scale1 menu", ratios, " ")
        for (i = 1; i <= 3; ++i) {
            c = ratios[i]; list = ""
            for (k = 1; k <= count[c] && k <= count["neverball"]; ++k)
                if (fps["neverball", k] > 0) list = list " " sprintf("%.2f", fps[c, k] / fps["neverball", k])
            if (list != "") printf "%-16s %-24s %8.2f\n", c "/neverball", substr(list, 2), median(list)
        }
    }
}' "$work/results"
[[ -s $work/startups ]] || exit 0
echo
echo "start-up to the first menu frame beyond the designed waits (the bench, pinned to $cores)"
awk "$median"'
{ seen[$1] = 1; ms[$1] = ms[$1] " " sprintf("%.0f", $2); frame[$1] = frame[$1] " " $3; rss[$1] = rss[$1] " " $4 }
END {
    printf "%-16s %-24s %8s %18s %12s\n", "case", "ms per run", "median", "longest frame ms", "peak RSS MB"
    split("boot_headless boot_window", order, " ")
    for (i = 1; i <= 2; ++i) {
        c = order[i]
        if (c in seen) printf "%-16s %-24s %8.0f %18.0f %12.0f\n", c, substr(ms[c], 2), median(ms[c]), median(frame[c]), median(rss[c])
    }
}' "$work/startups"
