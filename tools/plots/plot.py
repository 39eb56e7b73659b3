#!/usr/bin/python3
"""Plots of the project's tables and timelines, as PNG files beside the data.

  plot.py wins FOLDER_OR_CSV...   win rates per map and opponent with 95 % Wilson intervals, from
                                  games.csv of one or more game folders -> win-rates.png in the
                                  folder that holds them all (or --out FILE)
  plot.py timeline FILE           army and supply of both players over each game of a saved
                                  `bench_play --timeline N` output -> timeline-MAP-STYLE-SEED.png
                                  beside FILE (or in --out-dir DIR)
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import timeline  # noqa: E402
import winrates  # noqa: E402


def parse_arguments(arguments):
    parser = argparse.ArgumentParser(prog="plot.py", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    wins = commands.add_parser("wins", help="win rates from games.csv")
    wins.add_argument("tables", nargs="+", metavar="FOLDER_OR_CSV")
    wins.add_argument("--out", metavar="FILE", help="the PNG to write")
    course = commands.add_parser("timeline", help="army and supply from bench_play --timeline")
    course.add_argument("file", metavar="FILE")
    course.add_argument("--out-dir", metavar="DIR", help="the folder for the PNGs")
    return parser.parse_args(arguments)


def main(arguments):
    options = parse_arguments(arguments)
    try:
        if options.command == "wins":
            written = [winrates.plot_win_rates(options.tables, options.out)]
        else:
            written = timeline.plot_timelines(options.file, options.out_dir)
    except (winrates.TableError, timeline.TimelineError) as error:
        print(f"plot.py: {error}", file=sys.stderr)
        return 1
    except ImportError as error:
        print(f"plot.py: {error} (scripts/setup installs python3-matplotlib)", file=sys.stderr)
        return 1
    for path in written:
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
