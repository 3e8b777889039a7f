#!/usr/bin/env python3
"""Writes assets/levels/01.json to 70.json.

Levels 1, 2, 4, 9, 11 and 13 are laid out by hand below; the others get a smaller set of
enemies and the props their win rule needs, chosen from open spots of their environment.
Positions are written in world coordinates (environment placement added). The JSON files are
what the game loads; re-running this script overwrites hand edits to them.
"""
import json
import math
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SNOW_LEVELS = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 33, 34, 38, 42, 43, 49}

# Slots whose enemies must die, for the campaign levels that are won by kills.
KILL_RULE = {1: 1}
for n in (2, 4, 9, 11, 13, 16, 17, 18, 19, 20, 22, 25, 29, 34, 43, 49):
    KILL_RULE[n] = 2
for n in [23, 27, 30, 31, 32, 33] + list(range(35, 43)) + list(range(44, 49)) + [50]:
    KILL_RULE[n] = 3
AIRSTRIKE_LEVELS = {3, 5, 15}
TRUCK_LEVELS = {6, 14}
OIL_LEVELS = {7, 8, 10, 12}
TENT_LEVELS = {21, 24, 26, 28}
# Arcade waves: enemies needed by the wave's rule.
WAVE_SIZE = {1: 7, 2: 7, 3: 1, 4: 5, 5: 4, 6: 7, 7: 2, 8: 5, 9: 3, 0: 10}


def environment(level):
    if level > 50:
        return "arcade"
    return "snow" if level in SNOW_LEVELS else "city"


def load_env(name):
    doc = json.loads((ROOT / "environments" / f"{name}.json").read_text())
    key = {"snow": "snowPosition", "arcade": "arcadeposition"}.get(name)
    offset = doc[key]["position"] if key else [0, 0, 0]
    return doc, offset


def obstacles(doc):
    boxes = []
    for p in doc["primitives"]:
        if not p["collider"] or p.get("surface"):
            continue
        # Generous: treat any rotated primitive by the sphere around it.
        if p.get("rotation"):
            r = math.hypot(p["size"][0], p["size"][2]) / 2
            boxes.append((p["position"][0] - r, p["position"][2] - r,
                          p["position"][0] + r, p["position"][2] + r))
        else:
            boxes.append((p["position"][0] - p["size"][0] / 2, p["position"][2] - p["size"][2] / 2,
                          p["position"][0] + p["size"][0] / 2, p["position"][2] + p["size"][2] / 2))
    return boxes


def clear(boxes, x, z, margin=4.6):
    if abs(x) > 95 or abs(z) > 95:
        return False
    for x0, z0, x1, z1 in boxes:
        dx = max(x0 - x, 0, x - x1)
        dz = max(z0 - z, 0, z - z1)
        if dx * dx + dz * dz < margin * margin:
            return False
    return True


class Env:
    def __init__(self, name):
        self.name = name
        doc, self.offset = load_env(name)
        self.boxes = obstacles(doc)

    def world(self, x, z, y=0.0):
        return [round(x + self.offset[0], 2), round(y + self.offset[1], 2),
                round(z + self.offset[2], 2)]

    def check(self, x, z, what):
        if not clear(self.boxes, x, z):
            raise SystemExit(f"{self.name}: {what} at ({x}, {z}) is not clear")

    def pose(self, x, z, yaw=0.0):
        self.check(x, z, "pose")
        return {"position": self.world(x, z), "yaw": yaw}


def facing(fx, fz, tx, tz):
    return round(math.degrees(math.atan2(tx - fx, tz - fz)) % 360, 1)


def enemy(env, slot, x, z, start, wait=2.0, radius=45.0, patrols=False, damage=None,
          route=None, pickup=True, extra=None):
    e = {"slot": slot, "pose": env.pose(x, z, facing(x, z, start[0], start[1])),
         "waitForStart": wait, "rangeRadius": radius, "patrols": patrols}
    if damage is not None:
        e["damagePerHit"] = damage
    if route:
        for rx, rz in route:
            env.check(rx, rz, "patrol point")
        e["patrolPoints"] = [env.world(rx, rz) for rx, rz in route]
    if pickup and slot > 1:
        e["healthPickup"] = env.world(x, z)
    if extra:
        e.update(extra)
    return e


