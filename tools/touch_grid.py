#!/usr/bin/env python3
"""Touch grid: which places of each screen answer a finger.

For every screen and every point of a grid over the display, the app runs headless twice as often
as asked: once untouched and once with a finger at that point, either a one-frame tap or a 1.2 s
hold. A point answers when, within ANSWER seconds of the finger coming down, the touched run
sounds different (by more than -60 dBFS in any sample) or its state dump differs (the finger hint,
which any touch hides, left out). Runs of the same seed and script are the same sample for sample,
so any difference comes from the finger.

    tools/touch_grid.py --app build/release/app/tiltopia [--app OTHER ...] [--label NAME ...]
                        [--display 1080x1920] [--taps 7x10] [--holds 5x7] [--screens 0-7]
                        [--jobs 4] [--out DIR]

With several apps (say, a build before a change and one after), every app plays the same grid in
the same invocation and the table shows them side by side. It writes one picture per app, screen
and kind into --out (the screen with a green dot where a point answered, a red one where it did
not), when a `convert FILE.png ppm:-` reader is on the path, and prints a Markdown table.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

ANSWER = 0.3   # seconds after touch-down within which a point must answer
HOLD = 1.2     # seconds a hold lasts
AUDIBLE = 33   # 1/1000 of full scale in 16-bit steps (-60 dBFS)
PAN = 0.7      # seconds each pan to the next screen is given
RATE = 48000


def parse_size(text):
    w, h = text.lower().split("x")
    return int(w), int(h)


def touch_time(screen):
    # The first screen's splash and the pans settle before the finger comes.
    return round(0.3 + PAN * screen + 0.6, 4)


def script_for(screen, point, kind):
    lines = []
    for i in range(screen):
        lines.append(f"{0.3 + PAN * i:.4f} tap @RightArrow")
    t = touch_time(screen)
    if point is not None:
        x, y = point
        if kind == "tap":
            lines.append(f"{t:.4f} tap {x:.1f} {y:.1f}")
        else:
            lines.append(f"{t:.4f} touch-down 1 {x:.1f} {y:.1f}")
            lines.append(f"{t + HOLD:.4f} touch-up 1")
    lines.append(f"{t + ANSWER:.4f} dump DUMP")
    return sorted(lines, key=lambda l: float(l.split()[0]))


def run(app, screen, point, kind, display, work, shot=False):
    """Runs one play; returns (wav samples, dump text, screenshot path or None)."""
    folder = tempfile.mkdtemp(dir=work)
    dump = os.path.join(folder, "d.json")
    wav = os.path.join(folder, "a.wav")
    png = os.path.join(folder, "s.png")
    lines = [l.replace("DUMP", dump) for l in script_for(screen, point, kind)]
    t = touch_time(screen)
    if shot:
        lines.insert(len(lines) - 1, f"{t:.4f} screenshot {png}")
    script = os.path.join(folder, "play.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    args = [app, "--headless", "--seed", "1", "--display", f"{display[0]}x{display[1]}",
            "--prefs", os.path.join(folder, "settings.txt"), "--script", script,
            "--seconds", f"{t + ANSWER + 0.05:.4f}", "--record-audio", wav]
    env = dict(os.environ, TILTOPIA_NO_AUDIO="1")
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env, check=False, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.strip()[-300:]}")
    with wave.open(wav) as w:
        frames = w.readframes(w.getnframes())
    samples = struct.unpack(f"<{len(frames) // 2}h", frames)
    with open(dump) as f:
        text = f.read()
    return samples, text, (png if shot else None), folder


def comparable(dump_text):
    d = json.loads(dump_text)
    d["widgets"] = [w for w in d.get("widgets", []) if not w.get("name", "").startswith("FingerHint")]
    d["objects"] = [o for o in d.get("objects", []) if not o.get("name", "").startswith("FingerHint")]
    return d


def answered(base, touched, screen):
    start = int(touch_time(screen) * RATE) * 2
    end = int((touch_time(screen) + ANSWER) * RATE) * 2
    a, b = base[0], touched[0]
    for i in range(start, min(end, len(a), len(b))):
        if abs(a[i] - b[i]) > AUDIBLE:
            return True
    return comparable(base[1]) != comparable(touched[1])


def grid(display, size):
    cols, rows = size
    w, h = display
    return [((c + 0.5) * w / cols, (r + 0.5) * h / rows) for r in range(rows) for c in range(cols)]


def read_ppm(path):
    """The screenshot as (width, height, RGB bytes) through an outside PNG reader, or None."""
    if shutil.which("convert") is None:
        return None
    out = subprocess.run(["convert", path, "ppm:-"], capture_output=True, check=False).stdout
    if not out.startswith(b"P6"):
        return None
    parts = out.split(maxsplit=4)
    w, h = int(parts[1]), int(parts[2])
    return w, h, bytearray(parts[4][: w * h * 3])


def write_png(path, w, h, rgb):
    raw = b"".join(b"\x00" + bytes(rgb[y * w * 3:(y + 1) * w * 3]) for y in range(h))

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def draw_dot(img, x, y, r, colour):
    w, h, rgb = img
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            d2 = dx * dx + dy * dy
            if d2 > r * r:
                continue
            px, py = int(x) + dx, int(y) + dy
            if 0 <= px < w and 0 <= py < h:
                i = (py * w + px) * 3
                # A dark rim, so the dot shows on any background.
                rgb[i:i + 3] = bytes((20, 20, 20)) if d2 > (r - 4) * (r - 4) else bytes(colour)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--app", action="append", required=True)
    p.add_argument("--label", action="append", default=[])
    p.add_argument("--display", default="1080x1920")
    p.add_argument("--taps", default="7x10")
    p.add_argument("--holds", default="5x7")
    p.add_argument("--screens", default="0-7")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--out", default="touch-grid")
    a = p.parse_args()
    display = parse_size(a.display)
    lo, _, hi = a.screens.partition("-")
    screens = list(range(int(lo), int(hi or lo) + 1))
    labels = a.label + [os.path.basename(os.path.dirname(os.path.abspath(x))) for x in a.app[len(a.label):]]
    kinds = {"tap": grid(display, parse_size(a.taps)), "hold": grid(display, parse_size(a.holds))}
    os.makedirs(a.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="touch_grid_")
    names = {}
    results = {}  # (app, screen, kind) -> list of bools
    try:
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            for app in a.app:
                for s in screens:
                    base = pool.submit(run, app, s, None, "tap", display, work).result()
                    shot = pool.submit(run, app, s, None, "tap", display, work, True).result()
                    names[s] = json.loads(base[1])["screens"][s]["name"]
                    for kind, points in kinds.items():
                        futures = [pool.submit(run, app, s, pt, kind, display, work) for pt in points]
                        outcome = []
                        for f in futures:
                            touched = f.result()
                            outcome.append(answered(base, touched, s))
                            shutil.rmtree(touched[3], ignore_errors=True)
                        results[(app, s, kind)] = outcome
                        img = read_ppm(shot[2])
                        if img is not None:
                            r = max(8, int(min(display) / 45))
                            for (x, y), ok in zip(points, outcome):
                                draw_dot(img, x, y, r, (40, 210, 60) if ok else (230, 40, 40))
                            label = labels[a.app.index(app)]
                            write_png(os.path.join(a.out, f"{label}-{s + 1}-{names[s].lower()}-{kind}.png"), *img)
                    shutil.rmtree(base[3], ignore_errors=True)
                    shutil.rmtree(shot[3], ignore_errors=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    head = "| screen | " + " | ".join(f"{k}s answered ({l})" for l in labels for k in kinds) + " |"
    print(f"Display {a.display}; taps on a {a.taps} grid, holds on a {a.holds} grid; answered within {ANSWER} s.\n")
    print(head)
    print("|" + "---|" * (1 + len(labels) * len(kinds)))
    for s in screens:
        cells = []
        for app in a.app:
            for kind, points in kinds.items():
                cells.append(f"{sum(results[(app, s, kind)])} of {len(points)}")
        print(f"| {s + 1} {names[s]} | " + " | ".join(cells) + " |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
