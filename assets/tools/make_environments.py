#!/usr/bin/env python3
"""Writes assets/environments/{city,snow,arcade}.json.

The JSON files are what the game loads; this script is how they were laid out. Re-running it
overwrites hand edits to those three files.
"""
import json
import math
import random
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "environments"

HALF = 100.0          # walls stand at +-100; the play area stops short of them
PLAY = 97.0


def prim(kind, pos, size, colour, collider, rot=None, texture=None, tag=None, surface=False):
    p = {"kind": kind, "position": [round(v, 3) for v in pos],
         "size": [round(v, 3) for v in size], "colour": colour, "collider": collider}
    if rot and any(rot):
        p["rotation"] = [round(v, 3) for v in rot]
    if surface:
        p["surface"] = True
    if texture:
        p["texture"] = texture
    if tag:
        p["tag"] = tag
    return p


def ground(colour, texture):
    return prim("box", [0, -0.5, 0], [2 * HALF + 20, 1, 2 * HALF + 20], colour, True,
                texture=texture, surface=True)


def border(height, thickness, colour, texture=None):
    out = []
    span = 2 * HALF + 2 * thickness
    c = HALF + thickness / 2
    for x, z, sx, sz in ((c, 0, thickness, span), (-c, 0, thickness, span),
                         (0, c, span, thickness), (0, -c, span, thickness)):
        out.append(prim("box", [x, height / 2, z], [sx, height, sz], colour, True,
                        texture=texture, tag="OB"))
    return out


def pine(x, z, scale=1.0):
    s = scale
    return [
        prim("cylinder", [x, 1.0 * s, z], [0.8 * s, 2.0 * s, 0.8 * s], "#5a3e2b", True, tag="OB"),
        prim("cone", [x, 3.2 * s, z], [5.0 * s, 3.6 * s, 5.0 * s], "#2f5d3a", False),
        prim("cone", [x, 4.9 * s, z], [3.9 * s, 3.0 * s, 3.9 * s], "#37694a", False),
        prim("cone", [x, 6.4 * s, z], [2.6 * s, 2.4 * s, 2.6 * s], "#3f7553", False),
    ]


def hill(x, z, top=20.0, height=2.0, run=10.0, colour="#e8eef4", texture="snow"):
    """A plateau with a ramp on each side, all drivable."""
    angle = math.degrees(math.atan2(height, run))
    length = math.hypot(height, run)
    t = 0.5
    out = [prim("box", [x, height / 2, z], [top, height, top], colour, True, texture=texture,
                surface=True)]
    edge = top / 2 + run / 2
    cy = height / 2 - t / 2
    out.append(prim("box", [x, cy, z + edge], [top, t, length], colour, True, [angle, 0, 0],
                    texture, surface=True))
    out.append(prim("box", [x, cy, z - edge], [top, t, length], colour, True, [-angle, 0, 0],
                    texture, surface=True))
    out.append(prim("box", [x + edge, cy, z], [length, t, top], colour, True, [0, 0, -angle],
                    texture, surface=True))
    out.append(prim("box", [x - edge, cy, z], [length, t, top], colour, True, [0, 0, angle],
                    texture, surface=True))
    return out


def sky(top, horizon):
    return {"top": top, "horizon": horizon}


def base(name, extra):
    doc = {"environment": name}
    doc.update(extra)
    doc["playArea"] = {"min": [-PLAY, -PLAY], "max": [PLAY, PLAY]}
    return doc


# City: a 4 x 4 grid of blocks between five roads each way.
ROADS = [-90.0, -45.0, 0.0, 45.0, 90.0]
ROAD_WIDTH = 14.0
BLOCKS = [-67.5, -22.5, 22.5, 67.5]
BUILDING_TONES = ["#c9b48a", "#9c5a3c", "#9a9a96", "#d6cfc2", "#b07a55", "#7d848c"]


