"""tools/plots: the win-rate and timeline plots drawn from fixtures, and their refusals."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PLOTS = os.path.join(HERE, "..", "..", "..", "tools", "plots")
sys.path.insert(0, PLOTS)

import winrates  # noqa: E402


def png_size(path):
    """(width, height) of a PNG file; fails the test for anything else."""
    with open(path, "rb") as picture:
        head = picture.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


class PlotTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="plots-test-")
        shutil.copytree(os.path.join(HERE, "fixtures"), os.path.join(self.folder, "data"))
        self.data = os.path.join(self.folder, "data")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def plot(self, *arguments):
        return subprocess.run([sys.executable, os.path.join(PLOTS, "plot.py"), *arguments],
                              capture_output=True, text=True)

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        return path


class WilsonInterval(unittest.TestCase):
    def test_known_intervals(self):
        cases = [((0, 10), (0.0, 0.2775)), ((10, 10), (0.7225, 1.0)), ((5, 10), (0.2366, 0.7634)),
                 ((19, 20), (0.7639, 0.9911)), ((1, 1), (0.2065, 1.0))]
        for (wins, games), (low, high) in cases:
            got = winrates.wilson_interval(wins, games)
            self.assertAlmostEqual(got[0], low, places=4, msg=f"{wins}/{games}")
            self.assertAlmostEqual(got[1], high, places=4, msg=f"{wins}/{games}")

    def test_no_games_has_no_interval(self):
        with self.assertRaises(ValueError):
            winrates.wilson_interval(0, 0)


class WinRates(PlotTest):
    def test_counts_per_map_and_opponent_over_several_folders(self):
        games = (winrates.read_games(os.path.join(self.data, "series-1", "games.csv"))
                 + winrates.read_games(os.path.join(self.data, "series-2", "games.csv")))
        self.assertEqual(winrates.win_counts(games), {("cinder-ford", "attack"): (7, 8),
                                                      ("cinder-ford", "passive"): (4, 4),
                                                      ("quartet-basin", "attack"): (3, 5)})

    def test_the_plot_lies_beside_the_data(self):
        run = self.plot("wins", os.path.join(self.data, "series-1"),
                        os.path.join(self.data, "series-2", "games.csv"))
        self.assertEqual(run.returncode, 0, run.stderr)
        written = os.path.join(self.data, "win-rates.png")
        self.assertEqual(run.stdout, written + "\n")
        width, height = png_size(written)
        self.assertLessEqual(width, 1000)
        self.assertLessEqual(height, 600)

        run = self.plot("wins", os.path.join(self.data, "series-2"))
        self.assertEqual(run.returncode, 0, run.stderr)
        png_size(os.path.join(self.data, "series-2", "win-rates.png"))

    def test_an_unreadable_table_is_named_with_its_line(self):
        header = "game,seed,map,opponent,result\n"
        cases = [
            ("bad-result.csv", header + "1,1,maps/a.map,attack,won\n2,2,maps/a.map,attack,maybe\n",
             "bad-result.csv:3: result is won, lost or none, not \"maybe\""),
            ("no-opponent.csv", "game,map,result\n1,maps/a.map,won\n", "no-opponent.csv:2: no column opponent"),
            ("empty.csv", "", "empty.csv: no game in the table (not even a header)"),
            ("header-only.csv", header, "header-only.csv: no game in the table"),
        ]
        for name, text, message in cases:
            run = self.plot("wins", self.write(name, text))
            self.assertEqual(run.returncode, 1, name)
            self.assertIn(message, run.stderr)
            self.assertFalse(os.path.exists(os.path.join(self.folder, "win-rates.png")), name)
        run = self.plot("wins", os.path.join(self.folder, "nowhere"))
        self.assertEqual(run.returncode, 1)
        self.assertIn("nowhere: No such file or directory", run.stderr)


class Timelines(PlotTest):
    def test_a_plot_per_game_beside_the_output(self):
        run = self.plot("timeline", os.path.join(self.data, "bench-timeline.out"))
        self.assertEqual(run.returncode, 0, run.stderr)
        expected = [os.path.join(self.data, f"timeline-cinder-ford-attack-{seed}.png") for seed in (2, 1)]
        self.assertEqual(run.stdout.split(), expected)
        for path in expected:
            width, height = png_size(path)
            self.assertLessEqual(width, 1000)
            self.assertLessEqual(height, 800)

    def test_a_file_without_a_timeline_is_refused(self):
        cases = [
            ("table-only.out", "bench_play: 1 games\n[1/1] cinder-ford attack seed 1: won at frame 9\n",
             "table-only.out: no timeline (bench_play --timeline N writes them)"),
            ("short-line.out", "  cinder-ford attack seed 1:\n    frame army\n     1000     0       6\n",
             "short-line.out:3: a timeline line has 9 columns (bench_play --timeline), not 3"),
            ("bad-supply.out", "  cinder-ford attack seed 1:\n     1000 0 6 7-9 92 0 0 7 8/9\n",
             "bad-supply.out:2: supply is USED/TOTAL, not \"7-9\""),
        ]
        for name, text, message in cases:
            run = self.plot("timeline", self.write(name, text))
            self.assertEqual(run.returncode, 1, name)
            self.assertIn(message, run.stderr)
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(["data"] + [name for name, _, _ in cases]))


if __name__ == "__main__":
    unittest.main()
