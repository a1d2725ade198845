#!/usr/bin/env python3
"""brimt-check on one line of 1,000,000 characters of each long shape, against a process that
reads and decodes the same line but stops at stage 1 (the line with one more "=" in front).
CPU time (user + sys) of each process, the median of REPETITIONS runs, the two taking turns.

    process_ratio.py BRIMT_CHECK BRIMT_TEXTGEN [REPETITIONS] [MAX_RATIO]

Prints one row per shape and exits 1 when a ratio is above MAX_RATIO (default 1.5)."""
import os
import resource
import statistics
import subprocess
import sys
import tempfile


def cpu_ms(cli, path):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(path, 'rb') as f:
        subprocess.run([cli], stdin=f, stdout=subprocess.DEVNULL, check=False)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return 1000 * (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)


def main():
    cli, textgen = sys.argv[1], sys.argv[2]
    repetitions = int(sys.argv[3]) if len(sys.argv) > 3 else 11
    max_ratio = float(sys.argv[4]) if len(sys.argv) > 4 else 1.5
    shapes = subprocess.run([textgen, 'shapes'], capture_output=True, text=True,
                            check=True).stdout.split('\n')
    missed = []
    with tempfile.TemporaryDirectory() as work:
        line_path = os.path.join(work, 'line.txt')
        stop_path = os.path.join(work, 'stop.txt')
        print(f'{"shape":18s} {"check":>9s} {"stage 1":>9s} {"ratio":>6s}')
        for shape in (s.split()[0] for s in shapes if s.strip()):
            line = subprocess.run([textgen, 'shape', shape, '1000000', '1'], capture_output=True,
                                  check=True).stdout
            with open(line_path, 'wb') as f:
                f.write(line)
            with open(stop_path, 'wb') as f:
                f.write(b'=' + line)
            checks, stops = [], []
            for _ in range(repetitions):
                checks.append(cpu_ms(cli, line_path))
                stops.append(cpu_ms(cli, stop_path))
            check, stop = statistics.median(checks), statistics.median(stops)
            ratio = check / stop if stop > 0 else float('inf')
            verdict = 'ok' if ratio <= max_ratio else 'MISS'
            print(f'{shape:18s} {check:6.1f} ms {stop:6.1f} ms {ratio:6.2f} {verdict}')
            if verdict != 'ok':
                missed.append(shape)
    if missed:
        print(f'above {max_ratio}x: {" ".join(missed)}')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
