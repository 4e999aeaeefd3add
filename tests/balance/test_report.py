"""The balance workbench's statistics and pages, on small made-up results files."""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "balance"))
import report  # noqa: E402


def rounds_file(folder, name, wins_by_stage, n=10, season_of=lambda s: 1 + (s - 1) // 5):
    """A results file: per stage, `wins` Clear rounds of n as escaper and as chaser."""
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        for stage, wins in wins_by_stage.items():
            for side in report.SIDES:
                for seed in range(1, n + 1):
                    f.write(json.dumps({"key": "s%d/%s/%d" % (stage, side, seed), "stage": stage, "side": side,
                                        "seed": seed, "season": season_of(stage), "course": stage,
                                        "result": "Clear" if seed <= wins else "GameOver", "coins": 10 * stage,
                                        "catches": 2, "played_seconds": 30.0 + stage, "still_max": 0.5,
                                        "air_max": 0.1, "params": {}}) + "\n")
        f.write(json.dumps({"key": "s1/Escape/1", "stage": 1, "side": "Escape", "result": "GameOver"}) + "\n")  # merged twice
        f.write('{"stage": 1, "side": "Esc')  # a line cut off by a killed run
    return path


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class WilsonTest(unittest.TestCase):
    def test_known_intervals(self):
        # (wins, n) -> the interval to 3 places (the textbook values)
        cases = {(0, 10): (0.0, 0.278), (10, 10): (0.722, 1.0), (5, 10): (0.237, 0.763), (81, 263): (0.255, 0.366)}
        for (wins, n), (lo, hi) in cases.items():
            got = report.wilson(wins, n)
            self.assertAlmostEqual(got[0], lo, places=3, msg=(wins, n))
            self.assertAlmostEqual(got[1], hi, places=3, msg=(wins, n))

    def test_no_rounds_says_nothing(self):
        self.assertEqual(report.wilson(0, 0), (0.0, 1.0))

    def test_narrows_with_more_rounds(self):
        small, big = report.wilson(5, 10), report.wilson(500, 1000)
        self.assertLess(big[1] - big[0], small[1] - small[0])


class TwoProportionTest(unittest.TestCase):
    def test_cases(self):
        # (a wins, a n, b wins, b n) -> significant at 5 %
        cases = [((10, 20, 10, 20), False), ((18, 20, 6, 20), True), ((15, 20, 11, 20), False),
                 ((90, 100, 70, 100), True), ((0, 20, 0, 20), False), ((5, 0, 5, 10), False)]
        for args, significant in cases:
            self.assertEqual(report.two_proportion(*args)[1] < 0.05, significant, msg=args)

    def test_textbook_value(self):
        z, p = report.two_proportion(90, 100, 70, 100)
        self.assertAlmostEqual(z, -3.536, places=3)
        self.assertAlmostEqual(p, 0.000407, places=5)


class CurveTest(unittest.TestCase):
    def reasons(self, wins, n=20):
        return [(stage, why.split(":")[0]) for stage, why in report.curve_flags([(s, w, n) for s, w in wins.items()])]

    def test_a_steady_fall_passes(self):
        self.assertEqual(self.reasons({s: 20 - s // 2 for s in range(1, 16)}), [])

    def test_hard_early_stage(self):
        wins = {s: 20 for s in range(1, 13)}
        wins[4] = 8
        flags = self.reasons(wins)
        self.assertIn((4, "early stage not easy"), flags)
        self.assertIn((4, "harder than the stages after it"), flags)
        self.assertIn((4, "cliff"), flags)

    def test_easy_stage_late(self):
        wins = {s: max(0, 20 - 2 * s) for s in range(1, 11)}
        wins[9] = 18
        self.assertIn((9, "easier than the stages before it"), self.reasons(wins))

    def test_small_wobbles_are_not_flagged(self):
        wins = {1: 20, 2: 19, 3: 20, 4: 18, 5: 19, 6: 17, 7: 18, 8: 16}
        self.assertEqual(self.reasons(wins), [])

    def test_falling_fit_pools_violators(self):
        self.assertEqual(report.falling_fit([1.0, 0.5, 0.7, 0.2], [1, 1, 1, 1]), [1.0, 0.6, 0.6, 0.2])


class PagesTest(unittest.TestCase):
    def test_report_and_compare_write_pages_with_plots(self):
        with tempfile.TemporaryDirectory() as folder:
            a = rounds_file(folder, "a.jsonl", {s: max(0, 10 - s // 2) for s in range(1, 11)})
            b = rounds_file(folder, "b.jsonl", {s: 10 for s in range(1, 11)})
            pngs = os.path.join(folder, "png")
            report.main(["report", a, "--out", os.path.join(folder, "r.html"), "--png-dir", pngs])
            report.main(["compare", a, b, "--out", os.path.join(folder, "c.html")])
            page = read(os.path.join(folder, "r.html"))
            self.assertIn("2 unreadable or repeated lines skipped", page)
            self.assertIn("200 rounds", page)
            self.assertGreaterEqual(page.count("data:image/png;base64,"), 6)
            self.assertIn("win_rate_by_stage.png", os.listdir(pngs))
            compared = read(os.path.join(folder, "c.html"))
            # stage 10: 5 of 10 against 10 of 10 is significant; stage 1: 10 against 10 is not
            self.assertIn("<tr class=\"sig\"><td>10</td><td>Escape</td>", compared)
            self.assertNotIn("<tr class=\"sig\"><td>1</td>", compared)


if __name__ == "__main__":
    unittest.main()
