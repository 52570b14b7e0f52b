"""Seeds for the fuzz targets whose input is not a file of the sample pack as it stands.

fuzz_seeds.py TARGET PACK FOLDER, where PACK is the built pack's resource folder:
  ConfigFuzz   each configuration file, after the byte that chooses it (the target's order), and a static row
  ArchiveFuzz  updates as the stand-in server packs them: a few of the pack's files, in folders, stored and deflated
"""

import pathlib
import sys
import zipfile

# As ConfigFuzz.cpp lists them; the rows follow the files.
CONFIG_FILES = [
    "func_guilder_row.json", "item_weights_row.json", "elite_prize_row.json", "base_prop_type.json",
    "skill_position.json", "introwords.json", "fun_output.json", "constants.json", "mission_guilder_row.json",
    "relation.json",
]
ROW_SEED = b'{"3001": [1110, 1111], "5001": [1111]}'


def config(pack: pathlib.Path, out: pathlib.Path) -> None:
    for index, name in enumerate(CONFIG_FILES):
        (out / name).write_bytes(bytes([index]) + (pack / "config" / name).read_bytes())
    (out / "prop_map").write_bytes(bytes([len(CONFIG_FILES)]) + ROW_SEED)


def archive(pack: pathlib.Path, out: pathlib.Path) -> None:
    files = ["config/relation.json", "config/constants.json"]
    for method, name in [(zipfile.ZIP_STORED, "stored.zip"), (zipfile.ZIP_DEFLATED, "deflated.zip")]:
        with zipfile.ZipFile(out / name, "w", method) as update:
            update.writestr("config/", b"")
            for file in files:
                update.writestr(file, (pack / file).read_bytes())


def main() -> None:
    target, pack, out = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    {"ConfigFuzz": config, "ArchiveFuzz": archive}[target](pack, out)


if __name__ == "__main__":
    main()
