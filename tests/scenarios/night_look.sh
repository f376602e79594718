#!/bin/sh
# Plays a look_* scenario in the night look: the same steps and checks, the night key set
# first, its pictures named night_<name>.png beside the light ones.
# Usage: night_look.sh VELKORA_SIM CONTENT_DIR SCRIPT
set -eu
sim=$1 content=$2 script=$3
{
  echo "pref night true"
  sed 's/^screenshot \(look_[^ ]*\)$/screenshot night_\1/' "$script"
  echo "expect /prefs/night true"
} | "$sim" --content "$content" --now 2026-03-01T12:00:00
