#!/usr/bin/env bash
# Load test of velkora-service on loopback, beside Debian's nginx serving the same body from a
# static file, with the same wrk runs against each, interleaved (service, nginx, service, ...)
# so that other work on the machine weighs on both alike. Then slow clients: many connections
# trickling their heads while a prober from another address times its requests. Both servers
# are started here, on free ports, in a temporary folder of their own, and stopped by their
# process ids at the end.
#
#   bench/service/load.sh [PATH/TO/velkora-service]
#
# Settings from the environment: DURATION (10s a run), RUNS (3 of each server at each count),
# CONNECTIONS ("64 512 1000"), WRK_THREADS (4), SLOW_CLIENTS (1000; 0 skips that part),
# SLOW_SECONDS (20).
# Goals, exit 1 when one is missed: no errors or time-outs from velkora-service at any count;
# median requests per second at 64 connections at least nginx's; median p99 at 512 connections
# within twice nginx's; every probe answered beside the slow clients.
set -euo pipefail

service_bin=${1:-build/release/service/velkora-service}
duration=${DURATION:-10s}
runs=${RUNS:-3}
connection_counts=${CONNECTIONS:-64 512 1000}
wrk_threads=${WRK_THREADS:-4}
slow_clients=${SLOW_CLIENTS:-1000}
slow_seconds=${SLOW_SECONDS:-20}
here=$(cd "$(dirname "$0")" && pwd)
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
# wrk opens every connection from 127.0.0.1: the per-client cap is raised above the largest count.
"$service_bin" --config "$work/velkora.conf" --listen 127.0.0.1:0 \
  --max-connections-per-client 20000 --max-connections 20000 \
  >"$work/service-access.log" 2>"$work/service.log" &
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
worker_rlimit_nofile 65536;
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
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true  # wrk and the prober open a descriptor per connection

# wrk's latency ("311.00us", "14.91ms", "1.20s") in microseconds.
micros() {
  awk -v t="$1" 'BEGIN {
    v = t + 0
    if (t ~ /us$/) m = v; else if (t ~ /ms$/) m = v * 1000; else if (t ~ /m$/) m = v * 60e6;
    else m = v * 1e6
    printf "%.0f", m }'
}
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A rps_runs p99_runs errors timeouts
run() {
  local name=$1 port=$2 count=$3 out
  out=$(wrk -t"$wrk_threads" -c"$count" -d"$duration" --latency \
    -H 'Cache-Control: max-age=0, no-cache, no-store' -H 'Pragma: no-cache' "http://127.0.0.1:$port$path")
  echo "$out" >>"$work/wrk-$name-$count.txt"
  local requests p50 p99 socket timeout non2xx
  requests=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  p50=$(awk '$1 == "50%" {print $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  socket=$(awk -F'[ ,]+' '/Socket errors:/ {print $4 + $6 + $8}' <<<"$out")
  timeout=$(awk -F'[ ,]+' '/Socket errors:/ {print $10}' <<<"$out")
  non2xx=$(awk '/Non-2xx or 3xx responses:/ {print $NF}' <<<"$out")
  local key="$name $count"
  rps_runs[$key]="${rps_runs[$key]:-} $requests"
  p99_runs[$key]="${p99_runs[$key]:-} $(micros "$p99")"
  errors[$key]=$(( ${errors[$key]:-0} + ${socket:-0} + ${non2xx:-0} ))
  timeouts[$key]=$(( ${timeouts[$key]:-0} + ${timeout:-0} ))
  printf '  %-16s -c%-5s %12s req/s   p50 %-9s p99 %-9s errors %s  time-outs %s\n' \
    "$name" "$count" "$requests" "$p50" "$p99" "$(( ${socket:-0} + ${non2xx:-0} ))" "${timeout:-0}"
}

echo "wrk -t$wrk_threads -d$duration on loopback, GET $path (${#body}-byte body), $(nproc) CPUs, $runs interleaved runs each"
for count in $connection_counts; do
  for _ in $(seq "$runs"); do
    run velkora-service "$service_port" "$count"
    run nginx "$nginx_port" "$count"
  done
done

missed=0
echo
printf '%-7s %14s %14s %7s %12s %12s %7s %s\n' connections "service req/s" "nginx req/s" ratio \
  "service p99" "nginx p99" "p99 ×" "service errors/time-outs"
for count in $connection_counts; do
  s_rps=$(median <<<"${rps_runs[velkora-service $count]}")
  n_rps=$(median <<<"${rps_runs[nginx $count]}")
  s_p99=$(median <<<"${p99_runs[velkora-service $count]}")
  n_p99=$(median <<<"${p99_runs[nginx $count]}")
  ratio=$(awk -v a="$s_rps" -v b="$n_rps" 'BEGIN { printf "%.2f", a / b }')
  p99_ratio=$(awk -v a="$s_p99" -v b="$n_p99" 'BEGIN { printf "%.2f", a / b }')
  printf '%-11s %14s %14s %7s %10s µs %10s µs %7s %s/%s\n' "$count" "$s_rps" "$n_rps" "$ratio" \
    "$s_p99" "$n_p99" "$p99_ratio" "${errors[velkora-service $count]}" "${timeouts[velkora-service $count]}"
  if [ "${errors[velkora-service $count]}" -ne 0 ] || [ "${timeouts[velkora-service $count]}" -ne 0 ]; then
    echo "load.sh: velkora-service had errors or time-outs at $count connections" >&2
    missed=1
  fi
  if [ "$count" = 64 ] && awk -v r="$ratio" 'BEGIN { exit !(r < 1.0) }'; then
    echo "load.sh: at 64 connections velkora-service is slower than nginx (ratio $ratio)" >&2
    missed=1
  fi
  if [ "$count" = 512 ] && awk -v r="$p99_ratio" 'BEGIN { exit !(r > 2.0) }'; then
    echo "load.sh: at 512 connections p99 is more than twice nginx's (× $p99_ratio)" >&2
    missed=1
  fi
done

# --- slow clients ----------------------------------------------------------------------------------
if [ "$slow_clients" -gt 0 ]; then
  echo
  for target in "velkora-service $service_port" "nginx $nginx_port"; do
    set -- $target
    printf '  %-16s ' "$1"
    if ! python3 "$here/slow_clients.py" --port "$2" --clients "$slow_clients" \
      --seconds "$slow_seconds" --path "$path"; then
      [ "$1" = velkora-service ] && missed=1
    fi
  done
fi

if [ "$missed" -ne 0 ]; then
  echo "load.sh: goal missed" >&2
  exit 1
fi
