"""Win rates per map and opponent, with 95 % Wilson intervals, from gamehost's games.csv tables."""

import csv
import math
import os

# The normal quantile of a two-sided 95 % interval.
Z95 = 1.959963984540054

RESULTS = ("won", "lost", "none")


class TableError(Exception):
    """A games.csv that cannot be read as the folder's table of games."""


def wilson_interval(wins, games, z=Z95):
    """The Wilson score interval (low, high) of a win rate of `wins` in `games`."""
    if games <= 0:
        raise ValueError("no games")
    rate = wins / games
    z2 = z * z
    centre = (rate + z2 / (2 * games)) / (1 + z2 / games)
    half = z / (1 + z2 / games) * math.sqrt(rate * (1 - rate) / games + z2 / (4 * games * games))
    return max(0.0, centre - half), min(1.0, centre + half)


def table_path(path):
    """A games.csv named by its path or by the game folder holding it."""
    return os.path.join(path, "games.csv") if os.path.isdir(path) else path


def map_name(map_path):
    """maps/cinder-ford.map -> cinder-ford."""
    return os.path.splitext(os.path.basename(map_path))[0]


def read_games(path):
    """The rows of one games.csv as (map, opponent, result, player) tuples."""
    try:
        with open(path, newline="", encoding="utf-8") as table:
            rows = list(csv.DictReader(table))
            header = rows[0].keys() if rows else []
    except OSError as error:
        raise TableError(f"{path}: {error.strerror}") from error
    except (csv.Error, UnicodeDecodeError) as error:
        raise TableError(f"{path}: not a CSV table: {error}") from error
    games = []
    for line, row in enumerate(rows, start=2):
        missing = [column for column in ("map", "opponent", "result") if row.get(column) is None]
        if missing:
            raise TableError(f"{path}:{line}: no column {', '.join(missing)}")
        if row["result"] not in RESULTS:
            raise TableError(f"{path}:{line}: result is won, lost or none, not \"{row['result']}\"")
        games.append((map_name(row["map"]), row["opponent"], row["result"], row.get("player") or ""))
    if not games:
        raise TableError(f"{path}: no game in the table" + ("" if header else " (not even a header)"))
    return games


def win_counts(games):
    """{(map, opponent): (wins, games)}, in the order the pairs first occur."""
    counts = {}
    for map_, opponent, result, _ in games:
        wins, played = counts.get((map_, opponent), (0, 0))
        counts[(map_, opponent)] = (wins + (result == "won"), played + 1)
    return counts


def draw_win_rates(counts, out_path, title, player):
    """One point per map and opponent with its interval, and "wins/games" beside it."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    maps = sorted({map_ for map_, _ in counts})
    opponents = sorted({opponent for _, opponent in counts})
    width = 0.7 / len(opponents)
    figure, axes = plt.subplots(figsize=(max(4.0, 1.6 * len(maps) + 2.0), 3.6), dpi=100)
    for index, opponent in enumerate(opponents):
        xs, rates, below, above, labels = [], [], [], [], []
        for position, map_ in enumerate(maps):
            if (map_, opponent) not in counts:
                continue
            wins, played = counts[(map_, opponent)]
            low, high = wilson_interval(wins, played)
            rate = wins / played
            xs.append(position - 0.35 + width * (index + 0.5))
            rates.append(rate)
            below.append(rate - low)
            above.append(high - rate)
            labels.append(f"{wins}/{played}")
        axes.errorbar(xs, rates, yerr=[below, above], fmt="o", capsize=4, label=f"against {opponent}")
        for x, rate, label in zip(xs, rates, labels):
            axes.annotate(label, (x, rate), textcoords="offset points", xytext=(6, -3), fontsize=8)
    axes.set_xticks(range(len(maps)))
    axes.set_xticklabels(maps)
    axes.set_xlim(-0.6, len(maps) - 0.4)
    axes.set_ylim(0, 1.05)
    axes.set_ylabel(f"win rate of {player}")
    axes.set_title(title, fontsize=10)
    axes.grid(axis="y", alpha=0.3)
    axes.legend(fontsize=8, loc="lower right")
    figure.tight_layout()
    figure.savefig(out_path)
    plt.close(figure)


def plot_win_rates(paths, out_path=None):
    """Reads every table, draws win-rates.png (beside the data unless `out_path`), returns its path."""
    tables = [table_path(path) for path in paths]
    games = []
    for table in tables:
        games.extend(read_games(table))
    if out_path is None:
        folders = [os.path.dirname(os.path.abspath(table)) for table in tables]
        out_path = os.path.join(os.path.commonpath(folders), "win-rates.png")
    players = sorted({player for _, _, _, player in games})
    player = players[0] if len(players) == 1 and players[0] else "player 0"
    draw_win_rates(win_counts(games), out_path,
                   f"Win rate per map and opponent, 95 % Wilson intervals ({len(games)} games)", player)
    return out_path
