#!/bin/sh
# fisblank items against every golden page dump: the command prints what the
# form builds. Usage: items_golden.sh FISBLANK DATA_DIR
fisblank=$1
data=$2
status=0
for dump in "$data"/form/*/page*.items; do
  dir=$(dirname "$dump")
  page=$(basename "$dump" .items | sed 's/^page0*//')
  if ! "$fisblank" items "$dir/decl.dcl" --page "$page" | diff -u "$dump" - > /dev/null; then
    echo "differs: $dump"
    status=1
  fi
done
exit $status
