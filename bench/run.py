#!/usr/bin/env python3
"""Arabic keyboard benchmarks — runs them all on the X server in $DISPLAY and
prints one table (ours, floor, ratio, goal) and writes every figure as JSON.

    run.py --build DIR [--out FILE] [--runs N] [--short] [--only STEP,...]

--short runs each benchmark briefly, only to prove that it still runs; its
figures mean nothing. scripts/bench.sh builds the benchmarks and calls this
on a fresh X server.
"""
import argparse
import datetime
import glob
import json
import os
import platform
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

SIZES = [0, 64 << 10, 1 << 20, 16 << 20]
# Texts that are one single line, and what a key click into each may cost.
LINE_SIZES = {64 << 10: 16e6, 1 << 20: 50e6}
OP_SIZES = [1 << 10, 64 << 10, 1 << 20, 16 << 20]
LINES = [1000, 100_000, 1_000_000]


def median(values):
    return statistics.median(values) if values else float("nan")


def quartiles(values):
    if len(values) < 2:
        return (values[0], values[0]) if values else (float("nan"),) * 2
    q = statistics.quantiles(values, n=4, method="inclusive")
    return q[0], q[2]


def summary(values):
    """Median and interquartile range of a list of figures."""
    low, high = quartiles(values)
    return {"median": median(values), "q1": low, "q3": high, "n": len(values)}


