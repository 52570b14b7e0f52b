"""The animated fighters: one figure per figure number, in every pose, frame by frame, and the strikes they throw.

A figure's head is its portrait's (families.features of the figure number), set on a small body in the same robe, with
the weapon of its profession. It faces right; the right-hand side of a fight mirrors it. Every frame is drawn on the
same canvas with the feet at the same point, so the animation's anchor holds for all of them.
"""
import math

from art import palette as P
from art.families import _face, _hair_back, _headdress, _id, features
from art.svg import Drawing, group, path, shape

WIDTH, HEIGHT = 80, 100
FOOT_Y = 95
HIP = (40, 70)
SHOULDER = (45, 47)
WEAPONS = ("sword", "spear", "bow")

# Per pose, per frame: (rise, lean in degrees, step forward, arm angle, stride).
POSES = {
    "idle": [(0, 0, 0, 55, 0), (1, 0, 0, 57, 0), (2, 1, 0, 59, 0), (1, 0, 0, 57, 0)],
    "run": [(0, 10, 0, 25, -1), (-2, 12, 0, 20, 0), (0, 10, 0, 25, 1), (-2, 12, 0, 20, 0)],
    "attack": [(0, -8, 0, -115, 0), (-1, 0, 3, -55, 1), (0, 12, 8, 25, 1), (0, 6, 4, 50, 0)],
    "crit": [(-3, -10, 0, -140, 0), (-4, -2, 4, -80, 1), (-1, 14, 10, 20, 1), (0, 8, 5, 55, 0)],
    "underfire": [(0, -16, -5, 75, 0), (0, -8, -2, 65, 0)],
    "dead": [(0, -40, -4, 80, 0), (0, -86, -6, 90, 0)],
}
# A bow is drawn, not swung: its arm stays level while it shoots.
BOW_ARMS = {"attack": [10, 0, -5, 20], "crit": [5, -5, -10, 15]}


def _polar(origin, length, degrees):
    rad = math.radians(degrees)
    return origin[0] + length * math.cos(rad), origin[1] + length * math.sin(rad)


def _weapon(kind, hand, degrees):
    x, y = hand
    if kind == "sword":
        tip = _polar(hand, 30, degrees)
        guard_a, guard_b = _polar(hand, 4, degrees - 90), _polar(hand, 4, degrees + 90)
        pommel = _polar(hand, -6, degrees)
        return group(
            path(f"M{x:.1f},{y:.1f} L{tip[0]:.1f},{tip[1]:.1f}", stroke=P.SILVER_LIGHT, stroke_width=3.2,
                 stroke_linecap="round"),
            path(f"M{x:.1f},{y:.1f} L{tip[0]:.1f},{tip[1]:.1f}", stroke=P.SILVER_DARK, stroke_width=0.8),
            path(f"M{guard_a[0]:.1f},{guard_a[1]:.1f} L{guard_b[0]:.1f},{guard_b[1]:.1f}", stroke=P.GOLD,
                 stroke_width=2.4, stroke_linecap="round"),
            path(f"M{x:.1f},{y:.1f} L{pommel[0]:.1f},{pommel[1]:.1f}", stroke=P.RED_DARK, stroke_width=2.6),
        )
    if kind == "spear":
        butt, tip = _polar(hand, -16, degrees), _polar(hand, 34, degrees)
        blade = _polar(hand, 42, degrees)
        side_a, side_b = _polar(tip, 3, degrees - 90), _polar(tip, 3, degrees + 90)
        tassel = _polar(tip, -2, degrees)
        return group(
            path(f"M{butt[0]:.1f},{butt[1]:.1f} L{tip[0]:.1f},{tip[1]:.1f}", stroke=P.OCHRE, stroke_width=2.4,
                 stroke_linecap="round"),
            path(f"M{side_a[0]:.1f},{side_a[1]:.1f} L{blade[0]:.1f},{blade[1]:.1f} L{side_b[0]:.1f},{side_b[1]:.1f} Z",
                 fill=P.SILVER_LIGHT, stroke=P.INK, stroke_width=0.8),
            shape("circle", cx=round(tassel[0], 1), cy=round(tassel[1] + 3, 1), r=3, fill=P.RED, stroke=P.RED_DARK,
                  stroke_width=0.6),
        )
    # a bow, held upright across the arm, its string drawn back while it shoots
    top, bottom = _polar(hand, 20, degrees - 90), _polar(hand, 20, degrees + 90)
    bulge = _polar(hand, 9, degrees)
    return group(
        path(f"M{top[0]:.1f},{top[1]:.1f} Q{bulge[0]:.1f},{bulge[1]:.1f} {bottom[0]:.1f},{bottom[1]:.1f}", fill="none",
             stroke=P.RED_DARK, stroke_width=2.6, stroke_linecap="round"),
        path(f"M{top[0]:.1f},{top[1]:.1f} L{x - 3:.1f},{y:.1f} L{bottom[0]:.1f},{bottom[1]:.1f}", fill="none",
             stroke=P.PARCHMENT_LIGHT, stroke_width=0.7),
    )