def level_doc(n, env, start, enemies, **props):
    doc = {"level": n, "environment": env.name,
           "tankPosition": env.pose(start[0], start[1], start[2]), "enemies": enemies}
    doc.update({k: v for k, v in props.items() if v is not None})
    return doc


# Hand-made levels -------------------------------------------------------------------------

def level01(env):
    start = (0, -80, 0)
    enemies = [enemy(env, 1, 0, 0, start, wait=3.0, radius=40)]
    markers = [{"name": "joystickLeft", "position": env.world(0, -60), "radius": 4},
               {"name": "joystickStop", "position": env.world(0, -35), "radius": 4}]
    return level_doc(1, env, start, enemies, joystickMarkers=markers,
                     tutorial={"setEnemies": False})


def level02(env):
    start = (-45, -80, 0)
    enemies = [enemy(env, 1, -45, -25, start, wait=3.0, radius=40),
               enemy(env, 2, -45, 45, start, wait=2.5, radius=70)]
    return level_doc(2, env, start, enemies, tutorial={
        "setEnemies": False,
        "enemy2Dummy": enemies[1]["pose"],
        "demoCamera": {"position": env.world(-35, -40, 8), "lookAt": env.world(-45, 45, 1)}})


def level04(env):
    start = (45, -85, 0)
    enemies = [enemy(env, 1, 45, -5, start, wait=2.5, radius=45),
               enemy(env, 2, 0, 45, start, wait=2.0, radius=50, patrols=True,
                     route=[(0, 45), (30, 45)])]
    return level_doc(4, env, start, enemies,
                     tutorial={"setEnemies": True, "enableShooting": True, "enemies": [1, 2]})


def level09(env):
    start = (-90, -90, 45)
    spots = [(0, 0), (45, 0), (0, 45), (-45, 45), (45, 45)]
    enemies = []
    for i, (x, z) in enumerate(spots):
        enemies.append(enemy(env, i + 1, x, z, (start[0], start[1]), wait=1.5 + 0.3 * i,
                             radius=60, patrols=i % 2 == 1))
    return level_doc(9, env, start, enemies, tutorial={"setEnemies": False},
                     decoyZones=[{"position": env.world(-45, -45), "radius": 6}])


def level11(env):
    start = (0, -85, 0)
    enemies = [enemy(env, 1, 0, -20, start, wait=2.5, radius=45),
               enemy(env, 2, -30, 45, start, wait=2.0, radius=55, patrols=True),
               enemy(env, 3, 45, 40, start, wait=2.0, radius=50),
               enemy(env, 4, 0, 62, start, wait=1.8, radius=55, damage=35)]
    return level_doc(11, env, start, enemies, tutorial={"setEnemies": False})


def level13(env):
    start = (-85, -85, 45)
    enemies = [enemy(env, 1, -45, -15, start, wait=2.5, radius=50),
               enemy(env, 2, 45, 20, start, wait=2.0, radius=55, patrols=True,
                     route=[(45, 20), (52, -15)]),
               enemy(env, 4, -15, 45, start, wait=2.0, radius=50, damage=50),
               enemy(env, 5, 80, -80, start, wait=1.8, radius=50, damage=35)]
    return level_doc(13, env, start, enemies, tutorial={"setEnemies": False},
                     waterVolumes=[{"position": env.world(-75, 30, -0.5),
                                    "size": [14, 2, 14]}])


HAND_MADE = {1: level01, 2: level02, 4: level04, 9: level09, 11: level11, 13: level13}

# Placeholder levels -----------------------------------------------------------------------

STARTS = {"city": [(0, -85, 0), (-90, -60, 0), (90, -85, 0), (-45, -85, 0)],
          "snow": [(0, -85, 0), (-60, -85, 0), (85, -80, 0)],
          "arcade": [(0, -85, 0)]}
SPOTS = {"city": [(0, 0), (45, 0), (-45, 0), (0, 45), (45, 45), (-45, 45), (90, 45), (-90, 45),
                  (0, 90), (45, 90), (-90, 90), (90, 0)],
         "snow": [(0, 0), (25, 55), (-40, 45), (50, 0), (-50, -10), (0, 60), (60, 30),
                  (-70, 80), (70, 80), (-85, 40)],
         "arcade": [(0, 0), (-30, 30), (30, 30), (-30, -30), (30, -30), (0, 50), (-55, 0),
                    (55, 0), (-60, 50), (60, -50), (0, 88), (-80, 60)]}


