#!/usr/bin/env python3
"""Checks that no library of the layer table needs the host layer to build.

usage: host_free_libraries.py --ninja NINJA --build DIR --source DIR [--table FILE]

For each library of the table (the host layer's own excepted) that the build
in DIR has as a target, asks Ninja for every command that building it alone
runs, and fails naming the library when one of them compiles a source of the
host layer's folder. A library the build does not have yet is listed as
skipped. Exits with 1 on a failure, 77 (skipped) when DIR is no Ninja build.
"""

import argparse
import os
import subprocess
import sys
import tomllib

HERE = os.path.dirname(os.path.abspath(__file__))


def Commands(ninja, build, target):
    """The commands of TARGET, or None when the build has no such target."""
    result = subprocess.run([ninja, "-C", build, "-t", "commands", target],
                            capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        if "unknown target" in result.stdout + result.stderr:
            return None
        raise RuntimeError(f"{ninja} -t commands {target} failed: {result.stderr.strip()}")
    return result.stdout.splitlines()


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--ninja", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--table", default=os.path.join(HERE, "layers.toml"))
    args = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(args.build, "build.ninja")):
        print(f"{args.build} is not a Ninja build: skipped")
        return 77
    with open(args.table, "rb") as f:
        table = tomllib.load(f)
    host = table["host"]
    host_folder = os.path.join(os.path.abspath(args.source), table["libraries"][host]["folder"]) + os.sep
    failed = []
    for name in table["libraries"]:
        if name == host:
            continue
        commands = Commands(args.ninja, args.build, name)
        if commands is None:
            print(f"{name}: not a target of this build: skipped")
            continue
        reached = [c for c in commands if host_folder in c]
        if reached:
            failed.append(name)
            print(f"{name}: building it alone compiles {len(reached)} source(s) of {host}, such as:")
            print("    " + reached[0])
        else:
            print(f"{name}: builds without {host}")
    if failed:
        verb = "library needs" if len(failed) == 1 else "libraries need"
        print(f"{len(failed)} {verb} the host layer: {', '.join(failed)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
