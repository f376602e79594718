#!/usr/bin/env bash
# Sets up the machine, builds the game (release) and starts it in a window.
#   --with-service   also start a local velkora-service beside the game (stopped when the game ends)
set -euo pipefail
cd "$(dirname "$0")/.."
with_service=0
for arg in "$@"; do
  case "$arg" in
    --with-service) with_service=1 ;;
    *) echo "play.sh: unknown option $arg (known: --with-service)" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: no display found (DISPLAY is not set)." >&2
  echo "  To run the game on a virtual display, use:  xvfb-run -s '-screen 0 720x1280x24' bash scripts/play.sh" >&2
  exit 1
fi

service_pid=""
if [ "$with_service" = 1 ]; then
  # The game's settings point at http://127.0.0.1:8080, where the service listens.
  build/release/service/velkora-service --config service/velkora.conf >/dev/null &
  service_pid=$!
  trap 'kill "$service_pid" 2>/dev/null' EXIT
fi
build/release/bin/velkora
