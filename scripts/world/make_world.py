#!/usr/bin/env python3
"""Writes the world's templates: the environment, the firefighter, the three level layouts with
their room, fire, person and pick-up pieces, the effects, the materials and the animator
controllers. Everything is laid out from the game's constants below, so the geometry the code
expects and the geometry the templates show cannot drift apart.

Run from the repository root: python3 scripts/world/make_world.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from world_parts import *  # noqa: E402,F403
from world_people import person_templates, firefighter_controller, person_controller  # noqa: E402
from world_env import env_template  # noqa: E402
from world_levels import level_templates, piece_templates  # noqa: E402
from world_player import player_template, water_template, BUILDING_CAMERA  # noqa: E402
from world_effects import effect_templates, small_controllers  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
# The first key of every file written here; the game's readers accept it and ignore it.
MARK = "written by scripts/world/make_world.py: edit the script and run it, not this file"


def write(rel, data):
    path = os.path.normpath(os.path.join(ASSETS, rel))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"generated": MARK, **data}, f, indent=1)
        f.write("\n")


def preview_scene(name, level, camera=None, player_at=None):
    """A viewing scene: the environment, a layout and the firefighter, seen from the firefighter's
    own camera or from `camera` (position, rotation, field of view)."""
    children = []
    if camera:
        children.append({"name": "ViewCamera", "tag": "MainCamera", "position": camera[0], "rotation": camera[1],
                         "components": [{"type": "Camera", "fieldOfView": camera[2], "nearClipPlane": 0.3,
                                         "farClipPlane": 200, "backgroundColor": SKY}]})
    children += [
        {"name": "Env", "template": "Prefab/Env"},
        {"name": "Level", "template": "Prefab/Level/Level_%d" % level},
        {"name": "Player", "template": "Prefab/Player"} if not player_at else
        {"name": "Player", "template": "Prefab/Player", "position": player_at},
    ]
    if player_at:
        # In the game the firefighter is carried along the corridor; here a floor holds it up.
        children.append({"name": "PreviewFloor", "position": [player_at[0], player_at[1] - 0.5, player_at[2]],
                         "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]})
    return {"name": name, "children": children}


def main():
    for path, mat in materials().items():
        write("Materials/%s.json" % path, mat)
    write("Prefab/Env.json", env_template())
    write("Prefab/Player.json", player_template())
    write("Prefab/Water.json", water_template())
    for path, t in piece_templates().items():
        write("Prefab/Level/%s.json" % path, t)
    for path, t in person_templates().items():
        write("Prefab/Level/%s.json" % path, t)
    for n, t in level_templates().items():
        write("Prefab/Level/Level_%d.json" % n, t)
    for path, t in effect_templates().items():
        write("Prefab/Particles/%s.json" % path, t)
    write("Anim/Firefighter.json", firefighter_controller())
    write("Anim/Person.json", person_controller())
    for path, c in small_controllers().items():
        write("Anim/%s.json" % path, c)
    for n in (1, 2, 3):
        write("Scenes/WorldPreview_%d.json" % n, preview_scene("WorldPreview_%d" % n, n))
        write("Scenes/WorldOverview_%d.json" % n,
              preview_scene("WorldOverview_%d" % n, n, ([0, 10.5, 14.5], [21, 180, 0], 54)))
        # Inside, on the second floor just off the platform, seen from the building camera's pose, which
        # holds over the building's middle.
        at = [-STEP_OFF_X, FLOOR_Y[1], CORRIDOR_Z]
        pose = BUILDING_CAMERA
        cam = [a + b for a, b in zip([0, at[1], at[2]], pose["position"])]
        write("Scenes/WorldInside_%d.json" % n,
              preview_scene("WorldInside_%d" % n, n, (cam, pose["rotation"], pose["fov"]), at))


if __name__ == "__main__":
    main()
