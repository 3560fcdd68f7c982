#!/usr/bin/env bash
# Builds the server's .deb, unpacks it (dpkg-deb -x: nothing is installed on this machine), checks
# the systemd unit, then starts the packaged binary as the unit would and checks /healthz and a
# clean stop on SIGTERM.   usage: run.sh BUILD_DIR
set -euo pipefail
build="$1"
command -v dpkg-deb >/dev/null && command -v cpack >/dev/null || { echo "no dpkg-deb or cpack"; exit 77; }

work="$(mktemp -d "${TMPDIR:-/tmp}/orvana-deb.XXXXXX")"
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

(cd "$build" && cpack -G DEB -D CPACK_COMPONENTS_ALL=server -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/pkg/orvana-backend_*.deb)"
dpkg-deb -f "$deb" Package | grep -qx orvana-backend
dpkg-deb -f "$deb" Depends | grep -q libsodium
dpkg-deb -x "$deb" "$work/root"
root="$work/root"
unit="$root/usr/lib/systemd/system/orvana-backend.service"
for f in "$unit" "$root/etc/orvana-backend/settings.json" "$root/usr/share/doc/orvana-backend/README.md"; do
  [ -f "$f" ] || { echo "missing from the package: ${f#$root}"; exit 1; }
done
[ -x "$root/usr/bin/orvana-backend" ] || { echo "no executable /usr/bin/orvana-backend"; exit 1; }
grep -qx "DynamicUser=yes" "$unit"
grep -qx "StateDirectory=orvana-backend" "$unit"
grep -qx "ProtectSystem=strict" "$unit"
grep -qx "NoNewPrivileges=yes" "$unit"

# The unit as installed, pointed at the unpacked binary and settings.
exec_line="$(sed -n 's/^ExecStart=//p' "$unit")"
local_exec="${exec_line//\/usr\/bin\/orvana-backend/$root/usr/bin/orvana-backend}"
local_exec="${local_exec//\/etc\/orvana-backend/$root/etc/orvana-backend}"
if command -v systemd-analyze >/dev/null; then
  sed "s|^ExecStart=.*|ExecStart=$local_exec|; s|^EnvironmentFile=.*||" "$unit" >"$work/orvana-backend.service"
  if ! out="$(systemd-analyze verify "$work/orvana-backend.service" 2>&1)"; then
    echo "$out"
    exit 1
  fi
  # Warnings about the machine itself (no running systemd in a container) are not the unit's.
  if echo "$out" | grep -i "orvana-backend.service" | grep -viE "not found|masked|running in a container"; then
    exit 1
  fi
fi

# Started as the unit would, with the state folder as working directory and a private umask; the
# address and state paths are moved to free, temporary ones (the command line wins over the file).
state="$work/state"
mkdir -m 700 "$state"
# Made here, not by the background job's redirection, which may not have run when the loop below
# first reads it.
: >"$work/server.log"
(
  cd "$state"
  umask 0077
  # shellcheck disable=SC2086
  exec $local_exec --listen 127.0.0.1:0 --db "$state/backend.sqlite" --outbox "$state/outbox"
) >"$work/server.log" 2>&1 &
pid=$!
port=""
for _ in $(seq 1 200); do
  port="$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\).*|\1|p' "$work/server.log" | head -1)"
  [ -n "$port" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/server.log"; exit 1; }
  sleep 0.05
done
[ -n "$port" ] || { echo "the server did not start"; cat "$work/server.log"; exit 1; }
health="$(curl -fsS --max-time 5 "http://127.0.0.1:$port/healthz")"
[ "$health" = "ok" ] || { echo "healthz said: $health"; exit 1; }
[ "$(stat -c %a "$state/backend.sqlite")" = "600" ] || { echo "the database is readable by others"; exit 1; }
kill -TERM "$pid"
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" -eq 0 ] || { echo "exit status $rc after SIGTERM"; cat "$work/server.log"; exit 1; }
grep -q "orvana-backend stopped" "$work/server.log" || { cat "$work/server.log"; exit 1; }
echo "package ok: $(basename "$deb")"
