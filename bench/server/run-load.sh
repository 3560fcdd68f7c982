#!/usr/bin/env bash
# Side-by-side load run on loopback: orvana-backend's GetObjects and SetObjects under 200 concurrent
# keep-alive clients (wrk), beside nginx serving a static JSON file of the same size as the
# GetObjects answer; then LoginWithEmailAddress per second and the server's memory.
#   bench/server/run-load.sh [build-dir] [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
secs="${2:-10}"
backend="$build/server/orvana-backend"
[ -x "$backend" ] || { echo "build orvana-backend first ($backend)"; exit 1; }
command -v wrk >/dev/null && command -v nginx >/dev/null || { echo "needs wrk and nginx (scripts/install-deps)"; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

free_port() { while :; do p=$(( 20000 + RANDOM % 40000 )); (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null || { echo "$p"; return; }; done; }
json() { python3 -c "import json,sys; d=json.load(sys.stdin); print($1)"; }

port=$(free_port)
"$backend" --listen "127.0.0.1:$port" --db "$work/db.sqlite" --title-id BENCH --client-rate-limit 0 \
  --threads 256 --outbox "$work/outbox" 2>"$work/backend.log" &
pids+=($!); backend_pid=$!
for _ in $(seq 50); do grep -q listening "$work/backend.log" && break; sleep 0.1; done
base="http://127.0.0.1:$port"
post() { curl -s -H 'Content-Type: application/json' ${3:+-H "X-EntityToken: $3"} -d "$2" "$base$1"; }

reg=$(post /Client/RegisterPlayFabUser '{"TitleId":"BENCH","Email":"t@bench.test","Password":"secret12","DisplayName":"Teacher","RequireBothUsernameAndEmail":false}')
token=$(echo "$reg" | json 'd["data"]["EntityToken"]["EntityToken"]')
group=$(post /Group/CreateGroup '{"GroupName":"Bench (0001)"}' "$token" | json 'd["data"]["Group"]["Id"]')
# A realistic modification document: a few dozen module and page ids.
padding=$(printf 'page-%04d,' $(seq 1 60) | tr -d ',')
doc="{\\\"m\\\":[\\\"mod-a\\\",\\\"mod-b\\\"],\\\"p\\\":[\\\"$padding\\\"]}"
post /Object/SetObjects "{\"Entity\":{\"Id\":\"$group\",\"Type\":\"group\"},\"Objects\":[{\"ObjectName\":\"PD\",\"EscapedDataObject\":\"$doc\"}]}" "$token" >/dev/null
get_body="{\"Entity\":{\"Id\":\"$group\",\"Type\":\"group\"},\"EscapeObject\":true}"
answer=$(post /Object/GetObjects "$get_body" "$token")

# nginx serves a file of exactly that size.
mkdir -p "$work/nginx/html" "$work/nginx/logs"
printf '%s' "$answer" > "$work/nginx/html/objects.json"
nport=$(free_port)
cat > "$work/nginx/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
$( [ "$(id -u)" -eq 0 ] && echo "user root;" )
events { worker_connections 4096; }
http {
  access_log off;
  keepalive_requests 1000000;
  types { application/json json; }
  server { listen 127.0.0.1:$nport; root $work/nginx/html; }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
pids+=($!)
sleep 0.5

run_wrk() { # name, url, script, extra env...
  local name="$1" url="$2" script="$3"
  local out
  out=$(wrk -t8 -c200 -d"${secs}s" --latency ${script:+-s "$script"} "$url")
  local rps p50 p99
  rps=$(echo "$out" | awk '/Requests\/sec/ {print $2}')
  p50=$(echo "$out" | awk '$1=="50%" {print $2}')
  p99=$(echo "$out" | awk '$1=="99%" {print $2}')
  printf '%-28s %12s req/s   p50 %8s   p99 %8s\n' "$name" "$rps" "$p50" "$p99"
  echo "$rps" > "$work/rps-$name"
}

echo "load average at start: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores"
echo "answer size: $(wc -c < "$work/nginx/html/objects.json") bytes; ${secs}s per run, 200 connections, 8 wrk threads"
run_wrk nginx-static "http://127.0.0.1:$nport/objects.json" ""
CALL_PATH=/Object/GetObjects CALL_BODY="$get_body" CALL_TOKEN="$token" run_wrk GetObjects "$base" "$here/post.lua"
CALL_TOKEN="$token" CALL_ENTITY="$group" CALL_PADDING="$padding" run_wrk SetObjects "$base" "$here/set-objects.lua"
ratio() { python3 -c "print(f'{float(open(\"$work/rps-$1\").read())/float(open(\"$work/rps-nginx-static\").read()):.3f}')"; }
echo "GetObjects / nginx: $(ratio GetObjects)   SetObjects / nginx: $(ratio SetObjects)"

rss() { awk "/$1/ {print \$2\" \"\$3}" "/proc/$backend_pid/status"; }
echo "backend memory before sign-ins: RSS $(rss VmRSS)"
CALL_PATH=/Client/LoginWithEmailAddress CALL_TOKEN="" \
CALL_BODY='{"TitleId":"BENCH","Email":"t@bench.test","Password":"secret12"}' \
  run_wrk LoginWithEmailAddress "$base" "$here/post.lua"
echo "backend memory after sign-ins: RSS $(rss VmRSS), peak $(rss VmHWM)"
# Sign-in time for a wrong password and for an unknown address (a few sequential tries each,
# below the failed-login limit): the two should match. The pause lets the queue of the run above drain.
sleep 3
for who in nobody@bench.test t@bench.test; do
  total=0
  for _ in 1 2 3 4 5; do
    t=$(curl -s -o /dev/null -w '%{time_total}' -H 'Content-Type: application/json' \
      -d "{\"TitleId\":\"BENCH\",\"Email\":\"$who\",\"Password\":\"wrong-one\"}" "$base/Client/LoginWithEmailAddress")
    total=$(python3 -c "print($total + $t)")
  done
  printf 'failed sign-in, %-18s mean %s ms\n' "$who:" "$(python3 -c "print(round($total / 5 * 1000, 1))")"
done