def _legs(stride, robe):
    hip_x, hip_y = HIP
    spread = 7 + 7 * stride
    back, front = (hip_x - 6 - spread * 0.4, FOOT_Y), (hip_x + 5 + spread * 0.6, FOOT_Y)
    line = dict(fill="none", stroke=P.INK_SOFT, stroke_width=5, stroke_linecap="round")
    return group(
        path(f"M{hip_x - 3},{hip_y} L{back[0]:.1f},{back[1]}", **line),
        path(f"M{hip_x + 3},{hip_y} L{front[0]:.1f},{front[1]}", **line),
        shape("ellipse", cx=round(back[0] - 1, 1), cy=FOOT_Y, rx=4.5, ry=2.2, fill=P.INK),
        shape("ellipse", cx=round(front[0] + 1, 1), cy=FOOT_Y, rx=4.5, ry=2.2, fill=P.INK),
        path(f"M{hip_x - 9},{hip_y - 4} L{hip_x + 9},{hip_y - 4}", stroke=robe, stroke_width=2),
    )


def _body(d, f):
    main, light = f["robe"]
    cloth = d.linear("cloth", [light, (0.4, main), (1, P.INK)])
    trim = f["trim"]
    return group(
        path("M31,45 Q40,41 49,45 L55,78 Q40,82 25,78 Z", fill=cloth, stroke=P.INK, stroke_width=1.4,
             stroke_linejoin="round"),
        path("M35,45 L46,62 M45,45 L40,53", fill="none", stroke=trim, stroke_width=2.4, stroke_linecap="round"),
        shape("rect", x=29, y=60, width=22, height=4.5, fill=P.RED_DARK if main != P.RED else P.GOLD_DARK,
              stroke=P.INK, stroke_width=0.8),
        path("M26,76 Q40,80 54,76", fill="none", stroke=trim, stroke_width=1.6),
    )


def _head(d, f):
    # the portrait's head, drawn in its own 200-wide space, brought down to the body's neck
    scale = 0.3
    return group(_hair_back(f), _face(d, f), _headdress(d, f),
                 transform=f"translate({40 - 100 * scale:g},{47 - 150 * scale:g}) scale({scale})")


def _arm(d, f, kind, degrees):
    main, _ = f["robe"]
    hand = _polar(SHOULDER, 13, degrees)
    skin = f["skin"][0]
    return group(
        path(f"M{SHOULDER[0]},{SHOULDER[1]} L{hand[0]:.1f},{hand[1]:.1f}", stroke=main, stroke_width=5.5,
             stroke_linecap="round"),
        _weapon(kind, hand, degrees if kind != "bow" else degrees),
        shape("circle", cx=round(hand[0], 1), cy=round(hand[1], 1), r=2.6, fill=skin, stroke=P.INK,
              stroke_width=0.8),
    )


