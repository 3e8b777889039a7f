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
import sys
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
          pickup=True, extra=None):
    e = {"slot": slot, "pose": env.pose(x, z, facing(x, z, start[0], start[1])),
         "waitForStart": wait, "rangeRadius": radius, "patrols": patrols}
    if damage is not None:
        e["damagePerHit"] = damage
    if pickup and slot > 1:
        e["healthPickup"] = env.world(x, z)
    if extra:
        e.update(extra)
    return e


def truck(env, loop, speed=8):
    """A truck driving a closed loop of (x, z) waypoints, starting on the first."""
    for x, z in loop:
        env.check(x, z, "truck waypoint")
    x0, z0 = loop[0]
    x1, z1 = loop[1]
    return {"pose": env.pose(x0, z0, facing(x0, z0, x1, z1)), "speed": speed,
            "path": [env.world(x, z) for x, z in loop]}


def pickup(env, name, x, z):
    env.check(x, z, "pickup")
    return {"name": name, "position": env.world(x, z)}


def lookout(env, x, z, watches=None):
    env.check(x, z, "lookout")
    out = {"position": env.world(x, z)}
    if watches:
        out["watches"] = env.world(watches[0], watches[1])
    return out


def water(env, x, z, sx, sz):
    """A pool whose surface lies just over the ground."""
    env.check(x, z, "water")
    return {"position": env.world(x, z, 0.06 - 1.0), "size": [sx, 2, sz]}


def level_doc(n, env, start, enemies, **props):
    doc = {"level": n, "environment": env.name,
           "tankPosition": env.pose(start[0], start[1], start[2]), "enemies": enemies}
    doc.update({k: v for k, v in props.items() if v is not None})
    return doc


# Hand-made levels -------------------------------------------------------------------------

def level01(env):
    # Up the road, a left turn at the first crossing, and the enemy down the street: the stick
    # lesson's markers stand before the turn and after it.
    start = (0, -85, 0)
    enemies = [enemy(env, 1, -75, -45, start, wait=3.0, radius=40)]
    markers = [{"name": "joystickLeft", "position": env.world(0, -58), "radius": 5},
               {"name": "joystickStop", "position": env.world(-16, -45), "radius": 5}]
    return level_doc(1, env, start, enemies, joystickMarkers=markers, tutorial={
        "setEnemies": False,
        "hideInStart": ["Firebtn", "FlameBtn", "ZoomBtn", "ViewBtn", "TurretResetBtn"],
        "hints": {"joystickAnim": "Steer left: push the stick to the left"}})


def level02(env):
    start = (-45, -80, 0)
    enemies = [enemy(env, 1, -45, -25, start, wait=3.0, radius=40),
               enemy(env, 2, -45, 45, start, wait=2.5, radius=70)]
    return level_doc(2, env, start, enemies, tutorial={
        "setEnemies": False,
        "enemy2Dummy": enemies[1]["pose"],
        "hideInStart": ["ZoomBtn", "FlameBtn", "ViewBtn", "TurretResetBtn"],
        "activeInStart": ["Firebtn"],
        "objects": {"enemy1": "E1", "enemy2": "E2"},
        "hints": {"zoomDemo": "Far away? Press ZOOM to aim"}})


def level03(env):
    # The tank holds still at a crossing; the enemy waits on the open square ahead to its
    # right, in sight and on the map but out of its own range, for the turret, the flame and
    # then the airstrike.
    start = (-45, -45, 0)
    ex, ez = -25, -8
    enemies = [enemy(env, 1, ex, ez, start, wait=3.0, radius=30)]
    return level_doc(3, env, start, enemies, airstrike={
        "planeStart": env.world(ex, ez - 105, 60), "movePoint": env.world(ex, ez, 40),
        "movePoint2": env.world(ex, ez + 105, 60), "explosion": env.world(ex, ez)}, tutorial={
        "setEnemies": False,
        # Entry 6 is the flamethrower the flame lesson brings in.
        "hideInStart": ["Firebtn", "Joystick", "ZoomBtn", "ViewBtn", "TurretResetBtn",
                        "AirstrikeBtn", "FlameBtn", "TurretArea"],
        "activeInStart": ["Firebtn"],
        "objects": {"enemy1": "E1", "airstrike": "airstrike"},
        "hints": {"turrentAnim": "Drag here to turn the turret to the enemy",
                  "fireThrowerDemo": "Hold FLAME to burn the enemy",
                  "resetturrentAnim": "Press RESET to turn the turret back"},
        "demoCamera": {"position": env.world(-55, -64, 16), "lookAt": env.world(ex, ez, 4)}})


