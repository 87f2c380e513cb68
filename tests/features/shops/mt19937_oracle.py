#!/usr/bin/python3
"""The first outputs of MT19937 with its standard seeding (init_genrand) and
tempering, written out from the generator's definition: seed, then how many."""
import sys

seed, count = int(sys.argv[1]), int(sys.argv[2])
mt = [0] * 624
mt[0] = seed & 0xFFFFFFFF
for i in range(1, 624):
    mt[i] = (1812433253 * (mt[i - 1] ^ (mt[i - 1] >> 30)) + i) & 0xFFFFFFFF
index = 624


def twist():
    for i in range(624):
        y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7FFFFFFF)
        mt[i] = mt[(i + 397) % 624] ^ (y >> 1) ^ (0x9908B0DF if y & 1 else 0)


for _ in range(count):
    if index >= 624:
        twist()
        index = 0
    y = mt[index]
    index += 1
    y ^= y >> 11
    y ^= (y << 7) & 0x9D2C5680
    y ^= (y << 15) & 0xEFC60000
    y ^= y >> 18
    print(y)
