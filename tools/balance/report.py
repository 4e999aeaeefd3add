#!/usr/bin/python3
"""The balance workbench's report and comparison, drawn from `balance sweep` results files.

    report.py report RESULTS.jsonl --out report.html [--master DIR] [--png-dir DIR]
    report.py compare A.jsonl B.jsonl --out compare.html [--png-dir DIR]

`balance report` and `balance compare` run this script; it can be run directly too (with the
system python3 and Debian's python3-matplotlib). A results file holds one JSON object per
round (the round report plus "key", "stage", "side", "season", "params", "still_max",
"air_max"); lines that do not parse are skipped and counted. The page is one HTML file with
its plots embedded as PNG; --png-dir keeps the PNGs beside it.

The statistics live in plain functions (wilson, two_proportion, curve_flags) so the tests in
tests/balance can check them on small made-up files.
"""

import argparse
import base64
import collections
import html
import io
import json
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt  # noqa: E402

Z95 = 1.959963984540054
SIDES = ("Escape", "Chase")
SIDE_COLOURS = {"Escape": "tab:blue", "Chase": "tab:red"}

# The intended curve: the first stages are easy (the player wins at least EASY_RATE of them),
# then the player's win rate falls steadily; a fall of more than MAX_STEP from one stage to the
# next is a cliff.
EASY_STAGES = 10
EASY_RATE = 0.8
MAX_STEP = 0.25
STAND_STILL_LIMIT = 3.0  # s, the balance check's rules
RUN_IN_AIR_LIMIT = 0.25


# ---------------------------------------------------------------- statistics

def wilson(wins, n, z=Z95):
    """The Wilson score interval (lo, hi) of wins out of n; (0, 1) when n is 0."""
    if n <= 0:
        return (0.0, 1.0)
    p = wins / n
    denom = 1 + z * z / n
    centre = (p + z * z / (2 * n)) / denom
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denom
    return (max(0.0, centre - half), min(1.0, centre + half))


def two_proportion(wins_a, n_a, wins_b, n_b):
    """The pooled two-proportion z-test: (z, two-sided p). p is 1 when it cannot be decided."""
    if n_a <= 0 or n_b <= 0:
        return (0.0, 1.0)
    pooled = (wins_a + wins_b) / (n_a + n_b)
    se = math.sqrt(pooled * (1 - pooled) * (1 / n_a + 1 / n_b))
    if se == 0:
        return (0.0, 1.0)
    z = (wins_b / n_b - wins_a / n_a) / se
    return (z, math.erfc(abs(z) / math.sqrt(2)))


def falling_fit(rates, weights):
    """The non-increasing curve nearest to `rates` (weighted least squares, pool adjacent violators)."""
    blocks = []  # [mean, weight, count]
    for rate, weight in zip(rates, weights):
        blocks.append([rate, max(weight, 1e-9), 1])
        while len(blocks) > 1 and blocks[-2][0] < blocks[-1][0]:
            m2, w2, c2 = blocks.pop()
            m1, w1, c1 = blocks.pop()
            blocks.append([(m1 * w1 + m2 * w2) / (w1 + w2), w1 + w2, c1 + c2])
    fit = []
    for mean, _, count in blocks:
        fit.extend([mean] * count)
    return fit


def curve_flags(stages):
    """Stages whose player win rate breaks the intended curve.

    `stages`: [(stage, wins, n)] of one side in stage order. Returns [(stage, reason)]:
    an early stage that is not easy (its interval lies below EASY_RATE), a stage off the steady
    fall (the best falling curve lies outside its interval: easier than a stage before it or
    harder than one after), and a cliff (a fall of more than MAX_STEP from the stage before).
    """
    flags = []
    rows = [(s, w, n) for s, w, n in stages if n > 0]
    rates = [w / n for _, w, n in rows]
    fit = falling_fit(rates, [n for _, _, n in rows])
    for i, (stage, wins, n) in enumerate(rows):
        lo, hi = wilson(wins, n)
        if i < EASY_STAGES and hi < EASY_RATE:
            flags.append((stage, "early stage not easy: %.0f %% (up to %.0f %%) < %.0f %%" % (100 * rates[i], 100 * hi, 100 * EASY_RATE)))
        if fit[i] < lo:
            flags.append((stage, "easier than the stages before it: %.0f %% (from %.0f %%), the falling curve %.0f %%" % (100 * rates[i], 100 * lo, 100 * fit[i])))
        elif fit[i] > hi:
            flags.append((stage, "harder than the stages after it: %.0f %% (up to %.0f %%), the falling curve %.0f %%" % (100 * rates[i], 100 * hi, 100 * fit[i])))
        if i > 0 and rates[i - 1] - rates[i] > MAX_STEP:
            flags.append((stage, "cliff: %.0f %% after %.0f %% on stage %d" % (100 * rates[i], 100 * rates[i - 1], rows[i - 1][0])))
    return flags


