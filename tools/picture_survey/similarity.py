#!/usr/bin/python3
"""Compares what picture_survey drew of each metafile with what the reference renderers drew.

    similarity.py DRAWN REFS [--worst N]

DRAWN is picture_survey's OUT, REFS is references.sh's OUT. For each metafile the survey read it
prints the similarity to each reference and to the best one, then the median of the best per
extension and the files under 0.5. A file the survey refused counts 0 against every reference
that drew it.

The worst list and the medians "of the read" leave out the files the survey refused.

The measure, 1 for the same drawing and 0 for nothing in common:
  1. both pictures are laid over white;
  2. each is cut to the box of its ink (pixels with a channel below 240), so that blank margins
     and the renderers' different sizes and resolutions do not count;
  3. both boxes are scaled (area average) to the reference's box at 200 pixels on its longer
     side, and blurred over 3 x 3 pixels, so that a line a pixel off, or anti-aliased, still
     meets its twin;
  4. the score is 1 minus the mean difference (the channels' absolute difference over 255,
     averaged) over the pixels that are ink in either picture.
A drawing with no ink against a blank reference is 1; one blank and the other not is 0.
"""
import os
import statistics
import sys

import numpy as np
from PIL import Image, ImageFilter

SIDE = 200


def over_white(path):
    image = Image.open(path)
    image.load()
    rgba = image.convert("RGBA")
    white = Image.new("RGBA", rgba.size, (255, 255, 255, 255))
    return Image.alpha_composite(white, rgba).convert("RGB")


def ink_box(image):
    a = np.asarray(image)
    ink = (a < 240).any(axis=2)
    if not ink.any():
        return None
    ys, xs = np.nonzero(ink)
    return (int(xs.min()), int(ys.min()), int(xs.max()) + 1, int(ys.max()) + 1)


def similarity(ours_path, ref_path):
    ours, ref = over_white(ours_path), over_white(ref_path)
    ob, rb = ink_box(ours), ink_box(ref)
    if ob is None and rb is None:
        return 1.0
    if ob is None or rb is None:
        return 0.0
    ref = ref.crop(rb)
    ours = ours.crop(ob)
    w, h = ref.size
    scale = SIDE / max(w, h)
    size = (max(1, round(w * scale)), max(1, round(h * scale)))
    a = ours.resize(size, Image.BOX).filter(ImageFilter.BoxBlur(1))
    b = ref.resize(size, Image.BOX).filter(ImageFilter.BoxBlur(1))
    a = np.asarray(a, dtype=np.float64)
    b = np.asarray(b, dtype=np.float64)
    union = (a < 240).any(axis=2) | (b < 240).any(axis=2)
    if not union.any():
        return 1.0
    diff = np.abs(a - b).mean(axis=2) / 255.0
    return float(1.0 - diff[union].mean())


def main():
    args = sys.argv[1:]
    worst = 10
    if "--worst" in args:
        i = args.index("--worst")
        worst = int(args[i + 1])
        del args[i : i + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    drawn, refs = args
    renderers = sorted(d for d in os.listdir(refs) if os.path.isdir(os.path.join(refs, d)))
    rows = []
    with open(os.path.join(drawn, "survey.txt"), encoding="utf-8") as survey:
        for line in survey:
            parts = line.split()
            if len(parts) < 2 or parts[0] not in ("read", "refused"):
                continue
            rel = parts[1]
            ext = rel.rsplit(".", 1)[-1].lower()
            if ext not in ("wmf", "emf"):
                continue
            scores = {}
            for r in renderers:
                ref = os.path.join(refs, r, rel + ".png")
                if not os.path.exists(ref):
                    continue
                try:
                    scores[r] = (
                        similarity(os.path.join(drawn, rel + ".png"), ref)
                        if parts[0] == "read"
                        else 0.0
                    )
                except OSError:
                    continue
            if not scores:
                continue
            best = max(scores, key=scores.get)
            rows.append((ext, rel, scores[best], best, scores, parts[0] == "read"))
    for ext, rel, score, best, scores, _ in rows:
        each = " ".join(f"{r}={s:.3f}" for r, s in sorted(scores.items()))
        print(f"{score:.3f}  {rel}  (best {best}; {each})")
    print()
    for ext in ("wmf", "emf"):
        best = [r[2] for r in rows if r[0] == ext]
        if best:
            low = sum(1 for s in best if s < 0.5)
            read = [r[2] for r in rows if r[0] == ext and r[5]]
            print(f"{ext}: {len(best)} files with a reference, median of the best "
                  f"{statistics.median(best):.3f}, {low} under 0.5; of the {len(read)} read: "
                  f"median {statistics.median(read) if read else 0:.3f}, "
                  f"{sum(1 for s in read if s < 0.5)} under 0.5")
    print()
    print(f"The {worst} worst of the read:")
    for ext, rel, score, best, _, was_read in sorted((r for r in rows if r[5]), key=lambda r: r[2])[:worst]:
        print(f"{score:.3f}  {rel}  (best {best}{'' if was_read else '; refused'})")


if __name__ == "__main__":
    main()
