"""An independent reader and writer of the skill ring's layout file.

  load FILE NAMEHEX                     prints "skill place" per saved entry
  save FILE NAMEHEX [SKILL:PLACE ...]   rewrites FILE for that name

A name is given in hexadecimal so any byte can be tried. A name with a blank,
a control byte or nothing at all matches no line and is never written.
"""
import re
import sys

SKILL = re.compile(rb'\+?[0-9]+\Z')
PLACE = re.compile(rb'[+-]?[0-9]+\Z')


def fits(name):
    return len(name) > 0 and all(b > 0x20 and b != 0x7F for b in name)


def read(path):
    try:
        with open(path, 'rb') as f:
            return f.read()
    except FileNotFoundError:
        return b''


def load(data, name):
    layout = {}
    if not fits(name):
        return layout
    words = data.split()
    for i in range(0, len(words) - 2, 3):
        who, skill, place = words[i:i + 3]
        if not SKILL.match(skill) or not PLACE.match(place):
            break
        skill, place = int(skill), int(place)
        if skill > 0xFFFFFFFF or not -2**31 <= place < 2**31:
            break
        if who == name:
            layout[skill] = place
    return layout


def save(data, name, layout):
    prefix = name + b' '
    kept = [line for line in data.split(b'\n') if line and not line.startswith(prefix)]
    out = b''.join(line + b'\n' for line in kept)
    for skill in sorted(layout):
        out += prefix + b'%d %d\n' % (skill, layout[skill])
    return out


def main():
    mode, path, name = sys.argv[1], sys.argv[2], bytes.fromhex(sys.argv[3])
    if mode == 'load':
        for skill, place in sorted(load(read(path), name).items()):
            print(skill, place)
    elif mode == 'save':
        if not fits(name):
            return
        layout = {}
        for pair in sys.argv[4:]:
            skill, place = pair.split(':')
            layout[int(skill)] = int(place)
        out = save(read(path), name, layout)
        with open(path, 'wb') as f:
            f.write(out)
    else:
        sys.exit('unknown mode ' + mode)


main()
