"""The level pieces (rooms, the fire, pick-ups, corridor debris, closed rooms) and the three layouts."""
from world_parts import *  # noqa: F401,F403

ROOM_COLOURS = {"Room_Pink": "RoomPink", "Room_Blue": "RoomBlue", "Room_Green": "RoomGreen", "Room_Lilac": "RoomLilac"}
HALF = SLOT_WIDTH / 2
DOOR_HALF = 0.5
DOOR_TOP = 2.1
FIRE_Z = 0.35  # the fire stands between the door (room z 0) and the corridor line (room z 1)


def front_wall(colour, with_door):
    """The room's face to the corridor, in the room's colour. A room with people has open windows
    beside the door, so the people waving inside can be seen; a closed slot has lit curtains."""
    t = 0.16
    kids = []
    win_lo, win_hi, win_half = 0.95, 2.05, 0.34
    if with_door:
        kids += [
            box("Lintel", colour, [-DOOR_HALF - 0.08, DOOR_TOP + 0.08, -t], [DOOR_HALF + 0.08, WALL_TOP, 0]),
            box("FrameL", "Trim", [-DOOR_HALF - 0.1, 0, -t - 0.02], [-DOOR_HALF, DOOR_TOP + 0.1, 0.04]),
            box("FrameR", "Trim", [DOOR_HALF, 0, -t - 0.02], [DOOR_HALF + 0.1, DOOR_TOP + 0.1, 0.04]),
            box("FrameTop", "Trim", [-DOOR_HALF - 0.1, DOOR_TOP, -t - 0.02], [DOOR_HALF + 0.1, DOOR_TOP + 0.1, 0.04]),
        ]
        for side, (a, b) in (("L", (-HALF, -DOOR_HALF - 0.08)), ("R", (DOOR_HALF + 0.08, HALF))):
            x = (a + b) / 2
            kids += [
                box("Wall%sLow" % side, colour, [a, 0, -t], [b, win_lo, 0]),
                box("Wall%sHigh" % side, colour, [a, win_hi, -t], [b, WALL_TOP, 0]),
                box("Wall%sOut" % side, colour, [a, win_lo, -t], [x - win_half, win_hi, 0]),
                box("Wall%sIn" % side, colour, [x + win_half, win_lo, -t], [b, win_hi, 0]),
                box("Sill%s" % side, "White", [x - win_half - 0.06, win_lo - 0.08, -0.02], [x + win_half + 0.06, win_lo, 0.08]),
                box("Head%s" % side, "White", [x - win_half - 0.06, win_hi, -0.02], [x + win_half + 0.06, win_hi + 0.07, 0.06]),
            ]
    else:
        kids.append(box("Wall", colour, [-HALF, 0, -t], [HALF, WALL_TOP, 0]))
        for side, x in (("L", -0.98), ("R", 0.98)):
            kids += [
                box("Win%s" % side, "WindowLit", [x - win_half, win_lo, -t - 0.01], [x + win_half, win_hi, 0.012]),
                box("Curtain%s" % side, "Curtain", [x - win_half, 1.5, -0.005], [x + win_half, win_hi, 0.016]),
                box("Sill%s" % side, "White", [x - win_half - 0.06, win_lo - 0.08, -0.02], [x + win_half + 0.06, win_lo, 0.08]),
                box("Head%s" % side, "White", [x - win_half - 0.06, win_hi, -0.02], [x + win_half + 0.06, win_hi + 0.07, 0.06]),
            ]
    return kids


def door_leaf():
    """The door itself, standing on the doorway's foot with its face to the corridor."""
    return [
        box("Panel", "Door", [-DOOR_HALF, 0.0, -0.1], [DOOR_HALF, DOOR_TOP, -0.02], "RoundedBox"),
        box("Inset", "Trim", [-0.32, 1.15, -0.03], [0.32, 1.85, 0.0]),
        box("InsetLow", "Trim", [-0.32, 0.25, -0.03], [0.32, 0.95, 0.0]),
        box("Knob", "Gold", [0.31, 0.95, -0.02], [0.41, 1.05, 0.03], "RoundedBox"),
    ]


