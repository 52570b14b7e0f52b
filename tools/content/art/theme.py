"""The theme: panels, buttons, frames, tabs, bars, badges, the close button, resource icons and digits.

Each generator takes the picture's parameters from its line in content/art/theme.pictures and returns a Drawing whose own
size is the design size (the low tier); the high tier renders the same drawing at twice the size.
"""
from art import palette as P
from art.svg import Drawing, group, label, path, shape

# Fill colours of the button and tab families: (light, main, dark).
TONES = {
    "red": (P.RED_LIGHT, P.RED, P.RED_DARK),
    "jade": (P.JADE_LIGHT, P.JADE, P.JADE_DARK),
    "gold": (P.GOLD_LIGHT, P.GOLD, P.GOLD_DARK),
    "ink": (P.INK_SOFT, "#2f2520", P.INK),
    "grey": (P.GREY_LIGHT, P.GREY, "#5f584d"),
    # a disabled button: dark enough that its pale title still reads
    "ash": (P.GREY, "#6e675c", "#4a443b"),
}


def _tone(name):
    if name not in TONES:
        raise ValueError(f"unknown tone {name} (one of {', '.join(TONES)})")
    return TONES[name]


def chamfer(x, y, w, h, c):
    """A rectangle with its corners cut at 45 degrees, the outline of buttons and plaques."""
    return (
        f"M{x + c:g},{y:g} H{x + w - c:g} L{x + w:g},{y + c:g} V{y + h - c:g} L{x + w - c:g},{y + h:g} "
        f"H{x + c:g} L{x:g},{y + h - c:g} V{y + c:g} Z"
    )


# A panel's corner curls: each starts this far in from both edges, runs CURL_SIZE further in and is stroked this wide.
CURL_START = 10
CURL_SIZE = 9
CURL_STROKE = 1.3


def curl_reach(curls="1", border="full", **_):
    """How far in from each edge the corner curls of a panel with these keys reach, in points (0 for none): a screen
    that cuts the panel in nine keeps its corners at least this wide, or the curls are stretched along the edges."""
    if curls == "0" or border == "thin":
        return 0
    return CURL_START + CURL_SIZE + CURL_STROKE / 2


def corner_curl(x, y, sx, sy, size, colour):
    """A small cloud curl in a panel's corner, mirrored by (sx, sy) to face inwards."""
    s = size
    d = (
        f"M{x:g},{y + sy * s:g} V{y:g} H{x + sx * s:g} "
        f"M{x + sx * s * 0.35:g},{y + sy * s * 0.75:g} a{s * 0.2:g},{s * 0.2:g} 0 1 {1 if sx * sy > 0 else 0} "
        f"{sx * s * 0.4:g},{-sy * s * 0.4:g}"
    )
    return path(d, fill="none", stroke=colour, stroke_width=CURL_STROKE, stroke_linecap="round")


def panel(width="96", height="96", tone="parchment", curls="1", border="full"):
    """A nine-slice panel: an ink outline, a gold trim and curls in the corners (unless curls=0), the middle plain.

    border=thin keeps only a fine gold line inside the outline, for cards whose text runs close to their edge."""
    w, h = float(width), float(height)
    d = Drawing(w, h)
    if tone == "parchment":
        fill = d.linear("fill", [P.PARCHMENT_LIGHT, P.PARCHMENT, (1, P.PARCHMENT_DARK)])
        trim, curl = P.GOLD_DARK, P.RED
    elif tone in TONES:
        light, main, dark = TONES[tone]
        fill = d.linear("fill", [main, (1, dark)])
        trim, curl = P.GOLD, P.GOLD_LIGHT
    else:
        raise ValueError(f"unknown tone {tone}")
    if border == "thin":
        d.add(
            shape("rect", x=0.75, y=0.75, width=w - 1.5, height=h - 1.5, rx=4, fill=fill, stroke=P.INK,
                  stroke_width=1.5),
            shape("rect", x=2.25, y=2.25, width=w - 4.5, height=h - 4.5, rx=3, fill="none", stroke=trim,
                  stroke_width=0.8, stroke_opacity=0.8),
        )
        return d
    if border != "full":
        raise ValueError(f"unknown border {border}")
    d.add(
        shape("rect", x=1, y=1, width=w - 2, height=h - 2, rx=7, fill=fill, stroke=P.INK, stroke_width=2),
        shape("rect", x=4.5, y=4.5, width=w - 9, height=h - 9, rx=4, fill="none", stroke=trim, stroke_width=1.4),
        shape("rect", x=7, y=7, width=w - 14, height=h - 14, rx=2, fill="none", stroke=trim, stroke_width=0.5,
              stroke_opacity=0.7),
    )
    if curls != "0":
        c = CURL_START
        for x, y, sx, sy in ((c, c, 1, 1), (w - c, c, -1, 1), (c, h - c, 1, -1), (w - c, h - c, -1, -1)):
            d.add(corner_curl(x, y, sx, sy, CURL_SIZE, curl))
    return d


