#!/usr/bin/env python3
"""Speed baseline for 64-bit values: the keys of `bitlens --width 64 --json`, one JSON object
per input line, with Python's standard library only (struct, repr and Decimal). A peer to time
the filter against, not an oracle: its texts are Python's own.

    readings_baseline_64.py < values.txt > readings.jsonl

Input forms: 0x hex and whole decimal (-2^63 .. 2^64 - 1). Unreadable lines go to stderr; exit
1 if any.
"""
import decimal
import json
import math
import struct
import sys

decimal.getcontext().prec = 1200
MASK = (1 << 64) - 1


def parse(text):
    t = text.strip()
    if t.lower().startswith("0x") and 2 < len(t) <= 18:
        return int(t[2:], 16)
    v = int(t)
    if -2**63 <= v <= MASK:
        return v & MASK
    raise ValueError("out of range")


def double(v):
    return struct.unpack("<d", struct.pack("<Q", v))[0]


def float_class(v):
    exp, frac = (v >> 52) & 0x7FF, v & ((1 << 52) - 1)
    if exp == 0x7FF:
        return "infinity" if frac == 0 else ("quiet NaN" if frac >> 51 else "signalling NaN")
    if exp == 0:
        return "zero" if frac == 0 else "subnormal"
    return "normal"


def signed(v):
    return v - (1 << 64) if v >> 63 else v


def half(h):
    return repr(struct.unpack("<e", struct.pack("<H", h))[0])


def bf16(h):
    return repr(struct.unpack("<f", struct.pack("<I", h << 16))[0])


def fixed(v, fraction_bits, is_signed):
    whole = signed(v) if is_signed else v
    return str(decimal.Decimal(whole) / (1 << fraction_bits))


def order(v):
    d = double(v)
    return {"hex": "%016X" % v, "unsigned": v, "signed": signed(v),
            "double_shortest": repr(d), "double_class": float_class(v)}


def readings(v):
    d = double(v)
    b = v.to_bytes(8, "little")
    words = [(v >> (16 * n)) & 0xFFFF for n in range(4)]
    halves = [v & 0xFFFFFFFF, v >> 32]
    swapped = int.from_bytes(b"".join(b[n:n + 2][::-1] for n in range(0, 8, 2)), "little")
    return {
        "width": 64,
        "hex": "%016X" % v,
        "unsigned": v,
        "signed": signed(v),
        "octal": "%o" % v,
        "binary": format(v, "064b"),
        "double_shortest": repr(d),
        "double_exact": str(decimal.Decimal(d)) if math.isfinite(d) else repr(d),
        "double_class": float_class(v),
        "double_hex": d.hex() if math.isfinite(d) else repr(d),
        "floats": [repr(struct.unpack("<f", struct.pack("<I", h))[0]) for h in halves],
        "bytes": list(b),
        "words": words,
        "ascii": b.split(b"\0")[0].decode("cp1252", "replace"),
        "reversed": "%016X" % int.from_bytes(b, "big"),
        "half": [half(w) for w in words],
        "bfloat16": [bf16(w) for w in words],
        "orders": {
            "abcdefgh": order(v),
            "badcfehg": order(swapped),
            "ghefcdab": order(sum(w << (16 * (3 - n)) for n, w in enumerate(words))),
            "hgfedcba": order(int.from_bytes(b, "big")),
            "efghabcd": order((halves[0] << 32) | halves[1]),
        },
        "fixed": {
            "q63": fixed(v, 63, True),
            "q32_32": fixed(v, 32, True),
            "uq32_32": fixed(v, 32, False),
            "q15": [str(decimal.Decimal(w - (1 << 16) if w >> 15 else w) / 32768) for w in words],
        },
    }


def main():
    bad = 0
    out = sys.stdout
    for n, line in enumerate(sys.stdin, 1):
        if not line.strip():
            continue
        try:
            out.write(json.dumps(readings(parse(line))) + "\n")
        except (ValueError, OverflowError):
            bad += 1
            print(f"line {n}: cannot read {line.strip()[:60]!r}", file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
