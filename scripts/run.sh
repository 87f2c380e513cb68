#!/usr/bin/env bash
# Installs what is missing, builds, and starts the client.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${R6M_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
if [ -x "$build/shell/r6client" ]; then
  exec "$build/shell/r6client" "$@"
fi
echo "Built the libraries and tools in $build; the client program is not part of this build yet."
