#!/usr/bin/python3
"""The search text as the server gets it: the UTF-8 argument encoded in
cp1252 with ASCII capitals lowered, printed as hexadecimal."""
import sys

data = sys.argv[1].encode("cp1252")
print(bytes(b + 32 if 0x41 <= b <= 0x5A else b for b in data).hex())