def room_template(colour):
    """A room: its face with the door, the fire in front of the door, a furnished inside.
    The layout adds the people as children, standing inside (room z < 0)."""
    depth = abs(BACK_Z - ROOM_EXIT_Z)
    inside = [
        box("BackPanel", colour, [-HALF + 0.1, 0, -depth + 0.02], [HALF - 0.1, WALL_TOP, -depth + 0.06]),
        # The back wall beside the panel, seen through the windows and the door (the building has none
        # behind the outer rooms); each strip reaches into the partition or the side wall next to it.
        box("BackL", "Wall", [-HALF - 0.1, 0, -depth - 0.2], [-HALF + 0.1, WALL_TOP, -depth]),
        box("BackR", "Wall", [HALF - 0.1, 0, -depth - 0.2], [HALF + 0.1, WALL_TOP, -depth]),
        box("Rug", "Curtain", [-0.8, 0.0, -2.6], [0.8, 0.02, -1.0]),
        box("Table", "Trim", [0.55, 0.55, -3.2], [1.25, 0.65, -2.5]),
        box("TableLeg", "Trim", [0.85, 0, -2.95], [0.95, 0.55, -2.75]),
        box("Bed", "White", [-1.3, 0.0, -3.5], [-0.45, 0.5, -2.2], "RoundedBox"),
        box("Pillow", "Curtain", [-1.2, 0.5, -3.4], [-0.55, 0.65, -3.1]),
        box("Lamp", "WindowLit", [-0.2, WALL_TOP - 0.3, -2.0], [0.2, WALL_TOP - 0.15, -1.6]),
    ]
    return node("Room", comps=[
        {"type": "Target"},
        # From inside the room to the corridor line, so walking past the open door takes along whoever is left.
        box_collider([SLOT_WIDTH - 0.4, 2.0, depth - 0.6 + 1.0], [0, 1.0, (-(depth - 0.6) + 1.0) / 2], trigger=True),
    ], children=[
        node("Door", comps=[{"type": "DoorView"}], children=[
            node("polySurface10", children=door_leaf()),
            # The same door, shown falling into the room when the last kick bursts it off its frame.
            node("Burst", active=False, children=door_leaf()),
            # Dust knocked out along the floor, and splinters flying off the top, at every kick.
            node("Dust", pos=[0, 0.05, 0.2], comps=[{
                "type": "ParticleEffect", "duration": 0.2, "looping": False, "startLifetime": 0.6, "rateOverTime": 0,
                "bursts": [{"time": 0, "count": 12}], "shape": "Cone", "angle": 80, "radius": 0.5, "startSpeed": 2.2,
                "startSize": 0.55, "sizeOverLifetime": [0.8, 1.7], "startColor": "#E6D8BCF4", "endColor": "#CDBE9F00",
                "gravityModifier": -0.05, "simulationSpace": "World", "playOnAwake": False, "maxParticles": 24,
                "material": "Materials/Particles/Smoke"}]),
            node("Chips", pos=[0, DOOR_TOP - 0.15, 0.05], rot=[45, 0, 0], comps=[{
                "type": "ParticleEffect", "duration": 0.2, "looping": False, "startLifetime": 0.7, "rateOverTime": 0,
                "bursts": [{"time": 0, "count": 7}], "shape": "Cone", "angle": 55, "radius": 0.4, "startSpeed": 2.6,
                "startSize": 0.16, "sizeOverLifetime": [1.0, 0.8], "startColor": "#6B3F22FF", "endColor": "#8A5A36C0",
                "gravityModifier": 1.2, "simulationSpace": "World", "playOnAwake": False, "maxParticles": 24,
                "material": "Materials/Particles/Soft"}]),
        ]),
        node("Fire", pos=[0, 0, FIRE_Z], template="Prefab/Level/Fire"),
        node("Face", children=front_wall(colour, True)),
        node("Inside", children=inside),
    ])


