#!/usr/bin/env bash
# Cold start to a rendered 1920x1080 lesson page PNG, the whole process as a user starts it, on a
# fresh data folder each run: `orvana --read 1/1 --capture` beside headless Chromium rendering
# the comparable static page (web/page.html, formulas by KaTeX). Wall time by farm-bench (pairs
# A B A B ...), then the summed PSS of all processes of each.
#     (cd bench/lesson/web && npm install)   # once: KaTeX
#     bash bench/lesson/cold-start.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
[ -f "$here/web/node_modules/katex/dist/katex.min.js" ] || { echo "run npm install in $here/web first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/orvana.sh" <<EOS
#!/bin/sh
d=\$(mktemp -d) && XDG_DATA_HOME=\$d/data XDG_CONFIG_HOME=\$d/config "$(realpath "$build")/app/orvana" --headless \
  --read 1/1 --size 1920x1080 --frames 2 --capture \$d/page.png; s=\$?; rm -rf \$d; exit \$s
EOS
cat > "$work/chromium.sh" <<EOS
#!/bin/sh
d=\$(mktemp -d) && chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir=\$d/profile \
  --window-size=1920,1080 --screenshot=\$d/page.png "file://$here/web/page.html" 2>/dev/null; s=\$?; rm -rf \$d; exit \$s
EOS
chmod +x "$work/orvana.sh" "$work/chromium.sh"
farm-bench -n 5 --timeout 300 --vs "$work/chromium.sh" -- "$work/orvana.sh"
for run in 1 2 3; do
  echo "orvana   $(python3 "$here/pss-tree.py" "$work/orvana.sh")"
  echo "chromium $(python3 "$here/pss-tree.py" "$work/chromium.sh")"
done
