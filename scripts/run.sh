#!/usr/bin/env bash
# Sets up a machine, builds Brimt and starts it: the README's run command.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # Checking some invented equation instead would tell a newcomer that all went well while
  # no window opened.
  cat >&2 <<'MSG'
run: brimt is a window program and needs a graphical desktop (X11 or Wayland), but neither
DISPLAY nor WAYLAND_DISPLAY is set. Start this command again from a desktop session.
Meanwhile the batch checker works without one, for example:
  build/cli/brimt-check 'x=3' '2·(x-3)=4'
  build/cli/brimt-check --help
MSG
  exit 1
fi
exec build/app/brimt
