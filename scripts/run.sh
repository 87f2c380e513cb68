#!/usr/bin/env bash
# Installs what is missing, builds the client and its packaged data (not the
# tests or benchmarks), and starts it. Without a display it says so before the
# build and prints the command that runs it on a virtual one.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${R6M_BUILD_DIR:-$root/build}"
client="$build/shell/r6client"
display=1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  display=0
  echo "No display to open the client's window on: building it, then printing how to run it" >&2
  echo "on a virtual X server." >&2
fi
"$root/scripts/setup.sh"
"$root/scripts/build.sh" r6client
if [ "$display" -eq 0 ]; then
  echo "No display. To run the client headless, on a virtual X server and without sound:" >&2
  echo "" >&2
  echo "  SDL_AUDIODRIVER=dummy xvfb-run -a -s \"-screen 0 1920x1080x24\" $client" >&2
  echo "" >&2
  echo "It quits when a file named quit.request appears in its data folder" >&2
  echo "(\$R6M_DATA_DIR, else \${XDG_DATA_HOME:-\$HOME/.local/share}/Sarnu2); its log is" >&2
  echo "v6arudev.log there." >&2
  exit 1
fi
exec "$client" "$@"
