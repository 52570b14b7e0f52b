"""Families of pictures composed from parts by id: portraits, prop and reward icons, skill icons and country flags.

A picture depends only on its id, so every build draws the same one, and neighbouring ids differ in the parts that show
most (a portrait's headdress and robe, an icon's kind and colour).
"""
import random

from art import palette as P
from art.svg import Drawing, group, label, path, shape
from art.theme import TONES, ingot

HEADDRESSES = ("scholar", "official", "helmet", "topknot", "bun", "headband", "crown", "veil")
FEMALE = {"bun", "veil"}
# Ids up to this are the generic faces; the ones above are the named figures of the sample tables.
GENERIC_FACES = 40
# The named figures who are women, as the figure table's gender has them; the others are men.
WOMEN_FIGURES = {102, 103}
FACES = ("oval", "round", "long")
# Each crop: the part of the 200 x 400 figure it shows, and its size in design points.
CROPS = {
    "head": ((45, 22, 110, 110), 64, 64),
    "half": ((0, 20, 200, 267), 120, 160),
    "whole": ((0, 0, 200, 400), 150, 300),
}


def _id(value):
    number = int(value)
    if number < 1:
        raise ValueError(f"id {number} is not positive")
    return number


def features(ident):
    """The parts of portrait `ident`: distinct in (headdress, robe), and in (headdress, face, skin) that the head shows,
    for ids 1 to 40."""
    rng = random.Random(ident * 7919)
    # Ids 1 and 2 are the man and the woman that a player's gender picks; every eighth id shares a headdress, and those
    # differ in skin and, past four of them, in the shape of the face.
    headdress = HEADDRESSES[(ident + 2) % len(HEADDRESSES)]
    if ident > GENERIC_FACES and (headdress in FEMALE) != (ident in WOMEN_FIGURES):
        # a named figure's turn of headdresses gave it the other sex: one of its own sex's instead
        own = [h for h in HEADDRESSES if (h in FEMALE) == (ident in WOMEN_FIGURES)]
        headdress = own[ident % len(own)]
    round_ = (ident - 1) // len(HEADDRESSES)
    female = headdress in FEMALE
    return {
        "headdress": headdress,
        "female": female,
        "robe": P.ROBES[(ident + ident // len(HEADDRESSES)) % len(P.ROBES)],
        "trim": (P.GOLD, P.PARCHMENT_LIGHT, P.JADE_LIGHT, P.RED_LIGHT)[ident % 4],
        "face": FACES[(ident + 2 * (round_ // len(P.SKINS))) % len(FACES)],
        "skin": P.SKINS[round_ % len(P.SKINS)],
        "old": not female and ident % 5 == 0,
        "beard": None if female else ("none", "goatee", "long", "moustache")[(ident // 2) % 4],
        "brow": rng.choice((0, 1, 2)),
        "hair": P.HAIRS[rng.randrange(3)],
    }


def _face_outline(kind):
    return {
        "oval": "M70,92 C70,58 130,58 130,92 C130,118 116,132 100,134 C84,132 70,118 70,92 Z",
        "round": "M67,94 C67,56 133,56 133,94 C133,120 118,130 100,131 C82,130 67,120 67,94 Z",
        "long": "M72,90 C72,56 128,56 128,90 C128,122 114,138 100,140 C86,138 72,122 72,90 Z",
    }[kind]


def _robe(d, f):
    main, light = f["robe"]
    cloth = d.linear("cloth", [light, (0.35, main), (1, P.INK)])
    sleeve = d.linear("sleeve", [main, (1, P.INK_SOFT)], x2=1, y2=0)
    trim = f["trim"]
    return group(
        # body and skirt
        path("M58,152 Q100,140 142,152 L172,396 Q100,404 28,396 Z", fill=cloth, stroke=P.INK, stroke_width=2.2,
             stroke_linejoin="round"),
        # wide sleeves, hands folded in front
        path("M58,152 Q34,160 30,220 L24,300 Q50,312 78,292 L86,200 Z", fill=sleeve, stroke=P.INK, stroke_width=2),
        path("M142,152 Q166,160 170,220 L176,300 Q150,312 122,292 L114,200 Z", fill=sleeve, stroke=P.INK,
             stroke_width=2),
        path("M78,292 Q100,300 122,292 L118,270 Q100,262 82,270 Z", fill=main, stroke=P.INK, stroke_width=1.8),
        # the crossed collar, left over right
        path("M84,146 L118,238 M116,146 L100,180", fill="none", stroke=trim, stroke_width=7, stroke_linecap="round"),
        path("M84,146 L118,238 M116,146 L100,180", fill="none", stroke=P.INK, stroke_width=1, stroke_opacity=0.6),
        # sash
        shape("rect", x=66, y=232, width=68, height=14, fill=P.RED_DARK if main != P.RED else P.GOLD_DARK,
              stroke=P.INK, stroke_width=1.4),
        path("M104,246 L100,300 M110,246 L112,296", stroke=trim, stroke_width=3, stroke_linecap="round"),
        # hem band
        path("M31,380 Q100,390 169,380", fill="none", stroke=trim, stroke_width=5),
    )


def _hair_back(f):
    hair = "#d8d3ca" if f["old"] else f["hair"]
    if f["female"]:
        return path("M64,90 C60,40 140,40 136,90 L142,170 Q100,182 58,170 Z", fill=hair, stroke=P.INK, stroke_width=1.5)
    return path("M68,92 C64,52 136,52 132,92 L134,118 Q100,128 66,118 Z", fill=hair)


def _face(d, f):
    skin, shade = f["skin"]
    face = d.radial("face", [skin, (1, shade)], cy=0.4, r=0.7)
    parts = [
        shape("rect", x=89, y=120, width=22, height=32, fill=shade, stroke=P.INK, stroke_width=1.4),
        path(_face_outline(f["face"]), fill=face, stroke=P.INK, stroke_width=2),
    ]
    brow = ("M80,88 Q88,83 95,87 M105,87 Q112,83 120,88", "M80,89 L95,85 M105,85 L120,89",
            "M81,86 Q88,88 95,88 M105,88 Q112,88 119,86")[f["brow"]]
    parts += [
        path(brow, fill="none", stroke=P.INK, stroke_width=2.6 if not f["female"] else 1.6, stroke_linecap="round"),
        path("M82,98 Q88,94 94,98 Q88,101 82,98 Z M106,98 Q112,94 118,98 Q112,101 106,98 Z", fill=P.INK),
        path("M100,102 Q98,110 96,113 Q100,115 103,113", fill="none", stroke=shade, stroke_width=1.5),
    ]
    if f["female"]:
        parts += [
            path("M93,121 Q100,125 107,121 Q100,119 93,121 Z", fill=P.RED),
            shape("ellipse", cx=82, cy=111, rx=6, ry=3.5, fill=P.RED_LIGHT, fill_opacity=0.35),
            shape("ellipse", cx=118, cy=111, rx=6, ry=3.5, fill=P.RED_LIGHT, fill_opacity=0.35),
        ]
    else:
        parts.append(path("M92,121 Q100,124 108,121", fill="none", stroke=P.INK_SOFT, stroke_width=1.6))
        beard = "#d8d3ca" if f["old"] else f["hair"]
        strokes = {
            "goatee": "M94,127 Q100,146 106,127 Z",
            "long": "M88,124 Q100,176 112,124 Q100,132 88,124 Z M84,116 Q78,140 80,150 M116,116 Q122,140 120,150",
            "moustache": "M86,118 Q100,112 114,118 Q100,116 86,118 Z",
        }.get(f["beard"])
        if strokes:
            parts.append(path(strokes, fill=beard, stroke=beard, stroke_width=2.5, stroke_linejoin="round"))
    hair = "#d8d3ca" if f["old"] else f["hair"]
    parts.append(path("M68,92 C64,48 136,48 132,92 C124,72 110,66 100,70 C90,66 76,72 68,92 Z", fill=hair,
                      stroke=P.INK, stroke_width=1.4))
    return group(*parts)


def _with_ribbons(cap, ribbons, colour):
    """A soft cap or band with its two ribbons hanging behind the head."""
    return group(
        path(cap, fill=colour, stroke=P.INK, stroke_width=1.5),
        path(ribbons, fill="none", stroke=colour, stroke_width=4, stroke_linecap="round"),
    )


def _headdress(d, f):
    kind = f["headdress"]
    metal = d.linear("metal", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)])
    if kind == "scholar":
        return _with_ribbons("M66,78 C62,32 138,32 134,78 Q100,66 66,78 Z",
                             "M132,70 Q150,90 146,130 M136,66 Q160,84 158,122", P.INK)
    if kind == "official":
        return group(
            path("M34,58 H166 V64 H34 Z", fill=P.INK),
            path("M68,80 L70,40 Q100,28 130,40 L132,80 Q100,70 68,80 Z", fill=P.INK, stroke=P.INK, stroke_width=1.5),
            shape("rect", x=92, y=46, width=16, height=10, rx=2, fill=metal, stroke=P.INK, stroke_width=1),
        )
    if kind == "helmet":
        return group(
            path("M100,12 Q92,24 100,30 Q108,24 100,12 Z", fill=P.RED, stroke=P.INK, stroke_width=1.2),
            path("M96,30 H104 V38 H96 Z", fill=metal, stroke=P.INK, stroke_width=1),
            path("M62,92 C58,36 142,36 138,92 L132,100 C130,74 70,74 68,100 Z", fill=metal, stroke=P.INK,
                 stroke_width=2),
            path("M66,80 Q100,64 134,80", fill="none", stroke=P.RED_DARK, stroke_width=4),
            path("M62,92 L54,130 L72,120 Z M138,92 L146,130 L128,120 Z", fill=metal, stroke=P.INK, stroke_width=1.5),
        )
    if kind == "topknot":
        return group(
            shape("ellipse", cx=100, cy=48, rx=14, ry=12, fill="#d8d3ca" if f["old"] else f["hair"], stroke=P.INK,
                  stroke_width=1.4),
            path("M88,50 Q100,30 112,50 Z", fill=metal, stroke=P.INK, stroke_width=1.2),
            path("M74,46 L128,40", stroke=P.GOLD_LIGHT, stroke_width=2.5, stroke_linecap="round"),
            shape("circle", cx=128, cy=40, r=3, fill=P.JADE, stroke=P.INK, stroke_width=0.8),
        )
    if kind == "bun":
        return group(
            shape("ellipse", cx=100, cy=46, rx=26, ry=18, fill=f["hair"], stroke=P.INK, stroke_width=1.4),
            shape("ellipse", cx=76, cy=56, rx=12, ry=10, fill=f["hair"], stroke=P.INK, stroke_width=1.2),
            path("M110,38 L150,26", stroke=P.GOLD, stroke_width=2.5, stroke_linecap="round"),
            path("M150,26 L152,44 M146,28 L144,46", stroke=P.GOLD_LIGHT, stroke_width=1.2),
            shape("circle", cx=152, cy=46, r=2.5, fill=P.RED_LIGHT),
            shape("circle", cx=144, cy=48, r=2.5, fill=P.JADE_LIGHT),
            group(*(shape("circle", cx=120 + dx, cy=54 + dy, r=4, fill=P.RED_LIGHT, stroke=P.RED_DARK, stroke_width=0.8)
                    for dx, dy in ((0, 0), (6, -4), (5, 5))),
                  shape("circle", cx=124, cy=54, r=2, fill=P.GOLD_LIGHT)),
        )
    if kind == "headband":
        return _with_ribbons("M68,76 Q100,64 132,76 L132,84 Q100,72 68,84 Z",
                             "M68,80 Q54,92 50,118 M70,82 Q62,100 62,124", P.RED)
    if kind == "crown":
        jade = d.linear("jade", [P.JADE_LIGHT, (1, P.JADE_DARK)])
        return group(
            path("M78,62 L80,36 L92,48 L100,28 L108,48 L120,36 L122,62 Q100,56 78,62 Z", fill=metal, stroke=P.INK,
                 stroke_width=1.6, stroke_linejoin="round"),
            shape("circle", cx=100, cy=48, r=5, fill=jade, stroke=P.INK, stroke_width=1),
            path("M70,60 L130,60", stroke=P.GOLD_DARK, stroke_width=2),
        )
    # veil: a fine gauze falling from a jewelled band
    gauze = d.linear("gauze", [(0, P.PARCHMENT_LIGHT, 0.5), (0.5, P.PARCHMENT_LIGHT, 0.12),
                               (1, P.PARCHMENT_LIGHT, 0.3)])
    return group(
        path("M62,70 C62,30 138,30 138,70 L150,170 Q100,160 50,170 Z", fill=gauze, stroke=P.PARCHMENT_DARK,
             stroke_width=1),
        path("M66,66 Q100,54 134,66", fill="none", stroke=metal, stroke_width=3),
        shape("circle", cx=100, cy=59, r=3.5, fill=P.RED, stroke=P.GOLD_LIGHT, stroke_width=1),
    )


def portrait(ident, crop="whole"):
    """A character drawn whole, then cropped to the head, the half or the whole figure."""
    if crop not in CROPS:
        raise ValueError(f"unknown crop {crop} (one of {', '.join(CROPS)})")
    view, width, height = CROPS[crop]
    f = features(_id(ident))
    d = Drawing(width, height, view)
    d.add(_hair_back(f), _robe(d, f), _face(d, f), _headdress(d, f))
    return d


def _tint(ident, count):
    return P.ROBES[(ident - 1) // count % len(P.ROBES)]


def _icon_canvas(size):
    s = float(size)
    return Drawing(s, s, (0, 0, 64, 64))


PROPS = ("gourd", "scroll", "chest", "sword", "pendant", "pouch", "herb", "seal")


def prop(ident, size="48", kind=None):
    """A prop's icon: its kind from the id (or named, for a prop the round would draw as something else), its colour
    from the id's round through the kinds."""
    ident = _id(ident)
    if kind is not None and kind not in PROPS + ("bun",):
        raise ValueError(f"unknown prop kind {kind}")
    kind = kind or PROPS[(ident - 1) % len(PROPS)]
    main, light = _tint(ident, len(PROPS))
    d = _icon_canvas(size)
    fill = d.linear("fill", [light, main, (1, P.INK)])
    metal = d.linear("metal", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)])
    line = dict(stroke=P.INK, stroke_width=1.8, stroke_linejoin="round")
    if kind == "bun":  # a steamed bun, pleated at its top, on a bamboo mat
        dough = d.radial("dough", ["#ffffff", (0.7, P.PARCHMENT_LIGHT), (1, P.PARCHMENT_DARK)], cy=0.35)
        d.add(
            shape("ellipse", cx=32, cy=52, rx=24, ry=6, fill=P.OCHRE, stroke=P.INK, stroke_width=1.2),
            path("M10,48 C10,26 22,16 32,16 C42,16 54,26 54,48 Z", fill=dough, **line),
            path("M32,16 Q27,24 24,30 M32,16 Q32,24 32,30 M32,16 Q37,24 40,30", fill="none", stroke=P.INK_SOFT,
                 stroke_width=1.4, stroke_linecap="round"),
            shape("circle", cx=32, cy=17, r=2.5, fill=P.RED, stroke=P.RED_DARK, stroke_width=0.8),
        )
    elif kind == "gourd":
        d.add(
            path("M32,8 V14", stroke=P.OCHRE, stroke_width=4, stroke_linecap="round"),
            path("M32,14 C22,14 22,28 28,30 C14,34 12,58 32,58 C52,58 50,34 36,30 C42,28 42,14 32,14 Z", fill=fill,
                 **line),
            path("M24,30 H40", stroke=P.RED, stroke_width=3),
            path("M40,30 Q48,34 46,44", fill="none", stroke=P.RED, stroke_width=2),
            shape("ellipse", cx=26, cy=44, rx=4, ry=7, fill="#ffffff", fill_opacity=0.3),
        )
    elif kind == "scroll":
        paper = d.linear("paper", [P.PARCHMENT_LIGHT, (1, P.PARCHMENT_DARK)], x2=1, y2=0)
        d.add(
            shape("rect", x=14, y=14, width=36, height=36, fill=paper, **line, transform="rotate(-30 32 32)"),
            group(shape("rect", x=10, y=10, width=44, height=6, rx=3, fill=fill, **line),
                  shape("rect", x=10, y=48, width=44, height=6, rx=3, fill=fill, **line),
                  path("M22,22 V42 M30,22 V38 M38,22 V42", stroke=P.INK_SOFT, stroke_width=2),
                  transform="rotate(-30 32 32)"),
        )
    elif kind == "chest":
        d.add(
            path("M8,30 Q8,14 32,14 Q56,14 56,30 Z", fill=fill, **line),
            shape("rect", x=8, y=30, width=48, height=24, rx=2, fill=fill, **line),
            path("M8,30 H56 M20,15 V54 M44,15 V54", stroke=metal, stroke_width=3),
            shape("rect", x=27, y=26, width=10, height=12, rx=2, fill=metal, **line),
        )
    elif kind == "sword":
        blade = d.linear("blade", [P.SILVER_LIGHT, (1, P.SILVER_DARK)], x2=1, y2=0)
        d.add(group(
            path("M29,4 L35,4 L35,42 L32,48 L29,42 Z", fill=blade, **line),
            shape("rect", x=20, y=40, width=24, height=5, rx=2, fill=metal, **line),
            shape("rect", x=29, y=45, width=6, height=12, fill=fill, **line),
            shape("circle", cx=32, cy=59, r=3, fill=metal, **line),
            path("M32,58 Q38,62 36,64", stroke=P.RED, stroke_width=2, fill="none"),
            transform="rotate(35 32 32)"))
    elif kind == "pendant":
        jade = d.radial("jade", [light, main, (1, P.INK)], cy=0.35)
        d.add(
            path("M32,4 V14", stroke=P.RED, stroke_width=2),
            shape("circle", cx=32, cy=32, r=18, fill=jade, **line),
            shape("circle", cx=32, cy=32, r=6, fill=P.PARCHMENT_LIGHT, **line),
            path("M32,50 V60 M28,52 L26,62 M36,52 L38,62", stroke=P.RED, stroke_width=2, stroke_linecap="round"),
            path("M22,24 Q26,18 32,18", fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=2),
        )
    elif kind == "pouch":
        d.add(
            path("M22,20 Q12,34 14,46 Q18,58 32,58 Q46,58 50,46 Q52,34 42,20 Z", fill=fill, **line),
            path("M22,20 Q32,12 42,20 L40,14 Q32,8 24,14 Z", fill=fill, **line),
            path("M22,20 Q32,24 42,20", stroke=metal, stroke_width=3, fill="none"),
            path("M32,32 l6,6 l-6,6 l-6,-6 Z", fill=metal, stroke=P.INK, stroke_width=1),
        )
    elif kind == "herb":
        d.add(
            path("M32,60 Q30,40 34,12", fill="none", stroke=P.JADE_DARK, stroke_width=2.5),
            *(path(f"M{32 + dx * 0.2:g},{y:g} q{dx:g},-10 {dx * 1.6:g},-4 q-{dx:g},8 -{dx * 1.6:g},4 Z",
                   fill=light if dx > 0 else main, stroke=P.INK, stroke_width=1.3)
              for dx, y in ((10, 22), (-10, 30), (11, 38), (-10, 46))),
            shape("circle", cx=34, cy=10, r=5, fill=P.RED_LIGHT, stroke=P.INK, stroke_width=1.3),
        )
    else:  # seal
        stone = d.linear("stone", [light, (1, main)])
        d.add(
            path("M20,30 Q20,10 32,10 Q44,10 44,30 Z", fill=stone, **line),
            shape("circle", cx=32, cy=18, r=4, fill=P.INK, fill_opacity=0.5),
            shape("rect", x=14, y=30, width=36, height=26, rx=3, fill=stone, **line),
            shape("rect", x=18, y=34, width=28, height=18, fill=P.RED, stroke=P.RED_DARK, stroke_width=1),
            label(32, 49, "印", 14, fill=P.PARCHMENT_LIGHT, weight="bold"),
        )
    return d


ITEMS = ("sword", "armour", "boots", "helmet", "ring", "amulet")


WEAPONS = ("sabre", "sword", "bow")


def item(ident, size="48", weapon=None):
    """An equipment's icon: the last two digits of the id choose the part worn, the hundreds its colour. A weapon
    named with weapon= is drawn as that weapon: a sabre, a straight sword or a bow."""
    ident = _id(ident)
    if weapon is not None and weapon not in WEAPONS:
        raise ValueError(f"unknown weapon {weapon} (one of {', '.join(WEAPONS)})")
    kind = weapon or ITEMS[(ident % 100 - 1) % len(ITEMS)]
    main, light = P.ROBES[(ident // 100 + (ident % 100 - 1) // len(ITEMS)) % len(P.ROBES)]
    d = _icon_canvas(size)
    fill = d.linear("fill", [light, main, (1, P.INK)])
    metal = d.linear("metal", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)])
    steel = d.linear("steel", [P.SILVER_LIGHT, P.SILVER, (1, P.SILVER_DARK)], x2=1, y2=0)
    line = dict(stroke=P.INK, stroke_width=1.8, stroke_linejoin="round")
    if kind == "bow":  # a strung bow with an arrow across it
        d.add(group(
            path("M22,6 Q52,32 22,58", fill="none", stroke=P.RED_DARK, stroke_width=5, stroke_linecap="round"),
            path("M22,6 Q52,32 22,58", fill="none", stroke=fill, stroke_width=2.4, stroke_linecap="round"),
            path("M22,6 L22,58", stroke=P.PARCHMENT_LIGHT, stroke_width=1.2),
            path("M10,32 H50", stroke=P.OCHRE, stroke_width=2.4, stroke_linecap="round"),
            path("M50,32 L43,28 L44,32 L43,36 Z", fill=steel, stroke=P.INK, stroke_width=1),
            path("M10,32 L6,28 M10,32 L6,36 M14,32 L10,28 M14,32 L10,36", stroke=P.RED, stroke_width=1.6),
            transform="rotate(-30 32 32)"))
    elif weapon == "sword":  # a straight double-edged sword
        d.add(group(
            path("M29,4 L35,4 L35,42 L32,48 L29,42 Z", fill=steel, **line),
            shape("rect", x=20, y=40, width=24, height=5, rx=2, fill=metal, **line),
            shape("rect", x=29, y=45, width=6, height=12, fill=fill, **line),
            shape("circle", cx=32, cy=59, r=3, fill=metal, **line),
            transform="rotate(35 32 32)"))
    elif kind in ("sword", "sabre"):  # a broad sabre with a coloured hilt
        d.add(group(
            path("M28,6 Q40,18 36,44 L28,44 Q32,24 28,6 Z", fill=steel, **line),
            shape("rect", x=22, y=43, width=20, height=5, rx=2, fill=metal, **line),
            shape("rect", x=28, y=48, width=7, height=12, rx=2, fill=fill, **line),
            transform="rotate(30 32 32)"))
    elif kind == "armour":  # a coat of lacquered scales
        d.add(
            path("M18,10 L26,8 Q32,14 38,8 L46,10 L54,22 L48,28 L46,56 H18 L16,28 L10,22 Z", fill=fill, **line),
            *(path(f"M18,{y} Q25,{y + 5} 32,{y} Q39,{y + 5} 46,{y}", fill="none", stroke=P.GOLD, stroke_width=1.3)
              for y in (26, 34, 42, 50)),
            path("M26,8 Q32,20 38,8", fill="none", stroke=P.GOLD_LIGHT, stroke_width=2),
        )
    elif kind == "boots":
        d.add(
            path("M20,8 H36 V40 L52,46 Q56,56 48,56 H16 Q14,48 18,40 Z", fill=fill, **line),
            path("M20,14 H36 M16,50 H52", stroke=metal, stroke_width=3),
        )
    elif kind == "helmet":
        d.add(
            path("M32,1 Q27,8 32,12 Q37,8 32,1 Z", fill=P.RED, stroke=P.INK, stroke_width=1.2),
            path("M14,46 L12,62 L26,54 V46 Z M50,46 L52,62 L38,54 V46 Z", fill=fill, **line),
            path("M12,44 C12,20 24,12 32,10 C40,12 52,20 52,44 Z", fill=steel, **line),
            path("M8,44 H56 V49 H8 Z", fill=metal, **line),
            path("M32,16 V44", stroke=metal, stroke_width=3),
            path("M18,28 Q22,20 28,18", fill="none", stroke="#ffffff", stroke_opacity=0.6, stroke_width=2),
        )
    elif kind == "ring":
        d.add(
            shape("circle", cx=32, cy=38, r=16, fill="none", stroke=P.INK, stroke_width=8),
            shape("circle", cx=32, cy=38, r=16, fill="none", stroke=metal, stroke_width=5),
            path("M24,18 L32,8 L40,18 L32,26 Z", fill=fill, **line),
            path("M28,16 L32,11", stroke="#ffffff", stroke_opacity=0.6, stroke_width=1.5),
        )
    else:  # amulet: a locket on a cord
        d.add(
            path("M18,6 Q32,30 46,6", fill="none", stroke=P.RED, stroke_width=2.5),
            path("M32,24 L48,38 L32,58 L16,38 Z", fill=metal, **line),
            path("M32,31 L41,38 L32,50 L23,38 Z", fill=fill, stroke=P.INK, stroke_width=1),
        )
    return d


REWARDS = ("silver", "gold", "chest", "box")


def reward(ident, size="64"):
    """A reward's icon: piles of money and chests, richer as the id rises."""
    ident = _id(ident)
    kind = REWARDS[(ident - 1) % len(REWARDS)]
    tier = (ident - 1) // len(REWARDS)
    d = _icon_canvas(size)
    halo = d.radial("halo", [(0, P.GOLD_LIGHT, 0.5 + 0.1 * min(tier, 4)), (1, P.GOLD_LIGHT, 0)])
    d.add(shape("circle", cx=32, cy=32, r=31, fill=halo))
    if kind in ("silver", "gold"):
        count = 1 + min(tier, 2)
        spots = ((32, 42), (20, 46), (44, 46))[:count] if count < 3 else ((20, 46), (44, 46), (32, 34))
        for x, y in spots:
            d.add(ingot(d, kind, x, y, 0.62))
    else:
        tone = ("ochre", "red", "jade", "gold", "ink")[tier % 5]
        main, light = {"ochre": (P.OCHRE, P.OCHRE_LIGHT), "red": (P.RED, P.RED_LIGHT), "jade": (P.JADE, P.JADE_LIGHT),
                       "gold": (P.GOLD_DARK, P.GOLD), "ink": (P.INK_SOFT, P.GREY)}[tone]
        wood = d.linear("wood", [light, main, (1, P.INK)])
        metal = d.linear("metal", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)])
        line = dict(stroke=P.INK, stroke_width=1.8, stroke_linejoin="round")
        if kind == "chest":
            d.add(
                path("M6,30 Q6,12 32,12 Q58,12 58,30 Z", fill=wood, **line),
                shape("rect", x=6, y=30, width=52, height=26, rx=2, fill=wood, **line),
                path("M6,30 H58 M18,13 V56 M46,13 V56", stroke=metal, stroke_width=3.5),
                shape("circle", cx=32, cy=36, r=6, fill=metal, **line),
                shape("rect", x=30.5, y=35, width=3, height=6, fill=P.INK),
            )
        else:  # a box tied with a silk ribbon
            d.add(
                shape("rect", x=10, y=24, width=44, height=32, rx=2, fill=wood, **line),
                shape("rect", x=7, y=18, width=50, height=10, rx=2, fill=wood, **line),
                path("M32,18 V56", stroke=P.RED, stroke_width=6),
                path("M32,18 Q20,4 16,14 Q20,20 32,18 Q44,4 48,14 Q44,20 32,18 Z", fill=P.RED, **line),
                path("M10,40 H54", stroke=metal, stroke_width=2),
            )
    return d


EMBLEMS = ("flame", "wave", "blade", "shield", "whirl", "bolt", "leaf", "moon")
SKILL_TONES = ("red", "jade", "ink", "gold", "grey")


def skill(ident, size="56"):
    """A skill's icon: an emblem on a rounded plaque, its tone changing each round of emblems."""
    ident = _id(ident)
    emblem = EMBLEMS[(ident - 1) % len(EMBLEMS)]
    light, main, dark = TONES[SKILL_TONES[((ident - 1) // len(EMBLEMS) + (ident - 1)) % len(SKILL_TONES)]]
    d = _icon_canvas(size)
    back = d.radial("back", [light, main, (1, dark)], cy=0.3, r=0.75)
    rim = d.linear("rim", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)])
    mark = d.linear("mark", [P.PARCHMENT_LIGHT, (1, P.GOLD_LIGHT)])
    d.add(
        shape("rect", x=2, y=2, width=60, height=60, rx=10, fill=rim, stroke=P.INK, stroke_width=1.8),
        shape("rect", x=6, y=6, width=52, height=52, rx=7, fill=back, stroke=P.INK, stroke_width=1),
    )
    line = dict(fill=mark, stroke=P.INK, stroke_width=1.6, stroke_linejoin="round")
    shapes = {
        "flame": "M32,10 C40,22 48,28 46,40 C44,50 38,54 32,54 C24,54 18,48 18,40 C18,30 26,28 27,20 "
                 "C31,26 32,30 35,31 C37,24 34,16 32,10 Z",
        "wave": "M10,40 C16,28 26,24 34,30 C28,30 26,36 30,40 C36,46 48,40 54,30 "
                "C54,44 44,54 30,52 C20,51 12,46 10,40 Z",
        "blade": "M14,50 C24,26 38,14 54,10 C46,22 34,38 20,54 Z",
        "shield": "M32,10 L50,16 V32 C50,44 42,50 32,56 C22,50 14,44 14,32 V16 Z",
        "whirl": "M32,32 m0,-20 a20,20 0 1 1 -20,20 h8 a12,12 0 1 0 12,-12 a6,6 0 0 1 0,12 a2,2 0 0 1 0,-4 Z",
        "bolt": "M36,8 L18,36 H30 L26,56 L46,26 H34 Z",
        "leaf": "M14,50 C14,26 30,12 52,12 C52,34 38,50 14,50 Z M14,50 L40,24",
        "moon": "M40,10 A22,22 0 1 0 52,44 A18,18 0 1 1 40,10 Z",
    }
    d.add(path(shapes[emblem], **line))
    d.add(path("M10,18 Q12,10 20,9", fill="none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=2,
               stroke_linecap="round"))
    return d


# The seven countries' banners, by country id: each bears its country's character.
FLAGS = (("燕", P.INDIGO, P.INDIGO_LIGHT), ("赵", P.RED, P.RED_LIGHT), ("魏", P.JADE, P.JADE_LIGHT),
         ("韩", P.OCHRE, P.GOLD), ("楚", P.PURPLE, P.PURPLE_LIGHT), ("齐", P.GOLD_DARK, P.GOLD),
         ("秦", P.INK_SOFT, P.GREY))


def flag(ident, size="64"):
    """A country's banner: a swallow-tailed flag on a lacquered pole with the country's character."""
    ident = _id(ident)
    char, main, light = FLAGS[(ident - 1) % len(FLAGS)]
    d = _icon_canvas(size)
    cloth = d.linear("cloth", [light, main, (1, P.INK)], x2=1, y2=0.3)
    metal = d.linear("metal", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)])
    d.add(
        shape("rect", x=8, y=6, width=4, height=56, rx=1.5, fill=P.RED_DARK, stroke=P.INK, stroke_width=1.2),
        shape("circle", cx=10, cy=5, r=3.5, fill=metal, stroke=P.INK, stroke_width=1),
        path("M12,10 H56 Q52,18 56,26 Q50,34 56,44 L44,40 L34,50 L30,42 H12 Z", fill=cloth, stroke=P.INK,
             stroke_width=1.6, stroke_linejoin="round"),
        path("M12,13 H52", stroke=P.GOLD, stroke_width=1.5),
        path("M12,39 H30", stroke=P.GOLD, stroke_width=1.5),
        shape("circle", cx=30, cy=26, r=10, fill=P.PARCHMENT_LIGHT, stroke=P.GOLD, stroke_width=1.5),
        label(30, 31.5, char, 14, fill=main, weight="bold"),
    )
    return d


GENERATORS = {"portrait": portrait, "prop": prop, "item": item, "reward": reward, "skill": skill, "flag": flag}
