"""The environment: the ground area, the building shell, the elevator, the stations and their zones."""
from world_parts import *  # noqa: F401,F403


def wheel_set(positions, size, hub=True):
    out = []
    for i, p in enumerate(positions):
        out.append(mesh("Wheel%d" % i, "Wheel", "Tyre", p, [size * 0.55, size, size]))
        if hub:
            side = 1 if p[0] > 0 else -1
            out.append(mesh("Hub%d" % i, "Cylinder", "Steel", [p[0] + side * size * 0.12, p[1], p[2]],
                            [size * 0.45, size * 0.04, size * 0.45], [0, 0, 90]))
    return out


# --- ground area ---------------------------------------------------------------------------------
PLAZA = (-7.0, -15.2, 7.0, 2.6)  # x0, z0, x1, z1
# The plaza under these is never seen: each lies on it with an opaque top that spans the rectangle
# (x0, z0, x1, z1) whole, so the paving there would be drawn and covered every frame.
def plaza_covered():
    return [
        (-6.6, -10.1, -1.2, -7.2),  # the driveway
        (2.2, AMBULANCE_Z - 1.3, 6.4, AMBULANCE_Z + 1.3),  # the ambulance bay
        (-0.8, -2.7, 0.8, -1.1),  # inside the fountain's basin (radius 1.3 round its middle at z -1.9)
    ] + zone_pads()


PLAZA_OVERLAP = 0.02  # neighbouring pieces overlap: a shared edge could leave a crack of sky
# A pad lies a little above the paving: seen at a slant, the paving shows just past its edge, so a hole
# stops this far inside what covers it.
PLAZA_MARGIN = 0.15


def plaza_pieces(area, covered):
    """Rectangles (x0, z0, x1, z1) that cover `area` but for the `covered` ones: a grid cut at every
    covered edge, its free cells joined along x, then rows of the same span joined along z."""
    xs = sorted({area[0], area[2]} | {v for c in covered for v in (c[0], c[2]) if area[0] < v < area[2]})
    zs = sorted({area[1], area[3]} | {v for c in covered for v in (c[1], c[3]) if area[1] < v < area[3]})

    def free(x0, z0, x1, z1):
        return not any(c[0] <= x0 and x1 <= c[2] and c[1] <= z0 and z1 <= c[3] for c in covered)

    rows = []
    for z0, z1 in zip(zs, zs[1:]):
        run = None
        for x0, x1 in zip(xs, xs[1:]):
            if free(x0, z0, x1, z1):
                run = [run[0], x1] if run else [x0, x1]
            elif run:
                rows.append([run[0], z0, run[1], z1])
                run = None
        if run:
            rows.append([run[0], z0, run[1], z1])
    pieces = []
    for r in rows:
        below = next((p for p in pieces if p[0] == r[0] and p[2] == r[2] and p[3] == r[1]), None)
        if below:
            below[3] = r[3]
        else:
            pieces.append(list(r))
    return pieces


def plaza():
    """The paving as flat pieces: only its top is ever seen (the kerbs hide its edges), and as ground
    it is drawn after what stands on it, so the parts covered there fail the depth test unshaded."""
    out = []
    m = PLAZA_MARGIN
    holes = [(x0 + m, z0 + m, x1 - m, z1 - m) for x0, z0, x1, z1 in plaza_covered()]
    for i, (x0, z0, x1, z1) in enumerate(plaza_pieces(PLAZA, holes)):
        o = PLAZA_OVERLAP
        x0, z0, x1, z1 = max(PLAZA[0], x0 - o), max(PLAZA[1], z0 - o), min(PLAZA[2], x1 + o), min(PLAZA[3], z1 + o)
        out.append(mesh("Plaza%d" % i, "Plane", "Plaza", [round((x0 + x1) / 2, 4), 0.0, round((z0 + z1) / 2, 4)],
                        [round((x1 - x0) / 10, 5), 1, round((z1 - z0) / 10, 5)]))
    return out


