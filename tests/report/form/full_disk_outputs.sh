#!/bin/sh
# fisblank pdf -o and png -o on a full disk: status 1 with a message, the
# existing output file exactly as it was and nothing else left behind. The
# full disk is a private tmpfs (a user and mount namespace); where none can be
# made the test is skipped (status 77).
# Usage: full_disk_outputs.sh FISBLANK DECL.dcl
fisblank=$1
decl=$2
if [ "$FULL_DISK_INSIDE" != 1 ]; then
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  if ! unshare -rm sh -c "mount -t tmpfs -o size=256k tmpfs '$dir'" 2>/dev/null; then
    echo "no private mount here: skipped"
    exit 77
  fi
  FULL_DISK_INSIDE=1 FULL_DISK_DIR=$dir exec unshare -rm sh -c \
    "mount -t tmpfs -o size=256k tmpfs '$dir' && sh '$0' '$fisblank' '$decl'"
fi

dir=$FULL_DISK_DIR
err=$(mktemp)
trap 'rm -f "$err"' EXIT
status=0
printf 'old pdf' >"$dir/form.pdf"
printf 'old png' >"$dir/page.png"
cat /dev/zero >"$dir/filler" 2>/dev/null  # until the disk is full
for out in form.pdf page.png; do
  case $out in
    *.pdf) run="pdf $decl -o $dir/$out" ;;
    *) run="png $decl --page 1 -o $dir/$out" ;;
  esac
  # shellcheck disable=SC2086
  if "$fisblank" $run 2>"$err" >/dev/null; then
    echo "fisblank $run: succeeded on a full disk"
    status=1
  fi
  # The plain line that names the file, as the document save says it, and no
  # encoder's own complaint.
  if ! grep -Fxq "fisblank: Недостаточно места на диске для сохранения файла: $dir/$out" "$err" ||
    grep -q "libpng\|Unknown error" "$err"; then
    echo "fisblank $run: not the full-disk message:"
    cat "$err" 2>/dev/null
    status=1
  fi
done
[ "$(cat "$dir/form.pdf")" = "old pdf" ] || { echo "the old PDF was changed"; status=1; }
[ "$(cat "$dir/page.png")" = "old png" ] || { echo "the old PNG was changed"; status=1; }
left=$(ls -A "$dir" | tr '\n' ' ')
[ "$left" = "filler form.pdf page.png " ] || { echo "left behind: $left"; status=1; }
exit $status
