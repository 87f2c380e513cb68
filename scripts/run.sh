#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${R6M_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
client="$build/shell/r6client"
if [ ! -x "$client" ]; then
  echo "Built the libraries and tools in $build; the client program is not part of this build yet."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the client's window on. To run it headless, start it under a" >&2
  echo "virtual X server (package xvfb):" >&2
  echo "  xvfb-run -a -s \"-screen 0 1920x1080x24\" $client" >&2
  echo "It quits when a file named quit.request appears in its data folder" >&2
  echo "(\$R6M_DATA_DIR, else \${XDG_DATA_HOME:-\$HOME/.local/share}/Sarnu2)." >&2
  exit 1
fi
exec "$client" "$@"
