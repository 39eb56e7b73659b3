#!/usr/bin/env python3
"""Generates the large shipped maps (maps/cinder-ford.map, maps/quartet-basin.map) and the
long-path test maps (maps/test/serpent-pass.map, switchback.map, long-reach.map).

Each base is a depot site with eight mineral fields in a column beside it and a geyser above
or below it, laid out so that the fields' centres lie within 320 px of the depot's top-left
pixel, the geyser within 400 px of the depot's centre and every resource three tiles or more
from the depot. The script checks these rules and the ground connectivity of all bases before
it writes a map.
"""
import math
import os
import sys

DEPOT_W, DEPOT_H = 4, 3
FIELD_W, FIELD_H = 2, 1
GEYSER_W, GEYSER_H = 4, 2
FIELD_AMOUNT = 1500
GEYSER_AMOUNT = 5000


class Layout:
    def __init__(self, name, size, height=None):
        self.name = name
        self.w = size
        self.h = height if height is not None else size
        self.grid = [['.'] * self.w for _ in range(self.h)]
        self.starts = []
        self.bases = []
        self.minerals = []
        self.geysers = []

    def fill(self, x0, y0, x1, y1, ch):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.grid[y][x] = ch

    def base(self, sx, sy, fields_right, geyser_below, start=False):
        """A depot site at (sx, sy) with its fields and geyser."""
        fx = sx + DEPOT_W + 3 if fields_right else sx - 3 - FIELD_W
        for y in range(sy - 3, sy + 5):
            self.minerals.append((fx, y, FIELD_AMOUNT))
        gy = sy + DEPOT_H + 3 if geyser_below else sy - 3 - GEYSER_H
        self.geysers.append((sx, gy, GEYSER_AMOUNT))
        self.bases.append((sx, sy))
        if start:
            self.starts.append((sx, sy))

    def mirrored_base(self, sx, sy, fields_right, geyser_below, start=False):
        """The base at the point-symmetric place of base(sx, sy, ...)."""
        self.base(self.w - sx - DEPOT_W, self.h - sy - DEPOT_H, not fields_right, not geyser_below, start)

    def mirrored_fill(self, x0, y0, x1, y1, ch):
        """fill() of the rectangle and of its point-symmetric twin."""
        self.fill(x0, y0, x1, y1, ch)
        self.fill(self.w - x1, self.h - y1, self.w - x0, self.h - y0, ch)

    def plateau(self, x0, y0, x1, y1, cliffs, ramp):
        """High ground in [x0,x1)x[y0,y1) behind 2-tile cliffs on the named sides; ramp is
        (x0, y0, x1, y1) of walkable slope cut through a cliff."""
        self.fill(x0, y0, x1, y1, 'o')
        for side in cliffs:
            if side == 'right':
                self.fill(x1 - 2, y0, x1, y1, '#')
            if side == 'left':
                self.fill(x0, y0, x0 + 2, y1, '#')
            if side == 'bottom':
                self.fill(x0, y1 - 2, x1, y1, '#')
            if side == 'top':
                self.fill(x0, y0, x1, y0 + 2, '#')
        self.fill(*ramp, '/')

    def check(self):
        walk = lambda x, y: 0 <= x < self.w and 0 <= y < self.h and self.grid[y][x] not in '#~'
        build = lambda x, y: 0 <= x < self.w and 0 <= y < self.h and self.grid[y][x] in '.oO'
        for (sx, sy) in self.bases:
            for y in range(sy, sy + DEPOT_H):
                for x in range(sx, sx + DEPOT_W):
                    assert build(x, y), f"depot site {sx},{sy} is not buildable at {x},{y}"
            near = [m for m in self.minerals if abs(m[0] - sx) < 12 and abs(m[1] - sy) < 12]
            assert len(near) == 8, f"base {sx},{sy} has {len(near)} fields"
            for (mx, my, _) in near:
                centre = (mx * 32 + 32, my * 32 + 16)
                d = math.dist(centre, (sx * 32, sy * 32))
                assert d < 320, f"field {mx},{my} is {d:.0f} px from {sx},{sy}"
            geyser = [g for g in self.geysers if abs(g[0] - sx) < 12 and abs(g[1] - sy) < 12]
            assert len(geyser) == 1, f"base {sx},{sy} has {len(geyser)} geysers"
            gx, gy, _ = geyser[0]
            d = math.dist((gx * 32 + 64, gy * 32 + 32), (sx * 32 + 64, sy * 32 + 48))
            assert d < 400, f"geyser of {sx},{sy} is {d:.0f} px away"
            for (rx, ry, w, h) in [(m[0], m[1], FIELD_W, FIELD_H) for m in self.minerals] + \
                                  [(g[0], g[1], GEYSER_W, GEYSER_H) for g in self.geysers]:
                gap = max(rx - (sx + DEPOT_W), sx - (rx + w), ry - (sy + DEPOT_H), sy - (ry + h))
                assert gap >= 3, f"resource {rx},{ry} is {gap} tiles from depot {sx},{sy}"
        for (rx, ry, w, h) in [(m[0], m[1], FIELD_W, FIELD_H) for m in self.minerals] + \
                              [(g[0], g[1], GEYSER_W, GEYSER_H) for g in self.geysers]:
            for y in range(ry, ry + h):
                for x in range(rx, rx + w):
                    assert walk(x, y), f"resource {rx},{ry} is not on walkable ground"
        # Every base is reachable from the first start over walkable tiles.
        seen = {self.starts[0]}
        todo = [self.starts[0]]
        while todo:
            x, y = todo.pop()
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                n = (x + dx, y + dy)
                if walk(*n) and n not in seen:
                    seen.add(n)
                    todo.append(n)
        for b in self.bases:
            assert b in seen, f"base {b} cannot be reached"
        columns = [s[0] for s in self.starts]
        assert len(set(columns)) == len(columns), "start locations share a column"

    def write(self, path, comment):
        self.check()
        with open(path, 'w') as f:
            f.write(f"# {comment}\n# Generated by tools/make_maps.py; edit the script, not this file.\n")
            f.write(f"name {self.name}\nsize {self.w} {self.h}\n")
            for s in self.starts:
                f.write(f"start {s[0]} {s[1]}\n")
            for m in self.minerals:
                f.write(f"mineral {m[0]} {m[1]} {m[2]}\n")
            for g in self.geysers:
                f.write(f"geyser {g[0]} {g[1]} {g[2]}\n")
            f.write("terrain\n")
            for row in self.grid:
                f.write(''.join(row) + "\n")


