#!/usr/bin/python3
"""Reference for the character sheet's attack, magic and arrow-dodge numbers
and the skill formulas' named values. One question per line:

  race level st dx iq  weaponType w1..w5  sashShare absorbedType absorbedSub a1..a5
  partyBonus gradeBonus magicGrade

("-" for a missing type word). One answer per line:

  attack magic dodge minatk maxatk minwep maxwep minmwep maxmwep ar HR

Integer division truncates toward zero as in C++; every shown number is
clamped to the int32 range; the sash's share rounds as floor(x * p + 0.5)."""
import math
import sys

INT_MIN, INT_MAX = -2**31, 2**31 - 1


def tdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def sat(x):
    return max(INT_MIN, min(INT_MAX, x))


def shown_range(low, high):
    return str(sat(low)) if low == high else "%d-%d" % (sat(low), sat(high))


def answer(f):
    race, level, st, dx, iq = (int(x) for x in f[0:5])
    weapon_type = f[5]
    w = [0] + [int(x) for x in f[6:11]]
    share = int(f[11])
    absorbed_type, absorbed_sub = f[12], f[13]
    a = [0] + [int(x) for x in f[14:19]]
    bonus = int(f[19]) + int(f[20])
    magic_grade = int(f[21])

    if weapon_type != "ITEM_WEAPON":
        w = [0] * 6
    absorbed = absorbed_type == "ITEM_WEAPON" or (
        absorbed_type == "ITEM_COSTUME" and absorbed_sub == "COSTUME_WEAPON")
    p = share / 100.0

    def part(x):
        return int(math.floor(x * p + 0.5))

    if absorbed:
        sash_min, sash_max = part(a[3] + a[5]), part(a[4] + a[5])
        sash_mmin, sash_mmax = part(a[1] + a[5]), part(a[2] + a[5])
    else:
        sash_min = sash_max = sash_mmin = sash_mmax = 0

    job = race % 4
    job_stat = dx if job == 1 else iq if job == 3 else st
    hit = min(tdiv(2 * level + 4 * dx, 6), 150)
    factor = tdiv(100 * hit + 21000, 300)
    base = tdiv(2 * job_stat + 4 * st, 3)
    wmin, wmax = w[3] + w[5], w[4] + w[5]
    min_attack = tdiv(factor * (base + 2 * wmin), 100) + 2 * level + sash_min
    max_attack = tdiv(factor * (base + 2 * wmax), 100) + 2 * level + sash_max
    attack = shown_range(bonus + min_attack, bonus + max_attack)
    mweapon_min = w[1] + w[5] + sash_mmin
    mweapon_max = w[2] + w[5] + sash_mmax
    magic = shown_range(mweapon_min + magic_grade, mweapon_max + magic_grade)
    dodge = 0 if dx + 95 == 0 else sat(tdiv(60 * dx + 150, dx + 95))
    values = [sat(min_attack), sat(max_attack), sat(wmin + sash_min), sat(wmax + sash_max),
              sat(mweapon_min), sat(mweapon_max)]
    return "%s %s %d %s %.17g %d" % (attack, magic, dodge, " ".join(str(v) for v in values),
                                     sat(factor) / 100.0, sat(factor))


def main():
    for line in sys.stdin:
        fields = line.split()
        if fields:
            print(answer(fields))


if __name__ == "__main__":
    main()
