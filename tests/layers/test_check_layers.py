#!/usr/bin/env python3
"""The include check catches what it is for, in a copy of the real tree.

  test_check_layers.py SOURCE_ROOT WORK_DIR

The libraries' folders and cmake/Layers.json are copied to WORK_DIR; the
copy passes the check as it is, and each planted fault makes it fail with a
line naming the file and the rule. Each case puts the file back after.
"""
import json
import os
import shutil
import subprocess
import sys
import unittest

SOURCE, WORK = sys.argv[1], sys.argv[2]
CHECK = os.path.join(SOURCE, "scripts", "check_layers.py")


def run(root, layers=None):
    command = [sys.executable, CHECK, "--root", root]
    if layers:
        command += ["--layers", layers]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    return done.returncode, done.stdout


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class CheckLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(WORK, ignore_errors=True)
        with open(os.path.join(SOURCE, "cmake", "Layers.json"), encoding="utf-8") as f:
            table = json.load(f)
        tops = {p.split("/")[0] for lib in table["libraries"] for p in lib["paths"]}
        for top in sorted(tops):
            if os.path.isdir(os.path.join(SOURCE, top)):
                shutil.copytree(os.path.join(SOURCE, top), os.path.join(WORK, top))
        os.makedirs(os.path.join(WORK, "cmake"))
        shutil.copy(os.path.join(SOURCE, "cmake", "Layers.json"), os.path.join(WORK, "cmake"))

    def plant(self, rel, line):
        """Adds `line` after the first line of `rel`; the file is put back when
        the case ends. Returns the planted line's number."""
        path = os.path.join(WORK, rel)
        with open(path, encoding="utf-8") as f:
            original = f.read()
        self.addCleanup(write, path, original)
        first, _, rest = original.partition("\n")
        write(path, first + "\n" + line + "\n" + rest)
        return 2

    def test_the_copy_passes_as_it_is(self):
        code, out = run(WORK)
        self.assertEqual(code, 0, out)

    def test_an_include_against_the_graph_is_named_with_its_file_and_line(self):
        cases = [
            ("common/CommonFunction.cpp", '#include "puzzle/GameLayer.h"',
             'common may not include "puzzle/GameLayer.h" (of game)'),
            ("common/CommonFunction.cpp", '#include "../play/InputLayer.h"',
             'common may not include "../play/InputLayer.h" (of game)'),
            ("puzzle/rules/Move.cpp", '#include "engine/scene/Node.h"',
             'puzzle_rules may not include "engine/scene/Node.h" (of engine)'),
            ("app/NativeInterface.cpp", '#include "engine/scene/Director.h"',
             'bridge may not include "engine/scene/Director.h" (of engine)'),
            ("play/InputLayer.cpp", '#include "app/GameApplication.h"',
             'game may not include "app/GameApplication.h" (of app)'),
            ("engine/scene/Node.cpp", '#include "puzzle/GameTypes.h"',
             'engine may not include "puzzle/GameTypes.h" (of puzzle_rules)'),
            ("engine/base/Log.cpp", '#include "engine/scene/Node.h"',
             'engine_base may not include "engine/scene/Node.h" (of engine)'),
            ("puzzle/GameLayer.cpp", '#include "runner/Script.h"',
             'game includes "runner/Script.h", which belongs to no library'),
        ]
        for rel, include, expected in cases:
            with self.subTest(rel=rel, include=include):
                number = self.plant(rel, include)
                code, out = run(WORK)
                self.assertEqual(code, 1, out)
                self.assertIn(f"{rel}:{number}: {expected}", out)
                self.doCleanups()

    def test_an_allowed_include_passes(self):
        self.plant("play/InputLayer.cpp", '#include "common/Fonts.h"')
        self.plant("puzzle/GameLayer.cpp", '#include "app/NativeInterface.h"')
        code, out = run(WORK)
        self.assertEqual(code, 0, out)

    def test_a_circle_of_files_is_refused_inside_the_game(self):
        # The overlay knowing its board again: both are the game's, so only
        # the circle is wrong.
        self.plant("play/SlideCubeLayer.cpp", '#include "puzzle/GameLayer.h"')
        code, out = run(WORK)
        self.assertEqual(code, 1, out)
        self.assertIn("circle of files: play/SlideCubeLayer -> puzzle/GameLayer -> play/SlideCubeLayer", out)
        self.assertIn("play/SlideCubeLayer.cpp:2 includes puzzle/GameLayer", out)

    def test_the_scene_flow_may_circle_but_nothing_else_may_join_it(self):
        # The screens open one another (allowed among the scenes the table
        # names); the board pulled into that circle is refused.
        self.plant("puzzle/GameLayer.cpp", '#include "screens/TitleScene.h"')
        code, out = run(WORK)
        self.assertEqual(code, 1, out)
        self.assertIn("circle of files: ", out)
        self.assertIn("puzzle/GameLayer.cpp:2 includes screens/TitleScene", out)

    def test_a_malformed_circle_allowance_is_a_clear_failure(self):
        with open(os.path.join(WORK, "cmake", "Layers.json"), encoding="utf-8") as f:
            table = json.load(f)
        table["libraries"][0]["circles"] = "because"
        bad = os.path.join(WORK, "loose_layers.json")
        write(bad, json.dumps(table))
        code, out = run(WORK, bad)
        self.assertEqual(code, 1, out)
        self.assertIn('"circles" wants', out)

    def test_a_circle_of_libraries_in_the_table_is_refused(self):
        with open(os.path.join(WORK, "cmake", "Layers.json"), encoding="utf-8") as f:
            table = json.load(f)
        for lib in table["libraries"]:
            if lib["name"] == "engine_base":
                lib["uses"] = ["common"]
        bad = os.path.join(WORK, "bad_layers.json")
        write(bad, json.dumps(table))
        code, out = run(WORK, bad)
        self.assertEqual(code, 1, out)
        self.assertIn("libraries use one another in a circle: common -> engine_base -> common", out)

    def test_an_unreadable_table_is_a_clear_failure(self):
        bad = os.path.join(WORK, "broken_layers.json")
        write(bad, '{"libraries": [')
        code, out = run(WORK, bad)
        self.assertEqual(code, 1, out)
        self.assertIn("cannot be read as a layers table", out)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=2)