def cinder_ford():
    m = Layout("Cinder Ford", 128)
    # Mains on high ground in two corners, each with one ramp down toward its natural.
    m.plateau(0, 0, 38, 36, ['right', 'bottom'], (26, 34, 30, 36))
    m.plateau(90, 92, 128, 128, ['left', 'top'], (98, 92, 102, 94))
    # Rocks and water in the middle ground.
    m.fill(58, 40, 68, 46, '#')
    m.fill(60, 82, 70, 88, '#')
    m.fill(80, 32, 88, 40, '~')
    m.fill(40, 88, 48, 96, '~')
    m.fill(44, 60, 48, 70, '#')
    m.fill(80, 58, 84, 68, '#')
    for mirror in (False, True):
        place = m.mirrored_base if mirror else m.base
        place(14, 12, False, False, start=True)  # main
        place(14, 52, False, False)              # natural, below the ramp
        place(96, 14, True, True)                # far corner
        place(40, 74, False, True)               # middle
    # The second start is the mirror of the first: file order gives player 0 the top-left.
    return m


def quartet_basin():
    m = Layout("Quartet Basin", 128)
    m.plateau(0, 0, 36, 34, ['right', 'bottom'], (26, 32, 30, 34))
    m.plateau(92, 0, 128, 34, ['left', 'bottom'], (98, 32, 102, 34))
    m.plateau(0, 94, 36, 128, ['right', 'top'], (26, 94, 30, 96))
    m.plateau(92, 94, 128, 128, ['left', 'top'], (98, 94, 102, 96))
    m.base(12, 10, False, False, start=True)
    m.base(110, 12, True, False, start=True)
    m.base(14, 114, False, True, start=True)
    m.base(112, 113, True, True, start=True)
    m.base(52, 44, False, False)
    m.base(72, 44, True, False)
    m.base(52, 80, False, True)
    m.base(72, 80, True, True)
    m.fill(60, 58, 68, 70, '~')
    return m