def fighter(ident, figure, pose, weapon="sword", head=None):
    """Frame `ident` (from 1) of figure `figure` in `pose`, holding its profession's weapon, with the head of portrait
    `head` (the figure number's own by default)."""
    frame = _id(ident)
    if pose not in POSES:
        raise ValueError(f"unknown pose {pose} (one of {', '.join(POSES)})")
    if weapon not in WEAPONS:
        raise ValueError(f"unknown weapon {weapon} (one of {', '.join(WEAPONS)})")
    frames = POSES[pose]
    if frame > len(frames):
        raise ValueError(f"pose {pose} has {len(frames)} frames")
    rise, lean, step, arm, stride = frames[frame - 1]
    if weapon == "bow" and pose in BOW_ARMS:
        arm = BOW_ARMS[pose][frame - 1]
    f = features(_id(head if head is not None else figure))
    d = Drawing(WIDTH, HEIGHT)
    d.add(shape("ellipse", cx=40, cy=FOOT_Y + 1, rx=20, ry=3.5, fill=P.INK, fill_opacity=0.25))
    if pose == "crit":
        aura = d.radial("aura", [(0, P.GOLD_LIGHT, 0.7), (0.6, P.GOLD, 0.3), (1, P.GOLD, 0)])
        d.add(shape("ellipse", cx=40, cy=58, rx=34 + frame, ry=42 + frame, fill=aura))
    figure_parts = [_legs(stride, f["robe"][0]), _body(d, f), _head(d, f), _arm(d, f, weapon, arm)]
    pivot = f"{HIP[0]},{FOOT_Y}" if pose == "dead" else f"{HIP[0]},{HIP[1]}"
    body = group(*figure_parts, transform=f"translate({step},{-rise}) rotate({lean} {pivot})")
    d.add(body)
    if pose == "underfire":
        # the jolt of the blow: strokes flying off the chest
        d.add(path("M56,40 L66,34 M58,50 L70,50 M56,60 L66,66", stroke=P.RED_LIGHT, stroke_width=2.2 - 0.6 * frame,
                   stroke_linecap="round"))
    if pose == "dead":
        d.parts[-1] = group(body, opacity=0.85 if frame == 1 else 0.7)
    return d


EFFECT_SIZE = 80


def _slash(d, frame, tone, width):
    light, main = tone
    grow = (0.7, 1.0, 1.1)[frame - 1]
    fade = (0.9, 1.0, 0.45)[frame - 1]
    glow = d.linear("slash", [(0, light, 0), (0.5, light, fade), (1, main, fade)], x2=1, y2=1)
    r = 30 * grow
    return path(f"M{40 - r:.1f},{40 - r * 0.6:.1f} Q{40 + r * 1.1:.1f},{40 - r * 0.2:.1f} {40 - r * 0.3:.1f},"
                f"{40 + r * 0.9:.1f} Q{40 + r * 0.5:.1f},{40:.1f} {40 - r:.1f},{40 - r * 0.6:.1f} Z",
                fill=glow, stroke=light, stroke_width=width * fade, stroke_opacity=fade)


def _thrust(d, frame, tone):
    light, main = tone
    fade = (0.8, 1.0, 0.4)[frame - 1]
    reach = (40, 60, 70)[frame - 1]
    lines = [path(f"M{6 + i * 3},{40 + dy} L{6 + reach - abs(dy)},{40 + dy}", stroke=light if dy == 0 else main,
                  stroke_width=3 - abs(dy) / 4, stroke_opacity=fade, stroke_linecap="round")
             for i, dy in enumerate((-8, -4, 0, 4, 8))]
    return group(*lines, shape("circle", cx=6 + reach, cy=40, r=5 * fade + 2, fill=light, fill_opacity=fade))