def far_spots(env_name, start, count, shift):
    spots = [s for s in SPOTS[env_name] if math.hypot(s[0] - start[0], s[1] - start[1]) > 35]
    return [spots[(shift + i) % len(spots)] for i in range(count)]


def placeholder(n, env):
    start = STARTS[env.name][n % len(STARTS[env.name])]
    count = KILL_RULE.get(n, 1)
    if n in (7, 15):
        count = 2
    spots = far_spots(env.name, start, count, n)
    enemies = [enemy(env, i + 1, x, z, (start[0], start[1]), wait=2.0 + 0.25 * i, radius=45)
               for i, (x, z) in enumerate(spots)]
    props = {"tutorial": {"setEnemies": False}}
    ex, ez = spots[0]
    if n in AIRSTRIKE_LEVELS:
        props["airstrike"] = {"planeStart": env.world(-150, ez, 60), "movePoint": env.world(ex, ez, 40),
                              "movePoint2": env.world(150, ez, 60), "explosion": env.world(ex, ez)}
        if n != 3:
            side = (start[0], (start[1] + ez) / 2)
            env.check(side[0], side[1], "airstrike pickup")
            props["airstrikePickup"] = env.world(*side)
    if n in TRUCK_LEVELS:
        loop = [(-45, 45), (45, 45), (45, -45), (-45, -45)] if env.name == "city" else \
            [(-20, 15), (20, 15), (20, -40), (-20, -40)]
        for x, z in loop:
            env.check(x, z, "truck waypoint")
        props["trucks"] = [{"pose": env.pose(loop[0][0], loop[0][1], 90), "speed": 8,
                            "path": [env.world(x, z) for x, z in loop]}]
    if n in OIL_LEVELS:
        ox, oz = SPOTS[env.name][(n + 5) % len(SPOTS[env.name])]
        props["oilTanks"] = [{"pose": {"position": env.world(ox + 3, oz + 3), "yaw": 0},
                              "size": [3, 4, 3], "hiddenAtStart": n in (7, 12)}]
    if n in TENT_LEVELS:
        tx, tz = SPOTS[env.name][(n + 3) % len(SPOTS[env.name])]
        props["tents"] = [{"pose": {"position": env.world(tx + 3, tz - 3), "yaw": 30},
                           "size": [5, 3, 5], "hiddenAtStart": True}]
    return level_doc(n, env, start, enemies, **props)


def wave(n, env):
    start = STARTS["arcade"][0]
    wave_index = (n - 50) % 10
    count = WAVE_SIZE[wave_index]
    spots = far_spots("arcade", start, count, n)
    # Waves whose controller brings every enemy in; the rest start with enemy 0 present.
    brought_in = wave_index in (1, 2, 6, 5, 8, 9, 0)
    enemies = []
    for i, (x, z) in enumerate(spots):
        active = (not brought_in and i == 0) or (wave_index == 0 and i >= 7) or \
            (wave_index == 3)
        extra = {"active": active}
        if i == 0:
            extra["firePickup"] = env.world(x, z)
        enemies.append(enemy(env, i + 1, x, z, (start[0], start[1]), wait=1.5 + 0.2 * (i % 4),
                             radius=55, patrols=True, extra=extra))
    return level_doc(n, env, start, enemies, tutorial={"setEnemies": False})


def dumps(doc):
    """Indented, with lists of numbers kept on one line."""
    text = json.dumps(doc, indent=2)
    return re.sub(r"\[\s*([-0-9.,\s]+?)\s*\]",
                  lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]",
                  text) + "\n"


def main():
    envs = {name: Env(name) for name in ("city", "snow", "arcade")}
    out = ROOT / "levels"
    out.mkdir(parents=True, exist_ok=True)
    for n in range(1, 71):
        env = envs[environment(n)]
        if n in HAND_MADE:
            doc = HAND_MADE[n](env)
        elif n > 50:
            doc = wave(n, env)
        else:
            doc = placeholder(n, env)
        (out / f"{n:02d}.json").write_text(dumps(doc))


if __name__ == "__main__":
    main()