def serpent_pass():
    m = Layout("Serpent Pass", 128)
    m.fill(0, 0, 128, 128, '#')
    # One road, mirrored: out of each high-ground main by a ramp, along the map's edge, round a
    # bend and into a middle lane that two narrow gaps close; the mains lie 360 tiles of road
    # apart.
    m.mirrored_fill(2, 2, 32, 30, 'o')        # main
    m.mirrored_fill(32, 10, 36, 14, '/')      # its ramp
    m.mirrored_fill(36, 8, 122, 16, '.')      # the road along the edge
    m.mirrored_fill(52, 16, 72, 30, '.')      # a pocket off it: the natural
    m.mirrored_fill(112, 8, 120, 66, '.')     # the bend
    m.fill(8, 60, 120, 68, '.')               # the middle lane
    m.mirrored_fill(40, 60, 42, 62, '#')      # its two gaps, three tiles wide
    m.mirrored_fill(40, 65, 42, 68, '#')
    for mirror in (False, True):
        place = m.mirrored_base if mirror else m.base
        place(14, 12, False, False, start=True)  # main
        place(62, 20, False, True)               # natural
    return m


def switchback():
    m = Layout("Switchback", 128)
    m.fill(0, 0, 128, 128, '#')
    # Low-ground mains whose broad road runs on from them without a narrowing: along the edge,
    # down a bend and into a middle lane, where two gaps of three tiles are the first
    # narrowings; a natural in a pocket off the road.
    m.mirrored_fill(2, 2, 30, 30, '.')        # main
    m.mirrored_fill(30, 18, 116, 30, '.')     # the road along the edge
    m.mirrored_fill(50, 30, 70, 44, '.')      # the pocket of the natural
    m.mirrored_fill(104, 30, 116, 70, '.')    # the bend
    m.fill(12, 58, 116, 70, '.')              # the middle lane
    m.mirrored_fill(44, 58, 46, 63, '#')      # its two gaps
    m.mirrored_fill(44, 66, 46, 70, '#')
    for mirror in (False, True):
        place = m.mirrored_base if mirror else m.base
        place(14, 12, False, False, start=True)  # main
        place(60, 35, False, True)               # natural
    return m


def long_reach():
    m = Layout("Long Reach", 208, 72)
    m.fill(0, 0, 208, 72, '#')
    # Low-ground mains at the two ends of a road that zigzags across the map, 190 tiles apart
    # as the crow flies; the road narrows to three tiles at two gaps on the way.
    m.mirrored_fill(2, 4, 30, 34, '.')        # main
    m.mirrored_fill(30, 14, 50, 24, '.')      # the road leaves it eastward
    m.mirrored_fill(40, 24, 50, 60, '.')      # down
    m.mirrored_fill(50, 50, 80, 60, '.')      # east
    m.mirrored_fill(22, 40, 40, 62, '.')      # a pocket west of the bend: the natural
    m.mirrored_fill(70, 8, 80, 50, '.')       # up
    m.mirrored_fill(80, 8, 104, 18, '.')      # east to the middle
    m.fill(94, 18, 114, 54, '.')              # the middle: an open field
    m.mirrored_fill(60, 50, 62, 54, '#')      # a gap of three tiles on each side
    m.mirrored_fill(60, 57, 62, 60, '#')
    for mirror in (False, True):
        place = m.mirrored_base if mirror else m.base
        place(14, 16, False, False, start=True)  # main
        place(30, 48, False, True)               # natural
    return m


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'maps')
    cinder_ford().write(os.path.join(out, 'cinder-ford.map'),
                        'Two players: high-ground mains with one ramp each, naturals below, eight bases.')
    quartet_basin().write(os.path.join(out, 'quartet-basin.map'),
                          'Four players: a high-ground main with a ramp in each corner, four bases around a lake.')
    serpent_pass().write(os.path.join(out, 'test', 'serpent-pass.map'),
                         'Two players: high-ground mains joined by one long winding road through two narrow gaps.')
    switchback().write(os.path.join(out, 'test', 'switchback.map'),
                       'Two players: low-ground mains whose broad road winds on to two narrow gaps far away.')
    long_reach().write(os.path.join(out, 'test', 'long-reach.map'),
                       'Two players: low-ground mains far apart at the ends of a zigzag road with two narrow gaps.')
    return 0


if __name__ == '__main__':
    sys.exit(main())
