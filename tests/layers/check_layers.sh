#!/bin/sh
# The layers the design keeps apart: the core (base, storage, model and the
# report's model, export and form) builds without Qt, and the report reads the
# declaration only through the stored document, never through the model's
# classes. A file that breaks either rule is named with its line.
# Usage: check_layers.sh SOURCE_DIR
src=$1/src
status=0
for dir in base storage model report/model report/export report/form; do
  found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Qt[A-Za-z]*/)?Q[A-Za-z]' "$src/$dir" \
          --include='*.h' --include='*.cpp')
  if [ -n "$found" ]; then
    echo "Qt in the core folder $dir:"
    echo "$found"
    status=1
  fi
done
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"model/' "$src/report" --include='*.h' --include='*.cpp')
if [ -n "$found" ]; then
  echo "the report includes the declaration model:"
  echo "$found"
  status=1
fi
exit $status
