#!/usr/bin/env python3
"""Holds every #include of the tree to the layer table.

usage: check_includes.py [--table FILE] [ROOT]

Reads each C++ file below ROOT (the top of the source tree by default; build
trees, which hold a CMakeCache.txt, and hidden folders are skipped), maps the
file and each header it includes to their libraries by folder, and prints one
line "FILE:LINE: ..." for every include that the table (layers.toml beside
this script by default) does not allow. Exits with 1 when there is one, with
2 when the table itself is wrong, else 0.
"""

import argparse
import os
import re
import sys
import tomllib

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ROOT = os.path.dirname(os.path.dirname(HERE))
DEFAULT_TABLE = os.path.join(HERE, "layers.toml")

SOURCE_SUFFIXES = (".cpp", ".hpp", ".h", ".cc", ".hh", ".cxx", ".ipp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


class Table_Error(Exception):
    pass


class Table:
    """The layer table: folders, what each library may include, waivers."""

    def __init__(self, data):
        self.executables = [Normal(f) for f in data.get("executables", [])]
        self.parts = data.get("parts", {})
        self.libraries = data.get("libraries", {})
        self.waivers = data.get("waivers", [])
        self.folders = {}
        for name, library in self.libraries.items():
            if "folder" not in library:
                raise Table_Error(f"library {name} has no folder")
            folder = Normal(library["folder"])
            if folder in self.folders:
                raise Table_Error(f"folder {folder} belongs to {self.folders[folder]} and {name}")
            self.folders[folder] = name
        for name, library in self.libraries.items():
            for item in library.get("uses", []):
                self.Check_Item(item, f"library {name}")
            for path, items in library.get("files", {}).items():
                if self.Library_Of(Normal(path)) != name:
                    raise Table_Error(f"file {path} given to {name} is not in its folder")
                for item in items:
                    self.Check_Item(item, f"file {path}")
        for waiver in self.waivers:
            if "file" not in waiver or "header" not in waiver:
                raise Table_Error("a waiver needs a file and a header")
        self.Check_Acyclic()
        self.allowed = {name: self.Closure(name) for name in self.libraries}

    def Check_Item(self, item, where):
        library, _, part = item.partition(".")
        if library not in self.libraries:
            raise Table_Error(f"{where} uses {item}, which is no library of the table")
        if part and part not in self.parts.get(library, {}):
            raise Table_Error(f"{where} uses {item}, which is no part of {library}")

    def Check_Acyclic(self):
        # Depth-first search with an explicit stack over whole-library uses.
        state = {}
        for start in self.libraries:
            if state.get(start):
                continue
            stack = [(start, iter(self.Library_Uses(start)))]
            state[start] = "open"
            path = [start]
            while stack:
                name, children = stack[-1]
                child = next(children, None)
                if child is None:
                    stack.pop()
                    path.pop()
                    state[name] = "done"
                elif state.get(child) == "open":
                    cycle = path[path.index(child):] + [child]
                    raise Table_Error("the layers have a cycle: " + " -> ".join(cycle))
                elif not state.get(child):
                    state[child] = "open"
                    path.append(child)
                    stack.append((child, iter(self.Library_Uses(child))))

    def Library_Uses(self, name):
        return [item for item in self.libraries[name].get("uses", []) if "." not in item]

    def Closure(self, name):
        """The libraries and the single headers NAME may include, beside its own."""
        libraries, headers = set(), set()
        pending = [name]
        seen = {name}
        while pending:
            current = pending.pop()
            for item in self.libraries[current].get("uses", []):
                library, _, part = item.partition(".")
                if part:
                    headers.update(Normal(h) for h in self.parts[library][part])
                elif library not in seen:
                    seen.add(library)
                    libraries.add(library)
                    pending.append(library)
        return libraries, headers

    def File_Allowance(self, name, path):
        libraries, headers = set(), set()
        for item in self.libraries[name].get("files", {}).get(path, []):
            library, _, part = item.partition(".")
            if part:
                headers.update(Normal(h) for h in self.parts[library][part])
            else:
                more_libraries, more_headers = self.allowed[library]
                libraries |= {library} | more_libraries
                headers |= more_headers
        return libraries, headers

    def Library_Of(self, path):
        """The library whose folder holds PATH, else None."""
        folder = os.path.dirname(path)
        while True:
            if folder in self.folders:
                return self.folders[folder]
            if not folder:
                return None
            folder = os.path.dirname(folder)

    def Is_Executable(self, path):
        return any(path == f or path.startswith(f + "/") for f in self.executables)


def Normal(path):
    return os.path.normpath(path).replace(os.sep, "/")


def Source_Files(root):
    for folder, subfolders, files in os.walk(root):
        kept = []
        for sub in sorted(subfolders):
            full = os.path.join(folder, sub)
            if sub.startswith(".") or os.path.exists(os.path.join(full, "CMakeCache.txt")):
                continue
            kept.append(sub)
        subfolders[:] = kept
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield Normal(os.path.relpath(os.path.join(folder, name), root))


def Includes(root, path):
    """(line number, form, header as written) of each include of PATH."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def Resolve(root, path, form, header):
    """The tree path of an included header, None for a header outside the tree."""
    candidates = []
    if form == '"':
        candidates.append(os.path.join(os.path.dirname(path), header))
    candidates.append(header)
    for candidate in candidates:
        tree_path = Normal(candidate)
        if tree_path.startswith("../"):
            continue
        if os.path.isfile(os.path.join(root, tree_path)):
            return tree_path
    return None


def Check(root, table):
    """The problems of the tree, and the waivers that matched nothing."""
    problems = []
    used_waivers = set()
    waivers = {(Normal(w["file"]), Normal(w["header"])): i for i, w in enumerate(table.waivers)}
    for path in Source_Files(root):
        library = table.Library_Of(path)
        if library is None:
            if not table.Is_Executable(path):
                problems.append(f"{path}:1: is in no library folder of the layer table nor an executable folder")
            continue
        own_libraries, own_headers = table.allowed[library]
        file_libraries, file_headers = table.File_Allowance(library, path)
        libraries = own_libraries | file_libraries | {library}
        headers = own_headers | file_headers
        for number, form, header in Includes(root, path):
            target = Resolve(root, path, form, header)
            if target is None:
                if form == '"':
                    problems.append(f"{path}:{number}: includes {header}, which is not in the tree")
                continue
            if target in headers:
                continue
            target_library = table.Library_Of(target)
            if target_library in libraries:
                continue
            waiver = waivers.get((path, target))
            if waiver is not None:
                used_waivers.add(waiver)
                continue
            owner = f"library {target_library}" if target_library else "no library"
            problems.append(f"{path}:{number}: includes {target} of {owner}, which {library} may not use")
    unused = [table.waivers[i] for i in range(len(table.waivers)) if i not in used_waivers]
    return problems, unused


def main(argv):
    parser = argparse.ArgumentParser(description="Holds every #include of the tree to the layer table.")
    parser.add_argument("--table", default=DEFAULT_TABLE)
    parser.add_argument("root", nargs="?", default=DEFAULT_ROOT)
    args = parser.parse_args(argv)
    try:
        with open(args.table, "rb") as f:
            table = Table(tomllib.load(f))
    except (OSError, tomllib.TOMLDecodeError, Table_Error) as e:
        print(f"{args.table}: {e}", file=sys.stderr)
        return 2
    problems, unused = Check(args.root, table)
    for waiver in unused:
        print(f"note: the waiver of {waiver['header']} in {waiver['file']} is no longer needed: remove it")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) break the layers of {args.table}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
