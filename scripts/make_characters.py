#!/usr/bin/env python3
"""Writes the character templates assets/characters/Player.json and Bot.json.

The two characters share one soft-body layout, kept below as a table: eleven parts (pelvis, torso,
head, upper arms, forearms, thighs, shins), each a rigid body with a sphere or capsule collider
tagged "BodyPart", and a CharacterJoint from every part but the pelvis to the part it hangs on.
The forearms and shins are the fists and feet: they deal blows and only block when struck.

Frame: the layout is drawn in the template's local X–Y plane (x across the body, y up). The
character's initialization turns the root to Euler (0, 90, 0), which lays that plane onto the
world's Z–Y play plane; every body is frozen along world X and may turn only about world X, so
nothing leaves the plane (the walls at x = ±d are a second guard, not the first).

Joints: each joint's twist axis is the layout's Z (world X after the turn), the one axis the bodies
may turn about, so the twist limits are the bending range of that joint in the play plane; the
swing limits guard axes the freeze already holds. Angular springs pull every joint back to its rest
angle, so the body wobbles when it moves, is hit or spins, and comes back to shape.

The JSON files are generated: edit this table and run the script again (it rewrites both files).
Usage: scripts/make_characters.py [asset-root]   (default: the repository's assets/)
"""

import json
import os
import sys

# name, parent, position (x, y), shape, size, mass, deals damage, pivot (x, y), twist (low, high)
#   shape "sphere": size = radius; "capsule-x" / "capsule-y": size = (radius, height tip to tip)
BODY_INFLATE = 1.6

PARTS = [
    ("Pelvis",     None,         (0.00, 0.00),  "sphere",    0.12,         1.00, False, None,           None),
    ("Torso",      "Pelvis",     (0.00, 0.21),  "capsule-y", (0.13, 0.36), 1.20, False, (0.00, 0.08),   (-25, 25)),
    ("Head",       "Torso",      (0.00, 0.49),  "sphere",    0.13,         0.60, False, (0.00, 0.38),   (-30, 30)),
    ("UpperArm.L", "Torso",      (-0.22, 0.29), "capsule-x", (0.05, 0.20), 0.30, False, (-0.13, 0.29),  (-70, 70)),
    ("ForeArm.L",  "UpperArm.L", (-0.40, 0.29), "capsule-x", (0.06, 0.20), 0.30, True,  (-0.31, 0.29),  (-60, 60)),
    ("UpperArm.R", "Torso",      (0.22, 0.29),  "capsule-x", (0.05, 0.20), 0.30, False, (0.13, 0.29),   (-70, 70)),
    ("ForeArm.R",  "UpperArm.R", (0.40, 0.29),  "capsule-x", (0.06, 0.20), 0.30, True,  (0.31, 0.29),   (-60, 60)),
    ("Thigh.L",    "Pelvis",     (-0.07, -0.20), "capsule-y", (0.06, 0.22), 0.45, False, (-0.07, -0.09), (-45, 45)),
    ("Shin.L",     "Thigh.L",    (-0.07, -0.40), "capsule-y", (0.06, 0.22), 0.40, True,  (-0.07, -0.30), (-50, 50)),
    ("Thigh.R",    "Pelvis",     (0.07, -0.20),  "capsule-y", (0.06, 0.22), 0.45, False, (0.07, -0.09),  (-45, 45)),
    ("Shin.R",     "Thigh.R",    (0.07, -0.40),  "capsule-y", (0.06, 0.22), 0.40, True,  (0.07, -0.30),  (-50, 50)),
]

HEAD = "Head"
CENTER_PART = "Torso"      # CenterBodyPart: its body position is one end of the centre
CENTER_PART2 = "Pelvis"    # CenterBodyPart2: its object position is the other end
MOVE_PART = "Torso"        # gets the main movement force
PUSH_PART = "Torso"        # gets the main push and fly-away impulse
TRAIL_PARTS = ["ForeArm.L", "ForeArm.R", "Shin.L", "Shin.R"]