# ---------------------------------------------------------------- results

def load(path):
    """(rounds, skipped lines) of a results file; a round played twice (same key) counts once."""
    rounds, skipped, keys = [], 0, set()
    with open(path, encoding="utf-8") as f:
        for text in f:
            text = text.strip()
            if not text:
                continue
            try:
                line = json.loads(text)
            except json.JSONDecodeError:
                skipped += 1
                continue
            if not isinstance(line, dict) or "stage" not in line or "side" not in line:
                skipped += 1
                continue
            if "key" in line:
                if line["key"] in keys:
                    skipped += 1
                    continue
                keys.add(line["key"])
            rounds.append(line)
    return rounds, skipped


def variant_of(line):
    params = line.get("params") or {}
    return ", ".join("%s=%g" % (k, params[k]) for k in sorted(params)) or "as tuned"


def won(line):
    return line.get("result") == "Clear"


class Tally:
    """Per stage and side: rounds, wins, and the means and maxima the plots read."""

    def __init__(self, rounds):
        self.by = collections.defaultdict(list)
        self.season = {}
        self.course = {}
        for line in rounds:
            self.by[(line["stage"], line["side"])].append(line)
            self.season[line["stage"]] = line.get("season", 0)
            self.course[line["stage"]] = line.get("course", 0)
        self.stages = sorted(self.season)

    def wins(self, stage, side):
        lines = self.by.get((stage, side), [])
        return sum(1 for line in lines if won(line)), len(lines)

    def mean(self, stage, side, field):
        values = [line.get(field, 0) or 0 for line in self.by.get((stage, side), [])]
        return sum(values) / len(values) if values else float("nan")

    def side_curve(self, side):
        return [(s,) + self.wins(s, side) for s in self.stages]


# ---------------------------------------------------------------- plots

def png(fig, name, png_dir):
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=80, bbox_inches="tight")
    plt.close(fig)
    data = buf.getvalue()
    if png_dir:
        os.makedirs(png_dir, exist_ok=True)
        with open(os.path.join(png_dir, name + ".png"), "wb") as f:
            f.write(data)
    return '<img alt="%s" src="data:image/png;base64,%s">' % (html.escape(name), base64.b64encode(data).decode())


def shade_seasons(ax, tally):
    seasons = collections.OrderedDict()
    for s in tally.stages:
        seasons.setdefault(tally.season[s], []).append(s)
    for i, (season, stages) in enumerate(seasons.items()):
        if i % 2 == 0:
            ax.axvspan(min(stages) - 0.5, max(stages) + 0.5, color="0.93", zorder=0)
        ax.text((min(stages) + max(stages)) / 2, 1.02, "season %s" % season, ha="center", va="bottom",
                fontsize=8, transform=ax.get_xaxis_transform())


