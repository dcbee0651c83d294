"""The firefighter: body, camera and its markers, the spray, the refill effects and the two panels."""
from world_parts import *  # noqa: F401,F403
from world_people import HIP

# The spray holder's two orientations, as the firefighter's view turns them.
NORMAL_EUL = [214.582, 2.74, 118.13]
WATER_EUL = [214.582, -25.51, 118.13]
# Where the spray should go while spraying, in the figure's own space: forward and a little up.
SPRAY_DIR = normalize([0.0, 0.22, 1.0])

SQUARE_CAMERA = {"position": [0, 11.0, 17.5], "rotation": [24, 180, 0], "fov": 66}
# Inside, the game frames the whole floor for the screen it runs on (PlayerMgr::FrameFloor): it keeps this
# turn and field of view and works out the position; the one here is where that lands on a 1080x1920 phone.
BUILDING_CAMERA = {"position": [0, 16.5, 48.2], "rotation": [17, 180, 0], "fov": 35}


def spray_rotation():
    """The effect's local turn under the holder, so that with the holder at its spraying
    orientation the effect (which emits along its own up) sprays along SPRAY_DIR."""
    holder = euler_matrix(WATER_EUL)
    up_in_holder = apply(transpose(holder), SPRAY_DIR)
    return matrix_euler(rotation_from_to([0, 1, 0], normalize(up_in_holder)))


def firefighter():
    arm = lambda side, x: node("Arm" + side, pos=[x, 0.56, 0], children=[
        mesh("Sleeve", "RoundedBox", "Coat", [0, -0.2, 0], [0.19, 0.44, 0.19]),
        mesh("Cuff", "Cube", "Reflect", [0, -0.36, 0], [0.2, 0.05, 0.2]),
        mesh("Glove", "RoundedBox", "Tyre", [0, -0.48, 0], [0.17, 0.17, 0.17]),
    ])
    arm_r = arm("R", 0.38)
    arm_r["children"].append(mesh("Hose", "Cylinder", "Dark", [0, -0.5, 0.12], [0.07, 0.16, 0.07], [80, 0, 0]))
    head = node("Head", pos=[0, 0.64, 0], children=[
        mesh("Face", "Sphere", "Skin", [0, 0.18, 0], [0.4, 0.42, 0.4]),
        mesh("EyeL", "Sphere", "Eye", [-0.08, 0.2, 0.18], [0.06, 0.07, 0.04]),
        mesh("EyeR", "Sphere", "Eye", [0.08, 0.2, 0.18], [0.06, 0.07, 0.04]),
        mesh("Helmet", "Sphere", "Red", [0, 0.33, -0.01], [0.5, 0.36, 0.52]),
        mesh("Brim", "Cylinder", "Red", [0, 0.26, -0.04], [0.62, 0.025, 0.66]),
        mesh("Badge", "RoundedBox", "Gold", [0, 0.4, 0.24], [0.14, 0.14, 0.04]),
        mesh("Crest", "RoundedBox", "Red", [0, 0.49, -0.02], [0.07, 0.08, 0.46]),
    ])
    body = node("Body", pos=[0, HIP, 0], children=[
        mesh("Coat", "RoundedBox", "Coat", [0, 0.3, 0], [0.62, 0.62, 0.42]),
        mesh("StripeA", "Cube", "Reflect", [0, 0.16, 0], [0.64, 0.07, 0.44]),
        mesh("StripeB", "Cube", "Reflect", [0, 0.42, 0], [0.64, 0.07, 0.44]),
        mesh("TankL", "Cylinder", "Steel", [-0.11, 0.36, -0.33], [0.22, 0.27, 0.22]),
        mesh("TankR", "Cylinder", "Steel", [0.11, 0.36, -0.33], [0.22, 0.27, 0.22]),
        mesh("ValveL", "Sphere", "Red", [-0.11, 0.66, -0.33], [0.12, 0.1, 0.12]),
        mesh("ValveR", "Sphere", "Red", [0.11, 0.66, -0.33], [0.12, 0.1, 0.12]),
        mesh("Straps", "Cube", "Dark", [0, 0.36, 0.2], [0.5, 0.05, 0.04]),
        head, arm("L", -0.38), arm_r,
    ])
    legs = []
    for side, x in (("L", -0.14), ("R", 0.14)):
        legs.append(node("Leg" + side, pos=[x, HIP, 0], children=[
            mesh("Pant", "RoundedBox", "Pants", [0, -0.34, 0], [0.22, 0.5, 0.22]),
            mesh("Band", "Cube", "Reflect", [0, -0.6, 0], [0.23, 0.05, 0.23]),
            mesh("Boot", "RoundedBox", "Tyre", [0, -0.86, 0.05], [0.21, 0.2, 0.32]),
        ]))
    return [body] + legs