# Angular spring and damper of every joint (N·m per radian, N·m·s per radian), and the swing limits
# of the frozen axes (degrees).
JOINT_SPRING = 6.0
JOINT_DAMPER = 0.25
SWING_LIMIT = 10.0
# Bodies: drags until the movement code sets its own, friction of the colliders.
BODY_DRAG = 1.0
BODY_ANGULAR_DRAG = 1.0
FRICTION = 0.4
# Rigidbody constraints: FreezePositionX | FreezeRotationY | FreezeRotationZ.
PLANE_CONSTRAINTS = 1 | 16 | 32

CENTER_Y = 0.105  # where the centre starts: midway between the torso and the pelvis
KICK_OBJECT_RADIUS = 0.5
DEFAULT_MATERIAL = "materials/characters/Red.json"
INACTIVE_MATERIAL = "materials/characters/Inactive.json"


def r(v):
    return round(v, 4)


def face(head_radius):
    """Two eyes on the front of the head (local +Z faces the camera once the root is turned), each
    with a pupil; the Face component slides them toward the move direction."""
    drawn = head_radius * BODY_INFLATE  # the head as drawn, not as it collides
    eye_radius = 0.3 * drawn
    eyes = []
    for side, x in (("L", -0.38 * drawn), ("R", 0.38 * drawn)):
        eyes.append({
            "name": f"Eye.{side}",
            "transform": {"position": [r(x), r(0.12 * drawn), 0.0], "scale": r(2.0 * eye_radius)},
            "components": [{"type": "MeshRenderer", "Mesh": "meshes/Sphere.mesh",
                            "Materials": ["materials/characters/EyeWhite.json"]}],
            # Pupil positions are in the eye's units (the sphere's diameter is 1).
            "children": [{
                "name": "Pupil",
                "transform": {"position": [0.0, 0.0, 0.3], "scale": 0.58},
                "components": [{"type": "MeshRenderer", "Mesh": "meshes/Sphere.mesh",
                                "Materials": ["materials/characters/EyePupil.json"]}],
            }],
        })
    return {
        "name": "Face",
        # Just inside the drawn head's surface, so the eyes bulge from it.
        "transform": {"position": [0.0, 0.0, r(0.8 * drawn)]},
        "components": [{
            "type": "Face",
            "m_Body": f"Body/{HEAD}",
            "m_Pupils": [f"Body/{HEAD}/Face/Eye.{side}/Pupil" for side in ("L", "R")],
            "m_Reach": r(0.22 * drawn),
            "m_PupilReach": 0.18,
            "m_MinSpeed": 0.4,
            "m_TurnSeconds": 0.3,
        }],
        "children": eyes,
    }