def button(width="100", height="36", state="normal", tone="red"):
    """A plaque with cut corners, in the normal, pressed or disabled state."""
    w, h = float(width), float(height)
    if state not in ("normal", "pressed", "disabled"):
        raise ValueError(f"unknown state {state}")
    light, main, dark = _tone("ash" if state == "disabled" else tone)
    d = Drawing(w, h)
    drop = 1.5 if state == "pressed" else 0
    stops = [dark, main, (1, light)] if state == "pressed" else [light, main, (1, dark)]
    fill = d.linear("fill", stops)
    trim = "#b5ab95" if state == "disabled" else P.GOLD
    body = h - 3
    d.add(
        path(chamfer(1, 2.5, w - 2, body, 7), fill=P.INK, fill_opacity=0.55),  # the shadow beneath
        path(chamfer(1, 1 + drop, w - 2, body - drop, 7), fill=fill, stroke=P.INK, stroke_width=1.6),
        path(chamfer(4, 4 + drop, w - 8, body - 6 - drop, 5), fill="none", stroke=trim, stroke_width=1.2),
    )
    if state == "normal":
        shine = d.linear("shine", [(0, "#ffffff", 0.42), (1, "#ffffff", 0)])
        d.add(path(chamfer(5.5, 5, w - 11, (body - 6) * 0.45, 3), fill=shine))
    for x in (9, w - 9):
        d.add(shape("circle", cx=x, cy=(body + drop) / 2 + 1, r=1.7, fill=trim, stroke=P.INK, stroke_width=0.5))
    return d


def dot(size="8", lit="0"):
    """One dot of a page bar: the page shown is lit gold, the others are dim ink."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 10, 10))
    if lit == "1":
        fill = d.radial("fill", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)], cx=0.4, cy=0.35, r=0.7)
        d.add(shape("circle", cx=5, cy=5, r=4.2, fill=fill, stroke=P.INK, stroke_width=0.8))
    else:
        d.add(shape("circle", cx=5, cy=5, r=3.6, fill=P.INK, fill_opacity=0.45, stroke=P.PARCHMENT_DARK,
                    stroke_width=0.8))
    return d


def close(size="36"):
    """A round lacquer button with a gold cross."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 36, 36))
    ring = d.linear("ring", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)])
    fill = d.radial("fill", [P.RED_LIGHT, P.RED, (1, P.RED_DARK)], cy=0.35, r=0.65)
    cross = "M12,12 L24,24 M24,12 L12,24"
    d.add(
        shape("circle", cx=18, cy=19, r=16, fill=P.INK, fill_opacity=0.5),
        shape("circle", cx=18, cy=18, r=16, fill=ring, stroke=P.INK, stroke_width=1.5),
        shape("circle", cx=18, cy=18, r=12.5, fill=fill, stroke=P.GOLD_DARK, stroke_width=1),
        path(cross, stroke=P.INK, stroke_width=5, stroke_linecap="round"),
        path(cross, stroke=P.GOLD_LIGHT, stroke_width=2.8, stroke_linecap="round"),
        path("M10,14 a9,9 0 0 1 9,-6.5", fill="none", stroke="#ffffff", stroke_opacity=0.45, stroke_width=1.5,
             stroke_linecap="round"),
    )
    return d