def ground():
    kids = [
        # The lawn is four pieces around the square, never one under it: the square would cover most
        # of the screen's pixels of a single plane, each rasterised and depth-tested for nothing. None
        # lies behind the building: every camera stands in front of it below its roof line, and looking
        # past its sides meets the side lawns, so grass there would only ever be drawn behind the walls.
        mesh("LawnLeft", "Plane", "Grass", [-23.5, -0.01, -8], [3.3, 1, 8]),
        mesh("LawnRight", "Plane", "Grass", [23.5, -0.01, -8], [3.3, 1, 8]),
        mesh("LawnFront", "Plane", "Grass", [0, -0.01, 17.3], [1.4, 1, 2.94]),
        # The plaza is left out under what covers it whole (the bays, the pads, the basin), see plaza().
        *plaza(),
        box("Driveway", "Asphalt", [-6.6, 0.0, -10.1], [-1.2, 0.012, -7.2]),
        box("AmbulanceBay", "Asphalt", [2.2, 0.0, AMBULANCE_Z - 1.3], [6.4, 0.012, AMBULANCE_Z + 1.3]),
        box("FrontLine", "Hazard", [-7.0, 0.0, FRONT_Z - 0.08], [7.0, 0.02, FRONT_Z + 0.08]),
        box("KerbLeft", "Kerb", [-7.25, 0, -15.2], [-7.0, 0.18, 2.85]),
        box("KerbRight", "Kerb", [7.0, 0, -15.2], [7.25, 0.18, 2.85]),
        box("KerbFront", "Kerb", [-7.25, 0, 2.6], [7.25, 0.18, 2.85]),
        # The walls that keep the firefighter on the ground area.
        node("Bounds", children=[
            node("Floor", pos=[0, -0.5, -6], comps=[box_collider([30, 1, 40])]),
            node("Left", pos=[-7.2, 1.5, -6], comps=[box_collider([0.4, 3, 20])]),
            node("Right", pos=[7.2, 1.5, -6], comps=[box_collider([0.4, 3, 20])]),
            node("Near", pos=[0, 1.5, 2.9], comps=[box_collider([15, 3, 0.4])]),
            # Waist high is enough to stop a walk; inside the building the firefighter is moved, not pushed.
            node("Building", pos=[0, 1.5, (BLOCK_Z + BACK_Z - 0.4) / 2],
                 comps=[box_collider([2 * HALF_WIDTH + 0.4, 3, abs(BACK_Z - 0.4 - BLOCK_Z)])]),
        ]),
    ]
    # Paving stripes leading to the building and parking marks.
    for i, x in enumerate([-2.6, 2.6]):
        kids.append(box("Walk%d" % i, "Kerb", [x - 0.12, 0.0, -14.2], [x + 0.12, 0.014, 1.8]))
    # Trees and bushes around the square.
    trees = [(-8.6, -13.0, 1.1), (-8.9, -8.0, 1.3), (-8.4, -3.0, 1.0), (-8.8, 1.5, 1.2),
             (8.6, -13.5, 1.2), (8.9, -8.5, 1.0), (8.5, -3.5, 1.3), (8.8, 1.0, 1.1),
             (-9.8, -19.0, 1.4), (9.8, -19.5, 1.3)]
    for i, (x, z, s) in enumerate(trees):
        kids.append(node("Tree%d" % i, pos=[x, 0, z], scale=[s, s, s], children=[
            mesh("Trunk", "Cylinder", "Trunk", [0, 0.6, 0], [0.28, 0.6, 0.28]),
            mesh("Crown", "Cone", "Leaves", [0, 2.0, 0], [1.7, 2.2, 1.7]),
            mesh("Top", "Cone", "Leaves", [0, 2.9, 0], [1.2, 1.5, 1.2]),
            shadow("Shadow", [0, 0, 0], 2.0, 2.0),
        ]))
    bushes = [(-7.6, -11.0), (-7.7, -5.5), (-7.5, -0.5), (7.6, -11.5), (7.7, -6.0), (7.5, -1.0)]
    for i, (x, z) in enumerate(bushes):
        kids.append(mesh("Bush%d" % i, "Cone", "Leaves", [x, 0.4, z], [1.3, 0.8, 1.3]))
    return node("Ground", children=kids)


def obstacles():
    """Street furniture the firefighter walks around."""
    def hydrant(name, pos):
        return node(name, pos=pos, layer="Obstacle", comps=[box_collider([0.5, 1.0, 0.5], [0, 0.5, 0])], children=[
            mesh("Post", "Cylinder", "Red", [0, 0.35, 0], [0.32, 0.35, 0.32]),
            mesh("Cap", "Cylinder", "Red", [0, 0.74, 0], [0.36, 0.06, 0.36]),
            mesh("Nozzles", "Cylinder", "Steel", [0, 0.45, 0], [0.12, 0.22, 0.12], [0, 0, 90]),
            shadow("Shadow", [0, 0, 0], 0.8, 0.8),
        ])

    def cone(name, pos):
        return node(name, pos=pos, layer="Obstacle", comps=[box_collider([0.45, 0.7, 0.45], [0, 0.35, 0])], children=[
            mesh("Base", "Cube", "Hazard", [0, 0.03, 0], [0.5, 0.06, 0.5]),
            mesh("Cone", "Cone", "Hazard", [0, 0.34, 0], [0.38, 0.62, 0.38]),
            mesh("Band", "Cylinder", "Reflect", [0, 0.34, 0], [0.27, 0.05, 0.27]),
            shadow("Shadow", [0, 0, 0], 0.7, 0.7),
        ])

    def bench(name, pos, rot):
        return node(name, pos=pos, rot=rot, layer="Obstacle", comps=[box_collider([1.6, 0.9, 0.6], [0, 0.45, 0])],
                    children=[
                        box("Seat", "Trim", [-0.8, 0.42, -0.25], [0.8, 0.52, 0.25]),
                        box("Back", "Trim", [-0.8, 0.55, -0.3], [0.8, 0.9, -0.2]),
                        box("LegL", "Dark", [-0.7, 0, -0.2], [-0.6, 0.42, 0.2]),
                        box("LegR", "Dark", [0.6, 0, -0.2], [0.7, 0.42, 0.2]),
                        shadow("Shadow", [0, 0, 0], 1.9, 0.9),
                    ])

    def fountain(name, pos):
        return node(name, pos=pos, layer="Obstacle", comps=[box_collider([2.4, 1.0, 2.4], [0, 0.5, 0])], children=[
            mesh("Basin", "Cylinder", "White", [0, 0.25, 0], [2.6, 0.25, 2.6]),
            mesh("Water", "Cylinder", "Water", [0, 0.47, 0], [2.3, 0.04, 2.3]),
            mesh("Column", "Cylinder", "White", [0, 0.8, 0], [0.35, 0.5, 0.35]),
            mesh("Bowl", "Cylinder", "White", [0, 1.3, 0], [1.0, 0.08, 1.0]),
            node("Jet", pos=[0, 1.4, 0], template="Prefab/Particles/FountainJet"),
            shadow("Shadow", [0, 0, 0], 3.2, 3.2),
        ])

    def flowerbed(name, x, z0, z1):
        kids = [box("Bed", "Trim", [x - 0.25, 0, z0], [x + 0.25, 0.3, z1])]
        colours = ["ShirtRed", "HairBlonde", "ShirtPurple", "White"]
        n = int((z1 - z0) / 0.5)
        for k in range(n):
            kids.append(mesh("Bloom%d" % k, "Sphere", colours[k % 4], [x + (0.08 if k % 2 else -0.08), 0.38, z0 + 0.25 + k * 0.5],
                             [0.26, 0.22, 0.26]))
        return node(name, children=kids)

    return node("Obstacles", children=[
        fountain("Fountain", [0, 0, -1.9]),
        flowerbed("BedLeft", -6.72, -3.5, 2.4),
        flowerbed("BedRight", 6.72, -3.0, 2.4),
        hydrant("Hydrant", [-2.2, 0, -12.0]),
        cone("Cone0", [2.4, 0, -12.4]),
        cone("Cone1", [2.9, 0, -13.4]),
        bench("Bench", [-5.6, 0, -12.6], [0, 0, 0]),
    ])


