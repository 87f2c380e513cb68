"""The offline shop's build, title and decoration packets with their texts
in the server code page: the profile packer's layouts, each text encoded
with Python's cp1252 codec before it is packed."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "net"))
import profile_pack  # noqa: E402


def main():
    profile = profile_pack.Profile(sys.argv[1])
    kind = sys.argv[2]
    fields = json.loads(sys.argv[3])
    for key in ("sign", "title"):
        if isinstance(fields.get(key), str):
            # The packer writes one byte per character: hand it the cp1252 bytes.
            fields[key] = fields[key].encode("cp1252").decode("latin-1")
    builder = {"build": profile_pack.build, "title": profile_pack.title,
               "decoration": profile_pack.decoration}[kind]
    print(builder(profile, fields).hex())


if __name__ == "__main__":
    main()
