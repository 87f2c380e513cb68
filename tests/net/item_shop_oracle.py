"""Independent writer of item mall packets, for the item mall tests.

item_shop_oracle.py HEADER CHARACTER_NAME_MAX_LEN SEED
    prints a sequence of steps. Each step is a packet this script builds with struct
    and the item mall state it means the client to hold after the packet:

        step <what>
        packet <hex>
        loaded <0|1>
        coins <n>
        value <n>              (the header's second number as a signed 32-bit value)
        revision <n>
        log_revision <n>
        item <category> <subcategory> <id> <vnum> <price> <popularity> <discount> <end> <added> <value32> <value40> <value44> <stock>
        log <buyer hex> <date hex> <value72> <text16 hex> <vnum> <count> <price>
        end

    Items are listed by category, subcategory and their order in the packet.

item_shop_oracle.py HEADER CHARACTER_NAME_MAX_LEN --catalogue JSON
    prints the one catalogue packet of JSON {"coins", "version", "categories":
    [[category, [[subcategory, [[id, vnum, price, popularity, discount, stock]]]]]]}
    as hexadecimal, every other offer field zero.
"""
import random
import struct
import sys

HEADER = int(sys.argv[1])
# History entries carry the name in CHARACTER_NAME_MAX_LEN + 1 bytes, at least 1 and at most 128.
WIDTH = max(1, min(128, int(sys.argv[2]) + 1))
ONE_CATALOGUE = sys.argv[3] == "--catalogue"
rng = random.Random(0 if ONE_CATALOGUE else int(sys.argv[3]))

CATALOGUE, HISTORY, PURCHASE, OFFER = 0, 1, 3, 6


class Mall:
    def __init__(self):
        self.loaded = False
        self.coins = 0
        self.value = -1
        self.revision = 0
        self.log_revision = 0
        self.items = {}  # category -> subcategory -> [offer]
        self.log = []

    def lines(self):
        out = ["loaded %d" % self.loaded, "coins %d" % self.coins, "value %d" % self.value,
               "revision %d" % self.revision, "log_revision %d" % self.log_revision]
        for category in sorted(self.items):
            for subcategory in sorted(self.items[category]):
                for offer in self.items[category][subcategory]:
                    out.append("item %d %d " % (category, subcategory) + " ".join(str(v) for v in offer))
        for entry in self.log:
            buyer, date, value72, text16, vnum, count, price = entry
            out.append("log %s %s %d %s %d %d %d" % (buyer.hex() or "-", date.hex() or "-", value72,
                                                     text16.hex() or "-", vnum, count, price))
        return out


mall = Mall()


def emit(what, packet):
    print("step " + what)
    print("packet " + packet.hex())
    for line in mall.lines():
        print(line)
    print("end")


def frame(sub, body, length_delta=0, header=None):
    size = 6 + len(body)
    return struct.pack("<BIB", HEADER if header is None else header, size + length_delta, sub) + body


def text(value, width):
    """What the client reads from a fixed-width text: up to the first zero byte."""
    return value[:width].split(b"\0", 1)[0]


def random_offer(offer_id=None):
    return (offer_id if offer_id is not None else rng.randrange(1, 2**32), rng.randrange(2**32),
            rng.randrange(-2**63, 2**63), rng.randrange(2**32), rng.randrange(256),
            rng.choice([0, rng.randrange(2**32)]), rng.randrange(2**32), rng.randrange(-2**63, 2**63),
            rng.randrange(2**32), rng.randrange(2**32), rng.choice([-1, rng.randrange(-2**31, 2**31)]))


def pack_offer(o):
    return struct.pack("<IIqIBIIqIIi", *o)


def random_text(width):
    raw = bytes(rng.randrange(1, 256) for _ in range(width))
    cut = rng.randrange(width + 1)
    return raw[:cut] + (b"\0" + bytes(rng.randrange(256) for _ in range(width - cut - 1)) if cut < width else b"")


def random_log():
    buyer, date, text16 = random_text(WIDTH), random_text(21), random_text(16)
    value72, vnum, count = rng.randrange(2**32), rng.randrange(2**32), rng.randrange(2**32)
    price = rng.randrange(-2**63, 2**63)
    raw = (struct.pack("<I", rng.randrange(2**32)) + buyer + date + struct.pack("<I", value72) + text16 +
           struct.pack("<IIIq", rng.randrange(2**32), vnum, count, price))
    assert len(raw) == WIDTH + 65
    return raw, (text(buyer, WIDTH), text(date, 21), value72, text(text16, 16), vnum, count, price)


def catalogue(coins, value, categories):
    """categories: [(category, [(subcategory, [offer])])] in wire order."""
    body = struct.pack("<qIi", coins, value, len(categories))
    for category, subs in categories:
        body += struct.pack("<BB", category, len(subs))
        for subcategory, offers in subs:
            body += struct.pack("<BB", subcategory, len(offers))
            body += b"".join(pack_offer(o) for o in offers)
    return body


def meant(categories):
    items = {}
    for category, subs in categories:
        for subcategory, offers in subs:
            # A pair sent twice keeps the later list; an empty list leaves the pair out.
            items.setdefault(category, {}).pop(subcategory, None)
            if offers:
                items[category][subcategory] = list(offers)
            if not items[category]:
                del items[category]
    return items


def apply_catalogue(what, coins, value, categories, extra=b"", length_delta=0, header=None, taken=True):
    packet = frame(CATALOGUE, catalogue(coins, value, categories) + extra, length_delta, header)
    if taken:
        mall.coins, mall.value = coins, struct.unpack("<i", struct.pack("<I", value))[0]
        mall.items, mall.loaded = meant(categories), True
        mall.revision += 1
    emit(what, packet)


