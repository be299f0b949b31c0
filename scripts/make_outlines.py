#!/usr/bin/env python3
"""Writes src/objects/graphics/outlines_drawn.cpp: the drawn outlines (blob,
cloud, flag, flower, signs, talk bubbles) as cubic Bezier control points.

Each figure is described once here by its fixed first segment and a ring of
anchor points joined by straight or curved edges; the script spreads the
figure's segment count over the edges (longer edges get more segments),
turns curved edges into Bezier segments through Hermite tangents and
rounds every point into the figure's unit space. Run it again only when a
figure's description changes; the output is checked in."""
import math
import sys

def sub(a, b): return (a[0] - b[0], a[1] - b[1])
def add(a, b): return (a[0] + b[0], a[1] + b[1])
def mul(a, k): return (a[0] * k, a[1] * k)
def norm(a):
    n = math.hypot(a[0], a[1])
    return (a[0] / n, a[1] / n) if n else (0.0, 0.0)
def dist(a, b): return math.hypot(a[0] - b[0], a[1] - b[1])

def figure(first, ring, count, space, closed=True):
    """first: the first segment (start, c1, c2, end); ring: [(kind, point)]
    edges from first[3] onward, kind 'L' straight or 'C' curved; the last
    ring point is where the figure ends (first[0] for a closed figure)."""
    segments = (count - 1) // 3
    assert 1 + 3 * segments == count, count
    p0, c1, c2, p3 = first
    first_straight = c1 == p0 and c2 == p3
    anchors = [p3] + [p for _, p in ring]
    kinds = [k for k, _ in ring]
    edges = len(kinds)
    assert edges <= segments - 1, (edges, segments)
    # Segments per edge: one each, the rest by length (largest remainder).
    lengths = [dist(anchors[i], anchors[i + 1]) for i in range(edges)]
    extra = segments - 1 - edges
    total = sum(lengths)
    shares = [extra * l / total for l in lengths]
    per = [1 + int(s) for s in shares]
    left = segments - 1 - sum(per)
    order = sorted(range(edges), key=lambda i: -(shares[i] - int(shares[i])))
    for i in order[:left]:
        per[i] += 1

    def tangent(i):
        # Direction of the outline at anchor i.
        a = anchors[i]
        prev_kind = kinds[i - 1] if i > 0 else ('L' if first_straight else 'C')
        next_kind = kinds[i] if i < edges else ('L' if first_straight else 'C')
        if i == 0:
            prev_dir = norm(sub(p3, p0)) if first_straight else norm(sub(p3, c2))
        else:
            prev_dir = norm(sub(a, anchors[i - 1]))
        if i == edges:
            next_dir = norm(sub(p3, p0)) if first_straight else norm(sub(c1, p0))
        else:
            next_dir = norm(sub(anchors[i + 1], a))
        if i == 0 and not first_straight:
            return norm(sub(p3, c2))
        if i == edges and closed and not first_straight:
            return norm(sub(c1, p0))
        if prev_kind == 'L' and next_kind == 'C':
            return prev_dir
        if next_kind == 'L' and prev_kind == 'C':
            return next_dir
        return norm(add(prev_dir, next_dir))

    points = [p0, c1, c2, p3]
    for i in range(edges):
        a, b = anchors[i], anchors[i + 1]
        n = per[i]
        if kinds[i] == 'L':
            for j in range(n):
                s = add(a, mul(sub(b, a), (j + 1) / n))
                points += [points[-1], s, s]
            continue
        chord = dist(a, b)
        ta, tb = mul(tangent(i), chord), mul(tangent(i + 1), chord)

        def at(t):
            h00 = 2 * t**3 - 3 * t**2 + 1; h10 = t**3 - 2 * t**2 + t
            h01 = -2 * t**3 + 3 * t**2; h11 = t**3 - t**2
            return (h00 * a[0] + h10 * ta[0] + h01 * b[0] + h11 * tb[0],
                    h00 * a[1] + h10 * ta[1] + h01 * b[1] + h11 * tb[1])

        def slope(t):
            d00 = 6 * t**2 - 6 * t; d10 = 3 * t**2 - 4 * t + 1
            d01 = -6 * t**2 + 6 * t; d11 = 3 * t**2 - 2 * t
            return (d00 * a[0] + d10 * ta[0] + d01 * b[0] + d11 * tb[0],
                    d00 * a[1] + d10 * ta[1] + d01 * b[1] + d11 * tb[1])

        for j in range(n):
            t0, t1 = j / n, (j + 1) / n
            q0, q1 = at(t0), at(t1)
            points += [add(q0, mul(slope(t0), (t1 - t0) / 3)), sub(q1, mul(slope(t1), (t1 - t0) / 3)), q1]
    out = []
    for x, y in points:
        out.append((min(max(int(round(x)), 0), space[0]), min(max(int(round(y)), 0), space[1])))
    assert len(out) == count, (len(out), count)
    assert out[:4] == [tuple(p) for p in first], (out[:4], first)
    return out