def run(cmd, **kwargs):
    result = subprocess.run(cmd, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        # What the benchmark said is the only clue to why it failed.
        sys.exit(f"{' '.join(map(str, cmd))} exited with {result.returncode}:\n{result.stderr}")
    return result.stdout


def probe_start(probe, cmd, tries=5):
    """One start-up as the probe sees it; again when the probe was too late
    to watch a window (status 3, on a busy machine)."""
    for _ in range(tries):
        result = subprocess.run([probe, "--"] + cmd, capture_output=True, text=True)
        if result.returncode == 0:
            return json.loads(result.stdout)
        if result.returncode != 3:
            sys.exit(f"start-up probe failed: {result.stderr.strip()}")
    sys.exit(f"start-up probe: too late to watch a window {tries} times in a row")


def json_lines(text):
    return [json.loads(line) for line in text.splitlines() if line.startswith("{")]


class Bench:
    def __init__(self, build, short, runs):
        self.bin = os.path.join(build, "bench")
        self.program = os.path.join(build, "src", "arabic-keyboard")
        self.short = short
        self.runs = runs
        self.rows = []  # (group, what, ours, floor, ratio, goal, met)
        self.data = {}

    def exe(self, name):
        return os.path.join(self.bin, name)

    def row(self, group, what, ours, floor, ratio, goal="", met=None):
        self.rows.append((group, what, ours, floor, ratio, goal, met))

    # 1. Start-up, from outside: mapped and painted, CPU, memory.
    def startup(self):
        probe = self.exe("bench-startprobe")
        subjects = {"ours": [self.program], "floor": [self.exe("bench-floor")]}
        samples = {name: [] for name in subjects}
        for i in range(self.runs):
            # Alternate which of the pair goes first.
            order = ["ours", "floor"] if i % 2 == 0 else ["floor", "ours"]
            for name in order:
                samples[name].append(probe_start(probe, subjects[name]))
        self.data["startup"] = samples

        def pairwise(key, how):
            return [how(o[key], f[key]) for o, f in zip(samples["ours"], samples["floor"])]

        # Wall time to each point and the CPU time spent by then, pair by pair.
        for key, label, goal in (("mapped_ms", "to both windows mapped", 1.05),
                                 ("wall_ms", "to both windows painted", 1.05),
                                 ("cpu_ms", "CPU time until painted", None)):
            ratios = pairwise(key, lambda o, f: o / f)
            self.row("start-up", label,
                     fmt(summary([s[key] for s in samples["ours"]]), "ms"),
                     fmt(summary([s[key] for s in samples["floor"]]), "ms"),
                     fmt(summary(ratios), "×"), f"≤ {goal} × floor" if goal else "",
                     median(ratios) <= goal if goal else None)
        for key, label in (("rss_kb", "VmRSS 1 s later"), ("hwm_kb", "VmHWM 1 s later")):
            extra = pairwise(key, lambda o, f: (o - f) / 1024)
            self.row("start-up", label,
                     fmt(summary([s[key] / 1024 for s in samples["ours"]]), "MiB"),
                     fmt(summary([s[key] / 1024 for s in samples["floor"]]), "MiB"),
                     fmt(summary(extra), "MiB", sign=True), "≤ floor + 4 MiB",
                     median(extra) <= 4)

    # Instructions of start-up under callgrind (counts the same on a noisy machine).
    def instructions(self):
        subjects = {"ours": [self.exe("bench-startonce")],
                    "floor": [self.exe("bench-floor"), "--quit-when-shown"],
                    "typing": [self.exe("bench-startonce")]}
        with tempfile.TemporaryDirectory() as tmp:
            # The same start-up with typing into the focused window chosen,
            # as the settings file of a home of its own says.
            config = os.path.join(tmp, "config")
            os.makedirs(os.path.join(config, "arabic-keyboard"))
            with open(os.path.join(config, "arabic-keyboard", "arabic-keyboard.conf"), "w") as f:
                f.write("[typing]\nintoFocusedWindow=true\n")
            envs = {"typing": dict(os.environ, XDG_CONFIG_HOME=config)}
            if self.short:
                # No valgrind: only prove that each ends by itself once shown.
                for name, cmd in subjects.items():
                    run(cmd, timeout=60, env=envs.get(name))
                return
            counts = {}
            for name, cmd in subjects.items():
                out = os.path.join(tmp, name + ".callgrind")
                run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out] + cmd,
                    timeout=600, env=envs.get(name))
                with open(out) as f:
                    counts[name] = int(re.search(r"^totals:\s+(\d+)", f.read(), re.M).group(1))
        self.data["instructions"] = counts
        ratio = counts["ours"] / counts["floor"]
        self.row("start-up", "instructions until painted (callgrind)",
                 f"{counts['ours'] / 1e6:.1f} M", f"{counts['floor'] / 1e6:.1f} M",
                 f"{ratio:.3f} ×", "≤ 1.0 × floor", ratio <= 1)
        extra = counts["typing"] - counts["ours"]
        self.row("start-up", "instructions typing into the focused window adds (callgrind)",
                 f"{extra / 1e6:.2f} M", "—", "—", "< 1 M", extra < 1e6)

    # 2. A click on key 31 until the text box has painted, at several sizes.
    def clicks(self):
        sizes = SIZES[:2] if self.short else SIZES
        samples = 3 if self.short else 30
        line_sizes = list(LINE_SIZES)[:1] if self.short else list(LINE_SIZES)
        out = run([self.exe("bench-click"), "--samples", str(samples),
                   "--sizes", ",".join(map(str, sizes)),
                   "--line-sizes", ",".join(map(str, line_sizes))], timeout=1800)
        cases = json_lines(out)
        self.data["click"] = cases
        empty = next(c for c in cases if c["size"] == 0)
        empty_median = median(empty["ours_ns"])
        for case in cases:
            ours, floor = case["ours_ns"], case["floor_ns"]
            ratios = [o / f for o, f in zip(ours, floor)]
            m = median(ours)
            if case.get("one_line"):
                limit = LINE_SIZES[case["size"]]
                self.row("click", f"click, one line of {size_name(case['size'])}, "
                         f"caret {case['caret']}", fmt(summary([v / 1e6 for v in ours]), "ms"),
                         fmt(summary([v / 1e6 for v in floor]), "ms"), fmt(summary(ratios), "×"),
                         f"< {limit / 1e6:.0f} ms", m < limit)
                continue
            goal, met = "≤ 1.0 × floor, < 16 ms", median(ratios) <= 1 and m < 16e6
            if case["size"] >= (1 << 20):
                limit = 2 if case["size"] < (16 << 20) else 3
                goal = f"≤ 1.0 × floor, ≤ {limit} × empty, < 16 ms"
                met = met and m <= limit * empty_median
            what = f"click, {size_name(case['size'])}, caret {case['caret']}"
            if case["size"]:
                what += f" ({m / empty_median:.2f} × empty)"
            self.row("click", what, fmt(summary([v / 1e6 for v in ours]), "ms"),
                     fmt(summary([v / 1e6 for v in floor]), "ms"), fmt(summary(ratios), "×"),
                     goal, met)

    # The same clicks under callgrind: instructions per click, ours and the
    # floor's, each counted in a run of its own.
    def click_instructions(self):
        sizes = SIZES[:1] if self.short else SIZES
        clicks = 2 if self.short else 10
        counts = {}
        with tempfile.TemporaryDirectory() as tmp:
            for name in ("ours", "floor"):
                cmd = [self.exe("bench-click"), "--samples", str(clicks),
                       "--sizes", ",".join(map(str, sizes)), "--count", name]
                if self.short:
                    # No valgrind: only prove that the counting mode runs.
                    run(cmd, timeout=300)
                    continue
                out = os.path.join(tmp, name + ".%p")
                run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                     "--callgrind-out-file=" + out] + cmd, timeout=3600)
                for dump in os.listdir(tmp):
                    if not dump.startswith(name + "."):
                        continue
                    with open(os.path.join(tmp, dump)) as f:
                        text = f.read()
                    case = re.search(r"^desc: Trigger: Client Request: (\S+)", text, re.M)
                    total = re.search(r"^totals:\s+(\d+)", text, re.M)
                    if case and total:
                        counts.setdefault(case.group(1), {})[name] = int(total.group(1)) / clicks
        self.data["click_instructions"] = counts
        for case, pair in sorted(counts.items(), key=lambda c: click_case_order(c[0])):
            if "ours" not in pair or "floor" not in pair:
                continue
            _, size, caret = case.split("/")
            ratio = pair["ours"] / pair["floor"]
            self.row("click", f"instructions per click, {size_name(int(size))}, caret {caret}",
                     f"{pair['ours'] / 1e3:,.0f} k", f"{pair['floor'] / 1e3:,.0f} k",
                     f"{ratio:.3f} ×", "≤ 1.0 × floor", ratio <= 1)

    # 3. The operations, under Google Benchmark.
    def operations(self):
        sizes = OP_SIZES[:1] if self.short else OP_SIZES
        lines = LINES[:1] if self.short else LINES
        times = self.google_benchmark(
            "bench-ops", ["--sizes=" + ",".join(map(str, sizes)),
                          "--lines=" + ",".join(map(str, lines))], 0.05, timeout=3600)
        self.data["operations"] = times

        def ours_floor(op, where, arg):
            suffix = (f"/{where}" if where else "") + f"/{arg}"
            return times.get(f"{op}/ours{suffix}", []), times.get(f"{op}/floor{suffix}", [])

        for op in ("TypeText", "DeleteBack"):
            for where in ("end", "middle"):
                base = median(ours_floor(op, where, sizes[0])[0])
                for size in sizes:
                    ours, floor = ours_floor(op, where, size)
                    growth = median(ours) / base
                    goals, met = [], None
                    if where == "end":
                        goals.append("≤ 1.2 × floor")
                        met = ratio(ours, floor) <= 1.2
                    if size != sizes[0]:
                        goals.append(f"≤ 2 × {size_name(sizes[0])}")
                        met = (met is not False) and growth <= 2
                    goal = ", ".join(goals)
                    self.row("operation", f"{op}, {size_name(size)}, caret {where}"
                             + (f" ({growth:.2f} × {size_name(sizes[0])})" if size != sizes[0]
                                else ""),
                             fmt(summary([v / 1e3 for v in ours]), "µs"),
                             fmt(summary([v / 1e3 for v in floor]), "µs"),
                             ratio_of(ours, floor), goal, met)
        for size in sizes:
            ours, floor = ours_floor("CopyAll", None, size)
            per_mib = median(ours) / max(size * 2, 1) * (1 << 20) / 1e6
            goal, met = ("≤ 1.1 × floor", ratio(ours, floor) <= 1.1) if size >= 64 << 10 \
                else ("", None)
            self.row("operation", f"CopyAll, {size_name(size)} ({per_mib:.2f} ms per MiB)",
                     fmt(summary([v / 1e3 for v in ours]), "µs"),
                     fmt(summary([v / 1e3 for v in floor]), "µs"), ratio_of(ours, floor),
                     goal, met)
        for size in sizes:
            ours, _ = ours_floor("LayerSwitch", None, size)
            if ours:
                self.row("operation", f"layer switch until painted, {size_name(size)}",
                         fmt(summary([v / 1e3 for v in ours]), "µs"), "—", "—")
        for count in lines:
            ours, floor = ours_floor("MapCaret", None, count)
            self.row("operation", f"caret set + read, {count:,} lines",
                     fmt(summary([v / 1e3 for v in ours]), "µs"),
                     fmt(summary([v / 1e3 for v in floor]), "µs"), ratio_of(ours, floor))
        widest_base = median(ours_floor("DeleteBackWidest", None, lines[0])[0])
        for count in lines:
            ours, floor = ours_floor("DeleteBackWidest", None, count)
            growth = median(ours) / widest_base
            goal, met = ("", None)
            if count != lines[0]:
                goal, met = (f"≤ 2 × {lines[0]:,} lines", growth <= 2)
            self.row("operation", f"DeleteBack on the widest of {count:,} lines"
                     + (f" ({growth:.2f} × {lines[0]:,})" if count != lines[0] else ""),
                     fmt(summary([v / 1e3 for v in ours]), "µs"),
                     fmt(summary([v / 1e3 for v in floor]), "µs"), ratio_of(ours, floor),
                     goal, met)

    # 4. Memory growth over many clicks and many reopen cycles.
    def memory(self):
        clicks, cycles = (50, 3) if self.short else (10_000, 100)
        runs = 1 if self.short else self.runs
        samples = {"ours": [], "floor": []}
        for i in range(runs):
            for name in (["ours", "floor"] if i % 2 == 0 else ["floor", "ours"]):
                samples[name].append(json.loads(run(
                    [self.exe("bench-memory"), name, "--clicks", str(clicks),
                     "--cycles", str(cycles)], timeout=900)))
        self.data["memory"] = samples
        for key, label in (("after_clicks_kb", f"RSS growth after {clicks:,} clicks"),
                           ("after_cycles_kb", f"RSS growth after {cycles} reopen cycles")):
            ours = [(s[key] - s["start_kb"]) / 1024 for s in samples["ours"]]
            floor = [(s[key] - s["start_kb"]) / 1024 for s in samples["floor"]]
            self.row("memory", label, fmt(summary(ours), "MB", sign=True),
                     fmt(summary(floor), "MB", sign=True), "—", "≤ 2 MB", median(ours) <= 2)

    # 5. Dwell pressing: a pointer movement with it on, next to it off (the
    # program as it starts).
    def dwell(self):
        times = self.google_benchmark("bench-dwell", [], 0.1, timeout=1800)
        self.data["dwell"] = times
        for case, what in (("betweenKeys", "pointer move onto another key"),
                           ("tremor", "pointer move within one key (tremor)")):
            on = times.get(f"PointerMove/{case}/on", [])
            off = times.get(f"PointerMove/{case}/off", [])
            self.row("dwell", f"{what}: on (ours) vs off (floor)",
                     fmt(summary([v / 1e3 for v in on]), "µs"),
                     fmt(summary([v / 1e3 for v in off]), "µs"), ratio_of(on, off))

    # 6. Word completion: one request for every letter of a text, and the
    # clicks it saves on it (bench/completion/texts), with and without
    # learning first.
    def completion(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "suggest.json")
            run([self.exe("bench-suggest"), "--benchmark_out_format=json",
                 "--benchmark_out=" + out] +
                (["--benchmark_min_time=0.01"] if self.short else []), timeout=1800)
            with open(out) as f:
                report = json.load(f)
        found = {b["name"].split("/")[0]: b for b in report["benchmarks"]}
        self.data["completion"] = found
        suggest, load = found["Suggest"], found["Load"]
        self.row("completion", "one request, p99 (median)",
                 f"{suggest['p99_ms']:.3g} ms ({suggest['median_ms']:.3g} ms)", "—", "—",
                 "≤ 2 ms", suggest["p99_ms"] <= 2)
        self.row("completion", "reading the word lists (once, when first needed), from the cache",
                 f"{load['read_ms']:.3g} ms", "—", "—")
        self.row("completion", "until words are offered (all but the dictionary read), from the "
                 "cache", f"{load['usable_ms']:.3g} ms", "—", "—", "≤ 50 ms",
                 load["usable_ms"] <= 50)
        self.row("completion", "reading the word lists at the first start (parsed, cache written)",
                 f"{load['first_ms']:.3g} ms", "—", "—")
        self.row("completion", "until words are offered at the first start",
                 f"{load['first_usable_ms']:.3g} ms", "—", "—")
        self.completion_load_instructions()
        self.row("completion", "resident memory the word lists add",
                 f"+{load['rss_added_mib']:.3g} MiB", "—", "—", "≤ 40 MiB",
                 load["rss_added_mib"] <= 40)
        self.completion_startup()
        texts = os.path.join(os.path.dirname(os.path.abspath(__file__)), "completion", "texts")
        for learn, label in (([], "clicks saved, no learning"),
                             (["--learn", os.path.join(texts, "learn.txt")],
                              "clicks saved, after learning 6,000 words")):
            last = run([self.exe("bench-completion")] + learn +
                       [os.path.join(texts, "test.txt")], timeout=900).splitlines()[-1]
            saved = float(last.rsplit("saved=", 1)[1].rstrip("%"))
            goal = 35 if learn else 20
            self.row("completion", label, f"{saved:.1f} %", "—", "—", f"≥ {goal} %",
                     saved >= goal)
        # Everyday messages: congratulations, letters, advice, forum answers,
        # after the same writer's earlier messages.
        everyday = os.path.join(texts, "everyday")
        last = run([self.exe("bench-completion"), "--learn", os.path.join(everyday, "learn.txt")] +
                   [os.path.join(everyday, g + ".txt")
                    for g in ("greetings", "letters", "advice", "forum")],
                   timeout=900).splitlines()[-1]
        saved = float(last.rsplit("saved=", 1)[1].rstrip("%"))
        self.row("completion", "clicks saved, everyday messages after learning the writer's",
                 f"{saved:.1f} %", "—", "—", "≥ 45 %", saved >= 45)

    # The reading of the word lists under callgrind, counted on their own
    # thread: once into an empty cache directory (parsed, and the cache
    # written), once more from that cache, as every later start.
    def completion_load_instructions(self):
        if self.short:
            return
        counts = {}
        with tempfile.TemporaryDirectory() as tmp:
            env = dict(os.environ, XDG_CACHE_HOME=os.path.join(tmp, "cache"))
            for name in ("cold", "warm"):
                out = os.path.join(tmp, name + ".%p")
                run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                     "--toggle-collect=*WordListsReader::start*_M_run*",
                     "--callgrind-out-file=" + out, self.exe("bench-suggest"), "--count-load"],
                    timeout=1800, env=env)
                total = 0
                for dump in os.listdir(tmp):
                    if dump.startswith(name + "."):
                        with open(os.path.join(tmp, dump)) as f:
                            found = re.search(r"^totals:\s+(\d+)", f.read(), re.M)
                        total += int(found.group(1)) if found else 0
                counts[name] = total
        self.data["completion_load_instructions"] = counts
        self.row("completion", "instructions reading the word lists, from the cache (callgrind)",
                 f"{counts['warm'] / 1e6:.1f} M", "—", "—", "≤ 150 M", counts["warm"] <= 150e6)
        self.row("completion", "instructions reading the word lists, parsed and cached (first start)",
                 f"{counts['cold'] / 1e6:.1f} M", "—", "—")

    # A click at the end of a word being written, with the suggestions on
    # (ours) and off (floor): until the text has painted, timed and under
    # callgrind, and under callgrind until the row has painted too.
    def completion_clicks(self):
        samples = 1 if self.short else 15
        exe = self.exe("bench-suggestclick")
        times = {"on": [], "off": []}
        for i in range(1 if self.short else 4):
            for name in (["on", "off"] if i % 2 == 0 else ["off", "on"]):
                times[name] += json.loads(run([exe, name, "--samples", str(samples)],
                                              timeout=900).splitlines()[-1])["ns"]
        self.data["completion_clicks"] = {"ns": times}
        on, off = median(times["on"]), median(times["off"])
        self.row("completion", "click at a word's end until the text painted: on (ours) vs off "
                 "(floor)", fmt(summary([v / 1e6 for v in times["on"]]), "ms"),
                 fmt(summary([v / 1e6 for v in times["off"]]), "ms"), f"{on / off:.2f} ×",
                 "≤ 1.1 × off", on <= 1.1 * off)
        if self.short:
            return
        counts = {}
        with tempfile.TemporaryDirectory() as tmp:
            for name in ("on", "off"):
                out = os.path.join(tmp, name + ".%p")
                run(["valgrind", "--tool=callgrind", "--collect-atstart=no",
                     "--callgrind-out-file=" + out, exe, name, "--samples", "2", "--count"],
                    timeout=3600)
            for dump in os.listdir(tmp):
                with open(os.path.join(tmp, dump)) as f:
                    text = f.read()
                case = re.search(r"^desc: Trigger: Client Request: suggestclick/(\w+)/(\w+)",
                                 text, re.M)
                total = re.search(r"^totals:\s+(\d+)", text, re.M)
                if case and total:
                    counts.setdefault(case.group(2), {})[case.group(1)] = \
                        int(total.group(1)) / (2 * 20)
        self.data["completion_clicks"]["instructions"] = counts
        for until, what, goal in (("text", "until the text painted", "≤ 1.1 × off"),
                                  ("whole", "until the row painted too", "")):
            pair = counts.get(until, {})
            if "on" not in pair or "off" not in pair:
                continue
            ratio = pair["on"] / pair["off"]
            self.row("completion", f"instructions per click at a word's end {what}: on (ours) "
                     "vs off (floor)", f"{pair['on'] / 1e3:,.0f} k", f"{pair['off'] / 1e3:,.0f} k",
                     f"{ratio:.3f} ×", goal, ratio <= 1.1 if goal else None)

    # The program started with suggestions on next to it started plainly: the
    # word lists are read on a thread of their own, so the windows come as
    # soon; and what the running program holds once they are read.
    def completion_startup(self):
        probe = self.exe("bench-startprobe")
        samples = {"on": [], "off": []}
        for i in range(self.runs):
            for name in (["on", "off"] if i % 2 == 0 else ["off", "on"]):
                samples[name].append(probe_start(
                    probe, [self.program] + (["--suggestions"] if name == "on" else [])))
        self.data["completion_startup"] = samples
        on, off = samples["on"], samples["off"]
        ratios = [o["wall_ms"] / f["wall_ms"] for o, f in zip(on, off)]
        self.row("completion", "start-up to both windows painted: on (ours) vs off (floor)",
                 fmt(summary([s["wall_ms"] for s in on]), "ms"),
                 fmt(summary([s["wall_ms"] for s in off]), "ms"),
                 fmt(summary(ratios), "×"))
        extra = [(o["rss_kb"] - f["rss_kb"]) / 1024 for o, f in zip(on, off)]
        self.row("completion", "VmRSS 1 s after start: on (ours) vs off (floor)",
                 fmt(summary([s["rss_kb"] / 1024 for s in on]), "MiB"),
                 fmt(summary([s["rss_kb"] / 1024 for s in off]), "MiB"),
                 fmt(summary(extra), "MiB", sign=True), "≤ off + 40 MiB", median(extra) <= 40)

    # 7. Typing into another program: from a real click on a key to the
    # character in a Qt editor's text, click after click, in one run.
    def typing(self):
        clicks = 10 if self.short else 200
        results = json_lines(run([self.exe("bench-typing"), "--clicks", str(clicks)],
                                 timeout=600))
        self.data["typing"] = results
        labels = {"base": "base layer (keycodes bound at start)",
                  "shift": "shift layer (some keycodes bound as they come)"}
        for result in results:
            ms = sorted(v / 1e6 for v in result["ns"])
            p95 = statistics.quantiles(ms, n=20, method="inclusive")[18]
            self.row("typing", f"click to character in a Qt editor, {labels[result['layer']]}, "
                     f"{len(ms)} clicks", f"{median(ms):.3g} ms median, {p95:.3g} ms p95", "—",
                     "—", "median < 16 ms", median(ms) < 16)

    # 8. The same on sway (wlroots), headless, in a session of its own: the
    # keyboard on XWayland, clicked through a virtual pointer, typing
    # through a virtual keyboard into a Qt editor on Wayland and on XWayland.
    def typing_sway(self):
        labels = {"wayland": "a Qt editor on Wayland", "xcb": "a Qt editor on XWayland"}
        self.data["typing_sway"] = {}
        for platform_name, label in labels.items():
            results = self.desktop_typing("typing_sway", "sway", "with-sway.sh",
                                          ["--pointer", "wayland", "--target-platform",
                                           platform_name])
            if results is None:
                return
            self.data["typing_sway"][platform_name] = results
            self.desktop_typing_rows(f"sway: click to character in {label}", results)

    # 9. The same on GNOME (Wayland), headless: the keyboard on XWayland,
    # clicked through XTest there as the mouse gives it; the keys through
    # GNOME's remote desktop into a Qt editor on Wayland, with the Arabic
    # input source, which lacks the curly quotes of two keys.
    def typing_gnome(self):
        results = self.desktop_typing("typing_gnome", "gnome-shell", "with-gnome.sh",
                                      ["--target-platform", "wayland", "--skip", "’‘"])
        if results is None:
            return
        self.data["typing_gnome"] = results
        self.desktop_typing_rows("GNOME: click to character in a Qt editor on Wayland", results)

    # 10. The same on KDE Plasma (KWin), headless: the keyboard on XWayland,
    # clicked through KWin's fake input as the end-to-end tests there click;
    # the keys through the fake input too, with the Arabic layout, which
    # lacks the curly quotes of two keys. KWin grants the fake input to the
    # benchmark's binary by a desktop file, as to the program's.
    def typing_kwin(self):
        top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
        entry = glob.glob(os.path.join(top, "data", "*.Typing.desktop.in"))[0]
        env = dict(os.environ, E2E_LAYOUTS="ara", E2E_GRANT=self.exe("bench-typing"),
                   E2E_TYPING_ENTRY=entry)
        results = self.desktop_typing("typing_kwin", "kwin_wayland", "with-kwin.sh",
                                      ["--pointer", "wayland", "--target-platform", "wayland",
                                       "--skip", "’‘"], env=env)
        if results is None:
            return
        self.data["typing_kwin"] = results
        self.desktop_typing_rows("KWin: click to character in a Qt editor on Wayland", results)

    def desktop_typing(self, step, compositor, harness, args, env=None):
        """bench-typing, the keyboard on XWayland, in a headless session that
        `harness` (of tests/e2e) starts; None where `compositor` is missing."""
        if not shutil.which(compositor):
            print(f"{step}: {compositor} is not installed; no figures", file=sys.stderr)
            return None
        clicks = 10 if self.short else 200
        harness = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e",
                               harness)
        return json_lines(run([harness, "env", "QT_QPA_PLATFORM=xcb", self.exe("bench-typing"),
                               "--clicks", str(clicks), *args], timeout=600, env=env))

    def desktop_typing_rows(self, what, results):
        """A row per layer of a Wayland desktop's typing run: median and p95."""
        for result in results:
            ms = sorted(v / 1e6 for v in result["ns"])
            p95 = statistics.quantiles(ms, n=20, method="inclusive")[18]
            self.row("typing", f"{what}, {result['layer']} layer, {len(ms)} clicks",
                     f"{median(ms):.3g} ms median, {p95:.3g} ms p95", "—", "—",
                     "median < 5 ms", median(ms) < 5)

    def google_benchmark(self, name, args, min_time, timeout):
        """Runs a Google Benchmark program: its samples in ns, by run name."""
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, name + ".json")
            reps = 1 if self.short else max(10, self.runs)
            run([self.exe(name), *args, f"--benchmark_repetitions={reps}",
                 "--benchmark_min_time=" + ("0.01" if self.short else str(min_time)),
                 "--benchmark_out_format=json", "--benchmark_out=" + out], timeout=timeout)
            with open(out) as f:
                report = json.load(f)
        times = {}
        for b in report["benchmarks"]:
            if b.get("run_type") == "iteration" and not b.get("error_occurred"):
                run_name = re.sub(r"/manual_time$", "", b["run_name"])
                times.setdefault(run_name, []).append(b["real_time"] * unit_ns(b["time_unit"]))
        return times

    def table(self):
        lines = ["| | measure | ours | floor | ratio | goal | met |",
                 "|---|---|---|---|---|---|---|"]
        for group, what, ours, floor, ratio, goal, met in self.rows:
            mark = "" if met is None else ("yes" if met else "**no**")
            lines.append(f"| {group} | {what} | {ours} | {floor} | {ratio} | {goal} | {mark} |")
        return "\n".join(lines)