if ONE_CATALOGUE:
    import json
    wanted = json.loads(sys.argv[4])
    wanted_wire = [(c, [(sc, [(i, v, p, pop, d, 0, 0, 0, 0, 0, st) for i, v, p, pop, d, st in offers])
                 for sc, offers in subs]) for c, subs in wanted["categories"]]
    print(frame(CATALOGUE, catalogue(wanted["coins"], wanted["version"], wanted_wire)).hex())
    sys.exit(0)

# A catalogue with a repeated pair, an empty subcategory, a full subcategory and extreme values.
first = [(1, [(1, [random_offer() for _ in range(3)]), (2, []), (1, [random_offer(), random_offer()])]),
         (200, [(9, [random_offer() for _ in range(255)])]),
         (7, [(3, [])]),
         (255, [(0, [random_offer(7), random_offer(8)]), (4, [random_offer(7)])])]
apply_catalogue("catalogue", 5000, 3, first)

# The catalogue unchanged: balance and value only.
unchanged = struct.pack("<qIi", 4400, 0xFFFFFFFE, 9999)
mall.coins, mall.value = 4400, -2
mall.revision += 1
emit("catalogue unchanged", frame(CATALOGUE, unchanged))
emit("catalogue unchanged with one extra byte", frame(CATALOGUE, struct.pack("<qIi", 1, 1, 9999) + b"\0"))
emit("catalogue with 256 categories",
     frame(CATALOGUE, struct.pack("<qIi", 1, 1, 256) + b"\1\0" * 256))
emit("catalogue with a negative count", frame(CATALOGUE, struct.pack("<qIi", 1, 1, -1)))
apply_catalogue("catalogue with a length word one too large", 1, 1, [], length_delta=1, taken=False)
apply_catalogue("catalogue with a length word one too small", 1, 1, [], length_delta=-1, taken=False)
apply_catalogue("catalogue under another header", 1, 1, [], header=(HEADER + 1) % 256, taken=False)
apply_catalogue("catalogue with a trailing byte", 1, 1, [(1, [(1, [random_offer()])])], extra=b"\0", taken=False)
cut = frame(CATALOGUE, catalogue(1, 1, [(1, [(1, [random_offer()])])]))[:-1]
emit("catalogue cut inside an offer", cut[:1] + struct.pack("<I", len(cut)) + cut[5:])
emit("catalogue shorter than its header", frame(CATALOGUE, struct.pack("<qI", 1, 1)))
emit("packet of five bytes", struct.pack("<BI", HEADER, 5))

# One offer changed: every offer with its id, in every subcategory.
changed = random_offer(7)
for subs in mall.items.values():
    for offers in subs.values():
        offers[:] = [changed if o[0] == 7 else o for o in offers]
mall.revision += 1
emit("offer in two subcategories", frame(OFFER, pack_offer(changed)))
mall.revision += 1
emit("offer nobody has", frame(OFFER, pack_offer(random_offer(123456))))
emit("offer with a trailing byte", frame(OFFER, pack_offer(random_offer(8)) + b"\0"))
emit("offer cut short", frame(OFFER, pack_offer(random_offer(8))[:-1]))

# The history.
entries = [random_log() for _ in range(3)]
mall.log = [meaning for _, meaning in entries]
mall.log_revision += 1
emit("history", frame(HISTORY, struct.pack("<i", 3) + b"".join(raw for raw, _ in entries)))
body = struct.pack("<i", 2) + entries[0][0]
emit("history count beyond the packet", frame(HISTORY, body))
emit("history announcing the most entries a count can", frame(HISTORY, struct.pack("<i", 2**31 - 1) + entries[0][0]))
emit("history with a negative count", frame(HISTORY, struct.pack("<i", -1) + entries[0][0]))
emit("history entry cut short", frame(HISTORY, struct.pack("<i", 1) + entries[0][0][:-1]))
emit("history with a trailing byte", frame(HISTORY, struct.pack("<i", 1) + entries[0][0] + b"\0"))
emit("history shorter than its count", frame(HISTORY, b"\1\0\0"))
mall.log, mall.log_revision = [], mall.log_revision + 1
emit("empty history", frame(HISTORY, struct.pack("<i", 0)))

# Purchases.
raw, meaning = random_log()
mall.coins = 4000
mall.revision += 1
mall.log.append(meaning)
mall.log_revision += 1
emit("purchase with its entry", frame(PURCHASE, struct.pack("<qB", 4000, 1) + raw))
mall.coins = -5
mall.revision += 1
emit("purchase without an entry", frame(PURCHASE, struct.pack("<qB", -5, 0)))
emit("purchase without an entry and a trailing byte", frame(PURCHASE, struct.pack("<qB", 9, 0) + b"\0"))
emit("purchase with a cut entry", frame(PURCHASE, struct.pack("<qB", 9, 2) + raw[:-1]))
emit("unknown sub-header", frame(2, struct.pack("<qB", 9, 0)))

# Random catalogues, then none at all.
for round_ in range(5):
    categories = []
    for _ in range(rng.randrange(0, 6)):
        subs = [(rng.randrange(256), [random_offer(rng.randrange(1, 20)) for _ in range(rng.randrange(0, 8))])
                for _ in range(rng.randrange(0, 5))]
        categories.append((rng.randrange(256), subs))
    apply_catalogue("random catalogue %d" % round_, rng.randrange(-2**63, 2**63), rng.randrange(2**32), categories)
apply_catalogue("catalogue of no categories", 12, 13, [])