def city_block(rng, bx, bz, style):
    size = 45.0 - ROAD_WIDTH
    # The pavement is paint, not a step: the tracks cannot climb a kerb, so nothing collides.
    out = [prim("box", [bx, 0.125, bz], [size, 0.25, size], "#b9b4a8", False)]
    if style == "plaza":
        out.append(prim("cylinder", [bx, 0.6, bz], [8, 1.2, 8], "#a9a49a", True, tag="OB"))
        out.append(prim("cylinder", [bx, 1.3, bz], [6.4, 0.2, 6.4], "#5c8fb5", False))
        out.append(prim("cylinder", [bx, 2.2, bz], [1.0, 2.0, 1.0], "#a9a49a", False))
        for dx, dz in ((-11, -11), (11, -11), (-11, 11), (11, 11)):
            out.append(prim("box", [bx + dx, 0.75, bz + dz], [3, 1.0, 3], "#8b8f85", True,
                            tag="OB"))
        return out
    if style == "park":
        out.append(prim("box", [bx, 0.3, bz], [size - 2, 0.1, size - 2], "#6f8f4e", False))
        for dx, dz in ((-8, -8), (8, -6), (-6, 8), (9, 9), (0, 0)):
            tx, tz = bx + dx, bz + dz
            out.append(prim("cylinder", [tx, 1.75, tz], [0.8, 3.5, 0.8], "#5a3e2b", True,
                            tag="OB"))
            out.append(prim("sphere", [tx, 5.0, tz], [4.5, 4.0, 4.5], "#4f7d3a", False))
        return out
    usable = size - 6.0
    if style == "tower":
        parts = [(0.0, 0.0, usable, usable)]
    elif style == "pair":
        w = (usable - 3.0) / 2
        parts = [(-(w + 3) / 2, 0.0, w, usable), ((w + 3) / 2, 0.0, w, usable)]
    else:
        w = (usable - 3.0) / 2
        o = (w + 3) / 2
        parts = [(-o, -o, w, w), (o, -o, w, w), (-o, o, w, w), (o, o, w, w)]
    for dx, dz, sx, sz in parts:
        h = rng.choice([6, 8, 10, 12, 14, 18, 22, 26, 30, 34, 40]) if style != "tower" else \
            rng.choice([28, 32, 36, 40])
        tone = rng.choice(BUILDING_TONES)
        x, z = bx + dx, bz + dz
        out.append(prim("box", [x, 0.25 + h / 2, z], [sx, h, sz], tone, True,
                        texture="windows", tag="OB"))
        out.append(prim("box", [x, 0.25 + h + 0.3, z], [sx + 0.4, 0.6, sz + 0.4], "#5f5a55",
                        False))
        if h > 12:
            out.append(prim("box", [x + sx / 5, 0.25 + h + 1.2, z - sz / 6], [2.5, 1.2, 2.0],
                            "#8c8c88", False))
    return out


def city():
    rng = random.Random(7)
    prims = [ground("#8a8780", "asphalt")]
    for c in ROADS:
        prims.append(prim("box", [0, 0.02, c], [2 * HALF, 0.02, ROAD_WIDTH], "#4a4f57", False,
                          texture="asphalt"))
        prims.append(prim("box", [c, 0.03, 0], [ROAD_WIDTH, 0.02, 2 * HALF], "#4a4f57", False,
                          texture="asphalt"))
    styles = {(-22.5, -22.5): "plaza", (67.5, 67.5): "park", (-67.5, 22.5): "park"}
    for bx in BLOCKS:
        for bz in BLOCKS:
            style = styles.get((bx, bz)) or rng.choice(["tower", "pair", "quad", "quad"])
            prims += city_block(rng, bx, bz, style)
    # Lamp posts at the kerbs, every other block edge.
    for c in ROADS[1:-1]:
        for b in BLOCKS:
            x, z = c + ROAD_WIDTH / 2 + 1.0, b
            prims.append(prim("cylinder", [x, 3.25, z], [0.3, 6, 0.3], "#3b3f45", False))
            prims.append(prim("sphere", [x, 6.4, z], [0.8, 0.6, 0.8], "#fff2c4", False))
    # Barriers and crates on the pavement corners, clear of the roads.
    for bx, bz in ((22.5, -67.5), (-67.5, -67.5), (67.5, -22.5)):
        for dx in (-12, 12):
            prims.append(prim("box", [bx + dx, 0.85, bz - 13], [3.5, 1.2, 0.9], "#c8c4bb", True,
                              tag="OB"))
        prims.append(prim("box", [bx + 12.5, 1.25, bz + 12.5], [2, 2, 2], "#a0703c", True,
                          texture="planks", tag="OB"))
    prims += border(5.0, 2.0, "#8d8d88", "bricks")
    return base("city", {
        "sky": sky("#5b8fd6", "#cfe3f5"),
        "fog": {"enabled": False, "colour": "#cfe3f5", "density": 0.0},
        "ambient": "#b8b0a0",
        "sun": {"direction": [-0.4, -0.8, 0.35], "colour": "#fff1d6", "intensity": 1.0},
        "fallingSnow": False,
        "primitives": prims,
    })


def cabin(x, z, yaw_along_x=True):
    out = [prim("box", [x, 2.0, z], [8, 4, 6], "#7a5234", True, texture="planks", tag="OB")]
    for sign in (1, -1):
        out.append(prim("box", [x, 4.9, z + sign * 1.7], [8.8, 0.4, 4.0], "#f2f6f9", False,
                        [sign * 32, 0, 0]))
    out.append(prim("box", [x + 2.5, 5.6, z], [0.9, 2.0, 0.9], "#6b6460", False))
    return out