def level04(env):
    start = (45, -85, 0)
    enemies = [enemy(env, 1, 45, -5, start, wait=2.5, radius=45),
               enemy(env, 2, 0, 45, start, wait=2.0, radius=50, patrols=True)]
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
                     decoyZones=[{"position": env.world(-45, -45), "radius": 6}],
                     lookouts=[lookout(env, -66, 10)],
                     pickups=[pickup(env, "healthpickup", -90, 45)])


def level11(env):
    start = (0, -85, 0)
    enemies = [enemy(env, 1, 0, -20, start, wait=2.5, radius=45),
               enemy(env, 2, -30, 45, start, wait=2.0, radius=55, patrols=True),
               enemy(env, 3, 45, 40, start, wait=2.0, radius=50),
               enemy(env, 4, 0, 62, start, wait=1.8, radius=55, damage=35)]
    return level_doc(11, env, start, enemies, tutorial={"setEnemies": False},
                     lookouts=[lookout(env, 25, 15)],
                     pickups=[pickup(env, "healthpickup", -40, 10)])


def level13(env):
    start = (-85, -85, 45)
    enemies = [enemy(env, 1, -45, -15, start, wait=2.5, radius=50),
               enemy(env, 2, 45, 20, start, wait=2.0, radius=55, patrols=True),
               enemy(env, 4, -15, 45, start, wait=2.0, radius=50, damage=50),
               enemy(env, 5, 80, -80, start, wait=1.8, radius=50, damage=35)]
    return level_doc(13, env, start, enemies, tutorial={"setEnemies": False},
                     waterVolumes=[water(env, -75, 30, 14, 14)],
                     decoyZones=[{"position": env.world(-50, -60), "radius": 6}],
                     lookouts=[lookout(env, 10, 20, watches=(-15, 45))])


def unit(dx, dz):
    d = math.hypot(dx, dz)
    return (dx / d, dz / d) if d > 0 else (0.0, 1.0)


def demo_camera(env, target, towards, distance=30.0, height=16.0):
    """Stands off from target on the side of towards, looking at the target."""
    ux, uz = unit(towards[0] - target[0], towards[1] - target[1])
    return {"position": env.world(target[0] + ux * distance, target[1] + uz * distance, height),
            "lookAt": env.world(target[0], target[1], 2.0)}


def arrows_to(env, target, towards, distances=(9, 15, 21)):
    """Chevrons on clear ground on the way from towards to target, pointing at it."""
    ux, uz = unit(towards[0] - target[0], towards[1] - target[1])
    out = []
    for d in distances:
        x, z = target[0] + ux * d, target[1] + uz * d
        if clear(env.boxes, x, z, margin=2.5):
            out.append({"position": env.world(round(x, 2), round(z, 2)),
                        "yaw": facing(x, z, target[0], target[1])})
    return out


def local(env, world):
    return (world[0] - env.offset[0], world[2] - env.offset[2])


# The HUD controls the demos take off the screen while they show.
DEMO_HIDES = ["Joystick", "TurretArea", "Firebtn", "FlameBtn"]


def airstrike_pickup_level(n, env, start, enemies, target, pickup, words):
    tx, tz = target
    # Several enemies come one after the other.
    order = {"setEnemies": True, "enableShooting": True,
             "enemies": [e["slot"] for e in enemies]} if len(enemies) > 1 else {}
    return level_doc(n, env, start, enemies, airstrike={
        "planeStart": env.world(tx - 105, tz, 60), "movePoint": env.world(tx, tz, 40),
        "movePoint2": env.world(tx + 105, tz, 60), "explosion": env.world(tx, tz)},
        airstrikePickup=env.world(*pickup), tutorial={
            "setEnemies": False,
            **order,
            "activeInStart": ["Firebtn"],
            "hideAfterPickup": ["Joystick", "TurretArea", "FlameBtn", "ZoomBtn", "ViewBtn",
                                "TurretResetBtn"],
            "objects": {"airstrikePickup": "airstrikepickup", "airstrike": "airstrike"},
            "hints": {"airstrikePickedTxt": words,
                      "airstrikeHand": "Call in the airstrike"},
            "demoCamera": demo_camera(env, target, pickup, distance=42, height=20)})