def part_object(name, parent, pos, shape, size, mass, deals, pivot, twist, parts_by_name):
    components = [
        {
            "type": "Rigidbody",
            "Mass": mass,
            "Drag": BODY_DRAG,
            "AngularDrag": BODY_ANGULAR_DRAG,
            "UseGravity": True,
            "Constraints": PLANE_CONSTRAINTS,
        }
    ]
    if shape == "sphere":
        components.append({"type": "SphereCollider", "Radius": size, "Friction": FRICTION})
    else:
        radius, height = size
        components.append({
            "type": "CapsuleCollider",
            "Radius": radius,
            "Height": height,
            "Direction": 0 if shape == "capsule-x" else 1,
            "Friction": FRICTION,
        })
    components.append({
        "type": "BodyPart",
        "m_Body": f"Body/{name}",
        "m_Collider": f"Body/{name}",
        "m_IsDealDamage": deals,
        "m_IsHead": name == HEAD,
        "m_InitialPosition": [pos[0], pos[1], 0.0],
        "m_InitialRotation": [0.0, 0.0, 0.0],
    })
    if parent is not None:
        ppos = parts_by_name[parent][2]
        anchor = [r(pivot[0] - pos[0]), r(pivot[1] - pos[1]), 0.0]
        connected = [r(pivot[0] - ppos[0]), r(pivot[1] - ppos[1]), 0.0]
        components.append({
            "type": "CharacterJoint",
            "ConnectedBody": f"Body/{parent}",
            "Anchor": anchor,
            "ConnectedAnchor": connected,
            "AutoConfigureConnectedAnchor": False,
            "Axis": [0.0, 0.0, 1.0],
            "SwingAxis": [0.0, 1.0, 0.0],
            "LowTwistLimit": twist[0],
            "HighTwistLimit": twist[1],
            "Swing1Limit": SWING_LIMIT,
            "Swing2Limit": SWING_LIMIT,
            "Spring": JOINT_SPRING,
            "Damper": JOINT_DAMPER,
        })
    obj = {
        "name": name,
        "tag": "BodyPart",
        "transform": {"position": [pos[0], pos[1], 0.0]},
        "components": components,
    }
    if name == HEAD:
        obj["children"] = [face(size)]
    if name in TRAIL_PARTS:
        # The trail follows the outer end of the limb, where the blow lands.
        tip = [-0.08, 0.0, 0.0] if name.endswith(".L") and shape == "capsule-x" else \
              [0.08, 0.0, 0.0] if shape == "capsule-x" else [0.0, -0.08, 0.0]
        obj["children"] = [{
            "name": "Trail",
            "transform": {"position": tip},
            "components": [{
                "type": "TrailRenderer",
                "Materials": ["materials/characters/Trail.json"],
                "Time": 0.25,
                "MinVertexDistance": 0.05,
                "StartWidth": 0.25,
                "EndWidth": 0.0,
                "Emitting": False,
                "Capacity": 64,
            }],
        }]
    return obj


def anchors(parts_by_name):
    """Anchor and connected anchor of every joint, in the order SetRefs gathers the joints."""
    out_anchor, out_connected = [], []
    for name, parent, pos, *_rest in PARTS:
        if parent is None:
            continue
        pivot = parts_by_name[name][7]
        ppos = parts_by_name[parent][2]
        out_anchor.append([r(pivot[0] - pos[0]), r(pivot[1] - pos[1]), 0.0])
        out_connected.append([r(pivot[0] - ppos[0]), r(pivot[1] - ppos[1]), 0.0])
    return out_anchor, out_connected


