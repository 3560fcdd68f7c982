#!/usr/bin/env python3
"""Runs a command and prints its wall time and the largest summed PSS (proportional set size) of
the command and all its descendants, sampled every 5 ms: the memory a multi-process program
(a browser) really takes, counted fairly with shared pages.

    python3 bench/lesson/pss-tree.py COMMAND [ARG ...]
"""
import os
import subprocess
import sys
import time


def children_of():
    tree = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            tree.setdefault(int(fields[1]), []).append(int(pid))
        except OSError:
            pass
    return tree


def pss_kib(pid):
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    start = time.monotonic()
    proc = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak = 0
    while proc.poll() is None:
        tree = children_of()
        todo, total = [proc.pid], 0
        while todo:
            pid = todo.pop()
            total += pss_kib(pid)
            todo.extend(tree.get(pid, []))
        peak = max(peak, total)
        time.sleep(0.005)
    wall = time.monotonic() - start
    print("exit %d wall_s %.3f peak_summed_pss_mib %.1f" % (proc.returncode, wall, peak / 1024))


if __name__ == "__main__":
    main()
