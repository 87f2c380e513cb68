"""Reference conversions from Python's codecs, for the text codec tests.

decode CODEC   256 lines: the code point of each byte in hex, "-" when undefined
encode1252     one byte per code point U+0000..U+10FFFF, "?" where cp1252 has none
utf8           every code point U+0000..U+10FFFF in UTF-8, surrogates included
utf8strict     every code point U+0000..U+10FFFF in UTF-8, U+FFFD for each surrogate
"""
import codecs
import sys

out = sys.stdout.buffer
mode = sys.argv[1]
if mode == "decode":
    for b in range(256):
        try:
            out.write(b"%x\n" % ord(bytes([b]).decode(sys.argv[2])))
        except UnicodeDecodeError:
            out.write(b"-\n")
elif mode == "encode1252":
    out.write("".join(map(chr, range(0x110000))).encode("cp1252", errors="replace"))
elif mode == "utf8":
    out.write("".join(map(chr, range(0x110000))).encode("utf-8", errors="surrogatepass"))
elif mode == "utf8strict":
    codecs.register_error("fffd", lambda e: ("\ufffd".encode("utf-8") * (e.end - e.start), e.end))
    out.write("".join(map(chr, range(0x110000))).encode("utf-8", errors="fffd"))
else:
    sys.exit(2)