def player_template():
    holder = node("WaterHolder", pos=[0.22, 1.02, 0.42], children=[
        node("Spray", rot=spray_rotation(), template="Prefab/Particles/Spray"),
    ])
    warning = node("Warning", pos=[0, 2.7, 0], scale=[0.008, 0.008, 0.008], active=False,
                   comps=[{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 2},
                          {"type": "UIRect", "sizeDelta": [260, 80]}],
                   children=[
                       node("Bg", comps=[{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                         {"type": "Image", "color": "#D9342BE6"}]),
                       node("Text", comps=[{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                           {"type": "Text", "text": "NO WATER!", "fontSize": 44, "color": "#FFFFFF",
                                            "alignment": "MiddleCenter"}]),
                   ])
    character = node("Character", comps=[
        {"type": "PlayerView", "normalEul": NORMAL_EUL, "waterEul": WATER_EUL},
        animator("Firefighter"),
    ], children=[holder] + firefighter() + [
        shadow("Shadow", [0, 0, 0], 1.0, 1.0),
        node("drop_Fx", pos=[0, 2.3, 0], active=False, template="Prefab/Particles/RefillDrops"),
        node("VipCircle2", pos=[0, 0.03, 0], active=False, template="Prefab/Particles/RefillRing"),
        # Glints round a polished outfit, shown by the look in use.
        node("Glint", pos=[0, 1.1, 0], active=False, comps=[{
            "type": "ParticleEffect", "duration": 1, "looping": True, "startLifetime": 0.55, "rateOverTime": 12,
            "shape": "Sphere", "radius": 0.95, "startSpeed": 0.25, "startSize": 0.34, "sizeOverLifetime": [1.0, 0.2],
            "startColor": "#FFF8D0FF", "endColor": "#FFD54A00", "simulationSpace": "Local", "playOnAwake": True,
            "maxParticles": 12, "material": "Materials/Particles/Soft"}]),
        warning,
    ])
    people_ui = node("PeopleUI", pos=[0, 2.55, 0], scale=[0, 0, 0],
                     comps=[{"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 1},
                            {"type": "UIRect", "sizeDelta": [240, 64]}],
                     children=[node("bgdi", comps=[
                         {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                         {"type": "Image", "color": "#1B2433CC"}],
                         children=[node("bg", comps=[
                             {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-10, -10]},
                             {"type": "Image", "color": "#4CD36A", "imageType": "Filled", "fillMethod": "Horizontal",
                              "fillAmount": 0}],
                             children=[node("Text", comps=[
                                 {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                 {"type": "Text", "text": "0/3", "fontSize": 46, "color": "#FFFFFF",
                                  "alignment": "MiddleCenter"}])])])])

    def marker(name, pose):
        return node(name, pos=pose["position"], rot=pose["rotation"],
                    comps=[{"type": "Camera", "fieldOfView": pose["fov"], "nearClipPlane": 0.3, "farClipPlane": 120,
                            "backgroundColor": SKY}])

    # The poses are framed for a 9:16 phone; a narrower one sees the same width, with more above and below.
    main = node("Main Camera", tag="MainCamera", pos=SQUARE_CAMERA["position"], rot=SQUARE_CAMERA["rotation"],
                comps=[{"type": "Camera", "fieldOfView": SQUARE_CAMERA["fov"], "nearClipPlane": 0.3, "farClipPlane": 120,
                        "backgroundColor": SKY, "fitWidthAspect": 9.0 / 16.0}])
    return node("Player", tag="Player", pos=RESTART, comps=[
        {"type": "RigidBody", "mass": 1, "useGravity": True, "freezeRotationX": True, "freezeRotationY": True,
         "freezeRotationZ": True},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8},
    ], children=[character, marker("SquareCamera", SQUARE_CAMERA), marker("BuildingCamera", BUILDING_CAMERA),
                 people_ui, main])


def water_template():
    return node("Water", scale=[1, 1, 1], children=[
        # Sized to read from the square's camera on a phone.
        mesh("Drop", "Sphere", "Water", [0, 0, 0], [0.36, 0.44, 0.36]),
        mesh("Shine", "Sphere", "Reflect", [0.07, 0.08, 0.12], [0.1, 0.13, 0.08]),
    ])