# --- the building --------------------------------------------------------------------------------
PILLAR_HALF = 0.25  # the front pillars at the building's corners stand this far either side of its edge


def flat_face(name, material, centre, width, height, facing):
    """One flat face of a wall, `width` by `height`, turned to face "+x", "-x", "+z" or "+y"; its width
    runs along z when it faces along x, along x otherwise, and its height along y (along z facing up)."""
    rot = {"+x": [0, -90, 0], "-x": [0, 90, 0], "+z": [0, 180, 0], "+y": [90, 0, 0]}[facing]
    return mesh(name, "Quad", material, centre, [width, height, 1], rot)


def side_wall_faces(x, centre):
    """A side wall of the shell as the faces a camera can meet: its outer face, its front edge past the
    corner pillar, its top, and its inner face only behind the corridor's end: in front of that each
    floor's end wall and the slabs between them stand against it, and below the first floor's end wall
    only the step in front of the ground floor's slab leaves it in view. Every camera stands in front
    of the building and above the ground, so its back and bottom only ever face away. Positions are
    relative to `centre`, the middle of the wall's box."""
    W, height = HALF_WIDTH, ROOF_Y - 0.4
    out, inner = (W + 0.3) * x, W * x
    pillar = (W + PILLAR_HALF) * x  # the corner pillar stands across its front edge up to here
    local = lambda px, py, pz: [px - centre[0], py - centre[1], pz - centre[2]]
    inward = "+x" if x < 0 else "-x"
    outward = "-x" if x < 0 else "+x"
    return [
        flat_face("Outer", "Wall", local(out, height / 2, (FRONT_Z + BACK_Z) / 2), abs(BACK_Z - FRONT_Z), height, outward),
        flat_face("Front", "Wall", local((out + pillar) / 2, height / 2, FRONT_Z), abs(out - pillar), height, "+z"),
        flat_face("Top", "Wall", local((out + inner) / 2, height, (FRONT_Z + BACK_Z) / 2), 0.3, abs(BACK_Z - FRONT_Z), "+y"),
        flat_face("Inner", "Wall", local(inner, height / 2, (ROOM_EXIT_Z + BACK_Z) / 2), abs(BACK_Z - ROOM_EXIT_Z), height, inward),
        flat_face("InnerStep", "Wall", local(inner, FLOOR_Y[0] / 2, (FRONT_Z + BLOCK_Z) / 2), abs(BLOCK_Z - FRONT_Z), FLOOR_Y[0],
             inward),
    ]