def polar_ring(cx, cy, radius, start, end, steps, clockwise):
    """Curved anchors from the angle of `start` to that of `end` (exclusive
    of both), radius(theta) in unit-space pixels; screen angles, y down."""
    a0 = math.atan2(start[1] - cy, start[0] - cx)
    a1 = math.atan2(end[1] - cy, end[0] - cx)
    if clockwise:
        while a1 <= a0: a1 += 2 * math.pi
    else:
        while a1 >= a0: a1 -= 2 * math.pi
    ring = []
    for i in range(1, steps):
        th = a0 + (a1 - a0) * i / steps
        r = radius(th)
        ring.append(('C', (cx + r[0] * math.cos(th), cy + r[1] * math.sin(th))))
    return ring

def ellipse(cx, cy, rx, ry):
    return lambda th: (rx, ry)

def scallop(rx, ry, bumps, depth):
    return lambda th: (rx * (1 - depth + depth * abs(math.cos(bumps * th / 2))),
                       ry * (1 - depth + depth * abs(math.cos(bumps * th / 2))))

def ring_to(ring, end, kind='C'):
    return ring + [(kind, end)]

F = {}

# Blob: a lumpy round body.
first = [(266, 84), (265, 79), (265, 73), (262, 69)]
ring = [('C', p) for p in [(240, 30), (200, 8), (150, 3), (100, 14), (60, 6), (22, 30), (5, 80), (14, 130),
                          (3, 180), (20, 230), (70, 261), (130, 250), (180, 263), (230, 240), (258, 195),
                          (250, 150), (264, 112)]]
F['Blob'] = (266, 266, [figure(first, ring_to(ring, first[0]), 148, (266, 266))])

# Cloud: round bumps all the way round.
first = [(244, 171), (247, 184), (249, 198), (243, 211)]
ring = polar_ring(133, 140, scallop(128, 118, 14, 0.16), first[3], first[0], 40, True)
F['Cloud'] = (266, 266, [figure(first, ring_to(ring, first[0]), 247, (266, 266))])

# Flag: straight hoist edge, waving fly.
first = [(0, 38), (0, 38), (0, 187), (0, 187)]
ring = [('C', (70, 215)), ('C', (140, 196)), ('C', (205, 232)), ('C', (266, 228)), ('L', (266, 80)),
        ('C', (205, 84)), ('C', (140, 48)), ('C', (70, 66)), ('C', (0, 38))]
F['Flag'] = (266, 266, [figure(first, ring, 109, (266, 266))])

# Flower: six round petals.
first = [(266, 106), (266, 105), (266, 103), (266, 101)]
ring = polar_ring(133, 133, lambda th: (133 * (0.5 + 0.5 * abs(math.cos(3 * th))) + 3,
                                          133 * (0.5 + 0.5 * abs(math.cos(3 * th))) + 3),
                  first[3], first[0], 60, False)
F['Flower'] = (266, 266, [figure(first, ring_to(ring, first[0]), 235, (266, 266))])

signs = []
# Sign 1: a board with a swept top edge.
first = [(265, 37), (255, 31), (244, 27), (234, 22)]
ring = [('C', (170, 6)), ('C', (100, 8)), ('C', (30, 24)), ('C', (0, 40)), ('L', (0, 230)),
        ('C', (60, 258)), ('C', (133, 266)), ('C', (206, 258)), ('C', (266, 230)), ('L', (265, 37))]
signs.append((266, 266, [figure(first, ring, 73, (266, 266))]))
# Sign 2: an octagon.
first = [(266, 56), (266, 56), (225, 15), (225, 15)]
ring = [('L', p) for p in [(41, 15), (0, 56), (0, 210), (41, 251), (225, 251), (266, 210), (266, 56)]]
signs.append((266, 266, [figure(first, ring, 148, (266, 266))]))
# Sign 3: a plaque with chamfered corners.
first = [(266, 47), (266, 47), (258, 23), (258, 23)]
ring = [('L', p) for p in [(243, 8), (219, 0), (47, 0), (23, 8), (8, 23), (0, 47), (0, 219), (8, 243),
                           (23, 258), (47, 266), (219, 266), (243, 258), (258, 243), (266, 219), (266, 47)]]
