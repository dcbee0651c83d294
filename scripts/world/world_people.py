"""The people waiting in the rooms, and the keyframed controllers of the people and the firefighter.

Both rigs share the joint layout the controllers drive: "Body" (hips, 0.95 up in the rest pose),
"Body/Head", "Body/ArmL", "Body/ArmR" (shoulders) and "LegL", "LegR" (hips). Limbs hang down
from their joints, so a negative pitch swings a limb forward and a positive roll lifts the right
arm sideways (the left arm lifts with a negative roll)."""
from world_parts import *  # noqa: F401,F403

HIP = 0.95


def limb(name, pos, parts):
    return node(name, pos=pos, children=parts)


def person(kind):
    """Four kinds that differ in colour and build: a woman in a dress, a young man, an older heavy
    man and a child."""
    k = {
        1: dict(skin="Skin", hair="HairBlack", shirt="ShirtRed", pants="Pants", torso=(0.5, 0.56, 0.34), scale=1.0,
                dress=True, long_hair=True),
        2: dict(skin="Skin", hair="HairBrown", shirt="ShirtBlue", pants="Pants", torso=(0.54, 0.6, 0.36), scale=1.06,
                dress=False, long_hair=False),
        3: dict(skin="Skin", hair="HairGrey", shirt="ShirtGreen", pants="PantsBrown", torso=(0.7, 0.62, 0.5), scale=1.0,
                dress=False, long_hair=False),
        4: dict(skin="SkinDark", hair="HairBlonde", shirt="ShirtPurple", pants="Pants", torso=(0.46, 0.5, 0.32),
                scale=0.72, dress=False, long_hair=False),
    }[kind]
    tw, th, td = k["torso"]
    head = [mesh("Face", "Sphere", k["skin"], [0, 0.2, 0], [0.4, 0.42, 0.4]),
            mesh("Hair", "Sphere", k["hair"], [0, 0.3, -0.04], [0.43, 0.3, 0.42]),
            mesh("EyeL", "Sphere", "Eye", [-0.08, 0.22, 0.18], [0.06, 0.07, 0.04]),
            mesh("EyeR", "Sphere", "Eye", [0.08, 0.22, 0.18], [0.06, 0.07, 0.04])]
    if k["long_hair"]:
        head.append(mesh("Tail", "Sphere", k["hair"], [0, 0.1, -0.2], [0.34, 0.42, 0.2]))
    if kind == 3:
        head.append(mesh("Beard", "Sphere", k["hair"], [0, 0.08, 0.12], [0.3, 0.16, 0.2]))
    torso = [mesh("Torso", "RoundedBox", k["shirt"], [0, th / 2, 0], [tw, th, td])]
    if k["dress"]:
        torso.append(mesh("Skirt", "Cone", k["shirt"], [0, -0.08, 0], [0.66, 0.5, 0.5]))
    arm_x = tw / 2 + 0.08
    body = node("Body", pos=[0, HIP, 0], children=torso + [
        limb("Head", [0, th + 0.02, 0], head),
        limb("ArmL", [-arm_x, th - 0.06, 0], [mesh("Sleeve", "RoundedBox", k["shirt"], [0, -0.18, 0], [0.15, 0.4, 0.15]),
                                             mesh("Hand", "Sphere", k["skin"], [0, -0.44, 0], [0.14, 0.14, 0.14])]),
        limb("ArmR", [arm_x, th - 0.06, 0], [mesh("Sleeve", "RoundedBox", k["shirt"], [0, -0.18, 0], [0.15, 0.4, 0.15]),
                                            mesh("Hand", "Sphere", k["skin"], [0, -0.44, 0], [0.14, 0.14, 0.14])]),
    ])
    legs = []
    for side, x in (("L", -0.12), ("R", 0.12)):
        legs.append(limb("Leg" + side, [x, HIP, 0], [
            mesh("Thigh", "RoundedBox", k["pants"], [0, -0.4, 0], [0.2, 0.78, 0.2]),
            mesh("Shoe", "RoundedBox", "Tyre", [0, -0.9, 0.05], [0.18, 0.12, 0.28]),
        ]))
    s = k["scale"]
    return node("Person", scale=[s, s, s], comps=[{"type": "Human"}, animator("Person")],
                children=[body] + legs + [shadow("Shadow", [0, 0, 0], 0.9, 0.9)])


