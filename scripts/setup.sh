#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Velkora need.
# Idempotent: when every package is present it does nothing.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config git
  # engine and platform libraries
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  libbox2d-dev libfribidi-dev libcurl4-openssl-dev libcpp-httplib-dev libsodium-dev nlohmann-json3-dev
  # the web service: Boost.Asio and Boost.Beast (header-only)
  libboost-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth wrk nginx-light curl
  # assets: fonts, vector art, sound and its Ogg Vorbis encoder, the Persian dictionary
  fonts-noto-core fonts-dejavu-core librsvg2-bin sox libsox-fmt-base myspell-fa
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