signs.append((267, 267, [figure(first, ring, 157, (267, 267))]))
# Sign 4: a shield.
first = [(229, 0), (225, 1), (220, 3), (216, 4)]
ring = [('C', (133, 14)), ('C', (38, 0)), ('C', (10, 40)), ('C', (20, 140)), ('C', (80, 225)), ('C', (133, 267)),
        ('C', (187, 225)), ('C', (247, 140)), ('C', (257, 40)), ('C', (229, 0))]
signs.append((267, 267, [figure(first, ring, 112, (267, 267))]))
# Sign 5: a rounded rectangle.
first = [(266, 16), (265, 10), (263, 4), (257, 1)]
ring = [('L', (10, 0)), ('C', (0, 10)), ('L', (0, 256)), ('C', (10, 266)), ('L', (256, 266)),
        ('C', (266, 256)), ('L', (266, 16))]
signs.append((266, 266, [figure(first, ring, 58, (266, 266))]))
# Sign 6: a four-armed cross of arrows.
first = [(181, 133), (181, 133), (247, 66), (247, 66)]
ring = [('L', p) for p in [(200, 66), (133, 0), (66, 66), (19, 66), (85, 133), (19, 200), (66, 200), (133, 266),
                           (200, 200), (247, 200), (181, 133)]]
signs.append((266, 266, [figure(first, ring, 175, (266, 266))]))
# Sign 7: an arrow pointing right.
first = [(262, 123), (262, 123), (169, 30), (169, 30)]
ring = [('L', p) for p in [(169, 80), (0, 80), (0, 170), (169, 170), (169, 216), (262, 123)]]
signs.append((266, 266, [figure(first, ring, 64, (266, 266))]))

bubbles = []
# Bubble 1: an oval with two small ovals below its left side.
first = [(133, 0), (106, 0), (80, 5), (55, 16)]
main = figure(first, ring_to(polar_ring(133, 82, ellipse(0, 0, 133, 82), first[3], first[0], 10, False),
                             first[0]), 43, (266, 266))
first = [(42, 241), (35, 241), (28, 243), (24, 248)]
small = figure(first, ring_to(polar_ring(40, 253, ellipse(0, 0, 17, 12), first[3], first[0], 5, False),
                              first[0]), 22, (266, 266))
first = [(81, 176), (79, 176), (76, 176), (73, 176)]
middle = figure(first, ring_to(polar_ring(75, 197, ellipse(0, 0, 28, 21), first[3], first[0], 7, False),
                               first[0]), 31, (266, 266))
bubbles.append((266, 266, [main, small, middle]))
# Bubble 2: an oval with a tail that is left open at its tip.
first = [(26, 97), (26, 97), (36, 71), (36, 71)]
ring = polar_ring(50, 36, ellipse(0, 0, 49, 35), (36, 71), (22, 65), 10, False) + [('C', (22, 65)),
                                                                                    ('L', (28, 99))]
bubbles.append((100, 100, [figure(first, ring, 40, (100, 100), closed=False)]))
# Bubble 3: a jagged shout.
first = [(86, 35), (86, 35), (94, 51), (94, 51)]
jag = []
for i in range(2, 36):
    th = math.radians(1 + (i - 1) * 10)
    r = 48 if i % 2 else 34
    jag.append(('L', (50 + r * math.cos(th), 50 + r * math.sin(th))))
bubbles.append((100, 100, [figure(first, jag + [('L', (86, 35))], 109, (100, 100))]))
# Bubble 4: three small ellipses rising to a cloud.
dots = []
for start, (cx, cy, rx, ry) in [((74, 71), (74, 75, 6, 4)), ((74, 84), (73, 87, 4, 3)), ((71, 98), (70, 96, 3, 2))]:
    k = 0.5523
    sx, sy = start
    if sy < cy:  # starts at the top
        pts = [(sx, sy), (sx - k * rx, sy), (cx - rx, cy - k * ry), (cx - rx, cy), (cx - rx, cy + k * ry),
               (cx - k * rx, cy + ry), (cx, cy + ry), (cx + k * rx, cy + ry), (cx + rx, cy + k * ry), (cx + rx, cy),
               (cx + rx, cy - k * ry), (sx + k * rx, sy), (sx, sy)]
    else:  # starts at the bottom
        pts = [(sx, sy), (sx + k * rx, sy), (cx + rx, cy + k * ry), (cx + rx, cy), (cx + rx, cy - k * ry),
               (cx + k * rx, cy - ry), (cx, cy - ry), (cx - k * rx, cy - ry), (cx - rx, cy - k * ry), (cx - rx, cy),
               (cx - rx, cy + k * ry), (sx - k * rx, sy), (sx, sy)]
    dots.append([(int(round(x)), int(round(y))) for x, y in pts])
