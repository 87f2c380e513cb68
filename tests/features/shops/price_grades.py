#!/usr/bin/python3
"""Price grades of shop-search offers from the median unit price of each item.

Reads lines "id vnum count price" on standard input and prints "id grade"
per offer, in input order."""
import statistics
import sys


def grade(unit, group):
    if len(group) < 3:
        return 0
    median = statistics.median(group)
    if not median > 0:
        return 0
    p = (unit - median) / median * 100
    if p <= -5:
        return 5
    if p < 10:
        return 4
    if p < 15:
        return 3
    if p < 20:
        return 2
    return 1


def main():
    offers = [tuple(int(f) for f in line.split()) for line in sys.stdin if line.strip()]
    groups = {}
    units = []
    for offer_id, vnum, count, price in offers:
        unit = price / max(count, 1)
        units.append(unit)
        groups.setdefault(vnum, []).append(unit)
    for (offer_id, vnum, _, _), unit in zip(offers, units):
        print(offer_id, grade(unit, groups[vnum]))


main()