def building():
    W = HALF_WIDTH
    kids = []
    # Floor slabs. The ground floor starts behind the walk-in line; the upper ones at the front.
    # The ground floor's slab as what shows of it: its front with the strip of top before the corridor's
    # floor starts, and its top behind the room fronts, the rooms' floor. Under the corridor's floor it
    # lies closed in on every side, so a whole box there would only be drawn and covered.
    floor_front = BLOCK_Z + 0.05
    kids.append(flat_face("Slab1", "White", [0, FLOOR_Y[0] / 2, BLOCK_Z], 2 * W, FLOOR_Y[0], "+z"))
    kids.append(flat_face("Slab1Edge", "White", [0, FLOOR_Y[0], (BLOCK_Z + floor_front) / 2], 2 * W, abs(floor_front - BLOCK_Z), "+y"))
    kids.append(flat_face("Slab1Rooms", "White", [0, FLOOR_Y[0], (ROOM_EXIT_Z + BACK_Z) / 2], 2 * W, abs(BACK_Z - ROOM_EXIT_Z), "+y"))
    kids.append(box("Floor1", "Floor", [-W, FLOOR_Y[0], floor_front], [W, FLOOR_Y[0] + 0.01, ROOM_EXIT_Z]))
    shaft_back = ROOM_EXIT_Z
    for f, y in ((2, FLOOR_Y[1]), (3, FLOOR_Y[2])):
        lo = y - 0.4
        for side, (a, b) in (("L", (-W, -COLUMN_HALF)), ("R", (COLUMN_HALF, W))):
            kids.append(box("Slab%d%s" % (f, side), "White", [a, lo, FRONT_Z], [b, y, BACK_Z]))
            kids.append(box("Floor%d%s" % (f, side), "Floor", [a, y, FRONT_Z], [b, y + 0.01, ROOM_EXIT_Z]))
        # The shaft is open to the front, so nothing of the slab passes in front of a rider; behind
        # the shaft the slab closes round the platform's opening.
        kids.append(box("Slab%dBack" % f, "White", [-COLUMN_HALF, lo, shaft_back - 0.03], [COLUMN_HALF, y, BACK_Z]))
    kids.append(box("RoofSlab", "White", [-W - 0.2, ROOF_Y - 0.4, FRONT_Z - 0.2], [W + 0.2, ROOF_Y, BACK_Z - 0.2]))
    kids.append(box("Parapet", "Roof", [-W - 0.2, ROOF_Y, FRONT_Z - 0.2], [W + 0.2, ROOF_Y + 0.35, FRONT_Z + 0.1]))
    kids.append(box("RoofTop", "Roof", [-W, ROOF_Y, FRONT_Z + 0.1], [W, ROOF_Y + 0.15, BACK_Z - 0.2]))
    # Shell: back wall, side walls (the corridor ends: the obstacle check stops a walk there).
    # The back wall where it can be seen. Behind the two slots beside the elevator column their faces
    # leave a gap to the column's partitions that looks into them at a slant; on the upper floors the
    # faces stop short of the ceiling and a look down through that gap meets the wall low down (the
    # topmost also closes the roof's back edge). Behind the column the shaft hides it, and behind the
    # ground floor's outer slots the faces, the partitions and the side walls do: a room with people
    # there brings the strips beside its back panel.
    inner = abs(SLOT_X[1]) + SLOT_WIDTH / 2 + 0.1
    for side, x in (("L", -1), ("R", 1)):
        lo, hi = sorted([x * COLUMN_HALF, x * inner])
        kids.append(box("BackWall%s" % side, "Wall", [lo, 0, BACK_Z - 0.2], [hi, ROOF_Y - 0.4, BACK_Z]))
        lo, hi = sorted([x * inner, x * W])
        kids.append(box("BackWallUp%s" % side, "Wall", [lo, FLOOR_Y[1] - 0.4, BACK_Z - 0.2], [hi, ROOF_Y - 0.4, BACK_Z]))
    for side, x in (("L", -1), ("R", 1)):
        lo, hi = sorted([x * W, x * (W + 0.3)])
        centre = [(lo + hi) / 2, (ROOF_Y - 0.4) / 2, (FRONT_Z + BACK_Z) / 2]
        kids.append(node("Side%s" % side, layer="Obstacle", pos=centre,
                         comps=[box_collider([hi - lo, ROOF_Y - 0.4, abs(BACK_Z - FRONT_Z)])],
                         children=side_wall_faces(x, centre)))
        # Windows on the side faces, seen when walking toward a corner.
        for f in range(3):
            for j, z in enumerate((-16.3, -19.2)):
                kids.append(box("SideWin%s%d%d" % (side, f, j), "WindowLit",
                                [x * (W + 0.31) - 0.01, FLOOR_Y[f] + 1.0, z - 0.55],
                                [x * (W + 0.31) + 0.01, FLOOR_Y[f] + 2.2, z + 0.55]))
        # The corridor's end on every floor: a wall of its own colour across the corridor, in front of
        # the outer room, with a skirting, an exit sign and an extinguisher, so the walk plainly ends there.
        inner, outer = sorted([x * CORRIDOR_END_X, x * W])
        for f in range(3):
            top = (FLOOR_Y[f + 1] - 0.4) if f < 2 else ROOF_Y - 0.4
            y0 = FLOOR_Y[f]
            face = x * CORRIDOR_END_X
            kids.append(node("End%s%d" % (side, f + 1), layer="Obstacle",
                             pos=[(inner + outer) / 2, (y0 + top) / 2, (FRONT_Z + ROOM_EXIT_Z) / 2],
                             comps=[box_collider([outer - inner, top - y0, abs(ROOM_EXIT_Z - FRONT_Z)])]))
            kids.append(box("EndWall%s%d" % (side, f + 1), "EndWall", [inner, y0, ROOM_EXIT_Z], [outer, top, FRONT_Z]))
            step = -x * 0.04
            lo, hi = sorted([face, face + step])
            kids.append(box("EndSkirt%s%d" % (side, f + 1), "Trim", [lo, y0, ROOM_EXIT_Z], [hi, y0 + 0.22, FRONT_Z]))
            lo, hi = sorted([face, face + step * 1.5])
            kids.append(box("ExitSign%s%d" % (side, f + 1), "ExitSign", [lo, y0 + 2.25, -16.35], [hi, y0 + 2.6, -15.55]))
            kids.append(box("ExitBar%s%d" % (side, f + 1), "White", [lo - 0.01, y0 + 2.38, -16.2], [hi + 0.01, y0 + 2.47, -15.7]))
            kids.append(mesh("Extinguisher%s%d" % (side, f + 1), "Cylinder", "Red",
                             [face - x * 0.14, y0 + 0.55, -17.1], [0.2, 0.3, 0.2]))
        # Front pillars at the corners.
        kids.append(box("Pillar%s" % side, "Wall", [x * W - PILLAR_HALF, 0, FRONT_Z - 0.3], [x * W + PILLAR_HALF, ROOF_Y, FRONT_Z + 0.2]))
    # Partitions between the room slots, on every floor.
    for f in range(3):
        top = (FLOOR_Y[f + 1] - 0.4) if f < 2 else ROOF_Y - 0.4
        for x in (-4.6, -1.6, 1.6, 4.6):
            kids.append(box("Part%d_%g" % (f, x), "Wall", [x - 0.1, FLOOR_Y[f], ROOM_EXIT_Z], [x + 0.1, top, BACK_Z]))
        # Slab edge bands read as floors from the square.
        if f > 0:
            for side, (a, b) in (("L", (-W - 0.05, -COLUMN_HALF)), ("R", (COLUMN_HALF, W + 0.05))):
                kids.append(box("Band%d%s" % (f, side), "Trim", [a, FLOOR_Y[f] - 0.42, FRONT_Z - 0.06],
                                [b, FLOOR_Y[f] - 0.3, FRONT_Z + 0.04]))
            # Railings along the upper corridors, open at the elevator column.
            for side, (a, b) in (("L", (-W, -COLUMN_HALF - 0.3)), ("R", (COLUMN_HALF + 0.3, W))):
                y = FLOOR_Y[f]
                kids.append(box("Rail%d%s" % (f, side), "White", [a, y + 0.75, FRONT_Z + 0.08], [b, y + 0.84, FRONT_Z + 0.16]))
                n = int((b - a) / 1.4)
                for k in range(n + 1):
                    px = a + (b - a) * k / n
                    kids.append(box("Post%d%s%d" % (f, side, k), "White", [px - 0.04, y, FRONT_Z + 0.09],
                                    [px + 0.04, y + 0.75, FRONT_Z + 0.15]))
    # The shaft behind the platform: a dark back with a yellow frame.
    for f in range(3):
        top = (FLOOR_Y[f + 1] - 0.4) if f < 2 else ROOF_Y - 0.4
        kids.append(box("ShaftBack%d" % f, "Steel", [-COLUMN_HALF, FLOOR_Y[f] - (0.4 if f == 0 else 0), shaft_back - 0.25],
                        [COLUMN_HALF, top, shaft_back - 0.05]))
    # A sign on the parapet.
    kids.append(node("Sign", pos=[0, ROOF_Y + 0.95, FRONT_Z + 0.05], rot=[0, 180, 0], scale=[0.012, 0.012, 0.012],
                     comps=[{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 0},
                            {"type": "UIRect", "sizeDelta": [420, 90]}],
                     children=[
                         node("Board", comps=[{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                              {"type": "Image", "color": "#C8402F"}]),
                         node("Name", comps=[{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                             {"type": "Text", "text": "GRAND HOTEL", "fontSize": 56, "color": "#FFF3C4",
                                              "alignment": "MiddleCenter"}]),
                     ]))
    return node("Building", children=kids)


# --- the elevator --------------------------------------------------------------------------------
def ladder(name, height, active):
    """Two narrow ladders on the shaft's front posts, reaching one floor's height."""
    kids = []
    for side, x in (("L", -1.85), ("R", 1.85)):
        kids.append(box("Rail%sa" % side, "Materials/gulan", [x - 0.26, 0, 1.12], [x - 0.2, height, 1.18]))
        kids.append(box("Rail%sb" % side, "Materials/gulan", [x + 0.2, 0, 1.12], [x + 0.26, height, 1.18]))
        n = int(height / 0.45)
        for k in range(1, n + 1):
            y = k * 0.45
            kids.append(box("Rung%s%d" % (side, k), "Materials/gulan", [x - 0.2, y - 0.03, 1.13], [x + 0.2, y + 0.03, 1.17]))
    return node(name, active=active, children=kids)


def elevator():
    frame = []
    for side, x in (("L", -1.62), ("R", 1.62)):
        for j, z in enumerate((1.02, -1.02)):
            frame.append(box("Post%s%d" % (side, j), "Hazard", [x - 0.1, 0, z - 0.1], [x + 0.1, ROOF_Y + 1.2, z + 0.1]))
    frame.append(box("Head", "Hazard", [-1.75, ROOF_Y + 1.1, -1.12], [1.75, ROOF_Y + 1.35, 1.12]))
    frame.append(box("Motor", "Dark", [-0.6, ROOF_Y + 1.35, -0.5], [0.6, ROOF_Y + 1.9, 0.5]))
    places = []
    for i, (px, pz) in enumerate([(-0.55, 0.5), (0.55, 0.5), (-1.1, -0.3), (1.1, -0.3),
                                  (-0.55, -0.65), (0.55, -0.65), (-1.15, 0.55), (1.15, 0.55)]):
        places.append(node("Pos%d" % i, pos=[px, FLOOR_Y[0], pz]))
    plane = node("Plane", pos=[0, 0, 0], children=[
        node("ElevatorCheck", pos=[0, FLOOR_Y[0], 0],
             comps=[box_collider([0.6, 1.0, 0.6], [0, 0.5, 0], trigger=True), {"type": "ElevatorProxy"}]),
        node("HumanPos", children=places),
        box("Deck", "Steel", [-1.48, 0.06, -0.93], [1.48, FLOOR_Y[0], 0.93]),
        box("Skirt", "Hazard", [-1.5, 0.0, -0.95], [1.5, 0.12, 0.95]),
        box("Guard", "Hazard", [-1.45, FLOOR_Y[0], -0.93], [1.45, FLOOR_Y[0] + 0.95, -0.85]),
        box("GuardL", "Hazard", [-1.48, FLOOR_Y[0] + 0.85, -0.93], [-1.4, FLOOR_Y[0] + 0.95, 0.5]),
        box("GuardR", "Hazard", [1.4, FLOOR_Y[0] + 0.85, -0.93], [1.48, FLOOR_Y[0] + 0.95, 0.5]),
        box("Cable", "Dark", [-0.03, FLOOR_Y[0] + 0.95, -0.9], [0.03, FLOOR_Y[0] + 3.0, -0.84]),
    ])
    return node("Elevator", pos=[0, 0, CORRIDOR_Z], comps=[{"type": "ElevatorView"}], children=[
        plane,
        node("Ladders", children=[ladder("Ladder1", FLOOR_Y[1] + 0.2, False), ladder("Ladder2", FLOOR_Y[2] + 0.2, False)]),
        node("SmokeExplosionDark", pos=[0, 1.9, 1.6], template="Prefab/Particles/SmokeDark"),
        node("Frame", children=frame),
    ])


# --- stations ------------------------------------------------------------------------------------
def fire_engine():
    """The ladder truck, parked broadside to the square with its cab toward the middle, so that from its
    zone the close-up looks straight at it; its hose reel on the flank facing the square, where the drops start."""
    # Turned a quarter: the truck's own +z (its cab) points along world +x and its left flank along +z.
    # The drops leave 1.2 out from the truck's middle line, so the flank stands just behind the drop start.
    x0, z0 = -3.9, DROP_START[2] - 1.2
    ladder_kids = [box("RailL", "Steel", [-0.38, -0.05, 0], [-0.3, 0.05, 4.2]),
                   box("RailR", "Steel", [0.3, -0.05, 0], [0.38, 0.05, 4.2])]
    for k in range(10):
        z = 0.3 + k * 0.4
        ladder_kids.append(box("Rung%d" % k, "Steel", [-0.3, -0.03, z - 0.03], [0.3, 0.03, z + 0.03]))
    # The drop start in the truck's own space (world x is its z, world z is its -x).
    reel = [-(DROP_START[2] - z0) + 0.2, DROP_START[1], DROP_START[0] - x0]
    kids = [
        box("Body", "Red", [-0.9, 0.45, -2.3], [0.9, 1.75, 1.0], "RoundedBox"),
        box("Cab", "Red", [-0.9, 0.45, 1.0], [0.9, 2.0, 2.3], "RoundedBox"),
        box("Windscreen", "Windscreen", [-0.75, 1.35, 2.28], [0.75, 1.85, 2.33]),
        box("SideWinL", "Windscreen", [-0.93, 1.4, 1.3], [-0.88, 1.85, 2.05]),
        box("SideWinR", "Windscreen", [0.88, 1.4, 1.3], [0.93, 1.85, 2.05]),
        box("Bumper", "Steel", [-0.95, 0.35, 2.2], [0.95, 0.6, 2.45]),
        box("Grille", "Dark", [-0.5, 0.7, 2.29], [0.5, 1.05, 2.34]),
        box("Stripe", "Reflect", [-0.92, 0.9, -2.25], [0.92, 1.02, 2.25]),
        box("Lockers", "Steel", [-0.93, 0.6, -2.1], [-0.9, 1.5, -0.9]),
        box("LockersR", "Steel", [0.9, 0.6, -2.1], [0.93, 1.5, 0.6]),
        mesh("BeaconL", "Sphere", "BeaconBlue", [-0.55, 2.08, 1.7], [0.28, 0.22, 0.28]),
        mesh("BeaconR", "Sphere", "BeaconAmber", [0.55, 2.08, 1.7], [0.28, 0.22, 0.28]),
        box("HeadlightL", "WindowLit", [-0.74, 0.75, 2.28], [-0.5, 0.95, 2.34]),
        box("HeadlightR", "WindowLit", [0.5, 0.75, 2.28], [0.74, 0.95, 2.34]),
        mesh("Turntable", "Cylinder", "Steel", [0, 1.85, -1.5], [0.9, 0.1, 0.9]),
        # The ladder lies folded along the roof, low enough to keep the ground floor in view over the truck.
        node("LadderArm", pos=[0, 1.98, -1.5], rot=[-2, 0, 0], children=ladder_kids),
        # Hose reel and nozzle on the flank facing the square: water drops fly from the nozzle.
        box("Panel", "Steel", [-0.97, 0.7, reel[2] - 0.6], [-0.9, 1.55, reel[2] + 0.6]),
        mesh("Reel", "Cylinder", "Red", [reel[0], reel[1], reel[2]], [0.75, 0.07, 0.75], [0, 0, 90]),
        mesh("ReelHub", "Cylinder", "Steel", [reel[0] - 0.1, reel[1], reel[2]], [0.3, 0.06, 0.3], [0, 0, 90]),
        mesh("Nozzle", "Cylinder", "Dark", [reel[0] - 0.08, reel[1], reel[2]], [0.12, 0.12, 0.12], [0, 0, 90]),
        shadow("Shadow", [0, 0, 0], 2.6, 5.4),
    ] + wheel_set([[-0.86, 0.42, 1.6], [0.86, 0.42, 1.6], [-0.86, 0.42, -1.5], [0.86, 0.42, -1.5]], 0.84)
    return node("FireEngine", pos=[x0, 0, z0], rot=[0, 90, 0], comps=[box_collider([1.9, 2.2, 4.8], [0, 1.1, 0])],
                children=kids)


def ambulance():
    """The ambulance, its rear doors toward the square's middle, beside the safe spot."""
    x0, z0 = 3.95, AMBULANCE_Z
    cross = []
    for side, x in (("L", -0.87), ("R", 0.87)):
        cross.append(box("Cross%sV" % side, "Red", [x - 0.03, 1.0, -0.9], [x + 0.03, 1.7, -0.66]))
        cross.append(box("Cross%sH" % side, "Red", [x - 0.03, 1.23, -1.13], [x + 0.03, 1.47, -0.43]))
    cross += [box("CrossBackV", "Red", [-0.11, 1.05, -1.7], [0.11, 1.65, -1.66], "RoundedBox"),
              box("CrossBackH", "Red", [-0.3, 1.24, -1.7], [0.3, 1.46, -1.66], "RoundedBox"),
              box("CrossTopV", "Red", [-0.12, 2.11, -1.05], [0.12, 2.14, -0.15], "RoundedBox"),
              box("CrossTopH", "Red", [-0.45, 2.11, -0.72], [0.45, 2.14, -0.48], "RoundedBox")]
    kids = [
        box("Box", "White", [-0.85, 0.45, -1.65], [0.85, 2.1, 0.6], "RoundedBox"),
        box("Cab", "White", [-0.85, 0.45, 0.55], [0.85, 1.75, 1.65], "RoundedBox"),
        box("Windscreen", "Windscreen", [-0.7, 1.2, 1.62], [0.7, 1.6, 1.67]),
        box("SideWinL", "Windscreen", [-0.88, 1.2, 0.8], [-0.83, 1.6, 1.4]),
        box("SideWinR", "Windscreen", [0.83, 1.2, 0.8], [0.88, 1.6, 1.4]),
        box("Stripe", "Red", [-0.87, 0.72, -1.6], [0.87, 0.86, 1.6], "RoundedBox"),
        box("DoorSplit", "Dark", [-0.02, 0.55, -1.68], [0.02, 1.95, -1.64]),
        box("Bumper", "Steel", [-0.9, 0.35, 1.55], [0.9, 0.55, 1.75]),
        box("RearStep", "Steel", [-0.8, 0.3, -1.85], [0.8, 0.4, -1.6]),
        mesh("BeaconL", "Sphere", "BeaconBlue", [-0.5, 1.85, 1.2], [0.24, 0.2, 0.24]),
        mesh("BeaconR", "Sphere", "BeaconAmber", [0.5, 1.85, 1.2], [0.24, 0.2, 0.24]),
        box("HeadlightL", "WindowLit", [-0.72, 0.68, 1.64], [-0.48, 0.88, 1.7]),
        box("HeadlightR", "WindowLit", [0.48, 0.68, 1.64], [0.72, 0.88, 1.7]),
        shadow("Shadow", [0, 0, 0], 2.4, 3.9),
    ] + cross + wheel_set([[-0.82, 0.4, 1.05], [0.82, 0.4, 1.05], [-0.82, 0.4, -1.1], [0.82, 0.4, -1.1]], 0.8)
    return node("Ambulance", pos=[x0, 0, z0], rot=[0, 90, 0], comps=[box_collider([1.8, 2.2, 3.5], [0, 1.1, 0])],
                children=kids)


# Out at the square's side, nearer the square than the building front: from inside the building the
# camera then looks over it at the ground floor instead of into its turret.
CAR_AT = [5.9, 0, -11.6]
# A step nearer the square than the safe spot's line, so that from the start spot the watering car's
# painted word shows over the ambulance's roof.
AMBULANCE_Z = -5.05


def watering_car():
    """The watering car with its turret; the jet's pivot turns to aim at a fire."""
    car = [
        box("Chassis", "Dark", [-1.25, 0.55, -2.5], [1.25, 1.0, 2.5]),
        box("Cab", "Teal", [-1.4, 0.7, 1.1], [1.4, 3.0, 2.6], "RoundedBox"),
        box("Windscreen", "Windscreen", [-1.15, 2.0, 2.57], [1.15, 2.8, 2.63]),
        box("Bumper", "Steel", [-1.45, 0.55, 2.5], [1.45, 0.9, 2.8]),
        mesh("Tank", "Capsule", "TankBlue", [0, 2.15, -0.9], [2.5, 1.55, 2.5], [90, 0, 0]),
        box("TankBand", "White", [-1.28, 0.95, -0.95], [1.28, 3.45, -0.75]),
        mesh("BeaconL", "Sphere", "BeaconAmber", [-0.9, 3.15, 1.9], [0.4, 0.32, 0.4]),
        mesh("BeaconR", "Sphere", "BeaconAmber", [0.9, 3.15, 1.9], [0.4, 0.32, 0.4]),
        node("pCylinder6", pos=[0, 3.55, -0.9], rot=[-25, 180, 0], children=[
            mesh("Turret", "Cylinder", "Steel", [0, 0, 0], [1.1, 0.2, 1.1]),
            node("pCylinder6", pos=[0, 0.35, 0], children=[
                mesh("Barrel", "Cylinder", "Steel", [0, 0, 0.7], [0.38, 0.75, 0.38], [90, 0, 0]),
                mesh("Tip", "Cylinder", "Dark", [0, 0, 1.5], [0.3, 0.12, 0.3], [90, 0, 0]),
                node("Laser Toon Water", pos=[0, 0, 1.65], rot=[90, 0, 0], template="Prefab/Particles/WaterJet"),
            ]),
        ]),
        shadow("Shadow", [0, 0, 0], 3.6, 6.4),
    ] + wheel_set([[-1.2, 0.65, 1.7], [1.2, 0.65, 1.7], [-1.2, 0.65, -1.7], [1.2, 0.65, -1.7]], 1.3)
    return node("CarWatering", pos=CAR_AT, children=[
        # The bay the car parks in, seen before the car is bought.
        box("BayL", "Reflect", [-1.1, 0.0, -1.8], [-1.0, 0.016, 1.8]),
        box("BayR", "Reflect", [1.0, 0.0, -1.8], [1.1, 0.016, 1.8]),
        box("BayBack", "Reflect", [-1.1, 0.0, -1.9], [1.1, 0.016, -1.8]),
        node("WateringCar", scale=[0.6, 0.6, 0.6], children=car),
        # The car that will stand here, see-through, until it is bought: the close-up shows what is offered.
        node("Ghost", scale=[0.6, 0.6, 0.6], children=[
            box("Chassis", "Ghost", [-1.25, 0.3, -2.5], [1.25, 1.0, 1.1]),
            box("Cab", "Ghost", [-1.4, 0.3, 1.1], [1.4, 3.0, 2.6], "RoundedBox"),
            mesh("Tank", "Capsule", "Ghost", [0, 2.15, -0.9], [2.5, 1.55, 2.5], [90, 0, 0]),
            mesh("Turret", "Cylinder", "Ghost", [0, 3.55, -0.9], [1.1, 0.2, 1.1]),
            box("Windscreen", "GhostDark", [-1.15, 2.0, 2.57], [1.15, 2.8, 2.63]),
        ] + [mesh("Wheel%d" % i, "Wheel", "GhostDark", p, [1.3 * 0.55, 1.3, 1.3])
             for i, p in enumerate([[-1.2, 0.65, 1.7], [1.2, 0.65, 1.7], [-1.2, 0.65, -1.7], [1.2, 0.65, -1.7]])]),
        # Over the empty bay until the car is bought, on a post: what comes here, and that the first one
        # is free. A plain board and a word, like the hotel's sign: it draws with the labels' texture and
        # the plain one, so it costs the frame no draw call of its own.
        node("ForSale", pos=[-0.8, 0, -1.5], children=[
            box("Post", "Steel", [-0.05, 0, -0.05], [0.05, 1.55, 0.05]),
            node("Tag", pos=[0, 1.9, 0], rot=[0, 180, 0], scale=[0.008, 0.008, 0.008], comps=[
                {"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 0},
                {"type": "UIRect", "sizeDelta": [400, 140]}], children=[
                node("Rim", comps=[{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                   {"type": "Image", "color": "#FFFFFF"}]),
                node("Board", comps=[{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-14, -14]},
                                     {"type": "Image", "color": "#2FA84F"}]),
                node("Text", comps=[{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                    {"type": "Text", "text": "<color=#FFE27A>FREE</color>\nWATERING CAR", "fontSize": 46,
                                     "color": "#FFFFFF", "alignment": "MiddleCenter"}]),
            ]),
        ]),
    ])


def ground_label(text, colour, pos, width, size=50):
    """A word painted on the ground, read from the square's camera (top of the text away from it)."""
    return node("Label", pos=pos, rot=[90, 180, 0], scale=[0.01, 0.01, 0.01],
                comps=[{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 0},
                       {"type": "UIRect", "sizeDelta": [width / 0.01, max(64, round(size * 1.3))]}],
                children=[node("Text", comps=[
                    {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Text", "text": text, "fontSize": size, "color": colour, "alignment": "MiddleCenter"}])])


def zone(name, area, pos, size, pad, label, colour, label_side=1, label_width=None, label_size=50):
    """A station's pad with its word painted beside it: on the square's side (`label_side` 1), or on the
    far side (-1) where the firefighter standing at the start spot would cover it. The word's width is the
    pad's and a unit more, or `label_width`."""
    return node(name, pos=pos, comps=[box_collider([size[0], 2.0, size[1]], [0, 1.0, 0], trigger=True),
                                       {"type": "CheckAreaProxy", "areaType": area}],
                children=[
                    mesh("Pad", "Plane", pad, [0, 0.015, 0], [size[0] / 10.0, 1, size[1] / 10.0]),
                    mesh("Ring", "Ring", "ZoneRing", [0, 0.02, 0], [min(size) * 0.95, 1, min(size) * 0.95]),
                    ground_label(label, colour, [0, 0.03, label_side * (size[1] / 2 + 0.3)], label_width or size[0] + 1.0,
                                 label_size),
                ])


# Each zone stands in front of its station, so the close-up camera (behind and above the firefighter,
# looking toward the building) sees the station past the figure. The watering car's zone is in front of
# its bay and a step to the square's middle, so the close-up shows the bay beside the figure rather than
# behind it, and far enough in that the camera stays clear of the ambulance; its word lies between the
# pad and the bay, out of the close-up's foreground, small enough to stay on screen from the square. The
# elevator's word is a large dark amber: it lies on the plaza beyond the pad, seen at a grazing angle.
ZONES = {
    "FireEngineZone": ("FireEngine", [DROP_START[0], 0, -6.55], [1.9, 1.7], "ZoneFire", "REFILL", "#D8452E"),
    "AmbulanceZone": ("Ambulance", [1.25, 0, -5.6], [1.8, 1.8], "ZoneAmbulance", "SAFE", "#2E9E52"),
    "ElevatorZone": ("Elevator", [0, 0, -13.15], [2.6, 1.5], "ZoneElevator", "ELEVATOR", "#8A5200", -1, 4.0, 62),
    "WateringCarZone": ("WateringCar", [CAR_AT[0] - 1.1, 0, -8.8], [2.0, 1.2], "ZoneCar", "WATERING CAR", "#2F7FC8", -1,
                        3.6, 40),
}


def zone_pads():
    """The stations' pads as rectangles on the ground (x0, z0, x1, z1): each is opaque and lies on the plaza."""
    out = []
    for _, (_, pos, size, *_rest) in ZONES.items():
        out.append((pos[0] - size[0] / 2, pos[2] - size[1] / 2, pos[0] + size[0] / 2, pos[2] + size[1] / 2))
    return out


def env_template():
    zones = [zone(n, *v) for n, v in ZONES.items()]
    return node("Env", children=[
        # The sun over the square, from behind the viewer's left shoulder, so the building front is lit.
        node("Sun", rot=[48, 205, 0], comps=[{"type": "Light", "color": "#FFF4E0", "intensity": 0.6,
                                               "ambientColor": "#8C90A8"}]),
        ground(),
        building(),
        elevator(),
        fire_engine(),
        ambulance(),
        watering_car(),
        node("WaterCoinEffect", pos=[CAR_AT[0], 2.4, CAR_AT[2]], template="Prefab/Particles/IncomeCoins"),
        node("Zones", children=zones),
        obstacles(),
    ])
