#!/usr/bin/env python3
"""Makes the demo's pictures and sounds and packs them into examples/demo/arc.tav.

    examples/demo/make_archive.py [BUILD_DIR]     (default: build)

The pictures are drawn here pixel by pixel and the sounds written from notes and tones,
so the demo carries nothing that was not made by this script: the build's tavpicture
writes the pictures as 24-bit BMPs, its tavtone the music (a Standard MIDI File) and the
sound effect (Ogg Vorbis), its tavmovie the opening movie (MPEG-4 and MPEG audio in an AVI file), and
tavarc then packs them all.
"""
import math
import os
import subprocess
import sys
import tempfile


def write_bmp(build, path, width, height, pixel):
    """pixel(x, y) -> (r, g, b), y counted from the top; the build's tavpicture writes the file."""
    rgb = bytes(c for y in range(height) for x in range(width) for c in pixel(x, y))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run([os.path.join(build, "tavpicture"), "--image-size", "--resolution", "rgb",
                    path, str(width), str(height)],
                   input=rgb, check=True)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def evening_sky(x, y):
    """A sky fading from deep blue to orange, over two rows of dark hills."""
    sky = mix((24, 32, 84), (236, 140, 80), y / 479)
    far = 330 + 30 * math.sin(x / 70) + 12 * math.sin(x / 23)
    near = 390 + 25 * math.sin(x / 110 + 2) + 8 * math.sin(x / 31)
    if y > near:
        return (28, 36, 44)
    if y > far:
        return (58, 62, 88)
    return sky


def moon(width, height):
    """An alpha picture: the colour on the left half, its mask on the right (black = opaque)."""
    radius = width / 2 - 2

    def coverage(x, y):
        d = math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2)
        return max(0.0, min(1.0, radius - d + 0.5))

    def pixel(x, y):
        if x < width:
            shade = 0.8 + 0.2 * (1 - y / height)
            return tuple(round(c * shade) for c in (250, 244, 210))
        a = 255 - round(255 * coverage(x - width, y))
        return (a, a, a)

    return pixel


# The demo's tune, looped as its BGM: (MIDI key, milliseconds), 72 being C5.
THEME = [(72, 300), (76, 300), (79, 300), (76, 300), (77, 300), (81, 300), (79, 600),
         (76, 300), (79, 300), (84, 300), (79, 300), (77, 300), (74, 300), (72, 600)]
MUSIC_BOX = 10  # General MIDI program


# The opening movie: from black to the title's blue in steps, a rising chord under it,
# (colour, milliseconds, hertz).
OPENING = [("000000", 400, 0), ("080c14", 300, 523.25), ("101828", 300, 659.26),
           ("182438", 300, 783.99), ("203050", 700, 1046.5)]


def write_movie(build, path, width, height, segments, *arguments):
    """The build's tavmovie writes the file (it makes the folders)."""
    parts = ["%s:%d:%g" % segment for segment in segments]
    subprocess.run([os.path.join(build, "tavmovie"), path, str(width), str(height), *parts,
                    *arguments], check=True)


def write_sound(build, kind, path, *arguments):
    """The build's tavtone writes the file (it makes the folders)."""
    subprocess.run([os.path.join(build, "tavtone"), kind, path, *arguments], check=True)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    demo = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as work:
        write_bmp(build, os.path.join(work, "bg", "evening.bmp"), 640, 480, evening_sky)
        write_bmp(build, os.path.join(work, "sprite", "moon.bmp"), 2 * 96, 96, moon(96, 96))
        notes = [str(n) for note in THEME for n in note]
        write_sound(build, "midi", os.path.join(work, "bgm", "theme.mid"), *notes,
                    "--program", str(MUSIC_BOX))
        # A short high tone for the moon's appearance.
        write_sound(build, "ogg", os.path.join(work, "se", "chime.ogg"), "1320", "150",
                    "--amplitude", "6000")
        write_movie(build, os.path.join(work, "mov", "opening.avi"), 160, 120, OPENING,
                    "--fps", "10", "--codec", "mpeg4", "--audio-codec", "mp2",
                    "--amplitude", "3000")
        subprocess.run([os.path.join(build, "tavarc"), "create", "--no-progress", "-C", work,
                        os.path.join(demo, "arc.tav"), "bg", "sprite", "bgm", "se", "mov"],
                       check=True)


if __name__ == "__main__":
    main()
