#!/usr/bin/env bash
# Kills a program that is saving documents into a company, again and again
# at a random moment, and checks after every kill that what it left behind
# is whole: every document with all its lines, no line without its
# document, the balances those of the documents.
#
#   tools/stockbench/crashrun.sh BIN_DIR COMPANY_DIR [ROUNDS]
#
# BIN_DIR holds stockbench and stockdesk; a COMPANY_DIR without a company is
# given a new, empty one by `stockdesk --init-database` (an SQLite company
# unless a myini.ini beside stockdesk names a server).
set -euo pipefail
usage="usage: crashrun.sh BIN_DIR COMPANY_DIR [ROUNDS]"
bin_dir=$(cd "${1:?$usage}" && pwd)
company=${2:?$usage}
rounds=${3:-100}

mkdir -p "$company"
company=$(cd "$company" && pwd)
if [ ! -e "$company/ddd1.mdb" ]; then
  (cd "$company" && "$bin_dir/stockdesk" --init-database >/dev/null)
fi

documents() {
  "$bin_dir/stockbench" verify --company "$company" | sed -n 's/^verify [A-Z]*[a-z]*: \([0-9]*\) documents.*/\1/p'
}

start_documents=$(documents)
killed=0
failures=0
for ((round = 1; round <= rounds; round++)); do
  "$bin_dir/stockbench" save --company "$company" --documents 100000 >/dev/null 2>&1 &
  pid=$!
  delay=$((50 + RANDOM % 451))
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  if kill -9 "$pid" 2>/dev/null; then
    killed=$((killed + 1))
  fi
  wait "$pid" 2>/dev/null || true
  if ! result=$("$bin_dir/stockbench" verify --company "$company"); then
    failures=$((failures + 1))
    echo "round $round after ${delay} ms: $result"
  fi
done
end_documents=$(documents)
echo "crash run: $rounds rounds, $killed killed while saving, $((end_documents - start_documents)) documents saved in all," \
  "$failures failed the check"
[ "$failures" -eq 0 ]
