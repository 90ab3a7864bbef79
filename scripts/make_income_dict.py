#!/usr/bin/env python3
"""Builds the income and deduction code dictionary that the program carries
as a resource, from data/income_dict.xml.

The source is kept in UTF-8 so that it reads well in review; the program's
copy is in windows-1251, the encoding it then declares, and ends with a zero
byte, as the reader expects (it reads the text up to the first zero byte).
"""
import sys


def main(source, target):
    with open(source, encoding="utf-8") as f:
        text = f.read()
    head = '<?xml version="1.0" encoding="UTF-8"?>'
    if not text.startswith(head):
        sys.exit(f"{source}: must start with {head}")
    text = '<?xml version="1.0" encoding="windows-1251"?>' + text[len(head):]
    with open(target, "wb") as f:
        f.write(text.encode("cp1251") + b"\0")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