def character(kind):
    parts_by_name = {p[0]: p for p in PARTS}
    part_names = [p[0] for p in PARTS]
    anchor, connected = anchors(parts_by_name)

    root_component = {
        "type": kind,
        "Ui": "HealthBar",
        "ScalableObject": "Body",
        "HealthImage": "HealthBar/Fill Image",
        "CenterBodyPart": f"Body/{CENTER_PART}",
        "CenterBodyPart2": f"Body/{CENTER_PART2}",
        "MoveBodyPart": f"Body/{MOVE_PART}",
        "PushBodyPart": f"Body/{PUSH_PART}",
        "m_BodyParts": [f"Body/{n}" for n in part_names],
        "m_Renderer": "Body/Mesh",
        "m_BackParticles": "Center/BackParticles",
        "m_EnergyArea": "Center/EnergyArea",
        "m_Outline": "Body/Mesh",
        "m_Center": "Center",
        "m_Animator": "Body/Mesh",
        "m_HealthBar": "HealthBar",
        "m_InactiveMaterial": INACTIVE_MATERIAL,
        "m_EnergyPercent": "Center/Label/EnergyPercent",
        "m_KickObject": "Center/KickObject",
        "m_KickArea": "Center/KickArea",
        "m_Trails": [f"Body/{n}/Trail" for n in part_names if n in TRAIL_PARTS],
        "m_Children": [f"Body/{p[0]}" for p in PARTS if p[1] is not None],
        "m_ConnectedAnchor": connected,
        "m_Anchor": anchor,
    }
    if kind == "Player":
        root_component["m_Trajectory"] = "Center/Trajectory"

    body = {
        "name": "Body",
        "children": [part_object(*p, parts_by_name) for p in PARTS] + [{
            "name": "Mesh",
            "components": [
                {
                    "type": "SkinnedMeshRenderer",
                    "Materials": [DEFAULT_MATERIAL],
                    "Mesh": "meshes/characters/SoftBody.mesh",
                    "Bones": [f"Body/{n}" for n in part_names],
                    "RootBone": f"Body/{CENTER_PART2}",
                    "UpdateWhenOffscreen": True,
                    # Drawn chunkier than the colliders: rounded, soft-looking limbs and torso.
                    "Inflate": BODY_INFLATE,
                },
                {"type": "Outline", "Width": 1.5, "Color": [0.0, 0.0, 0.0, 1.0], "Mode": "OutlineAll"},
                {"type": "Animator", "Speed": 1.0, "State": "Idle"},
            ],
        }],
    }

    center = {
        "name": "Center",
        "transform": {"position": [0.0, CENTER_Y, 0.0]},
        "children": [
            # A soft dark blob on the floor below and behind the body (local z is away from the
            # camera once the root is turned), drawn over the floor's decals; the body hides it
            # where they overlap.
            {
                "name": "Shadow",
                "transform": {"position": [0.0, -0.42, -0.35], "scale": [3.4, 1.7, 1.0]},
                "components": [
                    {"type": "SpriteRenderer", "Sprite": "sprites/characters/BlobShadow.png",
                     "Color": [0.0, 0.0, 0.0, 0.85], "SortingOrder": 5},
                ],
            },
            {
                "name": "EnergyArea",
                "components": [
                    {"type": "EnergyArea", "m_Area": "Center/EnergyArea"},
                    {"type": "SpriteRenderer", "Sprite": "sprites/characters/EnergyCircle.png",
                     "Color": [1.0, 1.0, 1.0, 0.15], "SortingOrder": -2},
                ],
            },
            {
                "name": "KickArea",
                "components": [
                    {"type": "KickArea", "m_Sprite": "Center/KickArea", "m_Collider": "Center/KickArea"},
                    {"type": "SphereCollider", "IsTrigger": True, "Radius": 0.5},
                    {"type": "SpriteRenderer", "Sprite": "sprites/characters/KickRing.png",
                     "Color": [1.0, 1.0, 1.0, 0.0], "SortingOrder": -1},
                ],
            },
            {
                "name": "KickObject",
                "tag": "KickObject",
                "components": [
                    {"type": "KickObject"},
                    {"type": "SphereCollider", "IsTrigger": True, "Radius": KICK_OBJECT_RADIUS},
                ],
            },
            {
                "name": "BackParticles",
                "components": [
                    {"type": "ParticleSystem", "Duration": 1.0, "Looping": True, "PlayOnAwake": True,
                     "StartLifetime": {"Min": 0.3, "Max": 0.5}, "StartSpeed": {"Min": 0.0, "Max": 0.2},
                     "StartSize": {"Min": 0.08, "Max": 0.16}, "MaxParticles": 64, "RateOverTime": 20.0,
                     "SimulationSpace": "World"},
                    {"type": "ParticleSystemRenderer", "Materials": ["materials/characters/Particles.json"],
                     "RenderMode": "Billboard"},
                ],
            },
            {
                "name": "Label",
                "transform": {"position": [0.0, 1.15, 0.45], "scale": 0.01},
                # A canvas is a UI rectangle: its anchored position, not the transform, places it
                # (above the head and its health bar at any energy, in front of the body so the chunky mesh
                # never hides it).
                "components": [{"type": "Canvas", "RenderMode": "WorldSpace"},
                               {"type": "RectTransform", "AnchoredPosition": [0.0, 1.15], "AnchoredPositionZ": 0.45}],
                "children": [{
                    "name": "EnergyPercent",
                    "components": [
                        {"type": "RectTransform", "SizeDelta": [120.0, 40.0]},
                        {"type": "Text", "Text": "0%", "FontSize": 32, "Alignment": "MiddleCenter",
                         "RaycastTarget": False},
                    ],
                }],
            },
        ],
    }

    health_bar = {
        "name": "HealthBar",
        "transform": {"position": [0.0, 0.9, 0.0], "scale": 0.01},
        "components": [
            {"type": "Canvas", "RenderMode": "WorldSpace", "SortingOrder": 5},
            {"type": "RectTransform", "SizeDelta": [100.0, 14.0], "AnchoredPosition": [0.0, 0.9]},
            {"type": "ProgressBar", "m_FillImage": "HealthBar/Fill Image"},
        ],
        "children": [
            {
                "name": "Background",
                "components": [
                    {"type": "RectTransform", "AnchorMin": [0.0, 0.0], "AnchorMax": [1.0, 1.0],
                     "SizeDelta": [0.0, 0.0]},
                    {"type": "Image", "Color": [0.0, 0.0, 0.0, 0.5], "RaycastTarget": False},
                ],
            },
            {
                "name": "Fill Image",
                "components": [
                    # Pivot on the left edge: the bar shrinks towards it as its X scale falls.
                    {"type": "RectTransform", "AnchorMin": [0.0, 0.0], "AnchorMax": [1.0, 1.0],
                     "Pivot": [0.0, 0.5], "SizeDelta": [0.0, 0.0]},
                    {"type": "Image", "Color": [1.0, 1.0, 1.0, 1.0], "RaycastTarget": False},
                ],
            },
        ],
    }

    children = [body, center, health_bar]
    if kind == "Player":
        # The collecting sphere follows the centre; its radius comes from EnergyData.CollectRadius.
        center["children"].append({
            "name": "EnergyCollector",
            "components": [
                {"type": "SphereCollider", "IsTrigger": True, "Radius": 1.0},
                {"type": "EnergyCollector", "m_Collider": "Center/EnergyCollector",
                 "m_PopParticles": "Center/EnergyCollector/Pop"},
            ],
            # The pop of an arriving item: a moment of sparks thrown out all round. Emitted
            # by hand (no rate, no burst), in world space so they stay where the item burst.
            "children": [{
                "name": "Pop",
                "components": [
                    {"type": "ParticleSystem", "Duration": 1.0, "Looping": False, "PlayOnAwake": False,
                     "StartLifetime": {"Min": 0.18, "Max": 0.32}, "StartSpeed": {"Min": 2.5, "Max": 4.5},
                     "StartSize": {"Min": 0.12, "Max": 0.24}, "MaxParticles": 40, "RateOverTime": 0.0,
                     "Shape": {"Type": "Sphere", "Radius": 0.15}, "SimulationSpace": "World"},
                    {"type": "ParticleSystemRenderer", "Materials": ["materials/characters/Particles.json"],
                     "RenderMode": "Billboard"},
                ],
            }],
        })
        # The aiming line rides on the centre, so it starts at the body wherever it has moved.
        center["children"].append({
            "name": "Trajectory",
            "components": [{
                "type": "LineRenderer",
                "Materials": ["materials/characters/Trajectory.json"],
                "Positions": [[0.0, 0.0, 0.0], [0.0, 0.0, 1.5]],
                "StartWidth": 0.08,
                "EndWidth": 0.02,
                "UseWorldSpace": False,
            }],
        })

    return {"name": kind, "components": [root_component], "children": children}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    folder = os.path.join(root, "characters")
    os.makedirs(folder, exist_ok=True)
    for kind in ("Player", "Bot"):
        with open(os.path.join(folder, f"{kind}.json"), "w") as f:
            json.dump(character(kind), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
