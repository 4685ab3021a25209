#!/usr/bin/env python3
"""Holds the layer table to the libraries the build declares.

usage: check_link_graph.py --graph FILE [--table FILE]

The graph (library_graph.toml of a build tree, written by the build's
brontel_library calls) gives each library's folder and the libraries it
links. Every library of the table must be declared under its own name in its
own folder; every declared library lies in the folder of a library of the
table (a library in a folder below belongs to that one's layer); and what a
layer's libraries link, outside the layer, is exactly what the table lets the
layer use (in `uses` or a file's allowance, a part standing for its library).
Prints one line for each disagreement and exits with 1 when there is one,
with 2 when a file cannot be read or the table is wrong, else 0.
"""

import argparse
import os
import sys
import tomllib

from check_includes import DEFAULT_TABLE, Normal, Table, Table_Error


def Table_Uses(table, name):
    """The libraries the table lets library NAME use, parts taken as their library."""
    library = table.libraries[name]
    items = list(library.get("uses", []))
    for file_items in library.get("files", {}).values():
        items.extend(file_items)
    return {item.partition(".")[0] for item in items} - {name}


def Disagreements(table, graph):
    problems = []
    declared = graph.get("libraries", {})
    for name, library in table.libraries.items():
        folder = Normal(library["folder"])
        if name not in declared:
            problems.append(f"{name}: in the layer table, but the build declares no library of that name")
        elif Normal(declared[name].get("folder", "")) != folder:
            problems.append(f"{name}: the layer table puts it in {folder}, "
                            f"the build in {Normal(declared[name].get('folder', ''))}")
    layer_of = {}
    for name, library in declared.items():
        # A library's folder is "a file" of the layer whose folder holds it.
        layer = table.Library_Of(Normal(library.get("folder", "")) + "/CMakeLists.txt")
        if layer is None:
            problems.append(f"{name}: the build declares it in {library.get('folder', '')}, "
                            "which is in no library folder of the layer table")
        layer_of[name] = layer
    for layer in table.libraries:
        members = [name for name in declared if layer_of.get(name) == layer]
        if not members:
            continue
        linked = {}
        for member in members:
            for used in declared[member].get("uses", []):
                used_layer = layer_of.get(used)
                if used not in declared:
                    problems.append(f"{member}: links {used}, which the build does not declare")
                elif used_layer is not None and used_layer != layer:
                    linked.setdefault(used_layer, (member, used))
        allowed = Table_Uses(table, layer)
        for used_layer in sorted(set(linked) - allowed):
            member, used = linked[used_layer]
            problems.append(f"{member}: links {used}, which the layer table does not let {layer} use")
        for used in sorted(allowed - set(linked)):
            problems.append(f"{layer}: the layer table lets it use {used}, which the build does not link it with")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description="Holds the layer table to the libraries the build declares.")
    parser.add_argument("--graph", required=True)
    parser.add_argument("--table", default=DEFAULT_TABLE)
    args = parser.parse_args(argv)
    try:
        with open(args.table, "rb") as f:
            table = Table(tomllib.load(f))
    except (OSError, tomllib.TOMLDecodeError, Table_Error) as e:
        print(f"{args.table}: {e}", file=sys.stderr)
        return 2
    try:
        with open(args.graph, "rb") as f:
            graph = tomllib.load(f)
    except (OSError, tomllib.TOMLDecodeError) as e:
        print(f"{args.graph}: {e}", file=sys.stderr)
        return 2
    problems = Disagreements(table, graph)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} disagreement(s) between {args.table} and the libraries of {args.graph}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