def _arrow(d, frame, tone):
    light, main = tone
    flicker = (0, 1.5, 0.5)[frame - 1]
    return group(
        path(f"M{8 - flicker},40 L64,40", stroke=P.OCHRE, stroke_width=2.2, stroke_linecap="round"),
        path("M64,35 L76,40 L64,45 Z", fill=P.SILVER_LIGHT, stroke=P.INK, stroke_width=0.8),
        path(f"M8,40 L{2 - flicker},34 M8,40 L{2 - flicker},46 M13,40 L{7 - flicker},34 M13,40 L{7 - flicker},46",
             stroke=main, stroke_width=1.6),
        path(f"M{12 - flicker * 2},40 L{40 - flicker},40", stroke=light, stroke_width=4, stroke_opacity=0.35,
             stroke_linecap="round"),
    )


def _burst(d, frame, tone):
    light, main = tone
    r = (10, 20, 26)[frame - 1]
    fade = (1.0, 0.85, 0.35)[frame - 1]
    points = []
    for i in range(16):
        radius = r if i % 2 == 0 else r * 0.45
        x, y = _polar((40, 40), radius, i * 22.5 - 90)
        points.append(f"{x:.1f},{y:.1f}")
    fill = d.radial("burst", [(0, P.PARCHMENT_LIGHT, fade), (0.5, light, fade), (1, main, fade * 0.6)])
    return shape("polygon", points=" ".join(points), fill=fill, stroke=main, stroke_width=1, stroke_opacity=fade)


def strike(ident, weapon="sword", kind="attack"):
    """Frame `ident` of a strike: the swing, thrust or arrow of an attack, its fiercer crit, or a hit ("hit")."""
    frame = _id(ident)
    if frame > 3:
        raise ValueError("a strike has 3 frames")
    if weapon not in WEAPONS:
        raise ValueError(f"unknown weapon {weapon} (one of {', '.join(WEAPONS)})")
    if kind not in ("attack", "crit", "hit"):
        raise ValueError(f"unknown strike {kind} (attack, crit or hit)")
    d = Drawing(EFFECT_SIZE, EFFECT_SIZE)
    tone = (P.SILVER_LIGHT, P.JADE_LIGHT) if kind == "attack" else (P.GOLD_LIGHT, P.RED_LIGHT)
    if kind == "hit":
        d.add(_burst(d, frame, (P.GOLD_LIGHT, P.RED)))
    elif weapon == "sword":
        d.add(_slash(d, frame, tone, 2 if kind == "attack" else 3.5))
    elif weapon == "spear":
        d.add(_thrust(d, frame, tone))
    else:
        d.add(_arrow(d, frame, tone))
        if kind == "crit":
            d.add(shape("ellipse", cx=70, cy=40, rx=9, ry=6, fill=P.RED_LIGHT, fill_opacity=0.5))
    return d


FIELDS = {
    # sky, far hills, ground: the picture numbers of the sections' scenes and of the arena and the team war
    1: ((P.INDIGO, P.INDIGO_LIGHT), P.INK_SOFT, (P.OCHRE, P.GOLD_DARK)),
    4: ((P.RED_DARK, P.RED_LIGHT), P.INK, (P.PARCHMENT_DARK, P.OCHRE)),
    11: ((P.JADE_DARK, P.JADE_LIGHT), P.JADE_DARK, (P.OCHRE_LIGHT, P.OCHRE)),
    12: ((P.INK, P.PURPLE_LIGHT), P.INK_SOFT, (P.GREY, P.INK_SOFT)),
}