def click_case_order(case):
    """click/SIZE/CARET, by size, the caret at the end first."""
    _, size, caret = case.split("/")
    return int(size), caret != "end"


def unit_ns(unit):
    return {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[unit]


def size_name(units):
    if units == 0:
        return "empty"
    for shift, name in ((20, "MiB"), (10, "KiB")):
        if units >= 1 << shift and units % (1 << shift) == 0:
            return f"{units >> shift} {name}"
    return f"{units} units"


def fmt(s, unit, sign=False):
    """Median with its interquartile range, as 'm [q1–q3] unit'."""
    def num(v):
        if abs(v) >= 1000:
            return f"{v:+,.0f}" if sign else f"{v:,.0f}"
        return f"{v:+.3g}" if sign else f"{v:.3g}"
    if s["n"] < 2:
        return f"{num(s['median'])} {unit}"
    return f"{num(s['median'])} [{num(s['q1'])}–{num(s['q3'])}] {unit}"


def ratio(ours, floor):
    """Median of ours over median of the floor, the figures of one run."""
    if not ours or not floor:
        return float("nan")
    return median(ours) / median(floor)


def ratio_of(ours, floor):
    if not ours or not floor:
        return "—"
    return f"{ratio(ours, floor):.2f} ×"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="build directory with bench/ built")
    parser.add_argument("--out", help="JSON file to write (default: BUILD/bench-results.json)")
    parser.add_argument("--runs", type=int, default=15, help="runs of each pair (at least 10)")
    parser.add_argument("--short", action="store_true", help="prove each benchmark runs; fast")
    parser.add_argument("--readme", help="put the table into this file, between the lines "
                        f"{README_BEGIN!r} and {README_END!r}")
    parser.add_argument("--only", help="run only these steps, comma-separated (startup, "
                        "instructions, clicks, click_instructions, operations, memory, dwell, "
                        "completion, completion_clicks, typing, typing_sway, typing_gnome, "
                        "typing_kwin)")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("run.py: needs an X server in $DISPLAY (scripts/bench.sh starts one)")
    runs = 2 if args.short else max(10, args.runs)
    bench = Bench(os.path.abspath(args.build), args.short, runs)
    steps = (bench.startup, bench.instructions, bench.clicks, bench.click_instructions,
             bench.operations, bench.memory, bench.dwell, bench.completion,
             bench.completion_clicks, bench.typing, bench.typing_sway, bench.typing_gnome,
             bench.typing_kwin)
    if args.only:
        wanted = args.only.split(",")
        unknown = set(wanted) - {step.__name__ for step in steps}
        if unknown:
            sys.exit(f"run.py: no step {', '.join(sorted(unknown))}")
        steps = [step for step in steps if step.__name__ in wanted]
    for step in steps:
        print(f"running {step.__name__} ...", file=sys.stderr, flush=True)
        step()
    table = bench.table()
    print(table)
    out = args.out or os.path.join(args.build, "bench-results.json")
    with open(out, "w") as f:
        json.dump({"date": datetime.date.today().isoformat(),
                   "machine": {"cpus": os.cpu_count(), "platform": platform.platform()},
                   "short": args.short, "runs": runs, "table": table, "raw": bench.data},
                  f, indent=1)
    print(f"\nwritten: {out}", file=sys.stderr)
    if args.readme:
        put_into_readme(args.readme, table, runs)
        print(f"table put into {args.readme}", file=sys.stderr)


