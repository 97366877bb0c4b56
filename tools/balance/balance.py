#!/usr/bin/env python3
"""The designer's report: robot players play strata-sim headless from a new game through every
world, and the report says how the pacing meets its targets.

    balance.py --sim build/release/apps/strata-sim/strata-sim [--out build/balance] [--check]

Writes OUT/report.html with its plots (PNG, next to it) and OUT/results.json. With --check the
exit code is 1 when a target is missed, so CI fails on a change that breaks the pacing.
"""

import argparse
import html
import json
import os
import re
import statistics
import sys
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from players import KINDS  # noqa: E402
from sim import Sim  # noqa: E402

# How long each robot plays, in hours of game time: the greedy and the video player go through
# all five worlds; the others show the first hours of their habits.
HOURS = {"greedy": 6.0, "video": 6.0, "idle": 2.0, "returner": 10.0}
LETTERS = ["", "K", "M", "B", "T", "Q"]


def play(args):
    kind, binary, content = args
    with Sim(binary, content=content) as sim:
        rec = KINDS[kind](sim, HOURS[kind]).play()
    return kind, rec.to_json()


def gaps(purchases, until):
    """Seconds between one purchase and the next, with the time of the later one."""
    out, last = [], 0.0
    for p in purchases:
        t = p[0]
        if t > until:
            break
        out.append((t, t - last))
        last = t
    return out


def world_spans(rec):
    """(world, start, end) of every world the player finished, in order."""
    spans, start = [], 0.0
    for t, w in rec["worlds"]:
        spans.append((w, start, t))
        start = t + 1.0
    return spans


def layer_intervals(rec):
    """(time, world, layer, minutes since the world began or its previous layer completed)."""
    ends = [e for _, _, e in world_spans(rec)]
    out, world, prev = [], None, 0.0
    for t, w, layer in rec["layers"]:
        if w != world:
            world = w
            prev = max([e for e in ends if e < t], default=0.0)
        out.append((t, w, layer, (t - prev) / 60.0))
        prev = t
    return out


def first_reached(samples, amount):
    for s in samples:
        if s[1] >= amount:
            return s[0]
    return None


# A target that the tuning levers cannot reach: reported, but not failed by --check, until the
# formula named here changes.
BLOCKED_LETTERS = ("blocked by the earning upgrade's formula: a profit upgrade adds a flat amount to a trip, "
                   "so money grows with the square of the profit level while each level takes longer to buy; "
                   "money grows about linearly in time and a thousandfold step needs a thousand times as long")


class Target:
    def __init__(self, name, goal, value, ok, blocked=""):
        self.name, self.goal, self.value, self.ok, self.note = name, goal, value, ok, blocked
        self.blocked = bool(blocked)


