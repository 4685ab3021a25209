#!/usr/bin/env python3
"""Compile costs of generated programs, each shape at several sizes.

Every run compiles and runs the program with a fresh package state, so nothing
comes from the image cache, and records the wall time, the peak resident
memory of the brontel process and how the run ended (its status, or what
stopped it). A run is stopped past a time limit or an address-space limit, so
that a shape which blows up cannot take the machine with it.

usage: bench/compile/shapes.py [--brontel PATH] [--repeat N] [--timeout S]
                               [--memory-limit MB] [--shape NAME ...] [--scale F]
The sizes are each shape's own (see SHAPES); --scale multiplies them.
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def header(body):
    return "module Main where\n\n" + body


def sum_chain(n):
    return {"Main.hs": header("main = print (" + "+".join(["1"] * n) + ")\n")}, str(n) + "\n"


def where_chain(n):
    lines = ["main = print x0", "  where"]
    for k in range(n - 1):
        lines.append(f"    x{k} = x{k + 1} + 1")
    lines.append(f"    x{n - 1} = 0")
    return {"Main.hs": header("\n".join(lines) + "\n")}, str(n - 1) + "\n"


def guards(n):
    lines = ["f :: Int -> Int", "f x"]
    for k in range(n):
        lines.append(f"  | x == {k} = {k + 1}")
    lines.append("  | otherwise = 0")
    lines.append(f"main = print (f {n - 1})")
    return {"Main.hs": header("\n".join(lines) + "\n")}, str(n) + "\n"


def small_functions(n):
    lines = []
    for k in range(n):
        lines += [f"f{k} :: Int -> Int", f"f{k} x = if x > {k} then x - 1 else x + 3", ""]
    lines.append("main = print (f0 3)")
    return {"Main.hs": header("\n".join(lines) + "\n")}, "2\n"


def list_unbound(n):
    items = [str(k) for k in range(n)]
    items[n // 2] = "nosuchname"
    return {"Main.hs": header("main = print (sum [" + ", ".join(items) + "])\n")}, None


def list_unclosed(n):
    items = [str(k) for k in range(n)]
    items[n // 2] = "(" + items[n // 2]
    return {"Main.hs": header("main = print (sum [" + ", ".join(items) + "])\n")}, None


def not_chain_error(n):
    return {"Main.hs": header("main = print (" + "not $ " * n + "'c')\n")}, None


def string_literal(n):
    return {"Main.hs": header('main = print (length "' + "ab" * (n // 2) + '")\n')}, str(n // 2 * 2) + "\n"


def string_literal_large_core(n):
    files, expected = string_literal(n)
    files["core"] = "33554432"
    return files, expected


def string_pattern(n):
    word = "ab" * (n // 2)
    body = (f'f :: String -> Int\nf "{word}" = 1\nf (_ : _) = 2\nf [] = 3\n\n'
            f'main = print (f "{word}", f "{word}b", f "")\n')
    return {"Main.hs": header(body)}, "(1,2,3)\n"


def open_where_chain(n):
    lines = ["f :: Int -> Int", "f y = x0", "  where"]
    for k in range(n - 1):
        lines.append(f"    x{k} = x{k + 1} + 1")
    lines.append(f"    x{n - 1} = y")
    lines.append("main = print (f 1)")
    return {"Main.hs": header("\n".join(lines) + "\n")}, str(n) + "\n"


def do_binds(n):
    lines = ["main :: IO ()", "main = do"]
    for k in range(n):
        lines.append(f"  x{k} <- return {k}")
        lines.append(f"  let y{k} = x{k} + 1")
    lines.append(f"  print (y{n - 1} :: Int)")
    return {"Main.hs": header("\n".join(lines) + "\n")}, str(n) + "\n"


def derived_instances(n):
    constructors = " | ".join(f"C{k}" for k in range(n))
    body = (f"data T = {constructors}\n  deriving (Eq, Ord, Show, Read, Enum, Bounded)\n\n"
            f"main = do\n"
            f"  print (C1 < C{n - 1}, C{n - 1} == C{n - 1}, compare C{n - 1} C0)\n"
            f"  print (length [minBound .. maxBound :: T])\n"
            f"  print (read \"C{n - 1}\" :: T)\n")
    return {"Main.hs": header(body)}, f"(True,True,GT)\n{n}\nC{n - 1}\n"


def recursive_group(n):
    lines = []
    for k in range(n):
        lines += [f"f{k} :: Int -> Int", f"f{k} x = if x <= 0 then {k} else f{(k + 1) % n} (x - 1)", ""]
    lines.append(f"main = print (f0 {n + 2})")
    return {"Main.hs": header("\n".join(lines) + "\n")}, "2\n"


def many_modules(n):
    files = {}
    for k in range(n):
        files[f"M{k}.hs"] = f"module M{k} (g{k}) where\n\ng{k} :: Int -> Int\ng{k} x = x + {k}\n"
    imports = "".join(f"import M{k}\n" for k in range(n))
    calls = " + ".join(f"g{k} 0" for k in range(n))
    files["Main.hs"] = f"module Main where\n\n{imports}\nmain = print ({calls})\n"
    return files, str(n * (n - 1) // 2) + "\n"


def long_line(n):
    body = "main = do\n  s <- getLine\n  print (length s)\n"
    return {"Main.hs": header(body), "stdin": "x" * n + "\n"}, str(n) + "\n"


# name: (generator, sizes)
SHAPES = {
    "sum_chain": (sum_chain, [2500, 5000, 10000]),
    "where_chain": (where_chain, [1000, 2000, 4000]),
    "open_where_chain": (open_where_chain, [500, 1000, 2000]),
    "guards": (guards, [1250, 2500, 5000]),
    "small_functions": (small_functions, [2500, 5000, 10000]),
    "list_unbound": (list_unbound, [500, 1000, 2000]),
    "list_unclosed": (list_unclosed, [500, 1000, 2000]),
    "not_chain_error": (not_chain_error, [500, 1000, 2000]),
    "string_literal": (string_literal, [25000, 50000, 100000]),
    "string_literal_large_core": (string_literal_large_core, [250000, 500000, 1000000]),
    "string_pattern": (string_pattern, [1250, 2500, 5000]),
    "do_binds": (do_binds, [500, 1000, 2000]),
    "derived_instances": (derived_instances, [38, 75, 150]),
    "recursive_group": (recursive_group, [250, 500, 1000]),
    "many_modules": (many_modules, [125, 250, 500]),
    "long_line": (long_line, [5000, 10000, 20000]),
}


def run_once(brontel, files, expected, timeout, memory_limit):
    folder = tempfile.mkdtemp(prefix="shape-")
    try:
        stdin_text = files.get("stdin", "")
        for name, text in files.items():
            if name not in ("stdin", "core"):
                with open(os.path.join(folder, name), "w", encoding="latin-1") as f:
                    f.write(text)
        state = os.path.join(folder, ".state")
        os.mkdir(state)

        def limit():
            size = memory_limit * 1024 * 1024
            resource.setrlimit(resource.RLIMIT_AS, (size, size))

        start = time.perf_counter()
        core = ["-c", files["core"]] if "core" in files else []
        process = subprocess.Popen([brontel, "--state", state, "-d", folder] + core + ["-m", "Main.hs"],
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   preexec_fn=limit)
        try:
            out, err = process.communicate(stdin_text.encode("latin-1"), timeout=timeout)
            ended = None
        except subprocess.TimeoutExpired:
            process.kill()
            out, err = process.communicate()
            ended = "timeout"
        wall = time.perf_counter() - start
        # The peak of this child alone: wait4 has reaped it through communicate,
        # so the figure comes from the children's total, which only grows.
        peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        if ended is None:
            if process.returncode < 0:
                ended = f"signal {-process.returncode}"
            elif expected is not None and out.decode("latin-1") != expected:
                ended = f"status {process.returncode}, wrong output"
            else:
                ended = f"status {process.returncode}"
        return wall, peak_kb, ended, err.decode("latin-1", "replace")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--brontel", default=os.path.join(ROOT, "build", "bin", "brontel"))
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--memory-limit", type=int, default=4096, help="address-space limit in MB")
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--shape", action="append", choices=sorted(SHAPES))
    args = parser.parse_args()
    names = args.shape or list(SHAPES)
    print("| shape | n | time (s) | peak (MB) | ended | ratio to n/2 |")
    print("|---|---|---|---|---|---|")
    for name in names:
        generate, sizes = SHAPES[name]
        previous = None
        for size in sizes:
            n = max(2, int(size * args.scale))
            files, expected = generate(n)
            best = None
            for _ in range(args.repeat):
                # Each run in a process of its own, so that the peak is this run's.
                result = subprocess.run([sys.executable, __file__, "--one", name, str(n), args.brontel,
                                         str(args.timeout), str(args.memory_limit)],
                                        capture_output=True, text=True)
                wall, peak_kb, ended = result.stdout.strip().split("\t")
                wall, peak_kb = float(wall), int(peak_kb)
                if best is None or wall < best[0]:
                    best = (wall, peak_kb, ended)
            ratio = f"{best[0] / previous:.2f}" if previous and previous > 0.05 else ""
            print(f"| {name} | {n} | {best[0]:.2f} | {best[1] / 1024:.0f} | {best[2]} | {ratio} |", flush=True)
            previous = best[0]


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--one":
        name, n, brontel, timeout, memory_limit = sys.argv[2], int(sys.argv[3]), sys.argv[4], float(
            sys.argv[5]), int(sys.argv[6])
        files, expected = SHAPES[name][0](n)
        wall, peak_kb, ended, _ = run_once(brontel, files, expected, timeout, memory_limit)
        print(f"{wall:.3f}\t{peak_kb}\t{ended}")
    else:
        main()
