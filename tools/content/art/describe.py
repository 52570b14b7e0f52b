"""The small line formats of content/art/: picture lists (*.pictures) and sheet lists (*.sheets).

A picture line is `OUTPUT GENERATOR [KEY=VALUE ...]`. An OUTPUT with `%d` is a family, drawn once for each id of its
`ids=` (`1-40`, or `1,3,7`, or both joined by commas). Blank lines and lines starting with `#` are skipped.
"""
import re
from dataclasses import dataclass, field

IMAGE = re.compile(r"^[a-z0-9_]+(/[a-z0-9_%]+)*\.(png|jpg)$", re.IGNORECASE)


class LineError(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line = line


@dataclass
class Line:
    number: int
    words: list
    options: dict = field(default_factory=dict)


def lines(path):
    """The meaningful lines of a description file, each split into its plain words and its KEY=VALUE options."""
    out = []
    for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        text = text.strip()
        if not text or text.startswith("#"):
            continue
        line = Line(number, [])
        for word in text.split():
            if "=" in word:
                key, _, value = word.partition("=")
                if not key or not value:
                    raise LineError(number, f"option {word!r} needs a name and a value")
                line.options[key] = value
            else:
                line.words.append(word)
        out.append(line)
    return out


def ids(text, number):
    """The ids that `1-40,45` names, in order and without repeats."""
    found = []
    for part in text.split(","):
        match = re.fullmatch(r"(\d+)(?:-(\d+))?", part)
        if not match:
            raise LineError(number, f"ids {text!r} are not numbers or ranges like 1-40")
        first, last = int(match[1]), int(match[2] or match[1])
        if first < 1 or last < first:
            raise LineError(number, f"ids {part!r} are not a rising range of positive numbers")
        found.extend(i for i in range(first, last + 1) if i not in found)
    return found


@dataclass
class Picture:
    line: int
    output: str
    generator: str
    ident: object  # the family id, or None for a single picture
    options: dict


def pictures(path, generators):
    """Every picture that a *.pictures file describes, checked against the known generators."""
    out, seen = [], {}
    for line in lines(path):
        if len(line.words) != 2:
            raise LineError(line.number, "expected OUTPUT GENERATOR [KEY=VALUE ...]")
        output, generator = line.words
        if not IMAGE.match(output):
            raise LineError(line.number, f"{output!r} is not a .png or .jpg path of lower-case words")
        if generator not in generators:
            raise LineError(line.number, f"unknown generator {generator!r} (one of {', '.join(sorted(generators))})")
        options = dict(line.options)
        family = "%d" in output
        listed = options.pop("ids", None)
        if family != (listed is not None):
            raise LineError(line.number, "a family's output holds %d and its ids are given with ids=")
        for ident in ids(listed, line.number) if family else [None]:
            name = output.replace("%d", str(ident)) if family else output
            if name in seen:
                raise LineError(line.number, f"{name} is already drawn at line {seen[name]}")
            seen[name] = line.number
            out.append(Picture(line.number, name, generator, ident, options))
    return out