def evaluate(results):
    g, v = results["greedy"], results["video"]
    targets = []

    h1 = [d for t, d in gaps(g["purchases"], 3600)]
    med = statistics.median(h1) if h1 else float("inf")
    targets.append(Target("median gap between purchases, first hour", "<= 30 s", "%.0f s" % med, med <= 30))
    h2 = [d for t, d in gaps(g["purchases"], 7200)]
    worst = max(h2) if h2 else float("inf")
    targets.append(Target("longest gap between purchases, first two hours", "<= 90 s", "%.0f s" % worst, worst <= 90))

    spans = world_spans(g)
    firsts = []
    seen = set()
    for w, s, e in spans:
        if w in seen:
            break
        seen.add(w)
        firsts.append((w, s, e))
    intervals = [i for i in layer_intervals(g) if i[1] in seen and i[0] <= (firsts[-1][2] if firsts else 0)]
    lo = min((i[3] for i in intervals), default=0)
    hi = max((i[3] for i in intervals), default=0)
    targets.append(Target("minutes between layer completions (each world's first play)", "4 to 10 min",
                          "%.1f to %.1f min" % (lo, hi), bool(intervals) and lo >= 4 and hi <= 10))

    idle = max((b - a for a, b, w in g["idle"]), default=0)
    targets.append(Target("longest time without a working miner", "<= 60 s", "%.0f s" % idle, idle <= 60))

    if firsts:
        w0 = (firsts[0][2] - firsts[0][1]) / 60
        targets.append(Target("first world", "30 to 60 min", "%.1f min" % w0, 30 <= w0 <= 60))
    else:
        targets.append(Target("first world", "30 to 60 min", "not finished", False))
    later = [(w, (e - s) / 60) for w, s, e in firsts[1:]]
    shipped = results["worlds"]
    ok = len(later) == shipped - 1 and all(45 <= m <= 120 for _, m in later)
    targets.append(Target("later worlds (%d of %d finished)" % (len(later), shipped - 1), "45 to 120 min each",
                          ", ".join("World %d %.0f min" % (w, m) for w, m in later) or "none finished", ok))

    reached = first_reached([s for s in g["samples"] if s[0] <= 3600], 1e6)
    targets.append(Target("money reaches 1 million", "by minute 60",
                          "minute %.0f" % (reached / 60) if reached is not None else "not by minute 60", reached is not None))

    letter_times = []
    for k in range(2, len(LETTERS)):
        t = first_reached(g["samples"], 1000.0 ** k)
        letter_times.append((LETTERS[k], t))
    steps = []
    prev = None
    for letter, t in letter_times:
        if t is None:
            break
        if prev is not None:
            steps.append((letter, (t - prev[1]) / 60))
        prev = (letter, t)
    end = g["end"]
    nxt = LETTERS[2 + len(steps) + 1] if 2 + len(steps) + 1 < len(LETTERS) else "?"
    waited = (end - prev[1]) / 60 if prev else 0
    letters_ok = bool(steps) and all(15 <= m <= 30 for _, m in steps) and waited <= 30
    text = ", ".join("%s after %.0f min" % (l, m) for l, m in steps)
    if waited > 30:
        text = (text + "; " if text else "") + "no %s in the %.0f min after %s" % (nxt, waited, prev[0] if prev else "M")
    targets.append(Target("a new letter every 15 to 30 minutes after the first million", "15 to 30 min", text, letters_ok,
                          BLOCKED_LETTERS))

    def finished(rec, n):
        spans = world_spans(rec)
        return spans[n - 1][2] if len(spans) >= n else None
    tg, tv = finished(g, 2), finished(v, 2)
    if tg and tv:
        speed = tg / tv - 1
        targets.append(Target("videos speed play up (time to finish the first two worlds)", "20 % to 50 %",
                              "%.0f %% (%.0f min against %.0f)" % (speed * 100, tv / 60, tg / 60), 0.2 <= speed <= 0.5))
    else:
        targets.append(Target("videos speed play up", "20 % to 50 %", "a player did not finish two worlds", False))

    r = results["returner"]
    offers = r["offline"]
    pattern = re.compile(r"^\d.* away, paid for \d.*$")
    said = offers[0][1] if offers else None
    targets.append(Target("the offline panel says the time away and the time paid", '"3 h away, paid for 1 h"',
                          '"%s"' % said if said else "no offer", bool(said) and bool(pattern.match(said)) and said.startswith("3 h away")))
    return targets


# --- plots -----------------------------------------------------------------------------------

COLOURS = {"greedy": "#1f77b4", "video": "#d62728", "idle": "#2ca02c", "returner": "#9467bd"}