def closed_room_template():
    """A slot no one needs rescuing from: a plain face with lit, curtained windows."""
    return node("ClosedRoom", children=[node("Face", children=front_wall("Wall", False))])


def fire_template():
    """A fire blocking a door: its trigger reaches the corridor line; "Fire" holds the flames that shrink."""
    flames = node("Fire", comps=[animator("Flame")], children=[
        mesh("Flame1", "Flame", "Flame", [0, 0.75, 0], [1.0, 1.5, 0.55]),
        mesh("Flame2", "Flame", "FlameDeep", [-0.42, 0.5, 0.08], [0.62, 1.0, 0.45]),
        mesh("Flame3", "Flame", "FlameDeep", [0.45, 0.55, 0.05], [0.66, 1.1, 0.45]),
        mesh("Core", "Flame", "FlameCore", [0.05, 0.45, 0.2], [0.55, 0.8, 0.3]),
        node("Embers", pos=[0, 0.4, 0], template="Prefab/Particles/Embers"),
        node("Smoke", pos=[0, 1.6, -0.1], template="Prefab/Particles/FireSmoke"),
        node("Steam", pos=[0, 0.6, 0.3], active=False, template="Prefab/Particles/Steam"),
    ])
    return node("Fire", comps=[{"type": "FireProxy"}, box_collider([2.2, 2.2, 2.0], [0, 1.1, 0.05], trigger=True)],
                children=[flames])


def reward_template(kind):
    if kind == "Diamond":
        gem = [mesh("Crown", "Cone", "Diamond", [0, 0.1, 0], [0.62, 0.5, 0.62], [180, 0, 0]),
               mesh("Top", "Cone", "Diamond", [0, 0.47, 0], [0.62, 0.24, 0.62])]
    else:
        gem = [mesh("Cup", "Cone", "Gold", [0, 0.28, 0], [0.5, 0.55, 0.5], [180, 0, 0]),
               mesh("Stem", "Cylinder", "Gold", [0, -0.05, 0], [0.1, 0.12, 0.1]),
               mesh("Foot", "Cylinder", "Gold", [0, -0.18, 0], [0.36, 0.04, 0.36]),
               mesh("HandleL", "Cylinder", "Gold", [-0.3, 0.32, 0], [0.07, 0.12, 0.07], [0, 0, 30]),
               mesh("HandleR", "Cylinder", "Gold", [0.3, 0.32, 0], [0.07, 0.12, 0.07], [0, 0, -30])]
    return node("Reward_" + kind, comps=[
        {"type": "Reward", "itemType": kind},
        box_collider([0.9, 1.8, 1.0], [0, 0.9, 0], trigger=True),
    ], children=[
        node("Spin", pos=[0, 1.0, 0], comps=[animator("Spin")], children=[node("Gem", children=gem)]),
        mesh("Ring", "Ring", "ZoneRing", [0, 0.025, 0], [0.9, 1, 0.9]),
    ])


def debris_template():
    """Fallen boxes and a beam across part of the corridor; the obstacle check stops a walk at it."""
    return node("Debris", layer="Obstacle", comps=[box_collider([0.7, 1.6, 1.4], [0, 0.8, 0])], children=[
        box("CrateA", "Crate", [-0.35, 0, -0.55], [0.35, 0.7, 0.15], "RoundedBox"),
        box("CrateB", "Crate", [-0.3, 0, 0.15], [0.3, 0.55, 0.7], "RoundedBox", rot=[0, 12, 0]),
        box("CrateC", "Crate", [-0.28, 0.7, -0.45], [0.28, 1.2, 0.05], "RoundedBox", rot=[0, -18, 0]),
        node("Beam", pos=[0, 0.9, 0.1], rot=[0, 0, 28], children=[box("Wood", "Trim", [-0.9, -0.08, -0.1], [0.9, 0.08, 0.1])]),
        box("Sign", "Hazard", [-0.3, 0.3, 0.7], [0.3, 0.75, 0.74]),
        shadow("Shadow", [0, 0, 0], 1.4, 1.8),
    ])