README_BEGIN = "<!-- benchmark table: scripts/bench.sh --readme README.md -->"
README_END = "<!-- end of benchmark table -->"


def put_into_readme(path, table, runs):
    """Replaces the table between the two marker lines, with when and where
    it was taken."""
    with open(path) as f:
        text = f.read()
    begin, end = text.find(README_BEGIN), text.find(README_END)
    if begin < 0 or end < begin:
        sys.exit(f"run.py: {path} has no benchmark table markers")
    cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo")
                if line.startswith("model name")), platform.machine())
    qt = run(["qtpaths6", "--qt-version"]).strip() if shutil.which("qtpaths6") else "?"
    where = (f"Figures of one run (`scripts/bench.sh --runs {runs}`, "
             f"{datetime.date.today().isoformat()}, {distribution()}, Qt {qt}, "
             f"{os.cpu_count()} × {cpu}, Xvfb without a window manager):")
    body = f"{README_BEGIN}\n{where}\n\n{table}\n\n"
    with open(path, "w") as f:
        f.write(text[:begin] + body + text[end:])


def distribution():
    try:
        with open("/etc/os-release") as f:
            fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        return fields.get("PRETTY_NAME", "Linux").strip('"')
    except OSError:
        return platform.platform()


if __name__ == "__main__":
    main()
