#!/usr/bin/env bash
# Points the kiosk at the company of `make run`: a data-link file beside
# stockkiosk naming that company's ddd1.mdb by its full path. An existing
# Connect.udl is the user's own and is left alone.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
run_dir=$(cd "$2" && pwd)
udl="$build_dir/bin/Connect.udl"
[ -e "$udl" ] && exit 0
# Quoted, with quotes doubled, so that a ";" in the path stays part of it.
source="$run_dir/ddd1.mdb"
source=${source//\"/\"\"}
printf '[oledb]\r\n; Everything after this line is an OLE DB initstring\r\nProvider=Microsoft.Jet.OLEDB.4.0;Data Source="%s"\r\n' \
  "$source" > "$udl"
echo "Wrote $udl: the kiosk reads $run_dir/ddd1.mdb"
