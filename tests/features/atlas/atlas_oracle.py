#!/usr/bin/python3
"""An independent model of the atlas window's layout.

Reads one case per line on standard input (JSON) and writes, per case, the
window's boxes, the map's scale, which marks are visible with their
label places, and the pick label's text place.

Case fields: look ("classic", "compact", "touch"), W, H (screen pixels), m
(kit scale), w, h (picture size), pos (window corner, negative: centred),
finder (finder open), kit (the bar icons exist), close (the title bar's close
box, x y w h), zoom, pan, marks (x, y, kind, label), pick (anchor x, y, text
width, has mark picture).
"""
import json
import math
import sys


def box(x, y, w, h):
    return [x, y, w, h]


def layout(c):
    look, W, H, m = c["look"], c["W"], c["H"], c["m"]
    w, h = c["w"], c["h"]
    out = {}
    kitBar = 28 if c["kit"] and look != "compact" else 0
    side = 214 if c["finder"] and look == "touch" else 0
    if w <= 0 or h <= 0:
        f = 1.0
    elif look == "classic":
        f = 352 / max(w, h)
    else:
        f = min((W / m - 23 - side) / w, (H / m - 46 - kitBar) / h)
        f = min(max(f, 1.0), 3.0)
        if look == "compact":
            f = min(f, 352 / max(w, h))
    mapW, mapH = w * f, h * f
    if look == "classic":
        width, height = 378.0, 434.0
    else:
        width = mapW + 15 + side
        height = max(mapH, 300 if c["finder"] else 0) + 38 + kitBar

    def axis(p, screen, size):
        v = p if p >= 0 else (screen - size * m) / 2
        return min(max(v, 0.0), max(screen - size * m, 0.0))

    x = axis(c["pos"][0], W, width)
    y = axis(c["pos"][1], H, height)
    out["window"] = box(x, y, width * m, height * m)
    if look == "classic":
        mb = box(x + (13 + (352 - mapW) / 2) * m, y + (67 + (352 - mapH) / 2) * m, mapW * m, mapH * m)
    else:
        mb = box(x + 7 * m, y + (kitBar + 30) * m, mapW * m, mapH * m)
    out["mapBox"] = mb

    # title-bar buttons
    tb = box(x + 8 * m, y + 7 * m, (width - 15 - 20) * m, 23 * m)
    firsts = []
    if look == "touch":
        cx, cy, cw, ch = c["close"]
        z = min(21 * m, ch)
        out["finderButton"] = box(cx - 3 * m - z, cy + (ch - z) / 2, z, z)
        firsts.append(out["finderButton"][0])
    else:
        place = box(x + (8 + width - 15 - 45) * m, y + 7 * m, 22 * m, 21 * m)
        if look == "classic":
            out["finderButton"] = place
            out["compactLookButton"] = box(x + (8 + width - 15 - 68) * m, y + 7 * m, 22 * m, 21 * m)
        else:
            out["compactLookButton"] = place
        firsts += [out[k][0] for k in ("finderButton", "compactLookButton") if k in out]
    end = min([tb[0] + tb[2]] + firsts)
    tb[2] = max(end - tb[0], 0.0)
    out["titleBar"] = tb

    if side > 0:
        P = box(mb[0] + mb[2] + 4 * m, y + 30 * m, (side - 8) * m, (height - 38) * m)
        out["regionPrevButton"] = box(P[0] + 6 * m, P[1] + 28 * m, 20 * m, 20 * m)
        out["regionNextButton"] = box(P[0] + P[2] - 26 * m, P[1] + 28 * m, 20 * m, 20 * m)
        out["mapPrevButton"] = box(P[0] + 6 * m, P[1] + 52 * m, 20 * m, 20 * m)
        out["mapNextButton"] = box(P[0] + P[2] - 26 * m, P[1] + 52 * m, 20 * m, 20 * m)
        tw = (P[2] - 12 * m) / 2 - 2 * m
        out["npcTabButton"] = box(P[0] + 6 * m, P[1] + 74 * m, tw, 22 * m)
        out["monsterTabButton"] = box(P[0] + 6 * m + (P[2] - 12 * m) / 2 + 2 * m, P[1] + 74 * m, tw, 22 * m)

    if look != "classic" and kitBar > 0:
        bar = box(mb[0], y + 30 * m, mapW * m, 26 * m)
        cursor = bar[0] + bar[2] - 4 * m
        for name in ("myLocationButton", "zoomOutButton", "zoomInButton", "guildLandButton"):
            cursor -= 22 * m
            out[name] = box(cursor, bar[1] + 2 * m, 22 * m, 22 * m)
            cursor -= 3 * m
    if look == "classic":
        tx, ty = x + 13 * m, y + 33 * m
        for name, (u, v, bw, bh) in {
            "guildLandButton": (218, 5, 23, 23),
            "dropInfoButton": (246, 5, 21, 23),
            "zoomInButton": (271, 4, 25, 25),
            "zoomOutButton": (297, 4, 25, 25),
            "myLocationButton": (323, 4, 25, 25),
        }.items():
            out[name] = box(tx + u * m, ty + v * m, bw * m, bh * m)

    # the map
    zoom = max(c["zoom"], 1.0)
    k = f * m * zoom
    px, py = c["pan"]

    def screen(p):
        return (mb[0] + (p[0] - px) * k, mb[1] + (p[1] - py) * k)

    def visible(p):
        return (0 <= p[0] <= w and 0 <= p[1] <= h and px <= p[0] <= px + w / zoom
                and py <= p[1] <= py + h / zoom)

    D = (1 + 0.4 * (zoom - 1)) * 6 * m
    labels = []
    if zoom >= 1.75:
        for mark in c["marks"]:
            if mark["kind"] != 6 and mark["label"] and visible((mark["x"], mark["y"])):
                sx, sy = screen((mark["x"], mark["y"]))
                labels.append({"label": mark["label"], "x": sx, "y": sy - D / 2 - 7 * m})
    out["labels"] = labels
    out["f"] = f
    if c.get("pick"):
        ax, ay, tw, hasMark = c["pick"]
        A = screen((ax, ay))
        lx = max(A[0] - 5 * m, tw) - tw
        g = 23 * m if hasMark else 0
        ly = max(A[1] - 16 * m, 8 * m)
        out["pick"] = {"x": lx, "y": ly, "box": box(lx - g - 6 * m, ly - 9 * m, tw + g + 12 * m, 18 * m)}
    return out


def main():
    # Plain lines for the test to read: "box NAME x y w h", "f F",
    # "label TEXT x y", "pick x y bx by bw bh", then "end" after each case.
    for line in sys.stdin:
        if not line.strip():
            continue
        out = layout(json.loads(line))
        for name, b in out.items():
            if isinstance(b, list) and name != "labels":
                print("box", name, *("%.4f" % v for v in b))
        print("f", "%.6f" % out["f"])
        for label in out["labels"]:
            print("label", label["label"], "%.4f" % label["x"], "%.4f" % label["y"])
        if "pick" in out:
            p = out["pick"]
            print("pick", "%.4f" % p["x"], "%.4f" % p["y"], *("%.4f" % v for v in p["box"]))
        print("end")


if __name__ == "__main__":
    main()
