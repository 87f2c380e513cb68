#!/usr/bin/python3
"""Builds a patch server tree for the tests with independent tools.

Reads one JSON request on standard input:
  {"key": path of an Ed25519 key (made with openssl when missing),
   "mode": "tree" (default) or "sign",
   -- tree --
   "out": server folder, "plain": folder for the original contents,
   "manifest": file name of the signed manifest (default "manifest2.txt"),
   "serial": number or null, "lines": extra message lines before the entries,
   "files": [{"name", "size", "seed", "text": compressible content,
              "gzip", "ondemand", "wrong_hash", "extra": bytes served beyond
              the content, "path": server path instead of the name,
              "listed_packed": transfer size listed instead of the real one}]
   -- sign --
   "message": text to sign}
Writes to standard output the public key in hex on the first line, then
for "sign" the signature in hex, for "tree" the signed manifest's path.
Hashes come from sha256sum, gzip files from gzip, signatures from openssl.
"""
import json
import os
import random
import subprocess
import sys
import tempfile
import zlib


def run(argv, data=None):
    return subprocess.run(argv, input=data, stdout=subprocess.PIPE, check=True).stdout


def public_key(key):
    if not os.path.exists(key):
        run(["openssl", "genpkey", "-algorithm", "ed25519", "-out", key])
    der = run(["openssl", "pkey", "-in", key, "-pubout", "-outform", "DER"])
    return der[-32:].hex()


def sign(key, message):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "m")
        with open(path, "wb") as f:
            f.write(message)
        return run(["openssl", "pkeyutl", "-sign", "-inkey", key, "-rawin", "-in", path])


def content(spec):
    size, rng = spec["size"], random.Random(spec.get("seed", 0))
    if spec.get("text"):
        words = [b"alpha", b"beta", b"gamma", b"delta", b"\n", b" "]
        out = bytearray()
        while len(out) < size:
            out += rng.choice(words)
        return bytes(out[:size])
    return rng.randbytes(size)


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def tree(req, key):
    out, plain = req["out"], req["plain"]
    files = req.get("files", [])
    for spec in files:
        data = content(spec)
        write(os.path.join(plain, spec["name"]), data)
    names = [os.path.join(plain, s["name"]) for s in files]
    sums = {}
    if names:
        for line in run(["sha256sum", "--"] + names).decode().splitlines():
            digest, path = line.split("  ", 1)
            sums[path] = digest
    entries = []
    for spec in files:
        source = os.path.join(plain, spec["name"])
        with open(source, "rb") as f:
            data = f.read()
        served = data + b"\0" * spec.get("extra", 0)
        target = os.path.join(out, spec.get("path", spec["name"]))
        if spec.get("gzip"):
            packed = run(["gzip", "-n", "-c"], served)
            write(target + ".gz", packed)
        else:
            packed = served
            write(target, packed)
        digest = sums[source]
        if spec.get("wrong_hash"):
            digest = ("0" if digest[0] != "0" else "1") + digest[1:]
        flags = ("z" if spec.get("gzip") else "") + ("l" if spec.get("ondemand") else "") or "-"
        listed = spec.get("listed_packed", str(len(packed)))
        entries.append("%s\t%08x\t%d\t%s\t%s\t%s\n" % (digest, zlib.crc32(data), len(data), listed, flags, spec["name"]))
    message = ""
    if req.get("serial") is not None:
        message += "serial %d\n" % req["serial"]
    for line in req.get("lines", []):
        message += line + "\n"
    message += "".join(entries)
    message = message.encode()
    signature = sign(key, message)
    manifest = os.path.join(out, req.get("manifest", "manifest2.txt"))
    write(manifest, b"r6patch 2 " + signature.hex().encode() + b"\n" + message)
    return manifest


def main():
    req = json.load(sys.stdin)
    key = req["key"]
    print(public_key(key))
    if req.get("mode") == "sign":
        print(sign(key, req["message"].encode()).hex())
    else:
        print(tree(req, key))


if __name__ == "__main__":
    main()
