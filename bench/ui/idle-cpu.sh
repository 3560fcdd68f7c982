#!/usr/bin/env bash
# Idle cost of a window: runs the application's widget gallery in a real window on a virtual
# display beside a trivial reference X11 program, lets both settle, then prints each one's CPU
# share and wake-ups per second over the measured span (from /proc: utime+stime and context
# switches).
#   bench/ui/idle-cpu.sh <orvana binary> [seconds=20] [scene=Gallery] [reference=xclock]
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
  [[ $# -ge 1 ]] || { echo "usage: $0 <orvana binary> [seconds] [scene] [reference]" >&2; exit 64; }
  exec xvfb-run -a -s "-screen 0 1400x900x24" "$0" --inside "$@"
fi
shift
orvana=$1
seconds=${2:-20}
scene=${3:-Gallery}
reference=${4:-xclock}
work=$(mktemp -d)
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

"$orvana" --scene "$scene" >"$work/orvana.log" 2>&1 &
app=$!
"$reference" >/dev/null 2>&1 &
ref=$!
cleanup() {
  kill "$app" "$ref" 2>/dev/null || true
  wait "$app" "$ref" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Start-up (loading, the first frames, the window system's own events) is not idle time.
sleep 4
for pid in "$app" "$ref"; do
  kill -0 "$pid" 2>/dev/null || { echo "process $pid ended early:" >&2; cat "$work/orvana.log" >&2; exit 1; }
done

ticks() { # utime + stime, in clock ticks (field 14 and 15 after the command name)
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}
switches() { # voluntary and involuntary context switches of every thread
  local total=0 n
  for f in /proc/"$1"/task/*/status; do
    n=$(awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { print s }' "$f" 2>/dev/null || echo 0)
    total=$((total + n))
  done
  echo "$total"
}

hz=$(getconf CLK_TCK)
declare -A t0 s0
for pid in "$app" "$ref"; do t0[$pid]=$(ticks "$pid"); s0[$pid]=$(switches "$pid"); done
start=$(date +%s.%N)
sleep "$seconds"
end=$(date +%s.%N)

report() {
  local name=$1 pid=$2 t1 s1
  t1=$(ticks "$pid")
  s1=$(switches "$pid")
  awk -v n="$name" -v dt="$((t1 - t0[$pid]))" -v ds="$((s1 - s0[$pid]))" -v hz="$hz" -v a="$start" -v b="$end" \
    'BEGIN { span = b - a; printf "%-10s CPU %6.3f %%   wake-ups %7.2f /s   (%d ticks, %d switches in %.1f s)\n",
             n, 100 * dt / hz / span, ds / span, dt, ds, span }'
}
grep -q "Drawing in a window" "$work/orvana.log" || { echo "orvana is not drawing in a window:" >&2; cat "$work/orvana.log" >&2; exit 1; }
report orvana "$app"
report "$reference" "$ref"
