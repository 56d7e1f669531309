#!/usr/bin/python3
"""Compares the bitmaps and PNGs picture_survey read with other readers, pixel for pixel.

    pixels.py CORPUS DRAWN [QT_DRAWN]

CORPUS is the folder the survey read, DRAWN its OUT. Each file is read as 8-bit RGBA by Pillow,
a bitmap also by ImageMagick (convert-im6), and held to them where they agree (to the one that
reads it where the other refuses). PNGs are not given to ImageMagick, nor to netpbm's pngtopam:
both put the file's gamma into the pixels, and pngtopam leaves the transparency chunk out. QT_DRAWN, when given, is the OUT
of a survey by the toolkit's reader alone, and a file is then held to the others only where that
reader agrees with them as well. Prints a line per file that differs (the number of pixels, the
largest channel difference) and the counts. Pixels that are fully see-through in both compare
equal whatever their colour.
"""
import io
import os
import subprocess
import sys

import numpy as np
from PIL import Image


def rgba(data_or_path):
    image = Image.open(data_or_path)
    image.load()
    a = np.asarray(image.convert("RGBA"), dtype=np.int32)
    return a


def imagemagick(path):
    out = subprocess.run(["convert-im6", path, "-depth", "8", "png32:-"], capture_output=True,
                         timeout=30)
    if out.returncode != 0 or not out.stdout:
        return None
    return rgba(io.BytesIO(out.stdout))


def pillow(path):
    try:
        image = Image.open(path)
        image.load()
    except Exception:  # Pillow refuses the file: no second opinion
        return None
    if image.mode not in ("I", "I;16"):
        return np.asarray(image.convert("RGBA"), dtype=np.int32)
    # 16-bit grey: Pillow's own conversion clips it to 8 bits; scaled here as the others do.
    grey = np.asarray(image, dtype=np.int64)
    alpha = np.full(grey.shape, 255)
    if "transparency" in image.info:
        alpha[grey == image.info["transparency"]] = 0
    grey = (grey * 255 + 32767) // 65535
    return np.stack([grey, grey, grey, alpha], axis=2).astype(np.int32)


def differ(a, b):
    if a.shape != b.shape:
        return -1, -1
    both_clear = (a[:, :, 3] == 0) & (b[:, :, 3] == 0)
    d = np.abs(a - b).max(axis=2)
    d[both_clear] = 0
    return int((d > 1).sum()), int(d.max())


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    corpus, drawn = sys.argv[1], sys.argv[2]
    qt = sys.argv[3] if len(sys.argv) == 4 else None
    same = different = unread = disagree = 0
    with open(os.path.join(drawn, "survey.txt"), encoding="utf-8") as survey:
        for line in survey:
            parts = line.split()
            if len(parts) < 2 or parts[0] != "read":
                continue
            rel = parts[1]
            if not rel.lower().endswith((".png", ".bmp")):
                continue
            path = os.path.join(corpus, rel)
            refs = [pillow(path)]
            if rel.lower().endswith(".bmp"):
                refs.append(imagemagick(path))
            refs = [r for r in refs if r is not None]
            if not refs:
                unread += 1
                continue
            ref = refs[0]
            if any(differ(r, ref)[0] != 0 for r in refs[1:]):
                disagree += 1
                continue
            ours = rgba(os.path.join(drawn, rel + ".png"))
            if qt is not None:
                qt_png = os.path.join(qt, rel + ".png")
                if not os.path.exists(qt_png) or differ(rgba(qt_png), ref)[0] != 0:
                    disagree += 1
                    continue
            n, largest = differ(ours, ref)
            if n == 0:
                same += 1
            else:
                different += 1
                print(f"{rel}: {n} pixels differ (largest difference {largest})"
                      if n > 0 else f"{rel}: another size")
    print(f"{same} the same, {different} different, {disagree} where the other readers disagree, "
          f"{unread} that no other reader read")


if __name__ == "__main__":
    main()