def frame(size="60", tone="gold", form="square"):
    """The frame around an item or a portrait: a gold border with beads, over a dim inner well."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 60, 60))
    light, main, dark = _tone(tone)
    rim = d.linear("rim", [light, main, (1, dark)], x2=1)
    well = d.radial("well", [(0, P.INK_SOFT, 0.35), (1, P.INK, 0.75)])
    if form == "round":
        d.add(
            shape("circle", cx=30, cy=30, r=28, fill=rim, stroke=P.INK, stroke_width=1.6),
            shape("circle", cx=30, cy=30, r=23.5, fill=well, stroke=dark, stroke_width=1),
        )
    elif form == "square":
        d.add(
            shape("rect", x=1.5, y=1.5, width=57, height=57, rx=6, fill=rim, stroke=P.INK, stroke_width=1.6),
            shape("rect", x=5.5, y=5.5, width=49, height=49, rx=3, fill=well, stroke=dark, stroke_width=1),
        )
        for x, y in ((5.5, 5.5), (54.5, 5.5), (5.5, 54.5), (54.5, 54.5)):
            d.add(shape("circle", cx=x, cy=y, r=2.6, fill=P.RED, stroke=P.GOLD_LIGHT, stroke_width=0.8))
    else:
        raise ValueError(f"unknown form {form}")
    return d


def tab(width="80", height="30", state="normal"):
    """A tab with a rounded top: lacquer when selected, pale parchment otherwise."""
    w, h = float(width), float(height)
    d = Drawing(w, h)
    if state == "selected":
        fill, trim = d.linear("fill", [P.RED_LIGHT, P.RED, (1, P.RED_DARK)]), P.GOLD
    elif state == "normal":
        fill, trim = d.linear("fill", [P.PARCHMENT, (1, P.PARCHMENT_DARK)]), P.GOLD_DARK
    else:
        raise ValueError(f"unknown state {state}")
    outline = f"M1,{h:g} V9 Q1,1 9,1 H{w - 9:g} Q{w - 1:g},1 {w - 1:g},9 V{h:g} Z"
    inner = f"M4.5,{h:g} V10 Q4.5,4.5 10,4.5 H{w - 10:g} Q{w - 4.5:g},4.5 {w - 4.5:g},10 V{h:g}"
    d.add(
        path(outline, fill=fill, stroke=P.INK, stroke_width=1.6),
        path(inner, fill="none", stroke=trim, stroke_width=1),
    )
    return d


def bar(width="120", height="14", part="back", tone="red"):
    """A progress bar's back (a dark groove with a gold edge) or its fill (a bright rounded strip)."""
    w, h = float(width), float(height)
    d = Drawing(w, h)
    r = h / 2
    if part == "back":
        groove = d.linear("groove", [P.INK, (1, P.INK_SOFT)])
        d.add(
            shape("rect", x=0.75, y=0.75, width=w - 1.5, height=h - 1.5, rx=r - 0.75, fill=P.GOLD_DARK),
            shape("rect", x=2, y=2, width=w - 4, height=h - 4, rx=r - 2, fill=groove),
        )
    elif part == "fill":
        light, main, dark = _tone(tone)
        fill = d.linear("fill", [light, main, (1, dark)])
        d.add(
            shape("rect", x=2, y=2, width=w - 4, height=h - 4, rx=r - 2, fill=fill),
            shape("rect", x=r, y=3, width=w - 2 * r, height=max(1.0, h * 0.18), rx=1, fill="#ffffff",
                  fill_opacity=0.45),
        )
    elif part == "thumb":
        knob = d.radial("knob", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)], cy=0.35)
        d.add(
            shape("circle", cx=w / 2, cy=h / 2, r=min(w, h) / 2 - 1, fill=knob, stroke=P.INK, stroke_width=1.4),
            shape("circle", cx=w / 2, cy=h / 2, r=min(w, h) / 5, fill=P.RED, stroke=P.GOLD_DARK, stroke_width=0.8),
        )
    else:
        raise ValueError(f"unknown part {part}")
    return d


