#!/usr/bin/env python3
"""Contrast of every text shown in a screenshot, against what lies behind it.

    contrast.py SCREENSHOT.png STATE.json

STATE.json is the --dump-state of the same run (its "texts": each open page's texts with
their screen rectangles and letter heights). For each text the background is the most
common colour of its rectangle and the text colour the pixel that stands out most from it;
the contrast is the WCAG ratio of the two. A text of more than 24 pixels needs 3 : 1, a
smaller one 4.5 : 1. Prints one line per text and exits 1 if any falls short.
"""
import json
import subprocess
import sys

import numpy as np


def read_png(path):
    # ImageMagick hands over the pixels as raw RGB.
    size = subprocess.run(['identify', '-format', '%w %h', path], capture_output=True, text=True)
    if size.returncode != 0:
        sys.exit(f'{path}: not a picture ImageMagick reads')
    width, height = map(int, size.stdout.split())
    raw = subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], capture_output=True, check=True).stdout
    return np.frombuffer(raw, np.uint8).reshape(height, width, 3).astype(np.int32)


def luminance(rgb):
    c = np.asarray(rgb, float) / 255.0
    c = np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return 0.2126 * c[..., 0] + 0.7152 * c[..., 1] + 0.0722 * c[..., 2]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    image = read_png(sys.argv[1])
    state = json.load(open(sys.argv[2]))
    height, width, _ = image.shape
    short = 0
    for t in state.get('texts', []):
        x, y, w, h = t['rect']
        # Engine screen coordinates have y up; the picture's rows go down.
        x0, x1 = max(int(x), 0), min(int(x + w), width)
        y0, y1 = max(int(height - (y + h)), 0), min(int(height - y), height)
        if x1 - x0 < 2 or y1 - y0 < 2:
            continue
        box = image[y0:y1, x0:x1].reshape(-1, 3)
        colours, counts = np.unique(box, axis=0, return_counts=True)
        background = colours[counts.argmax()]
        lb = luminance(background)
        lum = luminance(box)
        text = box[np.abs(lum - lb).argmax()]
        lt = luminance(text)
        ratio = (max(lt, lb) + 0.05) / (min(lt, lb) + 0.05)
        need = 3.0 if t['pixels'] > 24 else 4.5
        ok = ratio >= need
        short += not ok
        print(f"{'ok ' if ok else 'LOW'} {ratio:5.2f} (needs {need}) {t['pixels']:5.1f} px  {t['page']}/{t['name']}: {t['text']}")
    sys.exit(1 if short else 0)


if __name__ == '__main__':
    main()
