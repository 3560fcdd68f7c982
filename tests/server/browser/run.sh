#!/usr/bin/env bash
# ctest entry of the browser suite. Exits 77 (skipped) only when Chromium or npm is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
backend="$1"
if ! command -v chromium >/dev/null 2>&1 && ! command -v chromium-browser >/dev/null 2>&1; then
  echo "chromium is not installed: skipping"
  exit 77
fi
if ! command -v npm >/dev/null 2>&1 || ! command -v node >/dev/null 2>&1; then
  echo "npm or node is not installed: skipping"
  exit 77
fi
cd "$here"
if [ ! -d node_modules/playwright-core ]; then
  npm ci --no-audit --no-fund
fi
exec node reset-page.test.mjs "$backend"
