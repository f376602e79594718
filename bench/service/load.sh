#!/usr/bin/env bash
# Load test of velkora-service on loopback, beside Debian's nginx serving the same body from a
# static file, with the same wrk run against each. Both servers are started here, on free ports,
# in a temporary folder of their own, and stopped by their process ids at the end.
#
#   bench/service/load.sh [PATH/TO/velkora-service]
#
# Settings from the environment: DURATION (10s), CONNECTIONS (64), WRK_THREADS (4).
# Goal: no errors, and at least half of nginx's requests per second. Exits 1 when it is missed.
set -euo pipefail

service_bin=${1:-build/release/service/velkora-service}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-64}
wrk_threads=${WRK_THREADS:-4}
nginx_bin=${NGINX:-$(command -v nginx || echo /usr/sbin/nginx)}
path=/exploration/Velkora/GetBanner.php
body='2;https://example.org/velkora/banner;true'

for tool in "$service_bin" "$nginx_bin" "$(command -v wrk || echo wrk)" "$(command -v curl || echo curl)"; do
  if [ ! -x "$tool" ]; then
    echo "load.sh: $tool is missing (build velkora-service; scripts/setup.sh installs wrk, nginx-light, curl)" >&2
    exit 2
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/velkora-load-XXXXXX")
chmod 755 "$work"  # nginx's workers may run as another user and must read the static file
service_pid=""
nginx_pid=""
cleanup() {
  for pid in $service_pid $nginx_pid; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $service_pid $nginx_pid; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# --- velkora-service, on a port it picks and names --------------------------------------------
cat >"$work/velkora.conf" <<CONF
version = 7
banner.number = 2
banner.link = https://example.org/velkora/banner
banner.show = true
promo.number = 1
promo.link =
promo.show = false
CONF
"$service_bin" --config "$work/velkora.conf" --listen 127.0.0.1:0 >"$work/service-access.log" 2>"$work/service.log" &
service_pid=$!
service_port=""
for _ in $(seq 100); do
  service_port=$(sed -n 's|.*listening on http://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$work/service.log")
  [ -n "$service_port" ] && break
  sleep 0.05
done
if [ -z "$service_port" ]; then
  echo "load.sh: velkora-service did not start:" >&2
  cat "$work/service.log" >&2
  exit 2
fi

# --- nginx, with its own prefix and config; tries ports until one is free ----------------------
mkdir -p "$work/nginx" "$work/www${path%/*}"
printf '%s' "$body" >"$work/www$path"
chmod -R a+rX "$work/www"
nginx_port=""
for _ in $(seq 20); do
  port=$((20000 + RANDOM % 40000))
  if ss -Hltn "sport = :$port" | grep -q .; then
    continue
  fi
  cat >"$work/nginx/nginx.conf" <<CONF
worker_processes auto;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 4096; }
http {
  access_log $work/nginx/access.log;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  types { }
  default_type "text/plain; charset=utf-8";
  server {
    listen 127.0.0.1:$port;
    root $work/www;
    location / { add_header Cache-Control no-store; }
  }
}
CONF
  "$nginx_bin" -p "$work/nginx" -e "$work/nginx/error.log" -c "$work/nginx/nginx.conf" &
  nginx_pid=$!
  for _ in $(seq 50); do
    if curl -s -o /dev/null "http://127.0.0.1:$port$path"; then
      nginx_port=$port
      break 2
    fi
    if ! kill -0 "$nginx_pid" 2>/dev/null; then
      break
    fi
    sleep 0.05
  done
  kill "$nginx_pid" 2>/dev/null || true
  wait "$nginx_pid" 2>/dev/null || true
  nginx_pid=""
done
if [ -z "$nginx_port" ]; then
  echo "load.sh: nginx did not start:" >&2
  cat "$work/nginx/error.log" >&2 || true
  exit 2
fi

for port in "$service_port" "$nginx_port"; do
  got=$(curl -s "http://127.0.0.1:$port$path")
  if [ "$got" != "$body" ]; then
    echo "load.sh: port $port answers \"$got\", not \"$body\"" >&2
    exit 2
  fi
done

# --- the runs ------------------------------------------------------------------------------------
declare -A rps errors
run() {
  local name=$1 port=$2 out
  out=$(wrk -t"$wrk_threads" -c"$connections" -d"$duration" --latency \
    -H 'Cache-Control: max-age=0, no-cache, no-store' -H 'Pragma: no-cache' "http://127.0.0.1:$port$path")
  echo "$out" >"$work/wrk-$name.txt"
  local requests p50 p75 p90 p99 socket non2xx
  requests=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
  p75=$(awk '$1 == "75%" {print $2}' <<<"$out")
  p90=$(awk '$1 == "90%" {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  socket=$(awk -F'[ ,]+' '/Socket errors:/ {print $4 + $6 + $8 + $10}' <<<"$out")
  non2xx=$(awk '/Non-2xx or 3xx responses:/ {print $NF}' <<<"$out")
  errors[$name]=$(( ${socket:-0} + ${non2xx:-0} ))
  rps[$name]=$requests
  printf '%-16s %12s req/s   p50 %-9s p75 %-9s p90 %-9s p99 %-9s errors %s\n' \
    "$name" "$requests" "$p50" "$p75" "$p90" "$p99" "${errors[$name]}"
}

echo "wrk -t$wrk_threads -c$connections -d$duration on loopback, GET $path (${#body}-byte body), $(nproc) CPUs"
run velkora-service "$service_port"
run nginx "$nginx_port"

ratio=$(awk -v a="${rps[velkora-service]}" -v b="${rps[nginx]}" 'BEGIN { printf "%.2f", a / b }')
echo "ratio velkora-service / nginx: $ratio (goal: at least 0.50, no errors)"
if [ "${errors[velkora-service]}" -ne 0 ] || awk -v r="$ratio" 'BEGIN { exit !(r < 0.5) }'; then
  echo "load.sh: goal missed" >&2
  exit 1
fi
