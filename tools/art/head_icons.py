#!/usr/bin/env python3
"""Draws the head items' shop and card icons from their 3D looks.

Each look in assets/HeadLooks is a handful of boxes, cylinders, spheres and capsules placed
around the top of a fighter's head; seen from the front they make a clean flat icon. The icons
are SVG beside the other art (assets/Equipment/Icon/eqm<id>.svg) and go through the same
rasterising step at build time. Run it again after a look changes:

    python3 tools/art/head_icons.py
"""
import json
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
LOOKS = ROOT / "assets" / "HeadLooks"
OUT = ROOT / "assets" / "Equipment" / "Icon"
SIZE = 128
# The fighter's head below the item: its centre 0.16 under the head top, radius 0.16.
HEAD_CENTER = (0.0, -0.16)
HEAD_RADIUS = 0.16


def hex_color(rgba):
    r, g, b = (max(0, min(255, round(c * 255))) for c in rgba[:3])
    return f"#{r:02x}{g:02x}{b:02x}"


def darker(rgba, k=0.45):
    return hex_color([c * k for c in rgba[:3]])


def extent(part):
    x, y = part["pos"][0], part["pos"][1]
    sx, sy = part["size"][0] / 2, part["size"][1] / 2
    rz = math.radians(part.get("rot", [0, 0, 0])[2])
    # A rotated box's reach along the axes.
    ex = abs(sx * math.cos(rz)) + abs(sy * math.sin(rz))
    ey = abs(sx * math.sin(rz)) + abs(sy * math.cos(rz))
    return x - ex, y - ey, x + ex, y + ey


def shape_svg(part, to_px, scale):
    x, y = to_px(part["pos"][0], part["pos"][1])
    w, h = part["size"][0] * scale, part["size"][1] * scale
    rz = -part.get("rot", [0, 0, 0])[2]  # SVG turns clockwise with y down
    fill, edge = hex_color(part["color"]), darker(part["color"])
    alpha = part["color"][3] if len(part["color"]) > 3 else 1
    style = f'fill="{fill}" fill-opacity="{alpha:.2f}" stroke="{edge}" stroke-width="2.5" stroke-linejoin="round"'
    if part.get("glow"):
        style += ' filter="url(#glow)"'
    turn = f' transform="rotate({rz:.1f} {x:.1f} {y:.1f})"' if rz else ""
    kind = part["shape"]
    if kind == "sphere":
        return f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{w / 2:.1f}" ry="{h / 2:.1f}" {style}{turn}/>'
    if kind == "capsule":
        r = min(w, h) / 2
        return f'<rect x="{x - w / 2:.1f}" y="{y - h / 2:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" {style}{turn}/>'
    if kind == "cylinder":
        # Seen a little from above: the body and its top face.
        top = min(h * 0.5, w * 0.18)
        body = f'<rect x="{x - w / 2:.1f}" y="{y - h / 2:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{top:.1f}" {style}{turn}/>'
        face = (f'<ellipse cx="{x:.1f}" cy="{y - h / 2 + top / 2:.1f}" rx="{w / 2:.1f}" ry="{top / 2:.1f}" '
                f'fill="#ffffff" fill-opacity="0.25"{turn}/>')
        return body + face
    return f'<rect x="{x - w / 2:.1f}" y="{y - h / 2:.1f}" width="{w:.1f}" height="{h:.1f}" rx="2" {style}{turn}/>'


def icon(look):
    parts = look["parts"]
    boxes = [extent(p) for p in parts]
    boxes.append((HEAD_CENTER[0] - HEAD_RADIUS, HEAD_CENTER[1] - HEAD_RADIUS,
                  HEAD_CENTER[0] + HEAD_RADIUS, HEAD_CENTER[1] + HEAD_RADIUS))
    x0 = min(b[0] for b in boxes); y0 = min(b[1] for b in boxes)
    x1 = max(b[2] for b in boxes); y1 = max(b[3] for b in boxes)
    span = max(x1 - x0, y1 - y0, 0.3)
    inner = SIZE - 28
    scale = inner / span
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2

    def to_px(x, y):
        return SIZE / 2 + (x - cx) * scale, SIZE / 2 - (y - cy) * scale

    hx, hy = to_px(*HEAD_CENTER)
    # Seen from the face's side (+z): parts further back first.
    ordered = sorted(parts, key=lambda p: p["pos"][2] if len(p["pos"]) > 2 else 0)
    shapes = "\n  ".join(shape_svg(p, to_px, scale) for p in ordered)
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">
  <defs><radialGradient id="bg" cx="50%" cy="38%" r="72%"><stop offset="0" stop-color="#fdf0d5"/><stop offset="1" stop-color="#c9a66b"/></radialGradient>
  <filter id="glow" x="-40%" y="-40%" width="180%" height="180%"><feGaussianBlur stdDeviation="2.5" result="b"/><feMerge><feMergeNode in="b"/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>
  <rect x="2" y="2" width="{SIZE - 4}" height="{SIZE - 4}" rx="22" fill="url(#bg)" stroke="#7a5c2e" stroke-width="4"/>
  <circle cx="{hx:.1f}" cy="{hy:.1f}" r="{HEAD_RADIUS * scale:.1f}" fill="#2b2d42" stroke="#11121c" stroke-width="2.5"/>
  {shapes}
</svg>
"""


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    count = 0
    for path in sorted(LOOKS.glob("eqm*.json")):
        look = json.loads(path.read_text())
        (OUT / (path.stem + ".svg")).write_text(icon(look))
        count += 1
    print(f"{count} head item icons in {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
