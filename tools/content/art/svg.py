"""Writing and rendering SVG: documents with shared gradients, and rsvg-convert at either scale."""
import subprocess
from pathlib import Path

from art import palette as P

FONT = "LXGW WenKai"


class Drawing:
    """An SVG document being composed: shapes go in `parts`, gradients and filters once each in `defs`."""

    def __init__(self, width, height, view=None):
        self.width = width
        self.height = height
        self.view = view or (0, 0, width, height)
        self.defs = {}
        self.parts = []

    def add(self, *elements):
        self.parts.extend(elements)
        return self

    def linear(self, name, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient from (x1, y1) to (x2, y2) of the shape's box.

        `stops` are colours, spread evenly, or (offset, colour[, opacity]).
        """
        self.defs[name] = (
            f'<linearGradient id="{name}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{_stops(stops)}</linearGradient>'
        )
        return f"url(#{name})"

    def radial(self, name, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        focus = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
        self.defs[name] = (
            f'<radialGradient id="{name}" cx="{cx}" cy="{cy}" r="{r}"{focus}>{_stops(stops)}</radialGradient>'
        )
        return f"url(#{name})"

    def text(self):
        view = " ".join(_number(v) for v in self.view)
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{_number(self.width)}" height="{_number(self.height)}" '
            f'viewBox="{view}"><defs>{"".join(self.defs.values())}</defs>{"".join(self.parts)}</svg>\n'
        )


def _number(value):
    return f"{value:g}" if isinstance(value, float) else str(value)


def _stops(stops):
    out = []
    for index, stop in enumerate(stops):
        if isinstance(stop, str):
            stop = (index / max(1, len(stops) - 1), stop)
        offset, colour, *opacity = stop
        alpha = f' stop-opacity="{opacity[0]}"' if opacity else ""
        out.append(f'<stop offset="{offset:g}" stop-color="{colour}"{alpha}/>')
    return "".join(out)


def attributes(**values):
    """SVG attributes from keywords: `stroke_width` is written stroke-width; None leaves one out."""
    return "".join(
        f' {key.rstrip("_").replace("_", "-")}="{_number(value)}"' for key, value in values.items() if value is not None
    )


def shape(tag, **values):
    return f"<{tag}{attributes(**values)}/>"


def path(d, **values):
    return shape("path", d=d, **values)


def group(*children, **values):
    return f"<g{attributes(**values)}>{''.join(children)}</g>"


def label(x, y, content, size, fill=P.INK, weight="normal", anchor="middle", **values):
    return (
        f'<text x="{_number(x)}" y="{_number(y)}" font-family="{FONT}" font-size="{_number(size)}" '
        f'font-weight="{weight}" text-anchor="{anchor}"{attributes(**values)} fill="{fill}">{content}</text>'
    )


class RenderError(Exception):
    pass


def render(source, target: Path, scale: int):
    """Renders SVG (a file path, or document text) to the PNG `target` at `scale` times its own size."""
    command = ["rsvg-convert", "--format=png", f"--zoom={scale}", "--output", str(target)]
    if isinstance(source, Path):
        result = subprocess.run([*command, str(source)], capture_output=True)
    else:
        result = subprocess.run(command, input=source.encode("utf-8"), capture_output=True)
    if result.returncode != 0:
        target.unlink(missing_ok=True)
        raise RenderError(result.stderr.decode("utf-8", "replace").strip() or "rsvg-convert failed")
