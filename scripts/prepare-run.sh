#!/usr/bin/env bash
# Makes the working folder of `make run`: the company's databases and the
# condition lists, created once and kept between runs.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
run_dir=$2
mkdir -p "$run_dir"
cd "$run_dir"
if [ ! -e ddd1.mdb ] && [ ! -e qhcksz.mdb ]; then
  # A new run folder starts on the demo company (see README.md for its users).
  "$build_dir/bin/stockdesk" --init-database --demo
fi
if [ ! -d sysfile ] && [ -d "$build_dir/bin/sysfile" ]; then
  cp -r "$build_dir/bin/sysfile" sysfile
fi
