#!/usr/bin/env bash
# Runs a test program against a throwaway PostgreSQL server: a cluster made in a temporary folder that
# listens only on a Unix socket there, stopped and removed at the end even when the tests fail.
#   with-postgres.sh PROGRAM [ARGS...]
# The program finds the server through ZANDOR_TEST_POSTGRES (a connection string) and can stop and start
# it again with ZANDOR_TEST_PG_STOP / ZANDOR_TEST_PG_START. Exits 77 (skipped) without the server binaries.
# ZANDOR_TEST_PG_DURABLE=1 keeps PostgreSQL's durable defaults (fsync) instead of the fast test settings.
set -euo pipefail

find_tool() {
  local found
  found="$(command -v "$1" 2>/dev/null || true)"
  if [ -z "$found" ]; then
    # Debian keeps the server programs out of PATH, one folder per major version.
    found="$(ls -1 /usr/lib/postgresql/*/bin/"$1" 2>/dev/null | sort -V | tail -n 1 || true)"
  fi
  echo "$found"
}
initdb="$(find_tool initdb)"
pg_ctl="$(find_tool pg_ctl)"
if [ -z "$initdb" ] || [ -z "$pg_ctl" ]; then
  echo "SKIPPED: the PostgreSQL tests need the server programs initdb and pg_ctl (Debian package postgresql);" \
       "found none on PATH or in /usr/lib/postgresql/*/bin"
  exit 77
fi

tmp="$(mktemp -d /tmp/zandor-pg-XXXXXX)"
chmod 755 "$tmp"
# PostgreSQL refuses to run as root: then the cluster belongs to an unprivileged user.
as_owner=()
if [ "$(id -u)" = 0 ]; then
  owner="${ZANDOR_TEST_PG_USER:-nobody}"
  chown "$owner" "$tmp"
  as_owner=(runuser -u "$owner" --)
fi
stop_server() {
  "${as_owner[@]}" "$pg_ctl" -D "$tmp/data" stop -m immediate -w >/dev/null 2>&1 || true
}
cleanup() {
  stop_server
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# Should this script be killed outright, the server must not outlive it.
script_pid=$$
( while kill -0 "$script_pid" 2>/dev/null; do sleep 1; done; stop_server; rm -rf "$tmp" ) >/dev/null 2>&1 &

"${as_owner[@]}" "$initdb" -D "$tmp/data" -U zandor -A trust --no-sync --locale=C -E UTF8 >"$tmp/initdb.log" 2>&1 ||
  { cat "$tmp/initdb.log"; exit 1; }
cat >>"$tmp/data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$tmp'
port = 5432
max_connections = 100
CONF
if [ "${ZANDOR_TEST_PG_DURABLE:-0}" != 1 ]; then
  # A throwaway cluster for tests: nothing in it needs to survive a crash of this machine. (The load test
  # keeps the defaults, so that its figures include writing each commit to disk.)
  printf 'fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n' >>"$tmp/data/postgresql.conf"
fi
start=("${as_owner[@]}" "$pg_ctl" -D "$tmp/data" -l "$tmp/server.log" -w -t 30 start)
"${start[@]}" >/dev/null || { cat "$tmp/server.log"; exit 1; }

export ZANDOR_TEST_POSTGRES="postgresql:///postgres?host=$tmp&port=5432&user=zandor"
export ZANDOR_TEST_PG_STOP="${as_owner[*]} $pg_ctl -D $tmp/data -w -m fast stop"
export ZANDOR_TEST_PG_START="${start[*]}"
echo "$("$pg_ctl" --version) for the tests in $tmp"
status=0
"$@" || status=$?
exit "$status"
