"""The sounds: each content/sounds/**/NAME.sound is synthesised with sox and encoded with lame as NAME.mp3 (or kept as
NAME.wav when its name says `NAME.wav.sound`), in both resource directories.

A sound file holds voices that play together from the start, and effects over the mix:

    voice WAVE BEAT GAIN NOTE ...   one note per beat of BEAT seconds; a NOTE is a pitch (A4, C#5, Bb3), a frequency
                                    in Hz (440) or a sweep (800-1600), with `*N` for N beats, or `-` for a rest
    effect NAME NUMBER ...          a sox effect over the mix (reverb, echo, lowpass, highpass, tremolo, fade, gain ...)

Only listed waves and effects, and only numbers as their arguments, reach sox.
"""
import re
import shutil
import subprocess
import tempfile
from pathlib import Path

from art import describe
from steps import resources

ORDER = 40
RATE = "44100"
WAVES = {"sine", "square", "triangle", "sawtooth", "trapezium", "pluck", "whitenoise", "pinknoise", "brownnoise"}
EFFECTS = {"reverb", "echo", "lowpass", "highpass", "bandpass", "tremolo", "fade", "gain", "bass", "treble", "chorus",
           "overdrive", "pad", "trim", "norm"}
PITCH = re.compile(r"([A-G])([#b]?)(\d)")
NUMBER = re.compile(r"-?\d+(\.\d+)?")
STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def frequency(note, number):
    """The Hz of a note name, a number, or a sweep `a-b` (kept for sox as it stands)."""
    match = PITCH.fullmatch(note)
    if match:
        semitones = STEPS[match[1]] + {"#": 1, "b": -1, "": 0}[match[2]] + 12 * (int(match[3]) - 4)
        return f"{440 * 2 ** (semitones / 12):.2f}"
    if re.fullmatch(r"\d+(\.\d+)?(-\d+(\.\d+)?)?", note):
        return note
    raise describe.LineError(number, f"{note!r} is not a note (A4, C#5), a frequency (440) or a sweep (800-1600)")


def parse(path):
    voices, effects = [], []
    for line in describe.lines(path):
        if line.options or not line.words:
            raise describe.LineError(line.number, "expected `voice ...` or `effect ...`")
        kind, *rest = line.words
        if kind == "voice":
            if len(rest) < 4 or rest[0] not in WAVES or not all(NUMBER.fullmatch(w) for w in rest[1:3]):
                waves = ", ".join(sorted(WAVES))
                raise describe.LineError(line.number, f"expected `voice WAVE BEAT GAIN NOTE ...` (waves: {waves})")
            wave, beat, gain, notes = rest[0], float(rest[1]), rest[2], rest[3:]
            if beat <= 0:
                raise describe.LineError(line.number, "a beat lasts more than 0 seconds")
            voices.append((wave, beat, gain, [_note(n, line.number) for n in notes]))
        elif kind == "effect":
            if not rest or rest[0] not in EFFECTS or not all(NUMBER.fullmatch(w) for w in rest[1:]):
                effects_known = ", ".join(sorted(EFFECTS))
                raise describe.LineError(line.number, f"expected `effect NAME NUMBER ...` (effects: {effects_known})")
            effects.append(rest)
        else:
            raise describe.LineError(line.number, f"unknown line {kind!r}: expected `voice` or `effect`")
    if not voices:
        raise describe.LineError(0, "a sound needs at least one voice")
    return voices, effects


def _note(word, number):
    pitch, _, beats = word.partition("*")
    if beats and not re.fullmatch(r"\d+(\.\d+)?", beats):
        raise describe.LineError(number, f"{word!r}: a note lasts `*N` beats")
    return (None if pitch == "-" else frequency(pitch, number), float(beats or 1))


def voice_command(wave, beat, gain, notes, target):
    """One sox run that plays the notes one after another: a chain of synth effects, one per note. Noise is seeded
    the same on every run (`-R`), so a sound builds to the same bytes each time."""
    command = ["sox", "-R", "-n", "-r", RATE, "-c", "1", str(target)]
    for index, (pitch, beats) in enumerate(notes):
        seconds = f"{beat * beats:.3f}"
        if index:
            command.append(":")
        if pitch is None:
            command += ["synth", seconds, "sine", "1", "vol", "0"]
        else:
            release = f"{min(beat * beats * 0.6, 0.5):.3f}"
            command += ["synth", seconds, wave, pitch, "fade", "q", "0.004", seconds, release, "gain", gain]
    return command


def synthesise(source: Path, target: Path):
    voices, effects = parse(source)
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        parts = []
        for index, voice in enumerate(voices):
            part = scratch / f"voice{index}.wav"
            _run(voice_command(*voice, part))
            parts.append(str(part))
        mixed = scratch / "mix.wav"
        _run(["sox", "-R", *(["-m"] if len(parts) > 1 else []), *parts, str(mixed), *[w for e in effects for w in e]])
        if target.suffix == ".wav":
            shutil.copyfile(mixed, target)
        else:
            _run(["lame", "--quiet", "-b", "96", str(mixed), str(target)])


class SoundError(Exception):
    pass


def _run(command):
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        raise SoundError(result.stderr.decode("utf-8", "replace").strip() or f"{command[0]} failed")


def build(pack):
    folder = pack.source / "sounds"
    if not folder.is_dir():
        return
    for source in sorted(folder.rglob("*.sound")):
        relative = source.relative_to(pack.source.parent)
        name = source.relative_to(folder).as_posix()[: -len(".sound")]
        name = name if name.endswith((".mp3", ".wav")) else name + ".mp3"
        first = pack.output(f"{resources.DIRECTORIES[0]}/{name}")
        if pack.outdated(first, [source, Path(__file__)]):
            partial = first.with_name(first.name + ".part" + first.suffix)
            try:
                synthesise(source, partial)
            except describe.LineError as error:
                pack.fail(relative, error.line, str(error))
                continue
            except SoundError as error:
                pack.fail(relative, 0, str(error))
                partial.unlink(missing_ok=True)
                continue
            partial.replace(first)
        for directory in resources.DIRECTORIES[1:]:
            _copy(pack, first, f"{directory}/{name}")


def _copy(pack, source, relative):
    target = pack.output(relative)
    if pack.outdated(target, [source]):
        pack.write_atomically(target, source.read_bytes())