def win_rate_plot(variants, png_dir, flagged):
    fig, ax = plt.subplots(figsize=(12, 4.5))
    first = next(iter(variants.values()))
    shade_seasons(ax, first)
    styles = ["-", "--", ":", "-."]
    for v, (name, tally) in enumerate(variants.items()):
        for side in SIDES:
            xs, ys, lo, hi = [], [], [], []
            for stage, wins, n in tally.side_curve(side):
                if n == 0:
                    continue
                a, b = wilson(wins, n)
                xs.append(stage)
                ys.append(wins / n)
                lo.append(max(0.0, wins / n - a))
                hi.append(max(0.0, b - wins / n))
            label = "as %s" % ("escaper" if side == "Escape" else "chaser")
            if len(variants) > 1:
                label += " (%s)" % name
            ax.errorbar(xs, ys, yerr=[lo, hi], fmt="o" + styles[v % 4], ms=3, lw=1, capsize=2,
                        color=SIDE_COLOURS[side], alpha=1 - 0.25 * v, label=label)
    for (side, stage) in flagged:
        wins, n = first.wins(stage, side)
        if n:
            ax.plot([stage], [wins / n], "kx", ms=9, mew=2)
    ax.set_ylim(-0.02, 1.05)
    ax.set_xlabel("stage (stage-order row)")
    ax.set_ylabel("player win rate (95 % Wilson interval)")
    ax.plot([], [], "kx", label="breaks the intended curve")
    ax.legend(loc="lower left", fontsize=8)
    ax.grid(alpha=0.3)
    return png(fig, "win_rate_by_stage", png_dir)


def round_length_plot(rounds, png_dir):
    by = collections.defaultdict(list)
    for line in rounds:
        by[(line.get("season", 0), line["side"])].append(line.get("played_seconds", 0))
    seasons = sorted({s for s, _ in by})
    fig, ax = plt.subplots(figsize=(8, 4))
    for k, side in enumerate(SIDES):
        data = [by.get((s, side), [0]) for s in seasons]
        pos = [i * 3 + k for i in range(len(seasons))]
        parts = ax.boxplot(data, positions=pos, widths=0.8, patch_artist=True, showfliers=True)
        for box in parts["boxes"]:
            box.set_facecolor(SIDE_COLOURS[side])
            box.set_alpha(0.5)
        ax.plot([], [], "s", color=SIDE_COLOURS[side], alpha=0.5, label="as " + ("escaper" if side == "Escape" else "chaser"))
    ax.set_xticks([i * 3 + 0.5 for i in range(len(seasons))])
    ax.set_xticklabels(["season %s" % s for s in seasons])
    ax.set_ylabel("round length, s (countdown to result)")
    ax.legend(fontsize=8)
    ax.grid(alpha=0.3, axis="y")
    return png(fig, "round_length_by_season", png_dir)


def per_stage_plot(tally, field, ylabel, name, png_dir):
    fig, ax = plt.subplots(figsize=(12, 3.5))
    shade_seasons(ax, tally)
    for side in SIDES:
        ax.plot(tally.stages, [tally.mean(s, side, field) for s in tally.stages], "o-", ms=3,
                color=SIDE_COLOURS[side], label="as " + ("escaper" if side == "Escape" else "chaser"))
    ax.set_xlabel("stage")
    ax.set_ylabel(ylabel)
    ax.legend(fontsize=8)
    ax.grid(alpha=0.3)
    return png(fig, name, png_dir)


