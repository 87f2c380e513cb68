#!/usr/bin/python3
"""An independent reader of glTF files (json and struct only) for the model
loader's tests, and the writer of the small edge-case files they load.

  gltf_oracle.py describe FILE [IMAGE ...]   what the loader must make of FILE;
                                             IMAGE names the images that load
  gltf_oracle.py write FOLDER                the edge-case files
"""
import base64
import json
import math
import struct
import sys
import zlib

COMPONENTS = {'SCALAR': 1, 'VEC2': 2, 'VEC3': 3, 'VEC4': 4, 'MAT2': 4, 'MAT3': 9, 'MAT4': 16}
FORMATS = {5120: 'b', 5121: 'B', 5122: 'h', 5123: 'H', 5125: 'I', 5126: 'f'}


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def load(path):
    data = open(path, 'rb').read()
    if data[:4] == b'glTF':
        length = struct.unpack_from('<I', data, 12)[0]
        doc = json.loads(data[20:20 + length])
        rest = 20 + length
        binary = None
        if rest + 8 <= len(data):
            size, kind = struct.unpack_from('<II', data, rest)
            if kind == 0x004E4942:
                binary = data[rest + 8:rest + 8 + size]
    else:
        doc = json.loads(data)
        binary = None
    buffers = []
    for b in doc.get('buffers', []):
        uri = b.get('uri')
        if uri is None:
            buffers.append(binary)
        elif uri.startswith('data:'):
            buffers.append(base64.b64decode(uri.split(',', 1)[1]))
        else:
            buffers.append(None)
    return doc, buffers


class Accessor:
    def __init__(self, doc, buffers, index):
        a = doc['accessors'][index]
        self.count = a['count']
        self.n = COMPONENTS[a['type']]
        self.ctype = a['componentType']
        self.normalized = a.get('normalized', False)
        self.sparse = 'sparse' in a
        self.data = None
        if self.sparse or 'bufferView' not in a:
            return
        view = doc['bufferViews'][a['bufferView']]
        buf = buffers[view['buffer']]
        size = struct.calcsize('<' + FORMATS[self.ctype]) * self.n
        stride = view.get('byteStride', 0) or size
        start = view.get('byteOffset', 0)
        if buf is None or start + view['byteLength'] > len(buf):
            return
        off = a.get('byteOffset', 0)
        if self.count and off + stride * (self.count - 1) + size > view['byteLength']:
            return
        self.data, self.start, self.stride = buf, start + off, stride

    def raw(self, i):
        fmt = '<%d%s' % (self.n, FORMATS[self.ctype])
        return struct.unpack_from(fmt, self.data, self.start + self.stride * i)

    def floats(self, i, size, out):
        if self.sparse or self.n > size:
            return out
        if self.data is None or i >= self.count:
            return [0.0] * size
        v = list(self.raw(i))
        c = self.ctype
        if self.normalized and c == 5121:
            v = [f32(x / 255.0) for x in v]
        elif self.normalized and c == 5123:
            v = [f32(x / 65535.0) for x in v]
        elif self.normalized and c == 5120:
            v = [max(f32(x / 127.0), -1.0) for x in v]
        elif self.normalized and c == 5122:
            v = [max(f32(x / 32767.0), -1.0) for x in v]
        else:
            v = [f32(float(x)) for x in v]
        return v + out[len(v):]

    def uints(self, i, size, out):
        if self.sparse or self.n > size:
            return out
        if self.data is None or i >= self.count:
            return [0] * size
        if self.ctype == 5126:
            v = [0] * self.n
        else:
            v = [x & 0xFFFFFFFF for x in self.raw(i)]
        return v + out[len(v):]


def g(x):
    return '%.6g' % x