def badge(size="20"):
    """The red dot that marks something new; its number is a label laid over it."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 20, 20))
    fill = d.radial("fill", ["#f06a50", P.RED, (1, P.RED_DARK)], cx=0.4, cy=0.35, r=0.7)
    d.add(
        shape("circle", cx=10, cy=10, r=9, fill=fill, stroke=P.PARCHMENT_LIGHT, stroke_width=1.6),
        shape("ellipse", cx=8, cy=6, rx=3.5, ry=2, fill="#ffffff", fill_opacity=0.45),
    )
    return d


def sign(size="28", kind="plus"):
    """A round jade button with a plus or a minus."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 28, 28))
    fill = d.radial("fill", [P.JADE_LIGHT, P.JADE, (1, P.JADE_DARK)], cy=0.35, r=0.65)
    mark = {"plus": "M8,14 H20 M14,8 V20", "minus": "M8,14 H20"}.get(kind)
    if mark is None:
        raise ValueError(f"unknown kind {kind}")
    d.add(
        shape("circle", cx=14, cy=14, r=12.5, fill=fill, stroke=P.INK, stroke_width=1.4),
        shape("circle", cx=14, cy=14, r=10.5, fill="none", stroke=P.GOLD, stroke_width=1),
        path(mark, stroke=P.PARCHMENT_LIGHT, stroke_width=3, stroke_linecap="round"),
    )
    return d


def star(size="24", lit="1"):
    s = float(size)
    d = Drawing(s, s, (0, 0, 24, 24))
    points = "12,1.5 15,8.6 22.6,9.1 16.8,14 18.6,21.6 12,17.6 5.4,21.6 7.2,14 1.4,9.1 9,8.6"
    fill = d.linear("fill", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)]) if lit == "1" else P.GREY
    d.add(shape("polygon", points=points, fill=fill, stroke=P.INK, stroke_width=1.2, stroke_linejoin="round"))
    return d


def ingot(d, metal, cx=32, cy=36, scale=1.0):
    """A boat-shaped ingot of silver or gold, the money of the game."""
    light, main, dark = {
        "silver": (P.SILVER_LIGHT, P.SILVER, P.SILVER_DARK),
        "gold": (P.GOLD_LIGHT, P.GOLD, P.GOLD_DARK),
    }[metal]
    body = d.linear(f"{metal}body", [light, main, (1, dark)])
    top = d.radial(f"{metal}top", [light, (1, main)], cy=0.3)
    s = scale
    return group(
        path("M-26,-6 Q-30,-14 -20,-14 Q-14,-4 0,-4 Q14,-4 20,-14 Q30,-14 26,-6 Q22,14 0,14 Q-22,14 -26,-6 Z",
             fill=body, stroke=P.INK, stroke_width=1.6, stroke_linejoin="round"),
        shape("ellipse", cx=0, cy=-8, rx=11, ry=8, fill=top, stroke=P.INK, stroke_width=1.4),
        path("M-6,-12 Q0,-16 6,-12", fill="none", stroke="#ffffff", stroke_opacity=0.7, stroke_width=1.6,
             stroke_linecap="round"),
        path("M-20,2 Q0,10 20,2", fill="none", stroke=dark, stroke_width=1, stroke_opacity=0.8),
        transform=f"translate({cx},{cy}) scale({s})",
    )


def _glow(d, colour):
    halo = d.radial("halo", [(0, colour, 0.55), (1, colour, 0)])
    return shape("circle", cx=32, cy=32, r=31, fill=halo)