def field(ident, width="320", height="480"):
    """A fight's background: sky, a range of hills and the ground the fighters stand on, in the scene's colours."""
    ident = _id(ident)
    (sky_top, sky_low), hills, (ground_top, ground_low) = FIELDS.get(ident, FIELDS[11])
    w, h = float(width), float(height)
    d = Drawing(w, h, (0, 0, 320, 480))
    sky = d.linear("sky", [sky_top, (1, sky_low)])
    ground = d.linear("ground", [ground_top, (1, ground_low)])
    d.add(shape("rect", x=0, y=0, width=320, height=480, fill=sky))
    d.add(shape("circle", cx=250, cy=90, r=26, fill=P.PARCHMENT_LIGHT, fill_opacity=0.55))
    d.add(path("M0,250 L40,200 L80,225 L130,170 L180,215 L220,185 L270,225 L320,195 L320,300 L0,300 Z",
               fill=hills, fill_opacity=0.75))
    d.add(path("M0,270 Q80,240 160,262 Q240,280 320,255 L320,320 L0,320 Z", fill=hills, fill_opacity=0.45))
    d.add(shape("rect", x=0, y=290, width=320, height=190, fill=ground))
    for x, y in ((30, 330), (120, 360), (210, 340), (280, 390), (70, 420), (180, 440)):
        d.add(path(f"M{x},{y} q4,-8 8,0 M{x + 6},{y} q3,-6 6,0", fill="none", stroke=P.INK_SOFT,
                   stroke_width=1.2, stroke_opacity=0.5))
    d.add(path("M0,300 Q160,290 320,300", fill="none", stroke=P.INK, stroke_opacity=0.3, stroke_width=2))
    return d


def ring(size="44"):
    """A beauty's charge ring: a gold band that the fight shows only in part."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 44, 44))
    band = d.linear("band", [P.GOLD_LIGHT, P.GOLD, (1, P.RED_LIGHT)])
    d.add(shape("circle", cx=22, cy=22, r=19, fill="none", stroke=band, stroke_width=4))
    return d


def effect_icon(ident, up="1", size="14"):
    """A buff's (up) or debuff's (down) icon: the effect's mark beside an arrow of its direction."""
    ident = _id(ident)
    rising = up == "1"
    s = float(size)
    d = Drawing(s, s, (0, 0, 28, 28))
    tone = (P.JADE_LIGHT, P.JADE, P.JADE_DARK) if rising else (P.RED_LIGHT, P.RED, P.RED_DARK)
    back = d.radial("back", list(tone))
    d.add(shape("rect", x=1, y=1, width=26, height=26, rx=6, fill=back, stroke=P.INK, stroke_width=1.5))
    marks = ("M8,20 L20,8 M14,8 H20 V14", "M14,6 L21,9 V15 Q21,20 14,23 Q7,20 7,15 V9 Z",
             "M9,19 Q14,4 19,19 Q14,14 9,19 Z", "M14,6 A8,8 0 1 0 14,22 A5,8 0 1 1 14,6 Z")
    d.add(path(marks[(ident - 1) % len(marks)], fill=P.PARCHMENT_LIGHT, stroke=P.INK, stroke_width=1))
    arrow = "M22,4 L26,10 H23.5 V14 H20.5 V10 H18 Z" if rising else "M22,14 L26,8 H23.5 V4 H20.5 V8 H18 Z"
    d.add(path(arrow, fill=P.GOLD_LIGHT, stroke=P.INK, stroke_width=0.8))
    return d


def swords(size="32", tone="gold"):
    """Two crossed swords: who fights next, or the merit of an alliance."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 32, 32))
    metal = d.linear("metal", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)] if tone == "gold"
                     else [P.SILVER_LIGHT, P.SILVER, (1, P.SILVER_DARK)])
    for flip in (False, True):
        transform = "translate(32,0) scale(-1,1)" if flip else None
        d.add(group(
            path("M5,27 L24,6 L27,5 L26,8 L7,29 Z", fill=metal, stroke=P.INK, stroke_width=1),
            path("M6,21 L11,26", stroke=P.RED_DARK, stroke_width=2.5, stroke_linecap="round"),
            transform=transform))
    return d


GENERATORS = {"fighter": fighter, "strike": strike, "field": field, "ring": ring, "effect_icon": effect_icon,
              "swords": swords}
