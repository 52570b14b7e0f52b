#!/usr/bin/python3
"""The shared sources that features add to one file each: table rows, configuration parts and catalogue texts.

Each case builds a small source tree of its own with the pack build's steps, and looks at the faults and the result.
"""
import json
import os
import shlex
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "content"))
import build  # noqa: E402
from steps import catalogue, config, tables  # noqa: E402

TOOL = shlex.split(os.environ.get("YAV_TABLE_TOOL", ""))
SCHEMA = tables.read_schema(TOOL) if TOOL else {}
TIP = [column["name"] for column in SCHEMA.get("base_tip", {}).get("columns", [])]


def tip_file(*rows, header=None, note="# 提示"):
    lines = ([note] if note else []) + ["\t".join(header or TIP)]
    lines += ["\t".join([str(tip), "1", text, "", "", "", ""]) for tip, text in rows]
    return "\n".join(lines) + "\n"


class Sources(unittest.TestCase):
    def setUp(self):
        self.scratch = Path(tempfile.mkdtemp(prefix="gather-test-"))
        self.pack = build.Pack(self.scratch / "content", self.scratch / "pack")

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def write(self, relative, text):
        path = self.pack.source / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")
        return path

    def faults(self):
        return "\n".join(self.pack.faults)


@unittest.skipUnless(TOOL, "YAV_TABLE_TOOL names the table tool")
class TableRows(Sources):
    def tip_sql(self):
        return tables.table_sql(self.pack, SCHEMA["base_tip"], self.pack.source / "tables" / "base_tip")

    def test_the_rows_of_every_feature_go_into_one_table_in_the_order_of_their_ids(self):
        self.write("tables/base_tip/shop.tsv", tip_file((30, "买吗?"), (2, "抢夺失败")))
        self.write("tables/base_tip/common.tsv", tip_file((11, "联盟"), (1, "删除好友")))
        sql = self.tip_sql()
        self.assertEqual(self.pack.faults, [])
        self.assertEqual([line.split("(")[1].split(",")[0] for line in sql[1:]], ["1", "2", "11", "30"])

    def test_a_key_given_in_two_files_names_both(self):
        self.write("tables/base_tip/arena.tsv", tip_file((43, "排名第 %d")))
        self.write("tables/base_tip/shop.tsv", tip_file((30, "买吗?"), (43, "又一个")))
        sql = self.tip_sql()
        self.assertEqual(len(self.pack.faults), 1)
        self.assertIn("content/tables/base_tip/shop.tsv:4: tip_id 43 repeats content/tables/base_tip/arena.tsv:3",
                      self.faults())
        self.assertEqual(len(sql), 3, "the first row and the other row of the second file stay")

    def test_each_file_is_checked_on_its_own(self):
        cases = [
            ("columns in another order", tip_file((1, "甲"), header=[TIP[1], TIP[0], *TIP[2:]]),
             "shop.tsv:2: the columns must be: " + " ".join(TIP)),
            ("a column short", tip_file(header=TIP[:-1]), "shop.tsv:2: the columns must be"),
            ("no note", tip_file((1, "甲"), note=None), "shop.tsv:1: the file must begin with a note"),
            ("no header", "# 提示\n", "shop.tsv: no line names the columns"),
            ("a row short", tip_file() + "5\t1\n", "shop.tsv:3: 2 cells, the table has 7 columns"),
        ]
        for name, text, fault in cases:
            with self.subTest(name):
                self.pack.faults.clear()
                self.write("tables/base_tip/common.tsv", tip_file((2, "乙")))
                self.write("tables/base_tip/shop.tsv", text)
                self.tip_sql()
                self.assertEqual(len(self.pack.faults), 1, self.faults())
                self.assertIn(fault, self.faults())
                self.assertNotIn("common.tsv", self.faults())

    def test_a_table_kept_in_one_file_or_an_unknown_table_fails_the_build(self):
        self.write("tables/base_tip.tsv", tip_file((1, "甲")))
        self.write("tables/base_nothing/common.tsv", tip_file((1, "甲")))
        self.write("tables/base_msg_tpl/notes.txt", "")
        tables.build(self.pack)
        self.assertIn("content/tables/base_tip.tsv: rows go in content/tables/base_tip/<feature>.tsv", self.faults())
        self.assertIn("content/tables/base_nothing: no record declares the table base_nothing", self.faults())
        self.assertIn("content/tables/base_msg_tpl/notes.txt: not a table file", self.faults())
        self.assertFalse(any((self.pack.out).glob("*.data")), "no database is written after a fault")