def piece_templates():
    t = {name: room_template(colour) for name, colour in ROOM_COLOURS.items()}
    t["ClosedRoom"] = closed_room_template()
    t["Fire"] = fire_template()
    t["Reward_Diamond"] = reward_template("Diamond")
    t["Reward_Trophy"] = reward_template("Trophy")
    t["Debris"] = debris_template()
    return t


# --- layouts: (floor, slot) -> (room colour, [person kind per standing place]) ----------------------
# Standing places inside a room, left to right behind the windows and the door.
PLACES = [(-0.95, -0.42), (0.95, -0.45), (0.0, -1.3), (-0.45, -1.9)]

LAYOUTS = {
    1: {
        "floors": 2,
        "rooms": [(1, 1, "Room_Pink", [1, 2]), (1, 2, "Room_Blue", [3]),
                  (2, 1, "Room_Green", [4, 1]), (2, 3, "Room_Lilac", [2, 3])],
        "rewards": [(2, -5.6, "Diamond")],
        "debris": [(1, 4.6)],
    },
    2: {
        "floors": 3,
        "rooms": [(1, 0, "Room_Green", [2]), (1, 2, "Room_Pink", [1, 4]),
                  (2, 1, "Room_Blue", [3, 2]), (2, 2, "Room_Lilac", [4]),
                  (3, 1, "Room_Pink", [1, 3]), (3, 3, "Room_Green", [2, 4])],
        "rewards": [(3, -5.7, "Trophy")],
        "debris": [(1, -4.6), (2, 5.2)],
    },
    3: {
        "floors": 3,
        "rooms": [(1, 1, "Room_Lilac", [1, 2, 3]), (1, 3, "Room_Blue", [4, 2]),
                  (2, 2, "Room_Pink", [3, 1]),
                  (3, 0, "Room_Green", [2, 4, 1]), (3, 1, "Room_Blue", [3]), (3, 2, "Room_Pink", [1, 4])],
        "rewards": [(2, -4.6, "Diamond"), (1, 4.6, "Trophy")],
        "debris": [(2, -5.6), (1, -5.4)],
    },
}


def level_templates():
    out = {}
    for n, lay in LAYOUTS.items():
        used = set()
        rooms = []
        for i, (floor, slot, colour, people) in enumerate(lay["rooms"]):
            used.add((floor, slot))
            kids = []
            for j, kind in enumerate(people):
                px, pz = PLACES[j]
                kids.append(node("Person%d" % j, pos=[px, 0, pz], template="Prefab/Level/Person_%d" % kind))
            rooms.append(node("Room%d" % i, pos=[SLOT_X[slot], FLOOR_Y[floor - 1], ROOM_EXIT_Z],
                              template="Prefab/Level/" + colour, children=kids))
        closed = []
        for floor in range(1, 4):
            for slot in range(len(SLOT_X)):
                if (floor, slot) not in used:
                    closed.append(node("Closed%d_%d" % (floor, slot), pos=[SLOT_X[slot], FLOOR_Y[floor - 1], ROOM_EXIT_Z],
                                       template="Prefab/Level/ClosedRoom"))
        rewards = [node("Reward%d" % i, pos=[x, FLOOR_Y[f - 1], CORRIDOR_Z], template="Prefab/Level/Reward_" + kind)
                   for i, (f, x, kind) in enumerate(lay["rewards"])]
        debris = [node("Debris%d" % i, pos=[x, FLOOR_Y[f - 1], CORRIDOR_Z], template="Prefab/Level/Debris")
                  for i, (f, x) in enumerate(lay["debris"])]
        out[n] = node("Level_%d" % n, children=[
            node("Rooms", children=rooms),
            node("Closed", children=closed),
            node("Rewards", children=rewards),
            node("Obstacles", children=debris),
        ])
    return out
