#!/bin/sh
# The layers the design keeps apart: the core (base, storage, format, model
# and the report's model, export and form) builds without Qt; the report reads
# the declaration only through the stored document and the field lists of
# format, never through the model's classes; and format, below both, includes
# neither. A file that breaks a rule is named with its line.
# Usage: check_layers.sh SOURCE_DIR
src=$1/src
status=0
for dir in base storage format model report/model report/export report/form; do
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
found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(model|report|entry|app)/' "$src/format" --include='*.h' --include='*.cpp')
if [ -n "$found" ]; then
  echo "the field lists include a layer above them:"
  echo "$found"
  status=1
fi
exit $status
