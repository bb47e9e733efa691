#!/usr/bin/env python3
"""Times `bitlens --print --json` as a filter against the Python baseline, in one run.

Generates 1,000,000 values (a fixed-seed mix of every form: hex and binary patterns, whole
numbers, decimal floats with and without "f", infinities and NaNs), feeds the same file to both
programs and prints the values per second of each (wall clock and CPU time), their ratio, and
bitlens's peak memory. Then feeds bitlens a stream of random bytes and of over-long lines, far
larger than the values, to show that its peak memory does not grow with its input.

    bench/readings_filter_benchmark.py [--bitlens build/release/app/bitlens]
        [--baseline ../shared/bench/readings_baseline.py] [--values 1000000] [--junk-mib 256]
        [--keys all|base] [--width 64]

Targets: with every key in each line (--keys all), at least 1,000,000 values per second of CPU
time (user and system) and at least 20 times the baseline's wall-clock rate, in the same run.
Without the keys of the byte orders and fixed point (--keys base, for the bitlens that
readings_filter_base_keys.sh builds), at least 2,000,000 values per second and 40 times. Its peak
memory under 40 MiB whatever the input's size.

With --width 64 the values are 70 % random 64-bit patterns in hex and 30 % decimal numbers,
bitlens runs with --width 64, and the baseline is bench/readings_baseline_64.py, which writes
the same keys with struct, repr and Decimal: at least 500,000 values per second of CPU and 20
times the baseline.
"""
import argparse
import pathlib
import random
import struct
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
MIB = 1024 * 1024
# The least values per second of CPU time, and the least ratio to the baseline's wall-clock rate.
TARGETS = {"all": (1_000_000, 20), "base": (2_000_000, 40)}
WIDE_TARGETS = (500_000, 20)


def generate(count, seed=1):
    """One value a line, in every form the reader takes, both programs reading each alike."""
    rng = random.Random(seed)
    lines = []
    for _ in range(count):
        form = rng.random()
        pattern = rng.getrandbits(32)
        if form < 0.25:
            lines.append("0x%08X" % pattern if rng.random() < 0.5 else "0x%x" % (pattern >> rng.randrange(32)))
        elif form < 0.35:
            lines.append("0b" + format(pattern >> rng.randrange(32), "b"))
        elif form < 0.60:
            lines.append(str(rng.randrange(-2**31, 2**32)))
        elif form < 0.95:
            # A float: its shortest text, or a few digits with an exponent, sometimes with "f".
            value = struct.unpack("<f", struct.pack("<I", pattern & 0x7F7FFFFF))[0]
            if rng.random() < 0.5:
                text = repr(value)
            else:
                text = "%.*e" % (rng.randrange(1, 9), value)
            if rng.random() < 0.5:
                text = "-" + text
            if rng.random() < 0.3:
                text += "f"
            lines.append(text)
        else:
            lines.append(rng.choice(["inf", "-inf", "Infinity", "nan", "-NaN", "INF"]))
    return "\n".join(lines) + "\n"


def generate_wide(count, seed=1):
    """64-bit values: most of them random patterns, the rest decimal numbers of any size."""
    rng = random.Random(seed)
    lines = []
    for _ in range(count):
        if rng.random() < 0.7:
            lines.append("0x%016X" % rng.getrandbits(64))
        else:
            lines.append(str(rng.randrange(-2**63, 2**64) >> rng.randrange(64)))
    return "\n".join(lines) + "\n"


# GNU time measures the program's own peak: a child started from this script would count this
# script's memory as its own, for the kernel keeps the peak of the process it was forked as.
TIME = ["/usr/bin/time", "-f", "%U %S %M"]


def measured(command, report):
    return TIME + ["-o", report] + command


def read_report(report):
    user, system, peak = open(report).read().split()[-3:]
    return float(user) + float(system), int(peak)


def run(command, input_path, report):
    """Runs the command on the file; gives wall seconds, CPU seconds, peak RSS in KiB, status."""
    with open(input_path, "rb") as stdin:
        start = time.perf_counter()
        status = subprocess.run(measured(command, report), stdin=stdin,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        wall = time.perf_counter() - start
    cpu, peak = read_report(report)
    return wall, cpu, peak, status


def run_streamed(command, chunks, report):
    """Runs the command with its input written from a generator; gives peak RSS in KiB."""
    process = subprocess.Popen(measured(command, report), stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for chunk in chunks:
            process.stdin.write(chunk)
    finally:
        process.stdin.close()
    status = process.wait()
    return read_report(report)[1], status


def random_bytes(total):
    rng = random.Random(2)
    piece = 1 * MIB
    for _ in range(total // piece):
        yield rng.randbytes(piece)


def long_lines(total):
    line = b"1" * (MIB - 1) + b"\n"  # every line a mebibyte long
    for _ in range(total // MIB):
        yield line


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bitlens", default=str(ROOT / "build/release/app/bitlens"))
    parser.add_argument("--baseline",
                        default=str(ROOT.parent / "shared/bench/readings_baseline.py"))
    parser.add_argument("--values", type=int, default=1_000_000)
    parser.add_argument("--junk-mib", type=int, default=256)
    parser.add_argument("--keys", choices=sorted(TARGETS), default="all",
                        help="which keys the bitlens measured writes, for its targets")
    parser.add_argument("--width", type=int, choices=(32, 64), default=32)
    arguments = parser.parse_args()
    wide = arguments.width == 64
    if wide and arguments.baseline == parser.get_default("baseline"):
        arguments.baseline = str(ROOT / "bench/readings_baseline_64.py")
    bitlens = [arguments.bitlens, "--print", "--json"] + (["--width", "64"] if wide else [])
    baseline = [sys.executable, arguments.baseline]

    with tempfile.TemporaryDirectory() as work:
        values = pathlib.Path(work) / "values.txt"
        report = str(pathlib.Path(work) / "time.txt")
        values.write_text((generate_wide if wide else generate)(arguments.values))
        size = values.stat().st_size
        print(f"{arguments.values} values, {size / MIB:.1f} MiB of input")

        # One warm-up run of bitlens for the page cache; the baseline is long enough as it is.
        run(bitlens, values, report)
        results = {}
        for name, command in (("bitlens", bitlens), ("baseline", baseline)):
            wall, cpu, peak, status = run(command, values, report)
            results[name] = (wall, cpu)
            print(f"{name:9} {arguments.values / wall:12,.0f} values/s wall "
                  f"{arguments.values / cpu:12,.0f} values/s CPU  "
                  f"peak {peak / 1024:6.1f} MiB  status {status}")
        wall_ratio = results['baseline'][0] / results['bitlens'][0]
        cpu_rate = arguments.values / results['bitlens'][1]
        print(f"ratio     {wall_ratio:12.1f} x wall "
              f"{results['baseline'][1] / results['bitlens'][1]:17.1f} x CPU")
        least_rate, least_ratio = WIDE_TARGETS if wide else TARGETS[arguments.keys]
        met = cpu_rate >= least_rate and wall_ratio >= least_ratio
        print(f"targets, {'64 bits' if wide else arguments.keys + ' keys'} (>= {least_rate:,} values/s CPU, "
              f">= {least_ratio} x wall): {'met' if met else 'missed'}")

        for name, chunks in (("random bytes", random_bytes(arguments.junk_mib * MIB)),
                             ("1 MiB lines", long_lines(arguments.junk_mib * MIB))):
            peak, status = run_streamed(bitlens, chunks, report)
            print(f"bitlens on {arguments.junk_mib} MiB of {name}: peak {peak / 1024:.1f} MiB, "
                  f"status {status}")


if __name__ == "__main__":
    main()
