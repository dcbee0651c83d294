"""Particle effects and the small looping controllers (flames, spinning pick-ups, the refill ring)."""
from world_parts import *  # noqa: F401,F403
from world_people import curve, cycle

SOFT_MAT = "Materials/Particles/Soft"


def effect(name, **fields):
    e = {"type": "ParticleEffect", "simulationSpace": "World", "material": SOFT_MAT}
    e.update(fields)
    return node(name, comps=[e])


def effect_templates():
    return {
        # The firefighter's hose: a fast narrow jet that falls a little.
        # The hose's stream: aimed so each drop dies where it hits, so it stays thick to its end and
        # splashes there rather than fading out in the air.
        "Spray": effect("Spray", duration=1, looping=True, startLifetime=0.34, rateOverTime=90, shape="Cone", angle=5,
                        radius=0.05, startSpeed=8.5, startSize=0.24, sizeOverLifetime=[0.7, 2.6],
                        startColor="#E6F7FFF0", endColor="#9ADDFF90", gravityModifier=0.5, playOnAwake=True,
                        maxParticles=48),
        # White puffs where the water meets the fire.
        "Steam": effect("Steam", duration=1, looping=True, startLifetime=0.9, rateOverTime=24, shape="Cone", angle=30,
                        radius=0.45, startSpeed=1.6, startSize=0.45, sizeOverLifetime=[0.6, 2.0],
                        startColor="#FFFFFFC8", endColor="#E6EEF500", gravityModifier=-0.1, playOnAwake=True,
                        maxParticles=32),
        # The puff of a door kicked open: thrown out past the firefighter in the doorway, big enough to
        # read round the figure on a phone.
        "Smoke": node("Smoke", comps=[{
            "type": "ParticleEffect", "duration": 0.6, "looping": False, "startLifetime": 1.3, "rateOverTime": 15,
            "bursts": [{"time": 0, "count": 22}], "shape": "Cone", "angle": 55, "radius": 0.7, "startSpeed": 2.0,
            "startSize": 1.2, "sizeOverLifetime": [0.6, 2.0], "startColor": "#8C8C94FF", "endColor": "#6E6E7400",
            "gravityModifier": -0.04, "simulationSpace": "World", "playOnAwake": False, "maxParticles": 48,
            "material": "Materials/Particles/Smoke"}], children=[
            # Splinters of the burst door thrown out into the corridor, and dust rolling along the floor.
            node("Splinters", pos=[0, 1.2, 0.1], rot=[40, 0, 0], comps=[{
                "type": "ParticleEffect", "duration": 0.3, "looping": False, "startLifetime": 0.9, "rateOverTime": 0,
                "bursts": [{"time": 0, "count": 16}], "shape": "Cone", "angle": 70, "radius": 0.5, "startSpeed": 4.2,
                "startSize": 0.17, "sizeOverLifetime": [1.0, 0.7], "startColor": "#6B3F22FF", "endColor": "#8A5A36A0",
                "gravityModifier": 1.5, "simulationSpace": "World", "playOnAwake": False, "maxParticles": 24,
                "material": "Materials/Particles/Soft"}]),
            node("FloorDust", pos=[0, 0.05, 0.3], comps=[{
                "type": "ParticleEffect", "duration": 0.3, "looping": False, "startLifetime": 0.9, "rateOverTime": 0,
                "bursts": [{"time": 0, "count": 14}], "shape": "Cone", "angle": 84, "radius": 0.6, "startSpeed": 2.6,
                "startSize": 0.6, "sizeOverLifetime": [0.7, 1.8], "startColor": "#E2D3B6E0", "endColor": "#CDBE9F00",
                "gravityModifier": -0.03, "simulationSpace": "World", "playOnAwake": False, "maxParticles": 24,
                "material": "Materials/Particles/Smoke"}]),
        ]),
        # The elevator's new ladder arriving in a dark puff.
        "SmokeDark": effect("SmokeDark", duration=0.4, looping=False, startLifetime=1.3, rateOverTime=0,
                            bursts=[{"time": 0, "count": 22}], shape="Sphere", radius=0.7, startSpeed=1.8,
                            startSize=0.9, sizeOverLifetime=[0.7, 2.2], startColor="#3A3A42E6",
                            endColor="#24242800", gravityModifier=-0.05, playOnAwake=True, maxParticles=32),
        # Water drops raining onto the firefighter while the tank refills.
        "RefillDrops": node("RefillDrops", rot=[180, 0, 0], comps=[{
            "type": "ParticleEffect", "simulationSpace": "World", "material": SOFT_MAT, "duration": 1, "looping": True,
            "startLifetime": 0.6, "rateOverTime": 30, "shape": "Cone", "angle": 28, "radius": 0.45, "startSpeed": 2.2,
            "startSize": 0.24, "sizeOverLifetime": [1.0, 0.6], "startColor": "#8FDcFFFF", "endColor": "#3FA7F200",
            "gravityModifier": 0.6, "playOnAwake": True, "maxParticles": 32}]),
        # A pulsing ring on the ground while the tank refills, with sparkles rising from it.
        "RefillRing": node("RefillRing", comps=[animator("RingPulse")], children=[
            mesh("Ring", "Ring", "WaterRing", [0, 0, 0], [1.5, 1, 1.5]),
            effect("Sparkles", duration=1, looping=True, startLifetime=0.7, rateOverTime=14, shape="Cone", angle=5,
                   radius=0.65, startSpeed=1.4, startSize=0.12, sizeOverLifetime=[1.0, 0.3],
                   startColor="#BFEFFFFF", endColor="#5CC8FF00", playOnAwake=True, maxParticles=16),
        ]),
        # Coins bursting from the watering car at each income.
        "IncomeCoins": effect("IncomeCoins", duration=0.3, looping=False, startLifetime=0.9, rateOverTime=0,
                              bursts=[{"time": 0, "count": 14}], shape="Cone", angle=25, radius=0.3, startSpeed=4.2,
                              startSize=0.3, sizeOverLifetime=[1.0, 0.6], startColor="#FFD54AFF",
                              endColor="#FFB30000", gravityModifier=1.0, playOnAwake=False, maxParticles=24),
        # The watering car's jet: a long arcing stream.
        "WaterJet": effect("WaterJet", duration=1, looping=True, startLifetime=0.75, rateOverTime=60, shape="Cone",
                           angle=3, radius=0.08, startSpeed=14, startSize=0.22, sizeOverLifetime=[0.6, 2.4],
                           startColor="#E6F7FFE6", endColor="#7FD4FF20", gravityModifier=0.35, playOnAwake=True,
                           maxParticles=64),
        # The fountain in the square.
        "FountainJet": effect("FountainJet", duration=1, looping=True, startLifetime=0.8, rateOverTime=30, shape="Cone",
                              angle=12, radius=0.05, startSpeed=3.2, startSize=0.2, sizeOverLifetime=[0.8, 1.6],
                              startColor="#E6F7FFE0", endColor="#9FDcFF30", gravityModifier=0.8, playOnAwake=True,
                              maxParticles=32),
        # Sparks and smoke of a burning doorway.
        "Embers": effect("Embers", duration=1, looping=True, startLifetime=0.8, rateOverTime=16, shape="Cone", angle=15,
                         radius=0.45, startSpeed=1.8, startSize=0.14, sizeOverLifetime=[1.0, 0.2],
                         startColor="#FFD23AFF", endColor="#FF401000", gravityModifier=-0.1, playOnAwake=True,
                         maxParticles=20),
        "FireSmoke": effect("FireSmoke", duration=2, looping=True, startLifetime=1.6, rateOverTime=7, shape="Cone",
                            angle=12, radius=0.35, startSpeed=1.0, startSize=0.7, sizeOverLifetime=[0.8, 2.0],
                            startColor="#5A5A60A0", endColor="#40404500", gravityModifier=-0.05, playOnAwake=True,
                            maxParticles=16),
    }


