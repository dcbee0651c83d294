"""The game's world constants, the material palette and small helpers that build template nodes."""
import math

# --- lines the gameplay code walks on (world units) ---------------------------------------------
FRONT_Z = -14.5          # the building front; a swipe up beyond it enters the building
CORRIDOR_Z = -16.5       # the corridor line every floor is walked on
ROOM_EXIT_Z = -17.5      # people step out of their room to this line: the room fronts and doors
BACK_Z = -21.2           # the back wall
EXIT_Z = -14.0           # where a walk out of the building ends
FLOOR_Y = [0.4, 3.8, 7.3]        # player height on floors 1, 2, 3 (the floor surfaces)
PLATFORM_Y = [0.0, 3.35, 6.85]   # the elevator platform's height on floors 1, 2, 3
ROOF_Y = 10.8
COLUMN_HALF = 1.5        # the elevator column |x| <= 1.5
STEP_OFF_X = 2.0         # stepping off the platform lands at x = +/-2
HALF_WIDTH = 7.4         # the building spans |x| <= 7.4
CORRIDOR_END_X = 7.0     # each corridor ends at a wall whose inner face is at |x| = 7, above the square's kerbs
BLOCK_Z = -15.1          # the ground-floor block the firefighter cannot walk into
DROP_START = [-3.7, 1.18, -7.428]
SAFE_SPOT = [2.064, 0.0, -5.586]
RESTART = [0.0, 0.0, -8.0]
# Room slots along each floor: their door x. Each slot is 2.8 wide.
SLOT_X = [-6.0, -3.2, 3.2, 6.0]
SLOT_WIDTH = 2.8
WALL_TOP = 3.0           # a room's height over its floor: its face, its back panel

SKY = "#9ED9FF"


def mat(color, shading="toon", transparent=False, texture=None):
    m = {"color": color, "shading": shading}
    if transparent:
        m["transparent"] = True
    if texture:
        m["texture"] = texture
    return m


SOFT = "Sprites/Showcase/SoftDot"

# One material per colour the world uses: same mesh + same material draws as one batch.
PALETTE = {
    "World/Grass": mat("#84CC5C", "flat"),
    "World/Plaza": mat("#ECE4D2", "flat"),
    "World/Kerb": mat("#BDB7AC", "flat"),
    "World/Asphalt": mat("#6B7380", "flat"),
    "World/Hazard": mat("#FFC83A", "toon"),
    "World/Wall": mat("#F8EBD0", "toon"),
    "World/EndWall": mat("#A9BCCB", "toon"),
    "World/ExitSign": mat("#2FBF5B", "unlit"),
    "World/Floor": mat("#CDB89A", "flat"),
    "World/Roof": mat("#D9604A", "toon"),
    "World/Trim": mat("#8C5A3C", "toon"),
    "World/RoomPink": mat("#F58C8C", "toon"),
    "World/RoomBlue": mat("#7DBEF0", "toon"),
    "World/RoomGreen": mat("#9ED46E", "toon"),
    "World/RoomLilac": mat("#B99AEB", "toon"),
    "World/Door": mat("#A8643A", "toon"),
    "World/WindowLit": mat("#FFE9A8", "unlit"),
    "World/Curtain": mat("#7FB8E6", "toon"),
    "World/Red": mat("#E8362D", "toon"),
    "World/White": mat("#FFFFFF", "toon"),
    "World/Steel": mat("#C3C9D3", "flat"),
    "World/Dark": mat("#3A3D45", "flat"),
    "World/Tyre": mat("#2B2B30", "flat"),
    "World/Windscreen": mat("#5BA8D9", "toon"),
    "World/BeaconAmber": mat("#FFB020", "unlit"),
    "World/BeaconBlue": mat("#3FA7FF", "unlit"),
    "World/Teal": mat("#35B58E", "toon"),
    "World/TankBlue": mat("#4AA8E8", "toon"),
    "World/Leaves": mat("#3FAE5A", "flat"),
    "World/Trunk": mat("#8E6240", "flat"),
    "World/Crate": mat("#C08850", "toon"),
    "World/Shadow": mat("#1A203055", "unlit", True, SOFT),
    "World/ZoneFire": mat("#F7B7A8", "unlit"),
    "World/ZoneAmbulance": mat("#AEE8BC", "unlit"),
    "World/ZoneElevator": mat("#F8E0A0", "unlit"),
    "World/ZoneCar": mat("#B3D8F6", "unlit"),
    "World/ZoneRing": mat("#FFFFFF", "unlit"),
    # The watering car's outline in its bay until it is bought.
    "World/Ghost": mat("#8CC4F0A0", "toon", True),
    "World/GhostDark": mat("#3C6E9CB0", "toon", True),
    "World/Flame": mat("#FF8A1E", "unlit"),
    "World/FlameDeep": mat("#F0441C", "unlit"),
    "World/FlameCore": mat("#FFE45A", "unlit"),
    "World/Water": mat("#5CC8FF", "toon"),
    "World/WaterRing": mat("#5CC8FFB0", "unlit", True),
    "World/Diamond": mat("#6FE6FF", "toon"),
    "World/Gold": mat("#FFC93C", "toon"),
    # people and the firefighter
    "World/Skin": mat("#FFD3AE", "toon"),
    "World/SkinDark": mat("#8D5B3D", "toon"),
    "World/HairBrown": mat("#5A3A22", "toon"),
    "World/HairBlonde": mat("#F2C75C", "toon"),
    "World/HairGrey": mat("#D4D4D8", "toon"),
    "World/HairBlack": mat("#2A2426", "toon"),
    "World/ShirtRed": mat("#E8505A", "toon"),
    "World/ShirtBlue": mat("#4C7BD9", "toon"),
    "World/ShirtGreen": mat("#4DB36A", "toon"),
    "World/ShirtPurple": mat("#A56AD6", "toon"),
    "World/Pants": mat("#3A4660", "toon"),
    "World/PantsBrown": mat("#7A5A3A", "toon"),
    "World/Coat": mat("#F5B82E", "toon"),
    "World/Reflect": mat("#F2F6F8", "unlit"),
    "World/Eye": mat("#24222A", "unlit"),
    "Particles/Soft": mat("#FFFFFF", "unlit", True, SOFT),
    # The kicked door's puff: soft-edged like every other puff.
    "Particles/Smoke": mat("#D8D8D8FF", "unlit", True, SOFT),
    # The ladder of the elevator, solid and see-through (seen through while on the platform or inside).
    "gulan": mat("#FFC83A", "toon"),
    "gulantou": mat("#FFC83A48", "toon", True),
}