class ConfigurationParts(Sources):
    def built(self, name):
        return json.loads((self.pack.out / "resources-iphone" / "config" / name).read_text(encoding="utf-8"))

    def test_objects_join_and_lists_follow_one_another(self):
        self.write("config/constants/alliance.json", '{"ALLIANCE_PATRY_CD_NUM_ID": 50}')
        self.write("config/constants/beauty.json", '{"BEATY_CATCH_CDNUM_ID": 24, "BEATY_FUN_CD_ID": 7}')
        self.write("config/mission_guilder_row/mission.json", "[1, 2]")
        self.write("config/mission_guilder_row/elite.json", "[5001]")
        self.write("config/relation.json", '{"mission_state": {"1": "可接"}}')
        config.build(self.pack)
        self.assertEqual(self.pack.faults, [])
        self.assertEqual(self.built("constants.json"),
                         {"ALLIANCE_PATRY_CD_NUM_ID": 50, "BEATY_CATCH_CDNUM_ID": 24, "BEATY_FUN_CD_ID": 7})
        self.assertEqual(self.built("mission_guilder_row.json"), [5001, 1, 2])
        self.assertEqual(self.built("relation.json"), {"mission_state": {"1": "可接"}})
        self.assertEqual((self.pack.out / "resources-iphonehd" / "config" / "constants.json").read_bytes(),
                         (self.pack.out / "resources-iphone" / "config" / "constants.json").read_bytes())

    def test_what_is_given_twice_names_both_files_and_writes_nothing(self):
        cases = [
            ("a constant in two features", {"arena.json": '{"A": 1}', "shop.json": '{"B": 2, "A": 3}'},
             "content/config/constants/shop.json: the member 'A' is given again: content/config/constants/arena.json"),
            ("a constant twice in one file", {"shop.json": '{"A": 1, "A": 2}'},
             "content/config/constants/shop.json: the member 'A' is given twice"),
            ("an element in two features", {"arena.json": "[1, 2]", "shop.json": "[3, 2]"},
             "content/config/constants/shop.json: the element 2 is given again: content/config/constants/arena.json"),
            ("an object and a list", {"arena.json": '{"A": 1}', "shop.json": "[1]"},
             "shop.json: holds a list, where content/config/constants/arena.json holds an object"),
            ("a part that is neither", {"arena.json": "7"}, "arena.json: a feature's part holds an object or a list"),
            ("a part that does not parse", {"arena.json": '{"A": }'}, "content/config/constants/arena.json:1:"),
            ("a part of another kind", {"arena.txt": "{}"}, "arena.txt: not a feature's part"),
        ]
        for name, parts, fault in cases:
            with self.subTest(name):
                self.pack.faults.clear()
                shutil.rmtree(self.pack.source / "config", ignore_errors=True)
                for file, text in parts.items():
                    self.write(f"config/constants/{file}", text)
                config.build(self.pack)
                self.assertIn(fault, self.faults())
                self.assertFalse((self.pack.out / "resources-iphone" / "config" / "constants.json").exists())

    def test_a_folder_and_a_file_of_one_name_fail_the_build(self):
        self.write("config/constants/arena.json", '{"A": 1}')
        self.write("config/constants.json", '{"B": 1}')
        config.build(self.pack)
        self.assertIn("content/config/constants: both this folder and content/config/constants.json", self.faults())


@unittest.skipUnless(shutil.which("msgfmt"), "msgfmt compiles the catalogue")
class CatalogueTexts(Sources):
    HEADER = 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n'

    def test_the_features_texts_join_the_catalogue(self):
        self.write("locales/zh_CN/Yav.po", self.HEADER)
        self.write("locales/zh_CN/Yav/arena.po", 'msgid "rank"\nmsgstr "排名"\n')
        self.write("locales/zh_CN/Yav/shop.po", 'msgid "buy"\nmsgstr "购买"\n')
        catalogue.build(self.pack)
        self.assertEqual(self.pack.faults, [])
        data = (self.pack.out / "resources-iphone" / "locales" / "zh_CN" / "Yav.mo").read_bytes()
        self.assertIn("排名".encode(), data)
        self.assertIn("购买".encode(), data)

    def test_a_text_given_in_two_files_names_both(self):
        self.write("locales/zh_CN/Yav.po", self.HEADER)
        self.write("locales/zh_CN/Yav/arena.po", 'msgid "rank"\nmsgstr "排名"\n')
        self.write("locales/zh_CN/Yav/shop.po", '\nmsgid "buy"\nmsgstr "购买"\n\nmsgid "rank"\nmsgstr "名次"\n')
        catalogue.build(self.pack)
        self.assertIn("content/locales/zh_CN/Yav/shop.po:5:", self.faults())
        self.assertRegex(self.faults(), r"content/locales/zh_CN/Yav/arena.po:\d+: .*first definition")
        self.assertFalse((self.pack.out / "resources-iphone" / "locales" / "zh_CN" / "Yav.mo").exists())


if __name__ == "__main__":
    unittest.main()