def person_templates():
    return {"Person_%d" % k: person(k) for k in (1, 2, 3, 4)}


# --- controllers -----------------------------------------------------------------------------------
def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(t, 3), [round(v, 3) for v in val]] for t, val in keys]}


def cycle(path, prop, a, b, period, phase=0.0):
    """a -> b -> a over `period`, starting `phase` of the way in (0 or 0.5)."""
    if phase:
        a, b = b, a
    return curve(path, prop, [(0, a), (period / 2, b), (period, a)])


def walk_curves(period, swing, arm_swing, bob, lean=4.0):
    return [
        cycle("LegL", "rotation", [swing, 0, 0], [-swing, 0, 0], period),
        cycle("LegR", "rotation", [-swing, 0, 0], [swing, 0, 0], period),
        cycle("Body/ArmL", "rotation", [-arm_swing, 0, -4], [arm_swing, 0, -4], period),
        cycle("Body/ArmR", "rotation", [arm_swing, 0, 4], [-arm_swing, 0, 4], period),
        curve("Body", "position", [(0, [0, HIP, 0]), (period / 4, [0, HIP + bob, 0]), (period / 2, [0, HIP, 0]),
                                   (3 * period / 4, [0, HIP + bob, 0]), (period, [0, HIP, 0])]),
        curve("Body", "rotation", [(0, [lean, 0, 0]), (period, [lean, 0, 0])]),
    ]


def person_controller():
    wave = [
        curve("Body/ArmR", "rotation", [(0, [0, 0, 150]), (0.25, [0, 0, 120]), (0.5, [0, 0, 150]), (0.75, [0, 0, 120]),
                                        (1.0, [0, 0, 150])]),
        cycle("Body/ArmL", "rotation", [0, 0, -6], [0, 0, -10], 1.0),
        cycle("Body", "rotation", [0, 0, -3], [0, 0, 3], 1.0),
        cycle("Body/Head", "rotation", [0, -8, 0], [0, 8, 0], 1.0),
    ]
    idle = [
        cycle("Body", "position", [0, HIP, 0], [0, HIP + 0.015, 0], 1.8),
        cycle("Body/ArmL", "rotation", [0, 0, -5], [0, 0, -8], 1.8),
        cycle("Body/ArmR", "rotation", [0, 0, 5], [0, 0, 8], 1.8),
    ]
    win = [
        cycle("Body/ArmL", "rotation", [0, 0, -165], [0, 0, -135], 0.5),
        cycle("Body/ArmR", "rotation", [0, 0, 165], [0, 0, 135], 0.5),
        curve("Body", "position", [(0, [0, HIP, 0]), (0.25, [0, HIP + 0.18, 0]), (0.5, [0, HIP, 0])]),
        curve("LegL", "rotation", [(0, [0, 0, 0]), (0.25, [-15, 0, -6]), (0.5, [0, 0, 0])]),
        curve("LegR", "rotation", [(0, [0, 0, 0]), (0.25, [-15, 0, 6]), (0.5, [0, 0, 0])]),
    ]
    return {
        "parameters": {"Walk": "trigger", "Idle": "trigger", "Win": "trigger"},
        "layers": [{
            "name": "Base",
            "default": "Wave",
            "states": {
                "Wave": {"loop": True, "curves": wave},
                "Idle": {"loop": True, "curves": idle},
                "Walk": {"loop": True, "curves": walk_curves(0.5, 34, 30, 0.05)},
                "Win": {"loop": True, "curves": win},
            },
            # A trigger for the state already playing is taken by a cross-fade into that same state,
            # so it cannot linger and fire later in the middle of another move.
            "transitions": [
                {"from": "*", "to": "Walk", "blend": 0.1, "when": ["Walk"]},
                {"from": "*", "to": "Idle", "blend": 0.15, "when": ["Idle"]},
                {"from": "*", "to": "Win", "blend": 0.1, "when": ["Win"]},
                {"from": "Walk", "to": "Walk", "blend": 0.1, "when": ["Walk"]},
                {"from": "Idle", "to": "Idle", "blend": 0.15, "when": ["Idle"]},
                {"from": "Win", "to": "Win", "blend": 0.1, "when": ["Win"]},
            ],
        }],
    }


