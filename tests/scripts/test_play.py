"""scripts/play: its option checks (before any setup or build), its game folders, and Ctrl-C.

The runs that play use the host and plug-ins of the build under test (--build), so that no test
installs or builds anything.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

PLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "play")
BUILD = None  # the build folder, from the command line


def default_sigint():
    # A shell started in the background may have left SIGINT ignored, and a script cannot trap a
    # signal that was ignored when it started: the script runs here as from a terminal.
    signal.signal(signal.SIGINT, signal.SIG_DFL)


def play(*arguments, cwd=None):
    return subprocess.run([PLAY, *arguments], capture_output=True, text=True, cwd=cwd,
                          preexec_fn=default_sigint)


def processes_naming(text):
    """The ids of the processes whose command line holds `text`."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                if text.encode() in cmdline.read():
                    found.append(int(entry))
        except OSError:
            continue
    return found


class PlayTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="play-test-")

    def tearDown(self):
        shutil.rmtree(self.folder)


class Options(PlayTest):
    def checked(self, *arguments):
        """scripts/play with an empty build folder: should a check let the arguments through, it
        stops at the missing gamehost, before it plays, installs or builds anything."""
        empty_build = os.path.join(self.folder, "empty-build")
        os.makedirs(empty_build, exist_ok=True)
        return play("--build", empty_build, *arguments)

    def test_a_bad_option_fails_at_once(self):
        game = os.path.join(self.folder, "game")
        cases = [
            (["--seed", "99999999999999999999"],
             "play: --seed needs a whole number from 0 to 4503599627370496, not '99999999999999999999'"),
            (["--seed", "-1"], "play: --seed needs a whole number from 0 to 4503599627370496, not '-1'"),
            (["--games", "0"], "play: --games needs a whole number from 1 to 1000000, not '0'"),
            (["--games", "2.5"], "play: --games needs a whole number from 1 to 1000000, not '2.5'"),
            (["--frames", "0"], "play: --frames needs a whole number from 1 to 1073741824, not '0'"),
            (["--jobs", "many"], "play: --jobs needs a whole number from 1 to 256, not 'many'"),
            (["--opponent", "rush"], "play: --opponent is attack or passive, not 'rush'"),
            (["--cases", os.path.join(self.folder, "none.index")], "play: --cases: no readable file "),
            (["--build", os.path.join(self.folder, "none")], "play: --build: no folder "),
            (["--fast"], "play: unknown option --fast"),
            (["other"], "play: only one game folder, not also other"),
        ]
        for arguments, message in cases:
            run = self.checked(game, *arguments)
            self.assertEqual(run.returncode, 2, arguments)
            self.assertEqual(run.stdout, "", arguments)
            self.assertTrue(run.stderr.startswith(message), f"{arguments}: {run.stderr}")
            self.assertTrue(run.stderr.endswith("try scripts/play --help\n"), run.stderr)
            self.assertFalse(os.path.exists(game), arguments)
        for arguments, message in [(["--games"], "play: --games needs a value"),
                                   (["--replace"], "play: --replace needs a FOLDER")]:
            run = self.checked(*arguments)
            self.assertEqual(run.returncode, 2, arguments)
            self.assertTrue(run.stderr.startswith(message), f"{arguments}: {run.stderr}")

    def test_the_build_is_checked_before_the_folder_is_made(self):
        game = os.path.join(self.folder, "game")
        run = self.checked(game)
        self.assertEqual(run.returncode, 1)
        self.assertIn("the build made no ", run.stderr)
        self.assertFalse(os.path.exists(game))

    def test_a_map_is_found_in_maps_and_an_unknown_one_lists_them(self):
        run = self.checked("--map", "no-such-map", os.path.join(self.folder, "game"))
        self.assertEqual(run.returncode, 2)
        self.assertEqual(run.stdout, "")
        lines = run.stderr.splitlines()
        self.assertEqual(lines[0], "play: no map file no-such-map, nor maps/no-such-map; the maps:")
        self.assertIn("  maps/cinder-ford.map", lines)
        self.assertIn("  maps/test/open.map", lines)

    def test_an_existing_folder_is_kept(self):
        theirs = os.path.join(self.folder, "theirs")
        os.mkdir(theirs)
        run = self.checked(theirs)
        self.assertEqual(run.returncode, 1)
        self.assertIn("exists; name another folder, or add --replace", run.stderr)
        run = self.checked("--replace", theirs)
        self.assertEqual(run.returncode, 1)
        self.assertIn("was not made by scripts/play; it is not replaced", run.stderr)
        self.assertEqual(os.listdir(theirs), [])


def replays_in(game):
    return sorted(name for name in os.listdir(os.path.join(game, "replays")) if name.endswith(".rep"))


class Runs(PlayTest):
    def test_a_second_run_keeps_the_first_unless_told_to_replace_it(self):
        game = os.path.join(self.folder, "game")
        first = play("--build", BUILD, "--games", "1", "--frames", "50", "--map", "maps/test/open.map", game)
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertIn("== summary ==\n1 game: 0 wins, 1 loss (1 of them without a winner", first.stdout)
        replays = replays_in(game)
        self.assertEqual(replays, ["open-1.rep"])

        second = play("--build", BUILD, "--games", "1", "--seed", "5", game)
        self.assertEqual(second.returncode, 1)
        self.assertIn("exists; name another folder, or add --replace", second.stderr)
        self.assertEqual(replays_in(game), replays)

        third = play("--build", BUILD, "--games", "2", "--seed", "5", "--frames", "50", "--jobs", "2",
                     "--map", "maps/test/open.map", "--replace", game)
        self.assertEqual(third.returncode, 0, third.stderr)
        self.assertIn("== 2 games against the attack built-in player on open.map, 2 at a time ==", third.stdout)
        self.assertEqual(replays_in(game), ["open-5.rep", "open-6.rep"])
        self.assertTrue(os.path.isfile(os.path.join(game, "games-1.out")))
        self.assertTrue(os.path.isfile(os.path.join(game, "games-2.out")))

    def test_ctrl_c_stops_gamehost_and_shows_what_was_played(self):
        game = os.path.join(self.folder, "game")
        # Far more games than the test waits for: it stops the series after the first.
        run = subprocess.Popen([PLAY, "--build", BUILD, "--games", "100000", "--frames", "50",
                                "--map", "maps/test/open.map", game], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, start_new_session=True, preexec_fn=default_sigint)
        try:
            for line in run.stdout:
                if line.startswith("game ") and " map=" in line:
                    break
            else:
                self.fail("no game ended: " + run.stderr.read())
            # As Ctrl-C does: SIGINT to the terminal's foreground process group.
            os.killpg(run.pid, signal.SIGINT)
            status = run.wait()
            left = processes_naming(game)
            for pid in left:
                os.kill(pid, signal.SIGKILL)
            self.assertEqual(left, [], "processes left running")
            out, err = run.stdout.read(), run.stderr.read()
        finally:
            if run.poll() is None:
                run.kill()
                run.wait()
            run.stdout.close()
            run.stderr.close()
        self.assertEqual(status, 130, err)
        self.assertIn("play: stopping gamehost (SIGINT); Ctrl-C again kills it", err)
        self.assertIn(f"play: interrupted; {game} holds what was played", err)
        self.assertIn("== summary ==\n", out)
        self.assertRegex(out, r"\n[0-9]+ games?: 0 wins, [0-9]+ loss")
        self.assertIn("== the experiment's record: ", out)
        self.assertNotIn("== tracing", out)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: test_play.py BUILD_FOLDER [unittest options]")
    BUILD = os.path.abspath(sys.argv.pop(1))
    unittest.main()