def snow():
    prims = [ground("#eef3f7", "snow")]
    for hx, hz in ((-55, -50), (60, 55), (55, -60), (-60, 60)):
        prims += hill(hx, hz)
    groves = [(-80, 5, 6), (80, 10, 6), (15, 82, 5), (-15, -82, 5), (0, 30, 3), (-30, -35, 3)]
    rng = random.Random(11)
    for gx, gz, n in groves:
        for i in range(n):
            a = 2 * math.pi * i / n + rng.uniform(-0.3, 0.3)
            r = rng.uniform(3, 8) if i else 0
            prims += pine(gx + r * math.cos(a), gz + r * math.sin(a), rng.uniform(0.85, 1.25))
    for cx, cz in ((35, -25), (-35, 25), (30, 30)):
        prims += cabin(cx, cz)
        prims.append(prim("box", [cx, 0.6, cz - 6], [12, 1.2, 0.3], "#6d4c33", True, tag="OB"))
    for rx, rz, s in ((-12, 12, 2.4), (20, -55, 3.0), (-50, 10, 2.6), (70, -20, 2.8),
                      (-20, 60, 2.2), (10, -15, 2.0)):
        prims.append(prim("sphere", [rx, s * 0.35, rz], [s * 1.3, s, s * 1.1], "#8a8f96", True,
                          tag="OB"))
    # Trees beyond the snow banks close the view.
    for i in range(-9, 10, 2):
        for x, z in ((i * 10, 106), (i * 10, -106), (106, i * 10), (-106, i * 10)):
            prims += pine(x, z, 1.4)
    prims += border(3.0, 3.0, "#dde6ee", "snow")
    return base("snow", {
        "snowPosition": {"position": [0, 0, 500], "yaw": 0},
        "sky": sky("#8aa6c1", "#e6eef5"),
        "fog": {"enabled": True, "colour": "#e6eef5", "density": 0.013},
        "ambient": "#a9bccf",
        "sun": {"direction": [0.3, -0.7, 0.5], "colour": "#f4f6ff", "intensity": 0.85},
        "fallingSnow": True,
        "primitives": prims,
    })


def crate_stack(x, z, levels):
    out = []
    for i in range(levels):
        out.append(prim("box", [x + (0.3 if i % 2 else 0), 1.25 + 2.5 * i, z], [2.5, 2.5, 2.5],
                        "#a0703c", True, [0, 15 * (i % 2), 0], "planks", "OB"))
    return out


def arcade():
    prims = [ground("#c8b27a", "sand")]
    prims.append(prim("box", [0, 0.01, 0], [196, 0.02, 196], "#bca56e", False, texture="sand"))
    for x, z, sx, sz in ((-40, -40, 22, 2), (40, 40, 22, 2), (-40, 40, 2, 22), (40, -40, 2, 22),
                         (0, -70, 30, 2), (0, 70, 30, 2), (-70, 0, 2, 30), (70, 0, 2, 30)):
        prims.append(prim("box", [x, 1.5, z], [sx, 3, sz], "#7a6a55", True, texture="bricks",
                          tag="OB"))
    prims += hill(-65, -65, top=14, height=2.5, run=12, colour="#b89d62", texture="sand")
    prims += hill(65, 65, top=14, height=2.5, run=12, colour="#b89d62", texture="sand")
    for x, z, yaw in ((0, 25, 0), (0, -25, 180), (25, 0, 90), (-25, 0, 270)):
        prims.append(prim("box", [x, 0.9, z], [6, 0.5, 10], "#8c7a5a", True, [-10, yaw, 0],
                          "planks", surface=True))
    for x, z, n in ((-20, -60, 3), (60, -20, 2), (20, 60, 3), (-60, 20, 2), (-85, 85, 2),
                    (85, -85, 3)):
        prims += crate_stack(x, z, n)
    for x, z, c in ((-15, -15, "#8a3b2a"), (15, 15, "#3f6e8a"), (15, -15, "#8a3b2a"),
                    (-15, 15, "#3f6e8a"), (50, -55, "#8a3b2a"), (-50, 55, "#3f6e8a")):
        prims.append(prim("cylinder", [x, 0.9, z], [1.4, 1.8, 1.4], c, True, tag="OB"))
    prims += border(6.0, 3.0, "#3a3026", "bricks")
    return base("arcade", {
        "arcadeposition": {"position": [500, 0, 0], "yaw": 0},
        "sky": sky("#f0a35e", "#ffd9a8"),
        "fog": {"enabled": True, "colour": "#ffd9a8", "density": 0.005},
        "ambient": "#c9a98a",
        "sun": {"direction": [-0.6, -0.5, -0.3], "colour": "#ffc58a", "intensity": 0.9},
        "fallingSnow": False,
        "primitives": prims,
    })


def dumps(doc):
    """Scene settings one per line, one primitive per line."""
    lines = []
    for key, value in doc.items():
        if key == "primitives":
            items = ",\n".join("    " + json.dumps(p) for p in value)
            lines.append(f'  "{key}": [\n{items}\n  ]')
        else:
            lines.append(f"  {json.dumps(key)}: {json.dumps(value)}")
    return "{\n" + ",\n".join(lines) + "\n}\n"


def write(name, doc):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"{name}.json").write_text(dumps(doc))


if __name__ == "__main__":
    write("city", city())
    write("snow", snow())
    write("arcade", arcade())
