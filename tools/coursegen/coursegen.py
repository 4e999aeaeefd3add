#!/usr/bin/env python3
"""coursegen: writes the default game's course templates (assets/BuildIn/Prefabs/Stages/) from
the short descriptions below, in the course format of docs/course-format.md.

    tools/coursegen/coursegen.py [ASSETS_DIR]      (default: the repository's assets/)

A description names the ground and fence, the obstacles (walls to climb, low walls to hop,
vault boxes, raised platforms), the item markers and the points; the generator adds what every
course needs the same way: the ground reaching past the fence, the fence as side guards, the
spawn rows, an even grid of item spawn points (on top of a platform where one stands, never in
a vault box), key and half-time points. Edit the descriptions and run it again; the course
files are its output and are not edited by hand.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# Season colours (parkour_season): the course's walls and ground, by the season it opens in.
SEASON_COLOURS = {
    1: ("#E3F2FD", "#8BC34A"), 2: ("#FFF3E0", "#C8A165"), 3: ("#F3E5F5", "#7986CB"),
    4: ("#E0F2F1", "#78909C"), 5: ("#FFEBEE", "#8D6E63"),
}


class Course:
    def __init__(self, name, season, width, length, yaw=0, fence_height=3.0, indoor=False):
        self.name, self.season, self.width, self.length = name, season, width, length
        self.yaw, self.fence_height, self.indoor = yaw, fence_height, indoor
        self.boxes = []      # (tag, name, centre, size)
        self.items = []      # (item, position, extra fields)
        self.keys = []
        self.half_time = []
        self.decor = []      # untagged boxes drawn but not solid: (centre, size, colour)

    # ---- obstacles -------------------------------------------------------------------------
    def wall(self, x, z, w, d, h, name="Wall"):
        """A box on the ground, h high: climbed when 1 or more above the runner, hopped onto below."""
        self.boxes.append(("Wall", name, (x, h / 2, z), (w, h, d)))
        return self

    def platform(self, x, z, w, d, h):
        return self.wall(x, z, w, d, h, "Platform")

    def low_wall(self, x, z, w, d, h=0.8):
        return self.wall(x, z, w, d, h, "LowWall")

    def vault(self, x, z, w, d=0.8, h=0.9):
        self.boxes.append(("Vault", "VaultBox", (x, h / 2, z), (w, h, d)))
        return self

    def stairs(self, x, z, w, step_depth, heights, along=1):
        """Steps of the given heights, each under 1 above the last, so runners hop up them."""
        for i, h in enumerate(heights):
            self.wall(x, z + along * i * step_depth, w, step_depth, h, "Step")
        return self

    # ---- items and points ------------------------------------------------------------------
    def item(self, kind, x, z, y=0.0, **extra):
        self.items.append((kind, (x, y, z), extra))
        return self

    def warp_pair(self, uid, a, b):
        for (x, z, *y) in (a, b):
            self.item("Warp", x, z, y[0] if y else 0.0, UniqueId=uid, IsOtherWarp=False)
        return self

    def key(self, x, z, y=0.0):
        self.keys.append((x, y, z))
        return self

    # ---- what the generator adds -----------------------------------------------------------
    def top_at(self, x, z):
        """Height of the highest wall standing at (x, z); None inside a vault box."""
        top = 0.0
        for tag, _, (cx, cy, cz), (w, h, d) in self.boxes:
            if abs(x - cx) <= w / 2 + 0.3 and abs(z - cz) <= d / 2 + 0.3:
                if tag == "Vault":
                    return None
                if abs(x - cx) <= w / 2 - 0.4 and abs(z - cz) <= d / 2 - 0.4:
                    top = max(top, cy + h / 2)
                else:
                    return None  # on the very edge of a wall: not a good place for a coin
        return top

    def item_points(self, step=4.5):
        points = []
        hw, hl = self.width / 2 - 2, self.length / 2 - 6
        nx, nz = int(2 * hw // step) + 1, int(2 * hl // step) + 1
        for i in range(nx):
            for j in range(nz):
                x = -hw + (2 * hw) * i / max(nx - 1, 1)
                z = -hl + (2 * hl) * j / max(nz - 1, 1)
                y = self.top_at(x, z)
                if y is not None:
                    points.append((round(x, 2), round(y, 2), round(z, 2)))
        return points

    def default_half_time(self):
        hw, hl = self.width / 2 - 3, self.length / 2 - 8
        out = []
        for x in (-hw, hw):
            for z in (-hl, -hl / 3, hl / 3, hl):
                y = self.top_at(x, z)
                out.append((x, 0.0 if y is None else y, z))
        return out

    def spawn_rows(self, count, z, facing):
        xs = [-(count - 1) * 1.5 + 3 * i for i in range(count)]
        return [(x, self.top_at(x, z) or 0.0, z, facing) for x in xs]

    def template(self):
        wall_colour, field_colour = SEASON_COLOURS[self.season]
        W, L = self.width, self.length
        objects = []

        def obj(name, tag=None, position=None, scale=None, rotation=None, components=None, children=None):
            o = {"name": name}
            if tag: o["tag"] = tag
            if position is not None: o["position"] = [round(v, 3) for v in position]
            if rotation is not None: o["rotation"] = rotation
            if scale is not None: o["scale"] = [round(v, 3) for v in scale]
            if components: o["components"] = components
            if children is not None: o["children"] = children
            return o

        blocks = [obj("Ground", "Field", (0, -0.1, 0), (W + 12, 0.2, L + 12))]
        for tag, name, centre, size in self.boxes:
            blocks.append(obj(name, tag, centre, size))
        objects.append(obj("Blocks", children=blocks))
        t, fh = 0.6, self.fence_height
        guards = [obj("SideGuard", "SideGuard", (-W / 2, fh / 2, 0), (t, fh, L + t)),
                  obj("SideGuard", "SideGuard", (W / 2, fh / 2, 0), (t, fh, L + t)),
                  obj("SideGuard", "SideGuard", (0, fh / 2, -L / 2), (W + t, fh, t)),
                  obj("SideGuard", "SideGuard", (0, fh / 2, L / 2), (W + t, fh, t))]
        objects.append(obj("SideGuards", children=guards))
        chasers = self.spawn_rows(6, -L / 2 + 3, 0)
        objects.append(obj("ChaserSpawnPoints", children=[
            obj("ChaserSpawnPoint", "ChaserSpawnPoint", (x, y, z), rotation=[0, f, 0]) for x, y, z, f in chasers]))
        escapers = self.spawn_rows(6, L / 2 - 3, 180) + self.spawn_rows(5, L / 2 - 6, 180)
        objects.append(obj("EscaperSpawnPoints", children=[
            obj("EscaperSpawnPoint", "EscaperSpawnPoint", (x, y, z), rotation=[0, f, 0]) for x, y, z, f in escapers]))
        objects.append(obj("ItemSpawnPoints", children=[
            obj("SpawnPoint", "SpawnPoint", p) for p in self.item_points()]))
        keys = self.keys or [(0, self.top_at(0, 0) or 0.0, 0)]
        objects.append(obj("KeySpawnPoints", children=[obj("KeySpawnPoint", "KeySpawnPoint", p) for p in keys]))
        objects.append(obj("HalfTimeGimmickPoints", children=[
            obj("HalfTimeGimmickPoint", "HalfTimeGimmickPoint", p) for p in (self.half_time or self.default_half_time())]))
        markers = []
        for kind, position, extra in self.items:
            component = {"type": "CourseItem", "item": kind}
            component.update(extra)
            markers.append(obj(kind, None, position, components=[component]))
        objects.append(obj("Items", children=markers))
        if self.decor:
            objects.append(obj("Decor", children=[
                obj("Beam", None, c, s, components=[{"type": "MeshRenderer", "shape": "Box", "colors": [colour]}])
                for c, s, colour in self.decor]))
        if self.indoor:
            objects.append(obj("IndoorMarker"))
        root = {"name": self.name, "components": [{"type": "StageCourse", "wallColor": wall_colour,
                                                   "fieldColor": field_colour}], "children": objects}
        if self.yaw:
            root["rotation"] = [0, self.yaw, 0]
        return {"kind": "template", "root": root}


def courses():
    out = []

    # 1 -- the first course: open ground, low walls to hop, two vault boxes, one wall to climb.
    c = Course("Course01_FirstSteps", 1, 30, 40)
    c.low_wall(-8, -6, 5, 1.2).low_wall(8, -6, 5, 1.2).low_wall(0, 6, 6, 1.2)
    c.vault(-7, 4, 3).vault(7, 4, 3)
    c.wall(0, -4, 4, 3, 2.0)
    c.key(0, -4, 2.0).key(-12, 12)
    for x, z in ((-4, 10), (4, 10), (-12, -2), (12, -2)):
        c.item("Coin_Direct", x, z)
    c.item("Jump_Direct", -11, 8).item("Jump_Direct", 11, -10)
    out.append(c)

    # 2 -- hurdles: rows of vault boxes with gaps, low walls between.
    c = Course("Course02_Hurdles", 1, 30, 44)
    for z in (-12, -4, 4, 12):
        for x in (-9, 0, 9):
            c.vault(x + (2 if z % 8 else -2), z, 3.5)
    c.low_wall(-6, 0, 3, 3).low_wall(6, 0, 3, 3).low_wall(0, 16, 4, 2)
    c.key(-6, 0, 0.8).key(6, 0, 0.8)
    for x in (-11, 11):
        for z in (-8, 8):
            c.item("Coin_Direct", x, z)
    c.item("Jump_Direct", 0, -8).item("Jump_Direct", 0, 8)
    out.append(c)

    # 3 -- the climbing yard: walls and towers of several heights.
    c = Course("Course03_ClimbYard", 1, 32, 44)
    c.wall(-9, -8, 6, 1.0, 1.5).wall(9, -8, 6, 1.0, 2.5).wall(0, 0, 8, 1.0, 3.5)
    c.platform(-9, 8, 4, 4, 2.5).platform(9, 8, 4, 4, 1.5).platform(0, 12, 3, 3, 3.0)
    c.low_wall(-3, -14, 4, 1).low_wall(3, 14, 4, 1)
    c.key(0, 12, 3.0).key(-9, 8, 2.5)
    c.item("Jump_Direct", -13, 0).item("Jump_Direct", 13, 0)
    c.item("Coin_Direct", -9, 8, 2.5).item("Coin_Direct", 9, 8, 1.5)
    out.append(c)

    # 4 -- rooftops: raised platforms with edges, steps up to them.
    c = Course("Course04_Rooftops", 2, 34, 46)
    c.platform(-8, -6, 8, 7, 2.5).platform(8, -6, 8, 7, 1.6).platform(0, 8, 10, 6, 3.0)
    c.stairs(-8, -12.5, 4, 1.5, [0.8, 1.6], along=1)
    c.stairs(0, 3, 4, 1.5, [0.9, 1.8], along=-1)
    c.vault(-12, 14, 3).vault(12, 14, 3).low_wall(12, 2, 3, 2)
    c.key(0, 8, 3.0).key(-8, -6, 2.5)
    c.item("SpeedUp_Direct", -14, 4).item("SpeedUp_Direct", 14, -14)
    c.item("Jump_Direct", 13, 8)
    c.item("Coin_Direct", 8, -6, 1.6).item("Coin_Direct", -2, 8, 3.0).item("Coin_Direct", 2, 8, 3.0)
    out.append(c)

    # 5 -- the gap run: long raised lanes broken by gaps to jump.
    c = Course("Course05_GapRun", 2, 34, 50)
    for x in (-9, 9):
        for z0, z1 in ((-18, -9), (-6.5, 2), (4.5, 13)):
            c.platform(x, (z0 + z1) / 2, 5, z1 - z0, 2.6)
    c.platform(0, -4, 4, 4, 1.2).platform(0, 10, 4, 4, 1.2)
    c.stairs(-9, -21.5, 4, 1.5, [0.8, 1.6], along=1).stairs(9, -21.5, 4, 1.5, [0.8, 1.6], along=1)
    c.vault(0, 3, 3)
    c.key(-9, 8.75, 2.6).key(9, -2.25, 2.6)
    c.item("SpeedUp_Direct", 0, -14).item("SpeedUp_Direct", 0, 17)
    c.item("Jump_Direct", -14, 0).item("Jump_Direct", 14, 0)
    for x in (-9, 9):
        c.item("Coin_Direct", x, -13.5, 2.6).item("Coin_Direct", x, 8.75, 2.6)
    out.append(c)

    # 6 -- speed lanes: long low walls split the field into lanes with speed-ups.
    c = Course("Course06_SpeedLanes", 2, 36, 50)
    for x in (-9, 0, 9):
        c.low_wall(x, -8, 1.0, 14, 0.8).low_wall(x, 10, 1.0, 12, 0.8)
    c.vault(-4.5, 1, 3).vault(4.5, 1, 3).wall(-13.5, 1, 4, 3, 2.0).wall(13.5, 1, 4, 3, 2.0)
    c.key(-13.5, 1, 2.0).key(13.5, 1, 2.0)
    for x in (-13.5, -4.5, 4.5, 13.5):
        c.item("SpeedUp", x, -12)
    c.item("SpeedUp_Direct", -4.5, 14).item("SpeedUp_Direct", 4.5, 14)
    c.item("Jump_Direct", 0, 1)
    out.append(c)

    # 7 -- crossroads, turned by 90 degrees: a cross of walls with vaults at the openings.
    c = Course("Course07_Crossroads", 3, 36, 46, yaw=90)
    for (x, z, w, d) in ((-10, 0, 12, 1.2), (10, 0, 12, 1.2), (0, -12, 1.2, 14), (0, 12, 1.2, 14)):
        c.wall(x, z, w, d, 2.0)
    c.vault(0, 0, 3, 3, 0.9)
    c.platform(-11, -12, 5, 5, 2.5).platform(11, 12, 5, 5, 2.5).low_wall(11, -12, 4, 4).low_wall(-11, 12, 4, 4)
    c.key(-11, -12, 2.5).key(11, 12, 2.5)
    c.item("Warp_Direct", -15, 19).item("Warp_Direct", 15, -19)
    c.item("SpeedUp_Direct", -6, 6).item("Jump_Direct", 6, -6)
    out.append(c)

    # 8 -- the warehouse, indoors: shelves to climb, crates to vault, beams under the roof.
    c = Course("Course08_Warehouse", 3, 30, 40, fence_height=6.0, indoor=True)
    for x in (-8, 0, 8):
        c.wall(x, -6, 2, 8, 2.5, "Shelf").wall(x, 8, 2, 8, 2.5, "Shelf")
    c.vault(-4, 1, 2, 1.2).vault(4, 1, 2, 1.2).vault(-12, 1, 2, 1.2).vault(12, 1, 2, 1.2)
    c.low_wall(0, 15, 6, 1.5)
    for z in (-12, 0, 12):
        c.decor.append(((0, 9.5, z), (30, 0.4, 0.6), "#5D4037"))
    c.key(0, -6, 2.5).key(8, 8, 2.5)
    c.warp_pair("a1b2c3d4e5f60718293a4b5c6d7e8f90", (-13, -15), (13, 15))
    c.item("Warp_Direct", -13, 15).item("Warp_Direct", 13, -15)
    c.item("Jump_Direct", -4, -12).item("Coin_Direct", 0, 8, 2.5).item("Coin_Direct", -8, -6, 2.5)
    out.append(c)

    # 9 -- the warp yard: a maze of walls, two pairs of field warps and direct warps.
    c = Course("Course09_WarpYard", 3, 36, 48)
    for (x, z, w, d) in ((-10, -10, 10, 1.2), (10, -4, 10, 1.2), (-6, 4, 1.2, 10), (6, 12, 1.2, 8), (-12, 14, 8, 1.2)):
        c.wall(x, z, w, d, 2.5)
    c.platform(12, 8, 5, 5, 3.0).low_wall(-13, 0, 4, 3).vault(2, -12, 3).vault(0, 2, 3)
    c.key(12, 8, 3.0).key(-13, 0, 0.8)
    c.warp_pair("0f1e2d3c4b5a69788796a5b4c3d2e1f0", (-15, -19), (15, 19))
    c.warp_pair("11223344556677889900aabbccddeeff", (15, -19), (-15, 19))
    c.item("Warp_Direct", 0, -18).item("Warp_Direct", 0, 18)
    c.item("SpeedUp_Direct", -15, 8).item("Jump_Direct", 14, -12)
    out.append(c)

    # 10 -- shadows: tall walls that hide runners, invisibility to slip away.
    c = Course("Course10_Shadows", 4, 38, 50)
    for (x, z) in ((-12, -10), (-4, -14), (4, -6), (12, -12), (-10, 2), (0, 4), (10, 4), (-6, 14), (6, 12)):
        c.wall(x, z, 4, 1.5, 3.5, "TallWall")
    c.platform(-14, 16, 5, 5, 2.0).platform(14, 16, 5, 5, 2.0).vault(0, -2, 3).vault(-4, 9, 3)
    c.key(-14, 16, 2.0).key(14, 16, 2.0)
    c.item("Invisible_Direct", -16, -4).item("Invisible_Direct", 16, -4).item("Invisible_Direct", 0, 16)
    c.item("Invisible", 0, -18)
    c.item("SpeedUp_Direct", -8, -4).item("Warp_Direct", -17, 22).item("Warp_Direct", 17, -22)
    out.append(c)

    # 11 -- towers: tall towers and high platforms, jump pads to reach them.
    c = Course("Course11_Towers", 4, 38, 50)
    c.platform(-10, -10, 4, 4, 4.0).platform(10, -10, 4, 4, 5.0).platform(0, 0, 6, 6, 3.0)
    c.platform(-10, 10, 4, 4, 5.0).platform(10, 10, 4, 4, 4.0)
    c.stairs(0, -6.5, 4, 1.3, [0.9, 1.8, 2.6], along=1)
    c.wall(-4, 16, 6, 1.2, 2.0).wall(4, -16, 6, 1.2, 2.0).vault(-14, 0, 3).vault(14, 0, 3)
    c.key(10, -10, 5.0).key(-10, 10, 5.0)
    c.item("Jump_Direct", -14, -14).item("Jump_Direct", 14, 14).item("Jump_Direct", -6, 6).item("Jump_Direct", 6, -6)
    c.item("Invisible_Direct", 0, 0, 3.0).item("SpeedUp_Direct", -16, 18)
    c.item("Coin_Direct", -10, -10, 4.0).item("Coin_Direct", 10, 10, 4.0)
    out.append(c)

    # 12 -- the fortress: a raised ring with gaps at its gates, a keep in the middle.
    c = Course("Course12_Fortress", 4, 40, 52)
    for (x, z, w, d) in ((-6.5, -8, 7, 2), (6.5, -8, 7, 2), (-6.5, 8, 7, 2), (6.5, 8, 7, 2),
                         (-9, -3.5, 2, 7), (-9, 3.5, 2, 7), (9, -3.5, 2, 7), (9, 3.5, 2, 7)):
        c.platform(x, z, w, d, 3.0)
    c.platform(0, 0, 4, 4, 4.0).stairs(0, -15, 4, 1.4, [0.9, 1.8, 2.6], along=1)
    c.vault(-15, -14, 3).vault(15, 14, 3).low_wall(-15, 12, 4, 3).low_wall(15, -12, 4, 3)
    c.key(0, 0, 4.0).key(-6.5, 8, 3.0)
    c.item("Invisible_Direct", -16, 0).item("Invisible_Direct", 16, 0)
    c.item("SpeedUp_Direct", 0, 20).item("Jump_Direct", -14, -20).item("Jump_Direct", 14, 20)
    c.item("Warp_Direct", -18, 24).item("Warp_Direct", 18, -24)
    c.item("Coin_Direct", 6.5, -8, 3.0).item("Coin_Direct", -9, 3.5, 3.0)
    out.append(c)

    # 13 -- the market: stalls to vault, awnings to climb, coins everywhere and magnets.
    c = Course("Course13_Market", 5, 40, 52)
    for z in (-14, -6, 2, 10):
        for x in (-12, -4, 4, 12):
            if (x + z) % 16 == 0:
                c.platform(x, z, 4, 3, 1.8)
            else:
                c.vault(x, z, 3.2, 1.0)
    c.wall(0, 18, 10, 1.2, 2.5).low_wall(-15, 18, 4, 2).low_wall(15, 18, 4, 2)
    c.key(0, 18, 2.5).key(-15, 18, 0.8)
    c.item("Magnet_Direct", -16, -2).item("Magnet_Direct", 16, 6).item("Magnet_Direct", 0, -20)
    for x in (-8, 0, 8):
        for z in (-10, -2, 6, 14):
            c.item("Coin_Direct", x, z)
    c.item("SpeedUp_Direct", -16, 14).item("Invisible_Direct", 16, -14).item("Jump_Direct", 0, 22)
    out.append(c)

    # 14 -- the gauntlet: every obstacle and every gimmick on one big course.
    c = Course("Course14_Gauntlet", 5, 42, 56)
    c.wall(-12, -14, 6, 1.2, 1.5).wall(0, -14, 6, 1.2, 2.5).wall(12, -14, 6, 1.2, 3.5)
    c.vault(-6, -6, 3).vault(6, -6, 3).low_wall(0, -6, 3, 3)
    for z0, z1 in ((-2, 5), (7.5, 14)):
        c.platform(-12, (z0 + z1) / 2, 5, z1 - z0, 2.6).platform(12, (z0 + z1) / 2, 5, z1 - z0, 2.6)
    c.platform(0, 6, 6, 6, 3.5).stairs(0, -1.5, 4, 1.2, [0.9, 1.8, 2.7], along=1)
    c.wall(-6, 20, 6, 1.2, 4.5).wall(6, 20, 6, 1.2, 2.0).vault(-17, 20, 3).vault(17, -20, 3)
    c.key(0, 6, 3.5).key(12, 10.75, 2.6).key(-6, 20, 4.5)
    c.item("Jump_Direct", -18, -8).item("Jump_Direct", 18, 8)
    c.item("SpeedUp_Direct", -18, 14).item("SpeedUp", 18, -14)
    c.warp_pair("fedcba98765432100123456789abcdef", (-19, -25), (19, 25))
    c.item("Warp_Direct", 19, -25).item("Warp_Direct", -19, 25)
    c.item("Invisible_Direct", -6, -20).item("Invisible", 6, -20)
    c.item("Magnet_Direct", 0, 24).item("Magnet_Direct", 0, -24)
    c.item("Coin_Direct", -12, 1.5, 2.6).item("Coin_Direct", 12, 10.75, 2.6).item("Coin_Direct", 0, 6, 3.5)
    out.append(c)
    return out


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else ROOT
    folder = os.path.join(assets, "BuildIn", "Prefabs", "Stages")
    os.makedirs(folder, exist_ok=True)
    for course in courses():
        path = os.path.join(folder, course.name + ".json")
        with open(path, "w") as f:
            f.write(json.dumps(course.template(), indent=1) + "\n")
        print(path)


if __name__ == "__main__":
    main()