def materials():
    return PALETTE


def M(name):
    return "Materials/World/" + name


def node(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, layer=None, active=None,
         template=None):
    n = {"name": name}
    if template:
        n["template"] = template
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    if pos is not None:
        n["position"] = [round(v, 4) for v in pos]
    if rot is not None:
        n["rotation"] = [round(v, 4) for v in rot]
    if scale is not None:
        n["scale"] = [round(v, 4) for v in scale]
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def renderer(mesh, material):
    if "/" not in material:
        material = M(material)
    return {"type": "MeshRenderer", "mesh": mesh, "material": material}


def mesh(name, shape, material, pos, scale, rot=None, **kw):
    return node(name, pos, rot, scale, [renderer(shape, material)], **kw)


def box(name, material, lo, hi, shape="Cube", **kw):
    """A box-shaped mesh spanning the corners lo and hi."""
    centre = [(a + b) / 2 for a, b in zip(lo, hi)]
    size = [abs(b - a) for a, b in zip(lo, hi)]
    return mesh(name, shape, material, centre, size, **kw)


def box_collider(size, center=(0, 0, 0), trigger=False):
    c = {"type": "BoxCollider", "size": [round(v, 4) for v in size], "center": [round(v, 4) for v in center]}
    if trigger:
        c["isTrigger"] = True
    return c


def shadow(name, pos, sx, sz):
    """A soft dark blob on the ground under a figure or vehicle."""
    return mesh(name, "Plane", "Shadow", [pos[0], pos[1] + 0.02, pos[2]], [sx / 10.0, 1, sz / 10.0])


def animator(controller):
    return {"type": "Animator", "controller": "Anim/" + controller}


# --- rotations, as the engine composes them (yaw, then pitch, then roll; degrees) ----------------
def _rx(a):
    c, s = math.cos(a), math.sin(a)
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def _ry(a):
    c, s = math.cos(a), math.sin(a)
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def _rz(a):
    c, s = math.cos(a), math.sin(a)
    return [[c, -s, 0], [s, c, 0], [0, 0, 1]]


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def transpose(a):
    return [[a[j][i] for j in range(3)] for i in range(3)]


def euler_matrix(e):
    x, y, z = (math.radians(v) for v in e)
    return matmul(_ry(y), matmul(_rx(x), _rz(z)))


def matrix_euler(m):
    """Back to (x, y, z) degrees for R = Ry * Rx * Rz."""
    sx = max(-1.0, min(1.0, -m[1][2]))
    x = math.asin(sx)
    y = math.atan2(m[0][2], m[2][2])
    z = math.atan2(m[1][0], m[1][1])
    return [math.degrees(x), math.degrees(y), math.degrees(z)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def rotation_from_to(a, b):
    """The matrix turning unit vector a onto unit vector b."""
    ax = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
    s = math.sqrt(sum(v * v for v in ax))
    c = sum(p * q for p, q in zip(a, b))
    if s < 1e-9:
        return [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
    k = [v / s for v in ax]
    kx = [[0, -k[2], k[1]], [k[2], 0, -k[0]], [-k[1], k[0], 0]]
    kx2 = matmul(kx, kx)
    return [[(1 if i == j else 0) + s * kx[i][j] + (1 - c) * kx2[i][j] for j in range(3)] for i in range(3)]


def normalize(v):
    n = math.sqrt(sum(x * x for x in v))
    return [x / n for x in v]
