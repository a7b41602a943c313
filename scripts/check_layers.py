#!/usr/bin/env python3
"""Checks the includes of the libraries against cmake/Layers.json.

  check_layers.py [--root DIR] [--layers FILE]

Every .h and .cpp below a library's paths belongs to the library with the
longest path above it. Each quoted include is resolved as the compiler does
(next to the file, then from the repository root) and must name a file of
the same library or of one the library `uses`. A file's header and source
(Board.h, Board.cpp) count as one unit; units that include one another in a
circle are refused, even within one library, unless that library allows
them (`circles`: why, and `among`, the only units that may form them);
circles of `uses` in the table are refused too. Every fault is one line naming the file, the line and the rule; the
exit status is 1 when there is any, 0 otherwise.
"""
import argparse
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")


class Table:
    """The libraries of the layers file: paths, uses, and who owns a path."""

    def __init__(self, data):
        self.libraries = {}
        self.order = []
        for entry in data["libraries"]:
            name = entry["name"]
            circles = entry.get("circles")
            if circles is not None and not (isinstance(circles, dict) and isinstance(circles.get("why"), str)
                                            and isinstance(circles.get("among", []), list)):
                raise ValueError(f"{name}: \"circles\" wants {{\"why\": text, \"among\": [units]}}")
            self.libraries[name] = {"paths": list(entry["paths"]), "uses": list(entry["uses"]),
                                    "circles": circles}
            self.order.append(name)

    def owner(self, rel):
        best, best_len = None, -1
        for name in self.order:
            for p in self.libraries[name]["paths"]:
                if (rel == p or rel.startswith(p + "/")) and len(p) > best_len:
                    best, best_len = name, len(p)
        return best

    def allows_circle(self, group, owners):
        """Whether the circle of units `group`, of the libraries `owners`, is
        one the table allows: all in one library that allows circles, and
        all among the units it names, if it names any."""
        if len(owners) != 1:
            return False
        allowed = self.libraries[next(iter(owners))]["circles"]
        if not allowed:
            return False
        among = allowed.get("among")
        return among is None or all(u in among for u in group)

    def faults(self):
        """Uses of unknown libraries, and circles of uses."""
        found = []
        for name in self.order:
            for used in self.libraries[name]["uses"]:
                if used not in self.libraries:
                    found.append(f"cmake/Layers.json: {name} uses \"{used}\", which is not in the table")
        graph = {n: [u for u in self.libraries[n]["uses"] if u in self.libraries] for n in self.order}
        for _, circle in circles(graph):
            found.append("cmake/Layers.json: libraries use one another in a circle: " + " -> ".join(circle))
        return found


def circles(graph):
    """Each strongly connected group of two or more nodes (Tarjan's algorithm,
    iterative) with one circle through it, a list of nodes ending where it
    began."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = [0]

    def visit(start):
        work = [(start, iter(graph.get(start, ())))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for nxt in successors:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(graph.get(nxt, ()))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(set(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return [(group, walk_circle(graph, group)) for group in groups]


def walk_circle(graph, group, start=None):
    """A shortest circle inside `group` through `start` (by default its first
    node in sorted order)."""
    start = start if start is not None else min(group)
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in group:
                continue
            if nxt == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if nxt not in previous:
                previous[nxt] = node
                queue.append(nxt)
    return [start, start]


def library_files(root, table):
    """Repository-relative paths of every .h and .cpp, with their library."""
    files = {}
    for name in table.order:
        for p in table.libraries[name]["paths"]:
            full = os.path.join(root, p)
            if os.path.isfile(full):
                candidates = [p]
            elif os.path.isdir(full):
                candidates = []
                for folder, _, names in os.walk(full):
                    for n in names:
                        if n.endswith(SOURCE_SUFFIXES):
                            candidates.append(os.path.relpath(os.path.join(folder, n), root))
            else:
                continue  # a library not written yet
            for rel in candidates:
                rel = rel.replace(os.sep, "/")
                if table.owner(rel) == name:
                    files[rel] = name
    return files


def resolve(root, rel, written):
    """The included file as the compiler finds it: beside the including file,
    then from the root. Paths outside the root come back as None."""
    beside = os.path.normpath(os.path.join(os.path.dirname(rel), written))
    target = beside if os.path.isfile(os.path.join(root, beside)) else os.path.normpath(written)
    if target.startswith("..") or os.path.isabs(target):
        return None
    return target.replace(os.sep, "/")


def unit(rel):
    return os.path.splitext(rel)[0]


def check(root, table):
    faults = table.faults()
    files = library_files(root, table)
    edges = {}
    where = {}
    count = 0
    for rel in sorted(files):
        lib = files[rel]
        allowed = {lib} | set(table.libraries[lib]["uses"])
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, start=1):
            m = INCLUDE.match(line)
            if not m:
                continue
            count += 1
            written = m.group(1)
            target = resolve(root, rel, written)
            owner = table.owner(target) if target else None
            if owner is None:
                faults.append(f"{rel}:{number}: {lib} includes \"{written}\", which belongs to no library")
                continue
            if owner not in allowed:
                uses = ", ".join(table.libraries[lib]["uses"]) or "nothing"
                faults.append(f"{rel}:{number}: {lib} may not include \"{written}\" (of {owner}); "
                              f"{lib} uses {uses}")
            if target in files and unit(target) != unit(rel):
                edges.setdefault(unit(rel), set()).add(unit(target))
                where.setdefault((unit(rel), unit(target)), f"{rel}:{number}")
    for group, circle in circles(edges):
        owners = {files[f] for f in files if unit(f) in group}
        if table.allows_circle(group, owners):
            continue
        # Shown through a unit that may not be in a circle, when there is one.
        strays = sorted(u for u in group if not table.allows_circle({u}, owners))
        if strays:
            circle = walk_circle(edges, group, strays[0])
        steps = [f"{where[(a, b)]} includes {b}" for a, b in zip(circle, circle[1:])]
        faults.append("circle of files: " + " -> ".join(circle) + " (" + "; ".join(steps) + ")")
    return faults, len(files), count


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here), help="repository root")
    parser.add_argument("--layers", help="the layers file (default ROOT/cmake/Layers.json)")
    args = parser.parse_args(argv)
    layers = args.layers or os.path.join(args.root, "cmake", "Layers.json")
    try:
        with open(layers, encoding="utf-8") as f:
            table = Table(json.load(f))
    except (OSError, ValueError, KeyError, TypeError) as e:
        print(f"{layers}: cannot be read as a layers table: {e}")
        return 1
    faults, files, includes = check(args.root, table)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} fault(s) in {files} files")
        return 1
    print(f"layers: {files} files, {includes} includes, {len(table.order)} libraries: "
          "every include is allowed and no files form a circle")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
