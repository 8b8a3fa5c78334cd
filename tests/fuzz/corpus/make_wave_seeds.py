#!/usr/bin/env python3
"""Writes the seeds of wave_file_fuzz: small wave files of each kind the reader meets."""
import math
import os
import struct

def fmt(tag, channels, rate, bits, extra=b""):
    block = channels * bits // 8
    return struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits) + extra

def chunk(name, body):
    return name + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")

def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body

tone16 = b"".join(struct.pack("<h", int(8000 * math.sin(i / 5))) for i in range(200))
seeds = {
    "pcm16_stereo": riff(chunk(b"fmt ", fmt(1, 2, 44100, 16)), chunk(b"data", tone16)),
    "pcm8_mono_11025": riff(chunk(b"fmt ", fmt(1, 1, 11025, 8)), chunk(b"data", bytes(range(0, 256, 3)))),
    "float32": riff(chunk(b"fmt ", fmt(3, 1, 48000, 32)),
                    chunk(b"data", struct.pack("<8f", *[0.1 * i for i in range(8)]))),
    "pcm24": riff(chunk(b"fmt ", fmt(1, 2, 44100, 24)), chunk(b"data", bytes(60))),
    "ima_adpcm": riff(chunk(b"fmt ", struct.pack("<HHIIHHHH", 0x11, 1, 22050, 11100, 256, 4, 2, 505)),
                      chunk(b"data", bytes(range(256)))),
    "mulaw": riff(chunk(b"fmt ", fmt(7, 1, 8000, 8)), chunk(b"data", bytes(range(255, 0, -5)))),
    "long_format": riff(chunk(b"fmt ", fmt(1, 1, 22050, 16) + bytes(180)), chunk(b"data", tone16[:40])),
    "extra_chunks": riff(chunk(b"LIST", b"INFOtest"), chunk(b"fmt ", fmt(1, 1, 8000, 16)),
                         chunk(b"fact", b"wxyz"), chunk(b"data", tone16[:20])),
    "truncated_data": riff(chunk(b"fmt ", fmt(1, 2, 44100, 16)), chunk(b"data", tone16))[:70],
}
folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wave_file_fuzz")
os.makedirs(folder, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
