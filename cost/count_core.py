#!/usr/bin/env python3
"""Instructions that one call of cpg_hopf_gait_step executes inside the
oscillator core, counted under qemu-user, for every case that step_cost runs.

The count comes from qemu's own logs: with -d in_asm qemu lists each
translated block with the address of every guest instruction in it, and with
-d exec,nochain it logs every run of a block, chaining off so that no run goes
unlogged. Both logs are limited (-dfilter) to the address ranges of the core's
functions in the program, and only instructions inside those ranges count.
A case's figure is the count of 2000 calls less the count of 1000 calls,
divided by 1000, so that the driver's set-up drops out.

usage: count_core.py [--check] PROCESSOR QEMU NM CORE_LIBRARY STEP_COST
       count_core.py --callgrind STEP_COST

PROCESSOR is x86-64, arm64 or arm32. Prints one line per case, "label<TAB>n".
With --check, exits 1 when a step counts over the step budget or a hold over
the hold budget of PROCESSOR, naming each such case. With --callgrind, counts
a host build of step_cost with valgrind's callgrind instead, from the entry of
cpg_hopf_gait_step to its return, as a second opinion on x86-64.
"""

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

# (label, step_cost arguments but the number of calls)
CASES = [
    ("coupled, stream 1", ["coupled", "1"]),
    ("coupled, stream 2", ["coupled", "2"]),
    ("coupled, row 0", ["coupled", "1", "0"]),
    ("coupled, row 1", ["coupled", "1", "1"]),
    ("coupled, row 2", ["coupled", "1", "2"]),
    ("coupled, row 3", ["coupled", "1", "3"]),
    ("uncoupled, stream 1", ["uncoupled", "1"]),
    ("uncoupled, stream 2", ["uncoupled", "2"]),
    ("hold, stream 1", ["hold", "1"]),
    ("hold, stream 2", ["hold", "2"]),
]

# Instructions per call at most: (a step, coupled or not; a hold).
BUDGETS = {"x86-64": (400, 100), "arm64": (320, 100), "arm32": (700, 100)}

FEW, MANY = 1000, 2000


def fail(message):
    print(f"count_core: {message}", file=sys.stderr)
    sys.exit(2)


def run(args):
    try:
        return subprocess.run(args, check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        detail = getattr(e, "stderr", "") or str(e)
        fail(f"{' '.join(args)} failed: {detail.strip()}")


def core_ranges(nm, library, program):
    """[(start, end)] of every function that the core library defines, as
    linked into the program."""
    names = set()
    for line in run([nm, "--defined-only", library]).splitlines():
        f = line.split()
        if len(f) == 3 and f[1] in "tTwW":
            names.add(f[2])
    if not names:
        fail(f"no functions in {library}")
    ranges, seen = [], set()
    for line in run([nm, "-S", "--defined-only", program]).splitlines():
        f = line.split()
        if len(f) == 4 and f[2] in "tTwW" and f[3] in names:
            if f[3] in seen:
                fail(f"{f[3]} is defined twice in {program}")
            seen.add(f[3])
            start = int(f[0], 16) & ~1  # a Thumb symbol has bit 0 set
            ranges.append((start, start + int(f[1], 16)))
    if seen != names:
        fail(f"not in {program}: {', '.join(sorted(names - seen))}")
    return sorted(ranges)


BLOCK = re.compile(r"^IN:")
INSN = re.compile(r"^0x([0-9a-fA-F]+):")
TRACE = re.compile(r"^Trace \d+: \S+ \[[0-9a-fA-F]+/([0-9a-fA-F]+)/")
STOPPED = re.compile(r"^Stopped execution of TB chain before \S+ \[([0-9a-fA-F]+)\]")


def count(qemu, program, ranges, args):
    """Core instructions that one run of the program executes."""
    inside = lambda a: any(lo <= a < hi for lo, hi in ranges)
    dfilter = ",".join(f"0x{lo:x}+0x{hi - lo:x}" for lo, hi in ranges)
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "qemu.log")
        run([qemu, "-d", "in_asm,exec,nochain", "-dfilter", dfilter, "-D", log, program] + args)
        size = {}  # block start -> core instructions in it, as last translated
        total = 0
        block = None
        with open(log, encoding="utf-8", errors="replace") as lines:
            for line in lines:
                if BLOCK.match(line):
                    block = []
                    continue
                m = INSN.match(line)
                if m and block is not None:
                    block.append(int(m.group(1), 16))
                    continue
                if block is not None and not line.strip():
                    if not block:
                        fail("qemu listed a block without instruction addresses")
                    size[block[0]] = sum(1 for a in block if inside(a))
                    block = None
                    continue
                m = TRACE.match(line) or STOPPED.match(line)
                if m:
                    pc = int(m.group(1), 16)
                    if pc not in size:
                        fail(f"qemu ran a block at 0x{pc:x} that it never listed")
                    total += size[pc] if m.re is TRACE else -size[pc]
    if total <= 0:  # an empty log must not pass for a cheap core
        fail(f"qemu logged no instruction of the core running in {program}")
    return total


def callgrind_count(program, args):
    """Instructions that callgrind counts inside cpg_hopf_gait_step."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        run(["valgrind", "--tool=callgrind", "--toggle-collect=cpg_hopf_gait_step",
             f"--callgrind-out-file={out}", program] + args)
        with open(out, encoding="utf-8") as f:
            for line in f:
                if line.startswith("summary:"):
                    return int(line.split()[1])
    fail(f"no summary in the callgrind output of {program}")


def usage():
    fail("usage: " + __doc__.split("usage: ")[1].split("\n\n")[0])


def main():
    argv = sys.argv[1:]
    check = argv[:1] == ["--check"]
    if argv[:1] == ["--callgrind"]:
        if len(argv) != 2:
            usage()
        processor, program = "x86-64", argv[1]
        counter = lambda args: callgrind_count(program, args)
    else:
        if check:
            argv = argv[1:]
        if len(argv) != 5 or argv[0] not in BUDGETS:
            usage()
        processor, qemu, nm, library, program = argv
        ranges = core_ranges(nm, library, program)
        counter = lambda args: count(qemu, program, ranges, args)

    runs = [(label, n, args) for label, args in CASES for n in (FEW, MANY)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        counts = pool.map(lambda r: counter([r[2][0], str(r[1])] + r[2][1:]), runs)
        totals = dict(zip([(label, n) for label, n, _ in runs], counts))

    step_budget, hold_budget = BUDGETS[processor]
    over = []
    for label, _ in CASES:
        extra = totals[(label, MANY)] - totals[(label, FEW)]
        per_call = extra // (MANY - FEW)
        print(f"{label}\t{per_call}")
        budget = hold_budget if label.startswith("hold") else step_budget
        # Against the exact total, so that no fraction over the budget passes.
        if extra > budget * (MANY - FEW):
            over.append(f"{label} on {processor}: {extra / (MANY - FEW):g} instructions, "
                        f"budget {budget}")
    if check:
        for o in over:
            print(f"over budget: {o}", file=sys.stderr)
        if over:
            sys.exit(1)
        print(f"every case of {processor} within its budget")


if __name__ == "__main__":
    main()