def resource(size="64", kind="m"):
    """A resource's icon, by its letter: silver, gold, exp, energy, travel points, prestige, alliance money."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 64, 64))
    if kind == "m":
        d.add(_glow(d, P.SILVER_LIGHT), ingot(d, "silver"))
    elif kind == "g":
        d.add(_glow(d, P.GOLD_LIGHT), ingot(d, "gold"))
    elif kind == "e":  # a bound book of learning with a jade clasp
        cover = d.linear("cover", [P.INDIGO_LIGHT, (1, P.INDIGO)], x2=1, y2=0)
        d.add(
            _glow(d, P.JADE_LIGHT),
            path("M14,14 L44,10 L50,50 L20,54 Z", fill=P.PARCHMENT_LIGHT, stroke=P.INK, stroke_width=1.5),
            path("M12,12 L42,8 L48,48 L18,52 Z", fill=cover, stroke=P.INK, stroke_width=1.6, stroke_linejoin="round"),
            path("M16,14 L19,50", stroke=P.GOLD, stroke_width=1.3),
            shape("rect", x=24, y=16, width=10, height=26, fill=P.PARCHMENT, stroke=P.INK, stroke_width=1,
                  transform="rotate(-8 29 29)"),
            label(29.5, 34, "经", 9, fill=P.INK, weight="bold", transform="rotate(-8 29 29)"),
        )
    elif kind == "j":  # a flame of vigour
        flame = d.linear("flame", [P.GOLD_LIGHT, "#f09a3a", (1, P.RED)])
        d.add(
            _glow(d, "#f3a14a"),
            path("M32,6 C40,18 50,24 48,40 C46,52 38,58 32,58 C24,58 16,52 16,41 C16,30 24,28 26,18 C30,24 30,28 34,30 "
                 "C36,22 34,14 32,6 Z", fill=flame, stroke=P.INK, stroke_width=1.6, stroke_linejoin="round"),
            path("M32,54 C26,54 23,49 24,43 C25,37 30,36 31,30 C36,36 40,40 39,46 C38,51 35,54 32,54 Z",
                 fill=P.GOLD_LIGHT, stroke=P.RED, stroke_width=0.8),
        )
    elif kind == "y":  # a bamboo hat of the traveller
        straw = d.linear("straw", [P.GOLD_LIGHT, (1, P.OCHRE)])
        d.add(
            _glow(d, P.GOLD_LIGHT),
            path("M4,42 Q32,2 60,42 Q32,50 4,42 Z", fill=straw, stroke=P.INK, stroke_width=1.6,
                 stroke_linejoin="round"),
            path("M32,14 L14,42 M32,14 L24,45 M32,14 L32,46 M32,14 L40,45 M32,14 L50,42", stroke=P.OCHRE,
                 stroke_width=1, fill="none"),
            path("M18,34 Q32,40 46,34", fill="none", stroke=P.RED, stroke_width=2.5),
            path("M22,44 Q30,58 40,46", fill="none", stroke=P.RED_DARK, stroke_width=1.5),
        )
    elif kind == "s":  # a medal of renown on a red ribbon
        medal = d.radial("medal", [P.GOLD_LIGHT, P.GOLD, (1, P.GOLD_DARK)], cy=0.35)
        d.add(
            _glow(d, P.GOLD_LIGHT),
            path("M22,4 L32,26 L42,4 Z M18,4 L28,28 M46,4 L36,28", fill=P.RED, stroke=P.INK, stroke_width=1.4,
                 stroke_linejoin="round"),
            shape("circle", cx=32, cy=38, r=18, fill=medal, stroke=P.INK, stroke_width=1.6),
            shape("circle", cx=32, cy=38, r=13, fill="none", stroke=P.GOLD_DARK, stroke_width=1),
            label(32, 44, "名", 16, fill=P.RED_DARK, weight="bold"),
        )
    elif kind == "am":  # a jade coin with a square hole
        coin = d.radial("coin", [P.JADE_LIGHT, P.JADE, (1, P.JADE_DARK)], cy=0.35)
        d.add(
            _glow(d, P.JADE_LIGHT),
            shape("circle", cx=32, cy=32, r=24, fill=coin, stroke=P.INK, stroke_width=1.6),
            shape("circle", cx=32, cy=32, r=19, fill="none", stroke=P.GOLD, stroke_width=1.2),
            shape("rect", x=26, y=26, width=12, height=12, fill=P.INK, fill_opacity=0.8, stroke=P.GOLD,
                  stroke_width=1.2),
            shape("circle", cx=32, cy=15.5, r=1.8, fill=P.GOLD_LIGHT),
            shape("circle", cx=32, cy=48.5, r=1.8, fill=P.GOLD_LIGHT),
            shape("circle", cx=15.5, cy=32, r=1.8, fill=P.GOLD_LIGHT),
            shape("circle", cx=48.5, cy=32, r=1.8, fill=P.GOLD_LIGHT),
        )
    else:
        raise ValueError(f"unknown resource {kind}")
    return d


def tag(text="新", tone="red", width="30", height="18"):
    """A small plaque with one character, the mark of a list entry (new, busy, full, closed)."""
    w, h = float(width), float(height)
    light, main, dark = _tone(tone)
    d = Drawing(w, h)
    fill = d.linear("fill", [light, main, (1, dark)])
    d.add(
        path(chamfer(0.75, 0.75, w - 1.5, h - 1.5, 4), fill=fill, stroke=P.INK, stroke_width=1.2),
        path(chamfer(2.5, 2.5, w - 5, h - 5, 3), fill="none", stroke=P.GOLD_LIGHT, stroke_width=0.7),
        label(w / 2, h * 0.74, text, h * 0.66, fill=P.INK if tone == "gold" else P.PARCHMENT_LIGHT, weight="bold"),
    )
    return d


def arrow(size="20", tone="jade"):
    """An arrow pointing up, for a value that rose; the screens flip it for one that fell."""
    s = float(size)
    light, main, dark = _tone(tone)
    d = Drawing(s, s, (0, 0, 20, 20))
    fill = d.linear("fill", [light, main, (1, dark)])
    d.add(path("M10,1.5 L18.5,10.5 H13 V18.5 H7 V10.5 H1.5 Z", fill=fill, stroke=P.INK, stroke_width=1.2,
               stroke_linejoin="round"))
    return d


def glow(size="64"):
    """A ring of golden light laid over what the player should tap."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 64, 64))
    halo = d.radial("halo", [(0.55, P.GOLD_LIGHT, 0), (0.8, P.GOLD_LIGHT, 0.9), (1, P.GOLD, 0)])
    d.add(
        shape("circle", cx=32, cy=32, r=31, fill=halo),
        shape("circle", cx=32, cy=32, r=24, fill="none", stroke=P.PARCHMENT_LIGHT, stroke_width=1.5,
              stroke_dasharray="6 4", stroke_opacity=0.9),
    )
    return d


