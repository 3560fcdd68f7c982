#!/usr/bin/env bash
# Side-by-side load run on loopback, every figure beside its reference from the same run:
#   1. GetObjects, 200 keep-alive clients, beside nginx answering the same bytes to POST, both on
#      the same two CPUs, the load on others;
#   2. SetObjects durable writes/s, 200 clients over 200 groups, beside a SQLite C program's
#      single-row FULL-sync commit rate on the same disk;
#   3. 500 students polling every 2 s and 20 teachers publishing every 3 s (60 s; --long: 10 min);
#   4. a normal client's p99 with and without 100 slow header senders and 2,000 idle connections;
#   5. sign-ins per second and the server's peak memory with 200 clients, and after the burst.
#   bench/server/run-load.sh [--long] [build-dir] [seconds-per-run]
# SERVER_CPUS and LOAD_CPUS (taskset lists) move the runs to other CPUs; SECTIONS="1 2" runs only
# those; BACKEND_ARGS are added to the server's options; BACKEND_DB replaces its SQLite file (e.g. a
# postgresql:// URL).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
long=0
[ "${1:-}" = "--long" ] && { long=1; shift; }
build="${1:-$here/../../build}"
secs="${2:-10}"
poll_secs=$([ "$long" -eq 1 ] && echo 600 || echo 60)
backend="$build/server/orvana-backend"
[ -x "$backend" ] || { echo "build orvana-backend first ($backend)"; exit 1; }
command -v wrk >/dev/null && command -v nginx >/dev/null || { echo "needs wrk and nginx (scripts/install-deps)"; exit 1; }
cores=$(nproc)
server_cpus="${SERVER_CPUS:-0,1}"
load_cpus="${LOAD_CPUS:-2-$(( cores > 6 ? 5 : cores - 1 ))}"
sections="${SECTIONS:-1 2 3 4 5}"
want() { [[ " $sections " == *" $1 "* ]]; }
[ "$cores" -ge 4 ] || { echo "needs at least 4 CPUs (2 for the server, the rest for the load)"; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
ulimit -n 65536 2>/dev/null || true

free_port() { while :; do p=$(( 20000 + RANDOM % 12000 )); (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return; }; done; }
json() { python3 -c "import json,sys; d=json.load(sys.stdin); print($1)"; }

port=$(free_port)
taskset -c "$server_cpus" "$backend" --listen "127.0.0.1:$port" --db "${BACKEND_DB:-$work/db.sqlite}" --title-id BENCH \
  --client-rate-limit 0 --io-threads 2 --outbox "$work/outbox" ${BACKEND_ARGS:-} 2>"$work/backend.log" &
pids+=($!); backend_pid=$!
for _ in $(seq 50); do grep -q listening "$work/backend.log" && break; sleep 0.1; done
base="http://127.0.0.1:$port"
post() { curl -s -H 'Content-Type: application/json' ${3:+-H "X-EntityToken: $3"} -d "$2" "$base$1"; }

reg=$(post /Client/RegisterPlayFabUser '{"TitleId":"BENCH","Email":"t@bench.test","Password":"secret12","DisplayName":"Teacher","RequireBothUsernameAndEmail":false}')
token=$(echo "$reg" | json 'd["data"]["EntityToken"]["EntityToken"]')
group=$(post /Group/CreateGroup '{"GroupName":"Bench (0001)"}' "$token" | json 'd["data"]["Group"]["Id"]')
padding=$(printf 'page-%04d,' $(seq 1 60) | tr -d ',')
doc="{\\\"m\\\":[\\\"mod-a\\\",\\\"mod-b\\\"],\\\"p\\\":[\\\"$padding\\\"]}"
post /Object/SetObjects "{\"Entity\":{\"Id\":\"$group\",\"Type\":\"group\"},\"Objects\":[{\"ObjectName\":\"PD\",\"EscapedDataObject\":\"$doc\"}]}" "$token" >/dev/null
get_body="{\"Entity\":{\"Id\":\"$group\",\"Type\":\"group\"},\"EscapeObject\":true}"
answer=$(post /Object/GetObjects "$get_body" "$token")
groups="$group"
for i in $(seq 2 200); do
  g=$(post /Group/CreateGroup "{\"GroupName\":\"Bench ($(printf %04d "$i"))\"}" "$token" | json 'd["data"]["Group"]["Id"]')
  groups="$groups,$g"
done

# nginx answers POST with a file holding exactly the GetObjects answer, on the server's CPUs.
mkdir -p "$work/nginx/html/Object" "$work/nginx/logs"
printf '%s' "$answer" > "$work/nginx/html/Object/GetObjects"
nport=$(free_port)
cat > "$work/nginx/nginx.conf" <<CONF
worker_processes 2;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
$( [ "$(id -u)" -eq 0 ] && echo "user root;" )
events { worker_connections 4096; }
http {
  access_log off;
  keepalive_requests 1000000;
  default_type application/json;
  server { listen 127.0.0.1:$nport; root $work/nginx/html; error_page 405 =200 \$uri; }
}
CONF
taskset -c "$server_cpus" nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
pids+=($!)
sleep 0.5

# name connections seconds url script -> "rps p50 p99 errors"
run_wrk() {
  local name="$1" conns="$2" dur="$3" url="$4" script="$5"
  local out
  out=$(taskset -c "$load_cpus" wrk -t4 -c"$conns" -d"${dur}s" --timeout 5s --latency ${script:+-s "$script"} "$url")
  local rps p50 p99 errors
  rps=$(echo "$out" | awk '/Requests\/sec/ {print $2}')
  p50=$(echo "$out" | awk '$1=="50%" {print $2}')
  p99=$(echo "$out" | awk '$1=="99%" {print $2}')
  errors=$(echo "$out" | awk '/Socket errors/ {print $0}' | sed 's/.*Socket errors: //')
  local non2xx
  non2xx=$(echo "$out" | awk '/Non-2xx/ {print $NF}')
  printf '%-30s %10s req/s  p50 %8s  p99 %8s  %s%s\n' "$name" "$rps" "$p50" "$p99" \
    "${errors:+socket errors: $errors }" "${non2xx:+non-2xx: $non2xx}"
  echo "$rps" > "$work/rps-$name"
}
ratio() { python3 -c "print(f'{float(open(\"$work/rps-$1\").read())/float(open(\"$work/rps-$2\").read()):.2f}')"; }

echo "load average at start: $(cut -d" " -f1-3 /proc/loadavg) on $cores cores; server and nginx on CPUs $server_cpus, load on $load_cpus"
echo "answer size: $(wc -c < "$work/nginx/html/Object/GetObjects") bytes; ${secs}s per run"
if want 1; then
echo
echo "== 1. GetObjects, 200 keep-alive clients"
CALL_PATH=/Object/GetObjects CALL_BODY="$get_body" CALL_TOKEN="" run_wrk nginx-POST 200 "$secs" "http://127.0.0.1:$nport" "$here/post.lua"
CALL_PATH=/Object/GetObjects CALL_BODY="$get_body" CALL_TOKEN="$token" run_wrk GetObjects 200 "$secs" "$base" "$here/post.lua"
echo "GetObjects / nginx: $(ratio GetObjects nginx-POST)"
fi

if want 2; then
echo
echo "== 2. SetObjects, 200 clients over 200 groups, durable"
cc -O2 -o "$work/sqlite-commit" "$here/sqlite-commit.c" -lsqlite3
ref=$(taskset -c "$server_cpus" "$work/sqlite-commit" "$work/reference.sqlite" "$secs")
printf '%-30s %10s commits/s (one row per FULL-sync transaction)\n' sqlite-C-program "$ref"
echo "$ref" > "$work/rps-sqlite-C-program"
CALL_TOKEN="$token" CALL_GROUPS="$groups" run_wrk SetObjects 200 "$secs" "$base" "$here/set-objects-groups.lua"
echo "SetObjects / SQLite C program: $(ratio SetObjects sqlite-C-program)"
fi

rss() { awk "/$1/ {print \$2\" \"\$3}" "/proc/$backend_pid/status"; }
if want 3; then
echo
echo "== 3. 500 students polling every 2 s, 20 teachers publishing every 3 s, ${poll_secs}s"
CALL_BODY="$get_body" CALL_TOKEN="$token" CALL_DELAY_MS=2000 \
  run_wrk students 500 "$poll_secs" "$base" "$here/poll.lua" > "$work/students.txt" &
sp=$!
CALL_TOKEN="$token" CALL_ENTITY="$group" CALL_DELAY_MS=3000 \
  run_wrk teachers 20 "$poll_secs" "$base" "$here/publish.lua" > "$work/teachers.txt" &
tp=$!
sleep 60 2>/dev/null || true
echo "server memory after the first minute: RSS $(rss VmRSS)"
wait $sp $tp
cat "$work/students.txt" "$work/teachers.txt"
echo "server memory at the end: RSS $(rss VmRSS)"
fi

if want 4; then
echo
echo "== 4. a normal client (50 connections) without and with 100 slow senders and 2,000 idle connections"
CALL_PATH=/Object/GetObjects CALL_BODY="$get_body" CALL_TOKEN="$token" run_wrk alone 50 "$secs" "$base" "$here/post.lua"
taskset -c "$load_cpus" python3 "$here/hold-connections.py" "$port" 2000 100 > "$work/hold.log" 2>&1 &
hp=$!; pids+=($hp)
for _ in $(seq 100); do grep -q holding "$work/hold.log" && break; sleep 0.1; done
CALL_PATH=/Object/GetObjects CALL_BODY="$get_body" CALL_TOKEN="$token" run_wrk beside-slow-and-idle 50 "$secs" "$base" "$here/post.lua"
kill $hp 2>/dev/null || true
fi

if want 5; then
echo
echo "== 5. sign-ins, 200 clients"
echo "server memory before: RSS $(rss VmRSS)"
CALL_PATH=/Client/LoginWithEmailAddress CALL_TOKEN="" \
CALL_BODY='{"TitleId":"BENCH","Email":"t@bench.test","Password":"secret12"}' \
  run_wrk LoginWithEmailAddress 200 "$secs" "$base" "$here/post.lua"
echo "server memory: peak $(rss VmHWM); after the burst: RSS $(rss VmRSS)"
sleep 5
echo "server memory 5 s later: RSS $(rss VmRSS)"
fi