def firefighter_controller():
    idle = [
        cycle("Body", "position", [0, HIP, 0], [0, HIP + 0.015, 0], 1.6),
        cycle("Body/ArmL", "rotation", [0, 0, -6], [0, 0, -9], 1.6),
        cycle("Body/ArmR", "rotation", [0, 0, 6], [0, 0, 9], 1.6),
        cycle("Body/Head", "rotation", [0, -5, 0], [0, 5, 0], 3.2),
    ]
    spray = [
        curve("LegL", "rotation", [(0, [-16, 0, -4]), (0.3, [-16, 0, -4])]),
        curve("LegR", "rotation", [(0, [14, 0, 4]), (0.3, [14, 0, 4])]),
        cycle("Body", "rotation", [-6, 0, 0], [-8, 0, 0], 0.3),
        cycle("Body", "position", [0, HIP - 0.04, 0], [0, HIP - 0.04, -0.02], 0.3),
        cycle("Body/ArmR", "rotation", [-58, 0, -4], [-62, 0, -4], 0.3),
        cycle("Body/ArmL", "rotation", [-52, 0, 10], [-56, 0, 10], 0.3),
    ]
    # Wind up, boot into the door as the kick lands (half a second after the trigger, with the camera's
    # jolt and the thud), hold it planted there a beat so the hit reads, then draw back.
    kick = [
        curve("LegR", "rotation", [(0, [0, 0, 0]), (0.28, [34, 0, 0]), (0.42, [-50, 0, 0]), (0.48, [-88, 0, 0]),
                                   (0.62, [-84, 0, 0]), (0.86, [0, 0, 0])]),
        curve("LegL", "rotation", [(0, [0, 0, 0]), (0.28, [-6, 0, 0]), (0.48, [10, 0, 0]), (0.62, [10, 0, 0]),
                                   (0.86, [0, 0, 0])]),
        curve("Body", "rotation", [(0, [0, 0, 0]), (0.28, [8, 0, 0]), (0.48, [-16, 0, 0]), (0.62, [-15, 0, 0]),
                                   (0.86, [0, 0, 0])]),
        curve("Body/ArmL", "rotation", [(0, [0, 0, -8]), (0.28, [10, 0, -20]), (0.48, [-24, 0, -50]),
                                        (0.62, [-22, 0, -48]), (0.86, [0, 0, -8])]),
        curve("Body/ArmR", "rotation", [(0, [0, 0, 8]), (0.28, [10, 0, 20]), (0.48, [-24, 0, 50]),
                                        (0.62, [-22, 0, 48]), (0.86, [0, 0, 8])]),
    ]
    hold = [
        cycle("Body/ArmR", "rotation", [-16, 0, 0], [-18, 0, 0], 1.0),
        cycle("Body/ArmL", "rotation", [-12, 0, 0], [-14, 0, 0], 1.0),
    ]
    return {
        "parameters": {"WalkBlend": 0, "Idle": "trigger", "Fire": "trigger", "Kick": "trigger"},
        "layers": [
            {
                "name": "Base",
                "default": "Idle",
                "states": {
                    "Idle": {"loop": True, "curves": idle},
                    "Walk": {"loop": True, "curves": walk_curves(0.56, 32, 22, 0.06, 6)},
                    "Right_fire": {"loop": True, "curves": spray},
                    "Kick": {"curves": kick},
                },
                "transitions": [
                    {"from": "*", "to": "Right_fire", "blend": 0.1, "when": ["Fire"]},
                    {"from": "*", "to": "Kick", "blend": 0.05, "when": ["Kick"]},
                    {"from": "*", "to": "Idle", "blend": 0.15, "when": ["Idle"]},
                    {"from": "Idle", "to": "Walk", "blend": 0.1, "when": [["WalkBlend", ">", 0.1]]},
                    {"from": "Walk", "to": "Idle", "blend": 0.15, "when": [["WalkBlend", "<", 0.1]]},
                    {"from": "Kick", "to": "Idle", "blend": 0.1, "exitTime": 1},
                    # A trigger for the state already playing is used up there (the idle after the last
                    # kick often finds the figure idle already), so it cannot fire later mid-walk.
                    {"from": "Idle", "to": "Idle", "blend": 0.15, "when": ["Idle"]},
                    {"from": "Right_fire", "to": "Right_fire", "blend": 0.1, "when": ["Fire"]},
                ],
            },
            # The hose held in both hands; switched off while a kick needs the arms free.
            {"name": "cenLayer", "weight": 1, "default": "Hold", "states": {"Hold": {"loop": True, "curves": hold}}},
        ],
    }