def plots(results, out):
    files = {}
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        # The targets are still checked; scripts/deps installs python3-matplotlib for the plots.
        print("balance: no matplotlib (Debian: python3-matplotlib); the report has no plots", file=sys.stderr)
        return files

    def save(fig, ax, name, xlabel, ylabel, title, legend_loc="best"):
        # Every plot ends the same way: its labels, a legend, a light grid, one PNG beside the report.
        ax.set_xlabel(xlabel)
        ax.set_ylabel(ylabel)
        ax.set_title(title)
        ax.legend(loc=legend_loc)
        ax.grid(alpha=0.3)
        fig.tight_layout()
        files[name] = name + ".png"
        fig.savefig(os.path.join(out, files[name]), dpi=110)
        plt.close(fig)

    fig, ax = plt.subplots(figsize=(9, 4.5))
    for kind in ("greedy", "video", "idle", "returner"):
        # The highest the counter showed in each minute: the greedy players spend it at once.
        peaks = {}
        for x in results[kind]["samples"]:
            m = int(x[0] // 60)
            peaks[m] = max(peaks.get(m, 0.0), x[1])
        pts = sorted((m, v) for m, v in peaks.items() if v > 0)
        # Minutes with no sample are time with the game closed (the returner's hours away): the
        # line breaks there rather than drawing money that grew while nobody played.
        xs, ys = [], []
        for m, v in pts:
            if xs and m - xs[-1] > 2:
                xs.append(float("nan"))
                ys.append(float("nan"))
            xs.append(m)
            ys.append(v)
        ax.plot(xs, ys, label=kind, color=COLOURS[kind], lw=1.2)
    ax.set_yscale("log")
    for k in range(1, 5):
        ax.axhline(1000.0 ** k, color="#bbb", lw=0.6, ls=":")
        ax.text(1, 1000.0 ** k * 1.15, LETTERS[k], color="#888", fontsize=8)
    save(fig, ax, "money", "minutes since the new game (a break: the game closed)", "money held, highest each minute (log)",
         "Money over time, from a new game", legend_loc="lower right")

    fig, ax = plt.subplots(figsize=(9, 4))
    g = results["greedy"]
    gp = gaps(g["purchases"], 7200)
    colour = {"profit": "#e6a100", "speed": "#1f77b4", "hire": "#2ca02c"}
    kinds = [p[1] for p in g["purchases"] if p[0] <= 7200]
    for k in ("profit", "speed", "hire"):
        pts = [(t / 60, d) for (t, d), kk in zip(gp, kinds) if kk == k]
        ax.scatter([p[0] for p in pts], [p[1] for p in pts], s=8, color=colour[k], label=k)
    ax.axhline(30, color="#888", ls="--", lw=0.8)
    ax.axhline(90, color="#d62728", ls="--", lw=0.8)
    save(fig, ax, "gaps", "minutes of play (greedy player)", "seconds since the previous purchase",
         "Purchases and the gaps between them (lines: 30 s median target, 90 s limit)")

    fig, ax = plt.subplots(figsize=(9, 4))
    for kind in ("greedy", "video", "idle", "returner"):
        layers = results[kind]["layers"]
        ax.step([0] + [x[0] / 60 for x in layers], list(range(len(layers) + 1)), where="post", color=COLOURS[kind], label=kind)
        for t, w in results[kind]["worlds"]:
            ax.axvline(t / 60, color=COLOURS[kind], alpha=0.25, lw=0.8)
    save(fig, ax, "layers", "minutes of play (vertical lines: a world completes)", "layers completed",
         "Layer and world times", legend_loc="upper left")

    fig, ax = plt.subplots(figsize=(9, 4))
    s = g["samples"]
    ax.plot([x[0] / 60 for x in s], [x[2] * (x[4] or 0) for x in s], label="a trip's earning x miners", color="#2ca02c")
    ax.plot([x[0] / 60 for x in s], [x[3] for x in s], label="cheapest upgrade", color="#e6a100")
    ax.set_yscale("log")
    save(fig, ax, "income", "minutes of play (greedy player)", "money (log)",
         "Income against prices")
    return files


def write_html(results, targets, files, out):
    rows = "\n".join(
        "<tr><td>%s</td><td>%s</td><td>%s</td><td class='%s'>%s</td><td>%s</td></tr>" % (
            html.escape(t.name), html.escape(t.goal), html.escape(t.value), "pass" if t.ok else "miss",
            "pass" if t.ok else "miss", html.escape(t.note)) for t in targets)
    worlds = []
    for kind in ("greedy", "video", "idle", "returner"):
        spans = world_spans(results[kind])
        worlds.append("<tr><td>%s</td><td>%s</td><td>%d</td><td>%d</td></tr>" % (
            kind, ", ".join("W%d %.0f min" % (w, (e - s) / 60) for w, s, e in spans) or "none",
            len(results[kind]["purchases"]), results[kind]["videos"]))
    def held(rec, minute):
        s = [x[1] for x in rec["samples"] if minute * 60 - 60 < x[0] <= minute * 60]
        if s:
            return "%.3g" % max(s)
        # No sample in that minute: the game was closed then (the returner's hours away), or the
        # player had stopped playing.
        return "game closed" if minute * 60 < rec["end"] else "-"
    money_rows = "".join("<tr><td>%s</td>%s</tr>" % (kind, "".join("<td>%s</td>" % held(results[kind], m) for m in (30, 60, 120, 300)))
                         for kind in ("greedy", "video", "idle", "returner"))
    offline = "".join("<li>%s: %s, paid %s</li>" % (html.escape(str(o[1])), html.escape(str(o[2])), "%.3g" % o[3])
                      for o in results["returner"]["offline"])
    images = "\n".join("<h2>%s</h2><img src='%s' alt='%s'>" % (title, files[key], title) for key, title in (
        ("money", "Money over time"), ("gaps", "Purchases and their gaps"), ("layers", "Layer and world times"),
        ("income", "Income against prices")) if key in files)
    page = """<!doctype html>
<html><head><meta charset="utf-8"><title>Strata balance report</title>
<style>body{font-family:sans-serif;max-width:1000px;margin:2em auto;padding:0 1em;color:#222}
table{border-collapse:collapse;margin:1em 0}td,th{border:1px solid #ccc;padding:4px 8px;text-align:left}
.targets td:first-child{min-width:17em}.targets td:nth-child(2){white-space:nowrap}
.pass{background:#d8f5d0}.miss{background:#f8d0d0;font-weight:bold}img{max-width:100%%}</style></head>
<body><h1>Strata balance report</h1>
<p>Robot players on strata-sim from a new game, with the shipped tuning: <b>greedy</b> buys the cheapest
affordable upgrade at once, claims level-ups, closes interstitials, watches no video; <b>video</b> does
the same and watches every video it is offered; <b>idle</b> looks in every 10 minutes; <b>returner</b>
plays 10 minutes and comes back 3 hours later. %d worlds ship.</p>
<h2>Targets (greedy player unless said)</h2>
<table class="targets"><tr><th>Target</th><th>Goal</th><th>Measured</th><th></th><th>Note</th></tr>
%s</table>
<h2>Worlds completed</h2>
<table><tr><th>Player</th><th>Worlds (minutes each)</th><th>Purchases</th><th>Videos</th></tr>%s</table>
<h2>Money held (highest in the minute before)</h2>
<table><tr><th>Player</th><th>minute 30</th><th>minute 60</th><th>minute 120</th><th>minute 300</th></tr>%s</table>
<h2>Offline offers (returner)</h2><ul>%s</ul>
%s
</body></html>
""" % (results["worlds"], rows, "\n".join(worlds), money_rows, offline, images)
    with open(os.path.join(out, "report.html"), "w") as f:
        f.write(page)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sim", required=True, help="the strata-sim binary")
    ap.add_argument("--content", help="the content folder (default: the one strata-sim finds)")
    ap.add_argument("--out", default="build/balance")
    ap.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    ap.add_argument("--jobs", type=int, default=2)
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)

    content = a.content
    folder = content or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
    shipped = len([f for f in os.listdir(os.path.join(folder, "worlds")) if re.match(r"World_\d+\.json$", f)])

    results = {"worlds": shipped}
    with ProcessPoolExecutor(max_workers=a.jobs) as pool:
        for kind, rec in pool.map(play, [(k, a.sim, content) for k in ("greedy", "video", "idle", "returner")]):
            results[kind] = rec
    targets = evaluate(results)
    results["targets"] = [t.__dict__ for t in targets]
    with open(os.path.join(a.out, "results.json"), "w") as f:
        json.dump(results, f)
    files = plots(results, a.out)
    write_html(results, targets, files, a.out)

    for t in targets:
        print("%-4s %-62s %-22s %s" % ("ok" if t.ok else "MISS", t.name, t.goal, t.value + (" (blocked by a formula)" if t.blocked and not t.ok else "")))
    missed = [t for t in targets if not t.ok and not t.blocked]
    met = sum(1 for t in targets if t.ok)
    print("balance: %d of %d targets met, %d missed that the tuning can reach; report in %s" % (
        met, len(targets), len(missed), os.path.join(a.out, "report.html")))
    return 1 if a.check and missed else 0


if __name__ == "__main__":
    sys.exit(main())
