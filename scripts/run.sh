#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database at the data-source path when there is none, and
# starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
database="${TROVEL_DATABASE:-${XDG_DATA_HOME:-$HOME/.local/share}/trovel/magazin.db}"
# A server database (postgresql:// URI or 'host=... dbname=...') is set up once with trovel-db init.
server='^(postgres(ql)?://|[[:space:]]*[A-Za-z_]+[[:space:]]*=)'
if [[ ! "$database" =~ $server ]] && [ ! -e "$database" ]; then
  mkdir -p "$(dirname "$database")"
  build/tools/trovel-db/trovel-db init "$database" --demo
fi
exec build/app/trovel "$@"