def small_controllers():
    flicker = [
        curve("Flame1", "scale", [(0, [1.0, 1.5, 0.55]), (0.18, [1.08, 1.3, 0.6]), (0.37, [0.94, 1.62, 0.52]),
                                  (0.55, [1.05, 1.38, 0.58]), (0.8, [1.0, 1.5, 0.55])]),
        curve("Flame1", "rotation", [(0, [0, 0, 0]), (0.4, [0, 18, 3]), (0.8, [0, 0, 0])]),
        curve("Flame2", "scale", [(0, [0.62, 1.0, 0.45]), (0.22, [0.7, 1.2, 0.48]), (0.5, [0.56, 0.9, 0.42]),
                                  (0.8, [0.62, 1.0, 0.45])]),
        curve("Flame2", "rotation", [(0, [0, 0, -6]), (0.4, [0, -20, 4]), (0.8, [0, 0, -6])]),
        curve("Flame3", "scale", [(0, [0.66, 1.1, 0.45]), (0.3, [0.6, 0.92, 0.42]), (0.6, [0.72, 1.25, 0.48]),
                                  (0.8, [0.66, 1.1, 0.45])]),
        curve("Flame3", "rotation", [(0, [0, 0, 5]), (0.4, [0, 24, -4]), (0.8, [0, 0, 5])]),
        curve("Core", "scale", [(0, [0.55, 0.8, 0.3]), (0.2, [0.62, 0.92, 0.33]), (0.4, [0.5, 0.72, 0.28]),
                                (0.8, [0.55, 0.8, 0.3])]),
    ]
    spin = [
        curve("Gem", "rotation", [(0, [0, 0, 0]), (1.0, [0, 180, 0]), (2.0, [0, 360, 0])]),
        cycle("Gem", "position", [0, 0, 0], [0, 0.15, 0], 2.0),
    ]
    pulse = [cycle("", "scale", [0.9, 1, 0.9], [1.15, 1, 1.15], 0.8)]
    return {
        "Flame": {"layers": [{"name": "Base", "default": "Burn", "states": {"Burn": {"loop": True, "curves": flicker}}}]},
        "Spin": {"layers": [{"name": "Base", "default": "Spin", "states": {"Spin": {"loop": True, "curves": spin}}}]},
        "RingPulse": {"layers": [{"name": "Base", "default": "Pulse", "states": {"Pulse": {"loop": True, "curves": pulse}}}]},
    }
