#!/usr/bin/env python3
"""Draws Strata's home-screen icons (layers of stone with a gem) as PNGs, with no libraries
beyond Python's own: apps/strata-web/tools/make-icons.py OUTPUT_DIR."""
import math
import struct
import sys
import zlib

BACK = (29, 26, 38)
LAYERS = [(122, 84, 58), (150, 104, 66), (176, 128, 78), (120, 90, 70), (92, 70, 60)]
GEM = (247, 200, 91)
GEM_DARK = (214, 140, 50)
GEM_LIGHT = (255, 236, 170)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def pixel(u, v, maskable):
    """Colour at (u, v) in 0..1, with coverage for the rounded corners."""
    inset = 0.0 if maskable else 0.04
    radius = 0.0 if maskable else 0.2
    x, y = (u - 0.5) / (0.5 - inset), (v - 0.5) / (0.5 - inset)
    # Rounded square: distance beyond the rounded edge.
    r = radius / (0.5 - inset) if radius else 0.0
    qx, qy = max(abs(x) - (1 - r), 0.0), max(abs(y) - (1 - r), 0.0)
    outside = math.hypot(qx, qy) - r if r else max(abs(x), abs(y)) - 1.0
    if outside > 0.0:
        return None
    scale = 0.8 if maskable else 1.0  # the safe zone of a maskable icon
    sx, sy = (u - 0.5) / scale + 0.5, (v - 0.5) / scale + 0.5
    colour = BACK
    # Wavy layers of stone in the lower part.
    top = 0.46
    if sy > top + 0.03 * math.sin(sx * 7.0):
        band = int((sy - top) / 0.1 + 0.5 * math.sin(sx * 5.0 + 1.0) * 0.4)
        colour = LAYERS[min(max(band, 0), len(LAYERS) - 1)]
        if (sy * 37 + sx * 11) % 1.0 < 0.06:
            colour = mix(colour, (0, 0, 0), 0.18)
    # The gem: a cut diamond over the surface.
    gx, gy = sx - 0.5, sy - 0.43
    if abs(gx) / 0.24 + max(gy, 0) / 0.26 <= 1.0 and gy >= -0.12 and abs(gx) <= 0.24 - max(-gy - 0.0, 0) * 0.6:
        facet = GEM_LIGHT if gy < 0 and gx < 0 else GEM if gy < 0 else GEM_DARK if gx > 0 else GEM
        colour = facet
    return colour


def png(size, maskable):
    rows = []
    samples = 3  # supersampling per axis for smooth edges
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    c = pixel((i + (si + 0.5) / samples) / size, (j + (sj + 0.5) / samples) / size, maskable)
                    if c is not None:
                        acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 255
            n = samples * samples
            cover = acc[3] / 255
            if cover:
                row += bytes([int(acc[0] / cover), int(acc[1] / cover), int(acc[2] / cover), int(acc[3] / n)])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True)):
        with open(f"{out}/{name}", "wb") as f:
            f.write(png(size, maskable))


if __name__ == "__main__":
    main()
