"""The army and supply of both players over a game, from bench_play's --timeline output."""

import os
import re

# "  cinder-ford attack seed 1:" starts a game's timeline; "[1/2] cinder-ford attack seed 1: won at
# frame 13137, ..." is the game's line before it.
GAME_START = re.compile(r"^\s+(\S+) (\S+) seed (\d+):$")
GAME_LINE = re.compile(r"^\[\d+/\d+\] (\S+) (\S+) seed (\d+): (.*)$")
FRAME_SECONDS = 0.042


class TimelineError(Exception):
    """A file that holds no timeline of bench_play, or a malformed one."""


def split_supply(text, where):
    used, slash, total = text.partition("/")
    if not slash or not used.isdigit() or not total.isdigit():
        raise TimelineError(f"{where}: supply is USED/TOTAL, not \"{text}\"")
    return int(used), int(total)


def parse_sample(fields, where):
    """frame army workers supply minerals gas enemy-army enemy-workers enemy-supply."""
    if len(fields) != 9:
        raise TimelineError(f"{where}: a timeline line has 9 columns (bench_play --timeline), not {len(fields)}")
    numbers = [fields[i] for i in (0, 1, 2, 4, 5, 6, 7)]
    if not all(number.isdigit() for number in numbers):
        raise TimelineError(f"{where}: not a timeline line")
    supply_used, supply_total = split_supply(fields[3], where)
    enemy_used, enemy_total = split_supply(fields[8], where)
    return {"frame": int(fields[0]), "army": int(fields[1]), "supply_used": supply_used,
            "supply_total": supply_total, "enemy_army": int(fields[6]), "enemy_supply_used": enemy_used,
            "enemy_supply_total": enemy_total}


def read_timelines(path):
    """The games of the file as a list of {"map", "style", "seed", "outcome", "samples"}."""
    try:
        with open(path, encoding="utf-8") as text:
            lines = text.read().splitlines()
    except OSError as error:
        raise TimelineError(f"{path}: {error.strerror}") from error
    except UnicodeDecodeError as error:
        raise TimelineError(f"{path}: not text: {error}") from error
    games, outcomes, game = [], {}, None
    for number, line in enumerate(lines, start=1):
        where = f"{path}:{number}"
        if match := GAME_LINE.match(line):
            outcomes[match.group(1, 2, 3)] = match.group(4)
            game = None
        elif match := GAME_START.match(line):
            game = {"map": match.group(1), "style": match.group(2), "seed": int(match.group(3)),
                    "outcome": outcomes.get(match.group(1, 2, 3), ""), "samples": []}
            games.append(game)
        elif game is not None and line.split()[:1] == ["frame"]:
            continue
        elif game is not None and line.startswith("  ") and line.strip():
            game["samples"].append(parse_sample(line.split(), where))
        else:
            game = None
    games = [game for game in games if game["samples"]]
    if not games:
        raise TimelineError(f"{path}: no timeline (bench_play --timeline N writes them)")
    return games


def draw_timeline(game, out_path):
    """Army supply above, supply used and supply cap below; the agent red, the enemy blue."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    samples = game["samples"]
    minutes = [sample["frame"] * FRAME_SECONDS / 60 for sample in samples]

    def column(name):
        return [sample[name] for sample in samples]

    figure, (army, supply) = plt.subplots(2, 1, sharex=True, figsize=(6.4, 4.8), dpi=100)
    army.plot(minutes, column("army"), color="tab:red", label="agent (player 0)")
    army.plot(minutes, column("enemy_army"), color="tab:blue", label="built-in player (player 1)")
    army.set_ylabel("army supply")
    army.legend(fontsize=8, loc="upper left")
    supply.plot(minutes, column("supply_used"), color="tab:red", label="agent: used")
    supply.plot(minutes, column("supply_total"), color="tab:red", linestyle="--", label="agent: cap")
    supply.plot(minutes, column("enemy_supply_used"), color="tab:blue", label="built-in: used")
    supply.plot(minutes, column("enemy_supply_total"), color="tab:blue", linestyle="--",
                label="built-in: cap")
    supply.set_ylabel("supply")
    supply.set_xlabel("game time (minutes; 42 ms a frame)")
    supply.legend(fontsize=8, loc="upper left", ncol=2)
    for axes in (army, supply):
        axes.grid(alpha=0.3)
    title = f"{game['map']} against {game['style']}, seed {game['seed']}"
    if game["outcome"]:
        title += f": {game['outcome'].split(',')[0]}"
    army.set_title(title, fontsize=10)
    figure.tight_layout()
    figure.savefig(out_path)
    plt.close(figure)


def plot_timelines(path, out_dir=None):
    """A PNG per game of the file, timeline-MAP-STYLE-SEED.png beside it; returns their paths."""
    out_dir = out_dir or os.path.dirname(os.path.abspath(path))
    written = []
    for game in read_timelines(path):
        out_path = os.path.join(out_dir, f"timeline-{game['map']}-{game['style']}-{game['seed']}.png")
        draw_timeline(game, out_path)
        written.append(out_path)
    return written
