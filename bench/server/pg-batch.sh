#!/usr/bin/env bash
# SetObjects on PostgreSQL, one transaction per write beside --pg-batch-writers, in one run, on a
# private cluster that syncs its commits (fsync and synchronous_commit on) on CPUs of its own:
#   bench/server/pg-batch.sh [build-dir] [seconds] [batch-writers...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
secs="${2:-10}"
shift $(( $# > 2 ? 2 : $# ))
writers=("${@:-4}")
pgbin=/usr/lib/postgresql/15/bin
pg_cpus="${PG_CPUS:-6-9}"
dir="$(mktemp -d "${TMPDIR:-/tmp}/orvana-pg-bench.XXXXXX")"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then chown nobody "$dir"; as_owner=(runuser -u nobody --); fi
run_pg() { (cd "$dir" && "${as_owner[@]}" "$@"); }
cleanup() { run_pg "$pgbin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true; rm -rf "$dir"; }
trap cleanup EXIT
run_pg "$pgbin/initdb" -D "$dir/data" -U orvana --auth=trust -E UTF8 --locale=C >/dev/null
port=$(( 20000 + RANDOM % 40000 ))
run_pg taskset -c "$pg_cpus" "$pgbin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
  -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=on -c synchronous_commit=on -c max_connections=300" \
  start >/dev/null
n=0
for w in 0 "${writers[@]}"; do
  n=$(( n + 1 ))
  run_pg "$pgbin/createdb" -h "$dir" -p "$port" -U orvana "bench$n"
  echo "== --pg-batch-writers $w"
  BACKEND_DB="postgresql://orvana@127.0.0.1:$port/bench$n" BACKEND_ARGS="--pg-batch-writers $w" SECTIONS=2 \
    "$here/run-load.sh" "$build" "$secs" | grep -E '^(SetObjects|sqlite)'
done
