#!/usr/bin/env bash
# Sets up a machine, builds Brimt and starts it: the README's run command.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
bash scripts/build.sh
if [ -x build/app/brimt ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/app/brimt
fi
# Without a display, check the equations given here (x=3 when none is).
[ $# -gt 0 ] || set -- "x=3"
exec build/cli/brimt-check "$@"