def level05(env):
    start = (-45, -85, 0)
    enemies = [enemy(env, 1, -45, -5, start, wait=2.5, radius=45)]
    return airstrike_pickup_level(5, env, start, enemies, (-45, -5), (-45, -45),
                                  "An airstrike is ready: drive onto the blue crate")


def level15(env):
    start = (0, -85, 0)
    enemies = [enemy(env, 1, 0, 60, start, wait=2.0, radius=45),
               enemy(env, 2, 60, 30, start, wait=2.25, radius=45)]
    return airstrike_pickup_level(15, env, start, enemies, (60, 30), (0, -12.5),
                                  "An airstrike is ready: drive onto the blue crate")


def special_target_level(n, env, words):
    """A placeholder level's enemies and target, with the lesson that shows the target."""
    doc = placeholder(n, env)
    kind = "oilTanks" if n in OIL_LEVELS else "tents"
    target = local(env, doc[kind][0]["pose"]["position"])
    start = local(env, doc["tankPosition"]["position"])
    tutorial = {"setEnemies": False,
                "activeInStart": ["Firebtn"],
                "hideAfterPickup": DEMO_HIDES,
                "hints": {"oiltankerDemoTxt": words},
                "arrows": arrows_to(env, target, start),
                "demoCamera": demo_camera(env, target, start)}
    if kind == "oilTanks":
        # Big enough to make out from down the street.
        doc[kind][0]["size"] = [4.5, 5.5, 4.5]
    if doc[kind][0]["hiddenAtStart"]:
        tutorial["objects"] = {"oilTanks": "OilTank" if kind == "oilTanks" else "Tent"}
    if len(doc["enemies"]) > 1:
        # One enemy after the other: the last one's kill reveals the target.
        tutorial.update({"setEnemies": True, "enableShooting": True,
                         "enemies": [e["slot"] for e in doc["enemies"]]})
    doc["tutorial"] = tutorial
    return doc


def truck_level(n, env, words):
    """A placeholder level's truck, still until its demo has shown it."""
    doc = placeholder(n, env)
    truck = local(env, doc["trucks"][0]["pose"]["position"])
    start = local(env, doc["tankPosition"]["position"])
    doc["tutorial"] = {"setEnemies": False,
                       "hideInStart": DEMO_HIDES + ["ZoomBtn", "ViewBtn", "TurretResetBtn"],
                       "activeInStart": ["Firebtn"],
                       "objects": {"truck1": "Truck"},
                       "hints": {"truckDemoTxt": words},
                       "demoCamera": demo_camera(env, truck, start, distance=26, height=12)}
    return doc


TARGET_WORDS = {7: "An oil tank! Destroy it to win", 8: "Destroy the oil tank to win",
                10: "Destroy the oil tank to win", 12: "The fuel store! Destroy the oil tank",
                21: "The enemy camp! Destroy the tent", 24: "The enemy camp! Destroy the tent",
                26: "Far off: the enemy tent. Destroy it", 28: "The enemy camp! Destroy the tent"}

HAND_MADE = {1: level01, 2: level02, 3: level03, 4: level04, 5: level05, 9: level09,
             11: level11, 13: level13, 15: level15}
for _n, _words in TARGET_WORDS.items():
    HAND_MADE[_n] = (lambda n, words: lambda env: special_target_level(n, env, words))(_n, _words)
for _n in TRUCK_LEVELS:
    HAND_MADE[_n] = (lambda n: lambda env: truck_level(
        n, env, "A supply truck! Destroy it before it gets away"))(_n)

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
        props["trucks"] = [truck(env, loop)]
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
    # Level numbers on the command line write only those files.
    chosen = [int(a) for a in sys.argv[1:]] or range(1, 71)
    for n in chosen:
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
