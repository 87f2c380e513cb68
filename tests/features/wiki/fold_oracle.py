#!/usr/bin/env python3
"""Prints the wiki search's folding of code points 1 to 0x24FF, one "in out" pair of
hexadecimal numbers a line: the 44 accented letters of its table to their plain letters,
A to Z to lower case, everything else as it is."""
FROM = "ÁÀÄÂáàäâÉÈËÊéèëêÍÌÏÎíìïîÓÒÖÔóòöôÚÙÜÛúùüûÑñÇç"
TO = "aaaaaaaaeeeeeeeeiiiiiiiioooooooouuuuuuuunncc"
table = str.maketrans(FROM, TO)
table.update({ord(c): ord(c.lower()) for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ"})
for cp in range(1, 0x2500):
    if 0xD800 <= cp <= 0xDFFF:
        continue
    print("%x %x" % (cp, ord(chr(cp).translate(table))))
