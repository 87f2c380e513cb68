#!/usr/bin/python3
"""Packs the client packets whose layout the protocol profile gives (offline-shop build,
shop search, offline-shop title and decoration, switchbot start; the crafting and bonus
windows' fixed requests) straight from a protocol.txt, as an
oracle for the session's builders. Prints the packet in hexadecimal, header first.

usage: profile_pack.py FOLDER BUILDER JSON-ARGUMENTS
"""
import json
import struct
import sys


class Profile:
    def __init__(self, folder):
        self.values = {}
        self.cg = {}
        with open(folder + "/protocol.txt", encoding="latin-1") as text:
            for line in text:
                words = line.split()
                if len(words) < 3 or words[0].startswith("#"):
                    continue
                if words[0] in ("size", "offset", "const"):
                    self.values[(words[0], words[1])] = int(words[2])
                elif words[0] == "cg" and len(words) >= 4:
                    self.cg[words[3]] = int(words[1])

    def size(self, name, fallback):
        return self.values.get(("size", name), fallback)

    def offset(self, name, fallback):
        return self.values.get(("offset", name), fallback)

    def const(self, name, fallback):
        return self.values.get(("const", name), fallback)


def put(packet, at, value, width):
    """Little-endian, each byte only inside the packet; nothing for a negative offset."""
    if at < 0:
        return
    value &= (1 << 64) - 1
    for i in range(width):
        if 0 <= at + i < len(packet):
            packet[at + i] = (value >> (8 * i)) & 0xFF


def put_text(packet, at, text, limit):
    if at < 0:
        return
    for i, byte in enumerate(text.encode("latin-1")[:limit]):
        if at + i < len(packet):
            packet[at + i] = byte


def item_position(position):
    bits = position & 0xFFFFFFFF
    window = 1 if bits <= 65536 else (bits >> 16) & 0xFF
    return [window, bits & 0xFF, (bits >> 8) & 0xFF]


def build(p, a):
    head = p.size("TPacketCGMyOfflineShop", -1)
    record = p.size("TOfflineShopItemTable", -1)
    listings = a["listings"]
    packet = bytearray(head + len(listings) * record)
    packet[0] = p.cg["HEADER_CG_MY_OFFLINE_SHOP"]
    put_text(packet, p.offset("TPacketCGMyOfflineShop.szSign", 1), a["sign"], 32)
    put(packet, p.offset("TPacketCGMyOfflineShop.bCount", -1), len(listings), 1)
    put(packet, p.offset("TPacketCGMyOfflineShop.shopVnum", -1), a["vnum"], 4)
    put(packet, p.offset("TPacketCGMyOfflineShop.shopTitle", -1), a["title"], 1)
    for i, item in enumerate(listings):
        base = head + i * record

        def at(field):
            offset = p.offset("TOfflineShopItemTable." + field, -1)
            return -1 if offset < 0 else base + offset

        put(packet, at("vnum"), item["vnum"], 4)
        put(packet, at("count"), item["count"], 4)
        pos = at("pos")
        if pos >= 0:
            for k, byte in enumerate(item_position(item["position"])):
                put(packet, pos + k, byte, 1)
        put(packet, at("price"), item["price"], 8)
        put(packet, at("display_pos"), item["display"], 1)
    return packet


def search(p, q):
    size = p.size("TPacketCGShopSearch", -1)
    packet = bytearray(size)
    packet[0] = p.cg["HEADER_CG_SHOP_SEARCH"]

    def at(field):
        return p.offset("TPacketCGShopSearch." + field, -1)

    put(packet, at("ItemCat"), q["category"], 4)
    put(packet, at("SubCat"), q["subCategory"], 4)
    for field, low, high in (("avg", 0, 30), ("skill", 0, 40), ("abs", 0, 30),
                             ("level", q["minLevel"], q["maxLevel"]),
                             ("refine", q["minRefine"], q["maxRefine"])):
        offset = at(field)
        if offset >= 0 and offset + 2 <= len(packet):
            packet[offset] = low & 0xFF
            packet[offset + 1] = high & 0xFF
    put(packet, at("character"), q["character"], 1)
    price = at("price")
    if price >= 0 and price + 16 <= size:
        put(packet, price, q["minPrice"], 8)
        put(packet, price + 8, q["maxPrice"], 8)
    put_text(packet, at("searchInput"), q["text"], 49)
    return packet


def shop_structure(p, constant, extra):
    packet = bytearray(p.size("TPacketCGShop", 58) + extra)
    packet[0] = p.cg["HEADER_CG_OFFLINE_SHOP"]
    sub = max(p.offset("TPacketCGShop.subheader", 1), 1)
    put(packet, sub, p.const(constant, -1), 1)
    return packet


def title(p, a):
    packet = shop_structure(p, "SHOP_SUBHEADER_CG_CHANGE_TITLE", 0)
    put_text(packet, p.offset("TPacketCGShop.title", 2), a["title"], 32)
    return packet


def decoration(p, a):
    length = p.size("TPacketCGShop", 58)
    packet = shop_structure(p, "SHOP_SUBHEADER_CG_CHANGE_DECORATION", p.size("TShopDecoration", -1))

    def at(field, fallback):
        offset = p.offset("TShopDecoration." + field, fallback)
        return -1 if offset < 0 else length + offset

    put_text(packet, at("sign", 0), a["sign"], 32)
    put(packet, at("vnum", -1), a["vnum"], 1)
    put(packet, at("type", -1), a["type"], 1)
    return packet


def switchbot_start(p, a):
    """Header, u32 length, sub-header and slot padded to the structure's size, then the
    ten wanted pairs (u8 type, u16 value), the first alternative first."""
    head = p.size("TPacketCGSwitchbot", 7)
    pairs = b"".join(struct.pack("<BH", t, v) for t, v in zip(a["types"], a["values"]))
    fixed = struct.pack("<BIBB", p.cg["HEADER_CG_SWITCHBOT"], head + len(pairs),
                        p.const("SUBHEADER_CG_SWITCHBOT_START", -1), a["slot"])
    return fixed + bytes(head - len(fixed)) + pairs


def cube_renewal(p, a):
    """Sub-header, then two u32 (the recipe index and the amount for a craft)."""
    return struct.pack("<BBII", p.cg["HEADER_CG_CUBE_RENEWAL"], a["sub"], a["first"], a["second"])


def attr67(p, a):
    """Material units, support units, the support cell as a signed u16 (-1: none), the item's cell."""
    return struct.pack("<BBBhH", p.cg["HEADER_CG_67_ATTR"], a["material"], a["support"], a["supportCell"],
                       a["cell"])


def main():
    profile = Profile(sys.argv[1])
    builder = {"build": build, "search": search, "title": title, "decoration": decoration,
               "switchbot_start": switchbot_start, "cube_renewal": cube_renewal, "attr67": attr67}[sys.argv[2]]
    print(builder(profile, json.loads(sys.argv[3])).hex())


if __name__ == "__main__":
    main()