def ripple(frame, frames="5", size="32", tone="gold"):
    """One frame of a ring of light that spreads from the middle and fades: the mark a tap leaves (gold), or, repeated
    without end, the light laid over the tab or item that is chosen (jade)."""
    s = float(size)
    count = max(int(frames), 1)
    t = (int(frame) - 1) / max(count - 1, 1)
    light, main = {"gold": (P.GOLD_LIGHT, P.GOLD), "jade": (P.JADE_LIGHT, P.JADE)}[tone]
    d = Drawing(s, s, (0, 0, 32, 32))
    radius = 5 + 10 * t
    fade = 1 - 0.8 * t
    halo = d.radial("halo", [(0.5, light, 0), (0.85, light, round(0.7 * fade, 3)), (1, main, 0)])
    d.add(
        shape("circle", cx=16, cy=16, r=radius + 1, fill=halo),
        shape("circle", cx=16, cy=16, r=radius, fill="none", stroke=light, stroke_width=1.6 - t,
              stroke_opacity=round(fade, 3)),
    )
    return d


def aura(ident, level="10", size="96"):
    """The light round a piece of equipment of level 10 (jade) or 20 (gold), laid over its large picture."""
    del ident  # one light for every piece
    s = float(size)
    light, main = (P.GOLD_LIGHT, P.GOLD) if level == "20" else (P.JADE_LIGHT, P.JADE)
    d = Drawing(s, s, (0, 0, 64, 64))
    halo = d.radial("halo", [(0.6, light, 0), (0.86, light, 0.75), (1, main, 0)])
    d.add(
        shape("circle", cx=32, cy=32, r=31, fill=halo),
        *(shape("circle", cx=32 + 26 * x, cy=32 + 26 * y, r=1.6, fill=P.PARCHMENT_LIGHT, fill_opacity=0.9)
          for x, y in ((0, -1), (0.87, 0.5), (-0.87, 0.5))),
    )
    return d