def describe(path, loadable):
    doc, buffers = load(path)
    out = []
    nodes = doc.get('nodes', [])
    parent = [-1] * len(nodes)
    for i, n in enumerate(nodes):
        for c in n.get('children', []):
            parent[c] = i
    for i, n in enumerate(nodes):
        t = n.get('translation', [0, 0, 0])
        r = n.get('rotation', [0, 0, 0, 1])
        s = n.get('scale', [1, 1, 1])
        out.append('node %d %s parent %d mesh %d t %s r %s s %s' % (
            i, n.get('name', ''), parent[i], int('mesh' in n), ','.join(g(f32(x)) for x in t),
            ','.join(g(f32(x)) for x in r), ','.join(g(f32(x)) for x in s)))
    skins = doc.get('skins', [])
    joints = skins[0]['joints'] if skins else []
    for i, j in enumerate(joints):
        if 'inverseBindMatrices' in skins[0]:
            m = Accessor(doc, buffers, skins[0]['inverseBindMatrices']).floats(i, 16, [0.0] * 16)
        else:
            m = [1.0 if k % 5 == 0 else 0.0 for k in range(16)]
        out.append('joint %d node %d ibm %s' % (i, j, ','.join(g(x) for x in m)))
    animations = doc.get('animations', [])
    for a, anim in enumerate(animations):
        name = anim.get('name') or 'animation %d' % a
        loop = 0.0
        lt = anim.get('extras', {}).get('loopTranslation') if isinstance(anim.get('extras'), dict) else None
        if isinstance(lt, list) and len(lt) >= 3:
            loop = f32(math.sqrt(sum(f32(x) * f32(x) for x in lt[:3])))
        duration = 0.0
        channels = []
        for ch in anim.get('channels', []):
            target = ch.get('target', {})
            if 'sampler' not in ch or 'node' not in target:
                continue
            kind = {'translation': 0, 'rotation': 1, 'scale': 2}.get(target.get('path'))
            if kind is None:
                continue
            n = 4 if kind == 1 else 3
            sampler = anim['samplers'][ch['sampler']]
            inp = Accessor(doc, buffers, sampler['input'])
            outp = Accessor(doc, buffers, sampler['output'])
            times = [inp.floats(k, 1, [0.0])[0] for k in range(inp.count)]
            values = []
            for k in range(outp.count):
                values += outp.floats(k, n, [0.0] * n)
            keys = min(len(times), len(values) // n)
            times, values = times[:keys], values[:keys * n]
            if times:
                duration = max(duration, times[-1])
            channels.append('channel node %d kind %d keys %d last %s values %s' % (
                target['node'], kind, keys, g(times[-1]) if times else '-',
                ','.join(g(x) for x in values[:8])))
        out.append('animation %d %s duration %s loop %s channels %d' % (a, name, g(duration), g(loop), len(channels)))
        out += ['  ' + c for c in channels]

    # Primitives, in the loader's order, with the textures it makes.
    has_skin = bool(skins)
    textures = []  # creation order: image index or 'white'
    cache = {}
    bounds = [float('inf')] * 3 + [float('-inf')] * 3

    def image_texture(tex_index):
        if tex_index is None:
            return None, ''
        source = doc['textures'][tex_index].get('source')
        if source is None:
            return None, ''
        uri = doc['images'][source].get('uri', '')
        if not uri or uri.startswith('data:'):
            return None, ''
        name = percent_decode(uri)
        if source not in cache:
            cache[source] = None
            if name in loadable:
                textures.append(source)
                cache[source] = len(textures) - 1
        return cache[source], name

    made, pieces = [], []
    for mesh in doc.get('meshes', []):
        for p in mesh['primitives']:
            attrs = p['attributes']
            if p.get('mode', 4) != 4 or 'POSITION' not in attrs or 'indices' not in p:
                continue
            pos = Accessor(doc, buffers, attrs['POSITION'])
            count = pos.count
            if count == 0:
                continue
            skinned = has_skin and 'JOINTS_0' in attrs and 'WEIGHTS_0' in attrs
            first_joints, first_weights = [], []
            for v in range(count):
                xyz = pos.floats(v, 3, [0.0, 0.0, 0.0])
                for k in range(3):
                    bounds[k] = min(bounds[k], xyz[k])
                    bounds[3 + k] = max(bounds[3 + k], xyz[k])
                if skinned:
                    j = Accessor(doc, buffers, attrs['JOINTS_0']).uints(v, 4, [0, 0, 0, 0])
                    w = Accessor(doc, buffers, attrs['WEIGHTS_0']).floats(v, 4, [0.0] * 4)
                    first_joints.append(min(j[0], len(joints) - 1))
                    first_weights.append(w[0])
            ind = Accessor(doc, buffers, p['indices'])
            indices = [0] * ind.count
            if ind.ctype in (5121, 5123, 5125):
                indices = [ind.uints(i, 4, [0, 0, 0, 0])[0] for i in range(ind.count)]
            if any(i >= count for i in indices):
                continue
            uv1 = 'TEXCOORD_1' in attrs
            tex, name, double, masked, light = None, '', 0, 0, None
            colour = (1.0, 1.0, 1.0, 1.0)
            if 'material' in p:
                mat = doc['materials'][p['material']]
                factor = mat.get('pbrMetallicRoughness', {}).get('baseColorFactor', [1, 1, 1, 1])
                colour = tuple(min(max(f32(x), 0.0), 1.0) for x in factor[:4]) + colour[len(factor):]
                double = int(mat.get('doubleSided', False))
                masked = int(mat.get('alphaMode') == 'MASK')
                bc = mat.get('pbrMetallicRoughness', {}).get('baseColorTexture')
                tex, name = image_texture(bc['index'] if bc else None)
                if uv1 and not skinned and mat.get('occlusionTexture'):
                    light, _ = image_texture(mat['occlusionTexture']['index'])
            if tex is None:
                if 'white' not in textures:
                    textures.append('white')
                tex = textures.index('white')
            piece = dict(vertices=count, skinned=int(skinned), rigid=-1, indices=len(indices),
                         isum=sum(indices), name=name, tex=tex, colour=colour, double=double,
                         masked=masked,
                         light=-1 if light is None else light)
            rigid = skinned and all(j == first_joints[0] for j in first_joints) and \
                all(w >= f32(0.999) for w in first_weights)
            if rigid:
                piece['rigid'] = first_joints[0]
                if animations and not uv1:
                    pieces.append(piece)
                    continue
                piece['skinned'] = 0
            made.append(piece)
    groups = {}
    for piece in pieces:
        key = (piece['name'].encode(), piece['tex'], piece['colour'], piece['double'], piece['masked'])
        groups.setdefault(key, []).append(piece)
    for key in sorted(groups):
        group = groups[key]
        if len(group) < 8:
            for piece in group:
                piece['skinned'] = 0
                made.append(piece)
        else:
            merged = dict(group[0])
            merged.update(skinned=1, rigid=-1, vertices=0, indices=0, isum=0)
            for piece in group:
                merged['isum'] += piece['isum'] + merged['vertices'] * piece['indices']
                merged['vertices'] += piece['vertices']
                merged['indices'] += piece['indices']
            made.append(merged)
    for i, p in enumerate(made):
        out.append('primitive %d vertices %d %s rigid %d indices %d sum %d name %s texture %d colour %s double %d masked %d lightmap %d' % (
            i, p['vertices'], 'skinned' if p['skinned'] else 'static', p['rigid'], p['indices'],
            p['isum'] % (1 << 32), p['name'], p['tex'], ','.join(g(x) for x in p['colour']),
            p['double'], p['masked'], p['light']))
    out.append('textures %d' % len(textures))
    if made:
        out.append('bounds %s' % ','.join(g(x) for x in bounds))
    return out


def percent_decode(uri):
    out, i = bytearray(), 0
    raw = uri.encode()
    while i < len(raw):
        if raw[i] == 0x25 and i + 2 < len(raw):
            try:
                out.append(int(raw[i + 1:i + 3].decode(), 16))
                i += 3
                continue
            except ValueError:
                pass
        out.append(raw[i])
        i += 1
    return out.decode('utf-8', 'replace')


# ---- edge-case files -------------------------------------------------------

class Builder:
    def __init__(self):
        self.doc = {'asset': {'version': '2.0'}, 'buffers': [], 'bufferViews': [], 'accessors': []}
        self.bin = bytearray()

    def accessor(self, fmt, ctype, kind, values, normalized=False, count=None):
        n = COMPONENTS[kind]
        while len(self.bin) % 4:
            self.bin.append(0)
        start = len(self.bin)
        self.bin += struct.pack('<%d%s' % (len(values), fmt), *values)
        self.doc['bufferViews'].append({'buffer': 0, 'byteOffset': start, 'byteLength': len(self.bin) - start})
        a = {'bufferView': len(self.doc['bufferViews']) - 1, 'componentType': ctype, 'type': kind,
             'count': count if count is not None else len(values) // n}
        if normalized:
            a['normalized'] = True
        self.doc['accessors'].append(a)
        return len(self.doc['accessors']) - 1

    def floats(self, kind, values, count=None):
        return self.accessor('f', 5126, kind, values, count=count)

    def indices(self, values):
        return self.accessor('H', 5123, 'SCALAR', values)

    def triangle(self, offset=0.0, joints=None, weights=None, uv1=False):
        attrs = {'POSITION': self.floats('VEC3', [offset, 0, 0, offset + 1, 0, 0, offset, 1, 0])}
        if joints is not None:
            attrs['JOINTS_0'] = self.accessor('B', 5121, 'VEC4', joints)
            attrs['WEIGHTS_0'] = self.floats('VEC4', weights)
        if uv1:
            attrs['TEXCOORD_1'] = self.floats('VEC2', [0, 0, 1, 0, 0, 1])
        return {'attributes': attrs, 'indices': self.indices([0, 1, 2])}

    def skeleton(self, names=('root', 'arm')):
        self.doc['nodes'] = [{'name': names[0], 'children': [1]}, {'name': names[1], 'translation': [0, 1, 0]}]
        ibm = self.floats('MAT4', [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1] +
                          [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1])
        self.doc['skins'] = [{'joints': [0, 1], 'inverseBindMatrices': ibm}]

    def animation(self, name=None, extras=None, node=1):
        times = self.floats('SCALAR', [0, 1])
        values = self.floats('VEC3', [0, 1, 0, 0, 2, 0])
        anim = {'samplers': [{'input': times, 'output': values}],
                'channels': [{'sampler': 0, 'target': {'node': node, 'path': 'translation'}}]}
        if name:
            anim['name'] = name
        if extras is not None:
            anim['extras'] = extras
        self.doc.setdefault('animations', []).append(anim)

    def glb(self, path):
        self.doc['buffers'] = [{'byteLength': len(self.bin)}]
        text = json.dumps(self.doc).encode()
        text += b' ' * (-len(text) % 4)
        binary = bytes(self.bin) + b'\0' * (-len(self.bin) % 4)
        body = struct.pack('<II', len(text), 0x4E4F534A) + text + struct.pack('<II', len(binary), 0x004E4942) + binary
        open(path, 'wb').write(struct.pack('<III', 0x46546C67, 2, 12 + len(body)) + body)

    def gltf(self, path, uri=None):
        b64 = 'data:application/octet-stream;base64,' + base64.b64encode(bytes(self.bin)).decode()
        self.doc['buffers'] = [{'byteLength': len(self.bin), 'uri': uri or b64}]
        open(path, 'w').write(json.dumps(self.doc))


def png(width, height, rgba):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    rows = b''.join(b'\0' + bytes(rgba) * width for _ in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def material(b, image_uri, double=False, mask=False):
    b.doc.setdefault('images', []).append({'uri': image_uri})
    b.doc.setdefault('textures', []).append({'source': len(b.doc['images']) - 1})
    m = {'pbrMetallicRoughness': {'baseColorTexture': {'index': len(b.doc['textures']) - 1}}, 'doubleSided': double}
    if mask:
        m['alphaMode'] = 'MASK'
    b.doc.setdefault('materials', []).append(m)
    return len(b.doc['materials']) - 1


def write(folder):
    def mesh(b, *prims):
        b.doc.setdefault('meshes', []).append({'primitives': list(prims)})

    b = Builder(); mesh(b, b.triangle()); b.gltf(folder + '/external.gltf', uri='outside.bin')
    b = Builder(); mesh(b, b.triangle()); b.gltf(folder + '/data_uri.gltf')
    b = Builder(); p = b.triangle(); p['mode'] = 3; q = b.triangle(); del q['indices']; mesh(b, p, q)
    b.glb(folder + '/no_triangles.glb')
    b = Builder(); b.skeleton(); b.doc['nodes'].append({'name': 'other'})
    b.doc['skins'].append({'joints': [2]}); mesh(b, b.triangle(joints=[1, 0, 0, 0] * 3, weights=[0.5, 0.5, 0, 0] * 3))
    b.glb(folder + '/two_skins.glb')
    b = Builder(); b.skeleton(); b.animation('first', {'loopTranslation': [0, 0, 3]}); b.animation(None, {'loopTranslation': [1, 2]})
    mesh(b, b.triangle()); b.glb(folder + '/animations.glb')
    # Ten one-bone weapon pieces sharing a material merge; two on another stay apart.
    b = Builder(); b.skeleton(); b.animation('swing')
    shared = material(b, 'blade%20steel.png', double=True)
    other = material(b, 'hilt.png', mask=True)
    prims = []
    for k in range(10):
        p = b.triangle(float(k), joints=[1, 0, 0, 0] * 3, weights=[1, 0, 0, 0] * 3); p['material'] = shared; prims.append(p)
    for k in range(2):
        p = b.triangle(float(k), joints=[0, 0, 0, 0] * 3, weights=[1, 0, 0, 0] * 3); p['material'] = other; prims.append(p)
    p = b.triangle(joints=[0, 1, 0, 0] * 3, weights=[0.5, 0.5, 0, 0] * 3); prims.append(p)
    p = b.triangle(joints=[1, 0, 0, 0] * 3, weights=[1, 0, 0, 0] * 3, uv1=True); p['material'] = shared; prims.append(p)
    mesh(b, *prims); b.glb(folder + '/rigid_pieces.glb')
    # Two primitives naming one image, one naming a missing image; joints past the skin.
    b = Builder(); b.skeleton()
    lit = material(b, 'lit.png'); gone = material(b, 'missing.png')
    p1, p2, p3 = b.triangle(), b.triangle(1.0), b.triangle(joints=[7, 0, 0, 0] * 3, weights=[0.25, 0.75, 0, 0] * 3)
    p1['material'] = lit; p2['material'] = lit; p3['material'] = gone
    mesh(b, p1, p2, p3); b.glb(folder + '/images.glb')
    open(folder + '/lit.png', 'wb').write(png(2, 2, (255, 0, 0, 255)))
    # Damaged files: a parent cycle, a child and a joint outside the file.
    b = Builder(); mesh(b, b.triangle()); b.doc['nodes'] = [{'children': [1]}, {'children': [0]}]; b.glb(folder + '/cycle.glb')
    b = Builder(); mesh(b, b.triangle()); b.doc['nodes'] = [{'children': [5]}]; b.glb(folder + '/child_outside.glb')
    b = Builder(); b.skeleton(); b.doc['skins'][0]['joints'] = [0, 9]; mesh(b, b.triangle()); b.glb(folder + '/joint_outside.glb')
    # Index at the vertex count, an accessor past its buffer, a short channel, no positions.
    b = Builder(); bad = b.triangle(); bad['indices'] = b.indices([0, 1, 3]); mesh(b, bad, b.triangle(2.0)); b.glb(folder + '/index_outside.glb')
    b = Builder(); p = b.triangle(); n = b.floats('VEC3', [0, 0, 1] * 3); b.doc['accessors'][n]['count'] = 300
    p['attributes']['NORMAL'] = n; mesh(b, p); b.glb(folder + '/past_buffer.glb')
    b = Builder(); b.skeleton(); times = b.floats('SCALAR', [0, 1, 2, 3]); values = b.floats('VEC3', [0, 0, 0, 1, 1, 1, 2, 2, 2])
    b.doc['animations'] = [{'name': 'short', 'samplers': [{'input': times, 'output': values}],
                            'channels': [{'sampler': 0, 'target': {'node': 1, 'path': 'scale'}}]}]
    mesh(b, b.triangle()); b.glb(folder + '/short_channel.glb')
    b = Builder(); p = b.triangle(); b.doc['accessors'][p['attributes']['POSITION']]['count'] = 0
    mesh(b, p, b.triangle(3.0)); b.glb(folder + '/empty_positions.glb')


# ---- fuzz seeds -------------------------------------------------------------

def arm_skeleton(b, names=('root', 'arm', 'hand')):
    """A chain of three joints, each a unit above its parent."""
    b.doc['nodes'] = [{'name': names[0], 'children': [1]},
                      {'name': names[1], 'translation': [0, 1, 0], 'children': [2]},
                      {'name': names[2], 'translation': [0, 1, 0], 'rotation': [0, 0, 0.3826834, 0.9238795]}]
    ibm = []
    for k in range(3):
        ibm += [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -k, 0, 1]
    b.doc['skins'] = [{'joints': [0, 1, 2], 'inverseBindMatrices': b.floats('MAT4', ibm)}]


def channel_clip(b, name, times, node_paths):
    """A clip whose channels share `times`; node_paths lists (node, path, values)."""
    t = b.floats('SCALAR', times)
    anim = {'name': name, 'samplers': [], 'channels': []}
    for node, path, values in node_paths:
        kind = 'VEC4' if path == 'rotation' else 'VEC3'
        anim['samplers'].append({'input': t, 'output': b.floats(kind, values)})
        anim['channels'].append({'sampler': len(anim['samplers']) - 1, 'target': {'node': node, 'path': path}})
    b.doc.setdefault('animations', []).append(anim)


def turn(angle):
    return [0, 0, math.sin(angle / 2), math.cos(angle / 2)]


def fuzz_seeds(folder, pictures):
    """Models with rotation, translation and scale channels, keys far apart, two clips and
    two skins; the textured ones carry a picture from `pictures` after the binary file."""
    def skinned_mesh(b, material=None):
        p = b.triangle(joints=[2, 1, 0, 0] * 3, weights=[0.5, 0.25, 0.25, 0] * 3)
        if material is not None:
            p['material'] = material
        b.doc.setdefault('meshes', []).append({'primitives': [p]})
        b.doc['nodes'].append({'name': 'body', 'mesh': 0})

    b = Builder(); arm_skeleton(b)
    channel_clip(b, 'reach', [0, 0.25, 0.5, 1.0],
                 [(1, 'rotation', turn(0) + turn(1.0) + turn(2.5) + turn(-3.0)),
                  (2, 'translation', [0, 1, 0, 0, 1.5, 0, 0.5, 1, 0, 0, 1, 0]),
                  (0, 'scale', [1, 1, 1, 2, 2, 2, 0.5, 1, 1, 1, 1, 1])])
    # Keys far apart and unevenly spaced, and a sparse output the reader leaves at zeros.
    channel_clip(b, 'rest', [0, 0.01, 7.5, 30],
                 [(2, 'rotation', turn(0) + turn(3.1) + turn(-3.1) + turn(0.2)),
                  (1, 'translation', [0, 1, 0] * 4)])
    sparse = b.floats('VEC3', [0, 0, 0] * 4)
    b.doc['accessors'][sparse]['sparse'] = {'count': 1, 'indices': {'bufferView': 0, 'componentType': 5125},
                                            'values': {'bufferView': 0}}
    b.doc['animations'][1]['samplers'].append({'input': b.doc['animations'][1]['samplers'][0]['input'],
                                               'output': sparse})
    b.doc['animations'][1]['channels'].append({'sampler': 2, 'target': {'node': 0, 'path': 'scale'}})
    skinned_mesh(b)
    b.doc['skins'].append({'joints': [2, 0]})
    b.glb(folder + '/channels_two_clips.glb')

    for name, picture in sorted(pictures.items()):
        b = Builder(); arm_skeleton(b, ('root', 'arm', 'finger'))
        channel_clip(b, 'wave', [0, 0.5], [(1, 'rotation', turn(0) + turn(1.5))])
        skinned_mesh(b, material(b, name))
        b.doc['skins'].append({'joints': [1]})
        b.glb(folder + '/textured_' + name + '.glb')
        open(folder + '/textured_' + name + '.glb', 'ab').write(picture)


def companion_gltf():
    """The model the fuzzing skins from and onto: the three-joint arm with one clip."""
    b = Builder(); arm_skeleton(b)
    channel_clip(b, 'reach', [0, 1], [(1, 'rotation', turn(0) + turn(1.0))])
    p = b.triangle(joints=[2, 1, 0, 0] * 3, weights=[0.5, 0.5, 0, 0] * 3)
    b.doc['meshes'] = [{'primitives': [p]}]
    b64 = 'data:application/octet-stream;base64,' + base64.b64encode(bytes(b.bin)).decode()
    b.doc['buffers'] = [{'byteLength': len(b.bin), 'uri': b64}]
    return json.dumps(b.doc, separators=(',', ':'))


def greenman_named(source, target):
    """greenman with its picture named by a URI instead of stored inside."""
    doc, buffers = load(source)
    doc['images'] = [{'uri': 'green%20man.png'}]
    b = Builder(); b.doc = doc; b.bin = bytearray(buffers[0]); b.glb(target)


if __name__ == '__main__':
    if sys.argv[1] == 'describe':
        print('\n'.join(describe(sys.argv[2], set(sys.argv[3:]))))
    elif sys.argv[1] == 'write':
        write(sys.argv[2])
    elif sys.argv[1] == 'fuzz-seeds':
        # fuzz-seeds FOLDER PICTURE...: the pictures (named by their file names) are those
        # the picture fuzzing starts from.
        fuzz_seeds(sys.argv[2], {p.rsplit('/', 1)[-1]: open(p, 'rb').read() for p in sys.argv[3:]})
    elif sys.argv[1] == 'companion':
        print(companion_gltf())
    elif sys.argv[1] == 'named':
        greenman_named(sys.argv[2], sys.argv[3])