def read_tsv(path, columns):
    """The named columns of a master table (two header rows), as numbers; [] when missing."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        rows = [r.rstrip("\n").split("\t") for r in f]
    head = rows[0]
    out = []
    for r in rows[2:]:
        try:
            out.append([float(r[head.index(c)]) for c in columns])
        except (ValueError, IndexError):
            continue
    return out


def economy_plot(tally, master, png_dir):
    """Coins a player earns along the stages (one round per stage, the mean of both sides)
    against what the enhancements and the coin skins cost."""
    income, total = [], 0.0
    for s in tally.stages:
        means = [tally.mean(s, side, "coins") for side in SIDES if tally.by.get((s, side))]
        total += sum(means) / len(means) if means else 0
        income.append(total)
    power = sum(c for (c,) in read_tsv(os.path.join(master, "power_enhance.tsv"), ["cost"]))
    earn = sum(c for (c,) in read_tsv(os.path.join(master, "income_enhance.tsv"), ["cost"]))
    skins = sum(c for (c,) in read_tsv(os.path.join(master, "skin.tsv"), ["coin"]))
    fig, ax = plt.subplots(figsize=(12, 3.8))
    shade_seasons(ax, tally)
    ax.plot(tally.stages, [max(v, 1) for v in income], "g-", lw=2, label="coins earned so far (one round per stage)")
    lines = ((power, "every power enhancement", "--"), (earn, "every income enhancement", ":"),
             (skins, "every coin skin", "-."), (power + earn + skins, "all of them", "-"))
    for k, (value, label, style) in enumerate(lines):
        if value:
            ax.axhline(value, color="0.3", ls=style, lw=1)
            x = tally.stages[0] + k * (tally.stages[-1] - tally.stages[0]) / 4
            ax.text(x, value, " %s: %d" % (label, value), va="bottom", fontsize=8)
    ax.set_yscale("log")
    ax.set_xlabel("stage")
    ax.set_ylabel("coins (log scale)")
    ax.legend(loc="lower right", fontsize=8)
    ax.grid(alpha=0.3)
    return png(fig, "coin_economy", png_dir), (power, earn, skins, income[-1] if income else 0)


def watch_plot(rounds, png_dir):
    still, air = collections.defaultdict(float), collections.defaultdict(float)
    worst = {}  # (course, "still"/"air") -> the round
    for line in rounds:
        c = line.get("course", 0)
        for field, top in (("still", still), ("air", air)):
            value = line.get(field + "_max", 0) or 0
            if (c, field) not in worst or value > top[c]:
                top[c] = value
                worst[(c, field)] = line
    courses = sorted(still)
    fig, (a1, a2) = plt.subplots(1, 2, figsize=(12, 3.5))
    a1.bar([str(c) for c in courses], [still[c] for c in courses], color="tab:orange")
    a1.axhline(STAND_STILL_LIMIT, color="k", ls="--", lw=1, label="limit %.1f s" % STAND_STILL_LIMIT)
    a1.set_title("stuck: longest meant-to-move time without moving", fontsize=9)
    a2.bar([str(c) for c in courses], [air[c] for c in courses], color="tab:purple")
    a2.axhline(RUN_IN_AIR_LIMIT, color="k", ls="--", lw=1, label="limit %.2f s" % RUN_IN_AIR_LIMIT)
    a2.set_title("in the air: longest run with the feet above the ground", fontsize=9)
    for a in (a1, a2):
        a.set_xlabel("course id")
        a.set_ylabel("s")
        a.legend(fontsize=8)
        a.grid(alpha=0.3, axis="y")
    return png(fig, "stuck_and_air_by_course", png_dir), still, air, worst


# ---------------------------------------------------------------- pages

STYLE = """<style>body{font-family:sans-serif;max-width:1200px;margin:1em auto;color:#222}
table{border-collapse:collapse;font-size:12px}td,th{border:1px solid #ccc;padding:2px 6px;text-align:right}
tr.sig td{background:#fde2c8}tr.flag td{background:#fbd0d0}img{max-width:100%}</style>"""


def table(head, rows, classes=None):
    out = ["<table><tr>" + "".join("<th>%s</th>" % html.escape(h) for h in head) + "</tr>"]
    for i, row in enumerate(rows):
        cls = ' class="%s"' % classes[i] if classes and classes[i] else ""
        out.append("<tr%s>" % cls + "".join("<td>%s</td>" % html.escape(str(c)) for c in row) + "</tr>")
    return "\n".join(out) + "</table>"


def pct(wins, n):
    if n == 0:
        return "-"
    lo, hi = wilson(wins, n)
    return "%.0f%% [%.0f-%.0f]" % (100 * wins / n, 100 * lo, 100 * hi)


def report(args):
    rounds, skipped = load(args.results)
    if not rounds:
        sys.exit("report: %s holds no rounds" % args.results)
    variants = collections.OrderedDict()
    for name in sorted({variant_of(r) for r in rounds}, key=lambda v: (v != "as tuned", v)):
        variants[name] = Tally([r for r in rounds if variant_of(r) == name])
    base_name, base = next(iter(variants.items()))
    base_rounds = [r for r in rounds if variant_of(r) == base_name]

    flags, flagged = [], set()
    for name, tally in variants.items():
        for side in SIDES:
            for stage, reason in curve_flags(tally.side_curve(side)):
                flags.append((name, side, stage, tally.season.get(stage, 0), tally.course.get(stage, 0), reason))
                if name == base_name:
                    flagged.add((side, stage))
    seeds = len({r.get("seed") for r in rounds})
    parts = ["<!doctype html><html><head><meta charset='utf-8'><title>Balance report</title>%s</head><body>" % STYLE,
             "<h1>Balance report</h1>",
             "<p>%s: %d rounds (%d stages, both sides, %d seeds, %d variants)%s.</p>" % (
                 html.escape(os.path.basename(args.results)), len(rounds), len(base.stages), seeds, len(variants),
                 ", %d unreadable or repeated lines skipped" % skipped if skipped else "")]
    if len(variants) > 1:
        parts.append("<p>Variants: %s. The win-rate plot and the flags cover each; the other plots show <b>%s</b>.</p>"
                     % (html.escape("; ".join(variants)), html.escape(base_name)))
    parts += ["<h2>Win rate by stage</h2>", win_rate_plot(variants, args.png_dir, flagged),
              "<h2>Stages off the intended curve</h2>",
              "<p>Intended: the first %d stages easy (the player wins at least %.0f %%), then a steady fall with no "
              "step of more than %.0f points. A stage is flagged when its 95 %% Wilson interval lies below the easy "
              "rate, or misses the best falling curve through all stages, or it falls off a cliff.</p>"
              % (EASY_STAGES, 100 * EASY_RATE, 100 * MAX_STEP),
              table(["variant", "side", "stage", "season", "course", "why"], flags) if flags else "<p>None.</p>",
              "<h2>Round length by season</h2>", round_length_plot(base_rounds, args.png_dir),
              "<h2>Coins per round</h2>", per_stage_plot(base, "coins", "coins per round (mean)", "coins_per_round", args.png_dir),
              "<h2>The coin economy over the stages</h2>"]
    economy, (power, earn, skins, earned) = economy_plot(base, args.master, args.png_dir)
    parts += [economy, "<p>Earned over all stages: %d coins (the round's coins as the result pays them, "
              "before any ad's multiplier or bonus), one round per stage; the power enhancements cost %d, the "
              "income enhancements %d, the coin skins %d.</p>" % (earned, power, earn, skins),
              "<h2>Catches</h2>", per_stage_plot(base, "catches", "catches per round (mean)", "catches_per_round", args.png_dir),
              "<h2>Stuck and in the air, per course</h2>"]
    watch, still, air, worst = watch_plot(base_rounds, args.png_dir)
    parts.append(watch)
    over = []
    for c in sorted(still):
        for field, top, limit in (("still", still, STAND_STILL_LIMIT), ("air", air, RUN_IN_AIR_LIMIT)):
            if top[c] > limit:
                w = worst[(c, field)]
                over.append((c, "stuck" if field == "still" else "in the air", "%.2f" % top[c],
                             "stage %s, %s, seed %s" % (w.get("stage"), w.get("side"), w.get("seed")), w.get(field + "_at", "")))
    parts.append(table(["course", "watch", "max s", "round", "who, where"], over) if over
                 else "<p>Every course keeps both limits.</p>")
    rows, classes = [], []
    for s in base.stages:
        ew, en = base.wins(s, "Escape")
        cw, cn = base.wins(s, "Chase")
        rows.append((s, base.season[s], base.course[s], pct(ew, en), pct(cw, cn),
                     "%.1f" % base.mean(s, "Escape", "played_seconds"), "%.1f" % base.mean(s, "Chase", "played_seconds"),
                     "%.0f" % base.mean(s, "Escape", "coins"), "%.0f" % base.mean(s, "Chase", "coins"),
                     "%.1f" % base.mean(s, "Chase", "catches")))
        classes.append("flag" if ("Escape", s) in flagged or ("Chase", s) in flagged else "")
    parts += ["<h2>Every stage</h2>",
              table(["stage", "season", "course", "escaper wins", "chaser wins", "esc. length s", "cha. length s",
                     "esc. coins", "cha. coins", "cha. catches"], rows, classes), "</body></html>"]
    write(args.out, "\n".join(parts))


def compare(args):
    a_rounds, _ = load(args.a)
    b_rounds, _ = load(args.b)
    if not a_rounds or not b_rounds:
        sys.exit("compare: a results file holds no rounds")
    a, b = Tally(a_rounds), Tally(b_rounds)
    rows, classes, sig = [], [], set()
    for s in sorted(set(a.stages) | set(b.stages)):
        for side in SIDES:
            wa, na = a.wins(s, side)
            wb, nb = b.wins(s, side)
            if na == 0 and nb == 0:
                continue
            z, p = two_proportion(wa, na, wb, nb)
            significant = p < args.alpha
            if significant:
                sig.add((side, s))
            rows.append((s, side, pct(wa, na), pct(wb, nb), "%+.0f" % (100 * ((wb / nb if nb else 0) - (wa / na if na else 0))),
                         "%.3f" % p, "yes" if significant else ""))
            classes.append("sig" if significant else "")
    totals = []
    for side in SIDES:
        wa = sum(a.wins(s, side)[0] for s in a.stages)
        na = sum(a.wins(s, side)[1] for s in a.stages)
        wb = sum(b.wins(s, side)[0] for s in b.stages)
        nb = sum(b.wins(s, side)[1] for s in b.stages)
        z, p = two_proportion(wa, na, wb, nb)
        totals.append((side, pct(wa, na), pct(wb, nb), "%.4f" % p, "yes" if p < args.alpha else ""))
    fig, axes = plt.subplots(2, 1, figsize=(12, 6), sharex=True)
    for ax, side in zip(axes, SIDES):
        shade_seasons(ax, a)
        for tally, name, style in ((a, os.path.basename(args.a), "o--"), (b, os.path.basename(args.b), "s-")):
            pts = [(s, w / n) for s, w, n in tally.side_curve(side) if n]
            ax.plot([x for x, _ in pts], [y for _, y in pts], style, ms=3, label=name)
        for (sd, s) in sig:
            if sd == side:
                ax.axvline(s, color="tab:orange", alpha=0.5, lw=3)
        ax.set_ylabel("win rate as " + ("escaper" if side == "Escape" else "chaser"))
        ax.set_ylim(-0.02, 1.05)
        ax.legend(fontsize=8, loc="lower left")
        ax.grid(alpha=0.3)
    axes[1].set_xlabel("stage (orange: significant difference, p < %g)" % args.alpha)
    image = png(fig, "compare_win_rate", args.png_dir)
    page = ["<!doctype html><html><head><meta charset='utf-8'><title>Balance comparison</title>%s</head><body>" % STYLE,
            "<h1>Balance comparison</h1><p>A: %s (%d rounds) &mdash; B: %s (%d rounds). Differences marked where the "
            "two-proportion z-test gives p &lt; %g.</p>" % (html.escape(args.a), len(a_rounds), html.escape(args.b),
                                                             len(b_rounds), args.alpha),
            image, "<h2>All stages</h2>", table(["side", "A wins", "B wins", "p", "significant"], totals),
            "<h2>Per stage and side</h2>",
            table(["stage", "side", "A wins", "B wins", "B-A points", "p", "significant"], rows, classes),
            "</body></html>"]
    write(args.out, "\n".join(page))


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    print("report: wrote %s (%d KB)" % (path, os.path.getsize(path) // 1024))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(prog="balance")
    sub = parser.add_subparsers(dest="command", required=True)
    r = sub.add_parser("report", help="one results file as an HTML page")
    r.add_argument("results")
    r.add_argument("--out", required=True)
    r.add_argument("--master", default=os.path.join(here, "..", "..", "content", "master"),
                   help="the master tables whose costs the coin economy reads")
    r.add_argument("--png-dir", help="also keep the plots as PNG files here")
    c = sub.add_parser("compare", help="two results files side by side")
    c.add_argument("a")
    c.add_argument("b")
    c.add_argument("--out", required=True)
    c.add_argument("--alpha", type=float, default=0.05)
    c.add_argument("--png-dir")
    args = parser.parse_args(argv)
    for path in [getattr(args, n) for n in ("results", "a", "b") if hasattr(args, n)]:
        if not os.path.exists(path):
            sys.exit("balance %s: %s does not exist" % (args.command, path))
    (report if args.command == "report" else compare)(args)


if __name__ == "__main__":
    main(sys.argv[1:])