def alert(size="24"):
    """A red seal with an exclamation mark: something waits for the player."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 24, 24))
    fill = d.radial("fill", ["#f06a50", P.RED, (1, P.RED_DARK)], cy=0.35, r=0.7)
    d.add(
        shape("circle", cx=12, cy=12, r=10.5, fill=fill, stroke=P.GOLD_LIGHT, stroke_width=1.5),
        path("M12,5.5 V13.5", stroke=P.PARCHMENT_LIGHT, stroke_width=3, stroke_linecap="round"),
        shape("circle", cx=12, cy=17.5, r=1.8, fill=P.PARCHMENT_LIGHT),
    )
    return d


def slot(size="56"):
    """An empty place for a prop: a sunken square with a faint cross."""
    s = float(size)
    d = Drawing(s, s, (0, 0, 56, 56))
    well = d.linear("well", [(0, P.INK, 0.55), (1, P.INK_SOFT, 0.35)])
    d.add(
        shape("rect", x=2, y=2, width=52, height=52, rx=5, fill=well, stroke=P.GOLD_DARK, stroke_width=1.5,
              stroke_dasharray="5 3"),
        path("M28,20 V36 M20,28 H36", stroke=P.PARCHMENT_DARK, stroke_width=2.5, stroke_linecap="round",
             stroke_opacity=0.6),
    )
    return d


def strip(width="64", height="24"):
    """A dim rounded strip under floating text, cut in nine by the screens."""
    w, h = float(width), float(height)
    d = Drawing(w, h)
    fill = d.linear("fill", [(0, P.INK, 0.8), (1, P.INK_SOFT, 0.7)])
    d.add(shape("rect", x=0.75, y=0.75, width=w - 1.5, height=h - 1.5, rx=h / 2 - 1, fill=fill, stroke=P.GOLD_DARK,
                stroke_width=1))
    return d


# Digit pictures: each character of the bitmap digits with the width it advances by.
GLYPHS = {"dot": (".", 7), "percentage": ("%", 17), "half": ("/", 10), "plus": ("+", 13), "minus": ("-", 11)}


def glyph(char="0", height="22"):
    """One character of the bitmap digits: gold with an ink edge, all digits the same width so numbers line up."""
    text, width = GLYPHS.get(char, (char, 14))
    if not (len(text) == 1 and (text.isdigit() or char in GLYPHS)):
        raise ValueError(f"unknown digit {char}")
    h = float(height)
    d = Drawing(width * h / 22, h, (0, 0, width, 22))
    fill = d.linear("fill", [P.GOLD_LIGHT, (0.55, P.GOLD), (1, P.OCHRE)])
    x, y = width / 2, 18.5
    d.add(
        label(x, y, text, 22, fill=P.INK, weight="bold", stroke=P.INK, stroke_width=3.2, stroke_linejoin="round"),
        label(x, y, text, 22, fill=fill, weight="bold"),
    )
    return d


GENERATORS = {
    "panel": panel,
    "button": button,
    "close": close,
    "frame": frame,
    "tab": tab,
    "bar": bar,
    "badge": badge,
    "dot": dot,
    "sign": sign,
    "star": star,
    "resource": resource,
    "glyph": glyph,
    "tag": tag,
    "arrow": arrow,
    "glow": glow,
    "ripple": ripple,
    "aura": aura,
    "alert": alert,
    "slot": slot,
    "strip": strip,
}
