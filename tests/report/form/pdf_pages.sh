#!/bin/sh
# fisblank pdf writes one page per sheet, TotalPages in all, and every page
# carries its header: the form's name and, from page 3 on, "Лист №" with the
# page's own number (a two-digit number is read from its two cells as "1 2").
# Usage: pdf_pages.sh FISBLANK DECL.dcl OUTDIR
fisblank=$1
decl=$2
out=$3/pdf_pages.pdf
"$fisblank" pdf "$decl" -o "$out" || exit 1
total=$("$fisblank" summary "$decl" | sed -n 's/^pages //p')
pages=$(pdfinfo "$out" | sed -n 's/^Pages: *//p')
if [ "$pages" != "$total" ]; then
  echo "pdf has $pages pages, the declaration $total"
  exit 1
fi
status=0
n=1
while [ "$n" -le "$pages" ]; do
  text=$(pdftotext -f "$n" -l "$n" -layout "$out" -)
  if ! printf '%s\n' "$text" | grep -q "3-НДФЛ"; then
    echo "page $n: no header"
    status=1
  fi
  if [ "$n" -ge 3 ]; then
    number=$(echo "$n" | sed 's/\(.\)\(.\)/\1 \2/')
    if ! printf '%s\n' "$text" | grep -q "Лист №" ||
       ! printf '%s\n' "$text" | grep -Eq "(^| )$number( |$)"; then
      echo "page $n: no page number $number"
      status=1
    fi
  fi
  n=$((n + 1))
done
exit $status