first = [(67, 65), (59, 66), (56, 60), (56, 60)]
ring = [('C', (36, 64)), ('C', (6, 46)), ('C', (8, 22)), ('C', (28, 4)), ('C', (52, 8)),
        ('C', (76, 2)), ('C', (96, 22)), ('C', (92, 48)), ('C', (67, 65))]
bubbles.append((100, 100, dots + [figure(first, ring, 31, (100, 100))]))
# Bubble 5: a thought cloud.
first = [(235, 74), (238, 67), (238, 59), (237, 52)]
ring = polar_ring(133, 120, scallop(130, 116, 12, 0.14), first[3], first[0], 36, False)
bubbles.append((266, 266, [figure(first, ring_to(ring, first[0]), 220, (266, 266))]))
# Bubble 6: a rounded box with a tail to the top left.
first = [(22, 51), (22, 51), (0, 11), (0, 11)]
ring = [('L', (22, 30)), ('L', (22, 10)), ('C', (32, 0)), ('L', (89, 0)), ('C', (99, 10)), ('L', (99, 80)),
        ('C', (89, 90)), ('L', (32, 90)), ('C', (22, 80)), ('L', (22, 51))]
bubbles.append((100, 100, [figure(first, ring, 34, (100, 100))]))
# Bubble 7: an oval with a pointed tail at the bottom left.
first = [(133, 0), (94, 0), (53, 14), (27, 43)]
ring = polar_ring(133, 100, ellipse(0, 0, 133, 100), (27, 43), (80, 188), 14, False)
ring += [('C', (80, 188)), ('L', (40, 262)), ('L', (120, 199))]
ring += polar_ring(133, 100, ellipse(0, 0, 133, 100), (120, 199), (133, 0), 12, False) + [('C', (133, 0))]
bubbles.append((266, 266, [figure(first, ring, 100, (266, 266))]))
# Bubble 8: a rounded box with a curled tail below.
first = [(64, 84), (64, 84), (7, 84), (7, 84)]
ring = [('C', (0, 77)), ('L', (0, 7)), ('C', (7, 0)), ('L', (93, 0)), ('C', (100, 7)), ('L', (100, 77)),
        ('C', (93, 84)), ('L', (80, 84)), ('C', (88, 98)), ('C', (74, 93)), ('C', (70, 84)), ('L', (64, 84))]
bubbles.append((100, 100, [figure(first, ring, 40, (100, 100))]))

def emit(out, name, data):
    w, h, figs = data
    for i, f in enumerate(figs):
        out.write('const UnitPoint k%s%d[%d] = {\n' % (name, i, len(f)))
        for j in range(0, len(f), 8):
            out.write('    ' + ', '.join('{%d, %d}' % p for p in f[j:j + 8]) + ',\n')
        out.write('};\n')
    figs_text = ', '.join('{k%s%d, %d}' % (name, i, len(f)) for i, f in enumerate(figs))
    out.write('const Outline k%s{%d, %d, true, {{%s}}, %d};\n\n' % (name, w, h, figs_text, len(figs)))

with open(sys.argv[1], 'w') as out:
    out.write('// Generated by scripts/make_outlines.py: the drawn outlines as cubic Bezier\n')
    out.write('// control points (a start point, then three points per segment).\n')
    out.write('#include "objects/graphics/outlines.h"\n\nnamespace outlines {\nnamespace {\n\n')
    for name in ['Blob', 'Cloud', 'Flag', 'Flower']:
        emit(out, name, F[name])
    for i, s in enumerate(signs):
        emit(out, 'Sign%d' % i, s)
    for i, b in enumerate(bubbles):
        emit(out, 'Bubble%d' % i, b)
    out.write('} // namespace\n\n')
    for name in ['Blob', 'Cloud', 'Flag', 'Flower']:
        out.write('const Outline& %s() { return k%s; }\n' % (name, name))
    out.write('\nconst Outline* Sign(int variant)\n{\n    static const Outline* const kAll[] = {%s};\n'
              % ', '.join('&kSign%d' % i for i in range(len(signs))))
    out.write('    return variant >= 0 && variant < %d ? kAll[variant] : nullptr;\n}\n' % len(signs))
    out.write('\nconst Outline* Bubble(int variant)\n{\n    static const Outline* const kAll[] = {%s};\n'
              % ', '.join('&kBubble%d' % i for i in range(len(bubbles))))
    out.write('    return variant >= 0 && variant < %d ? kAll[variant] : nullptr;\n}\n' % len(bubbles))
    out.write('\n} // namespace outlines\n')
