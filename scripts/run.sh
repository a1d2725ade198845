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
# Without a display there is no window to show: check the equations given here instead
# (x=3 when none is) with the batch checker.
echo "run: no display (DISPLAY is not set); checking with build/cli/brimt-check instead" >&2
[ $# -gt 0 ] || set -- "x=3"
exec build/cli/brimt-check "$@"
