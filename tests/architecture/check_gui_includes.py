#!/usr/bin/env python3
"""The gui layer's folders include each other without a cycle, and only the main window's own
folder (gui/main_window) includes gui/main_window: the other windows are handed what they use.

Usage: check_gui_includes.py <src>"""

import re
import sys
from pathlib import Path

MAIN_WINDOW = "main_window"
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]gui/([a-z0-9_]+)/', re.M)


def folder_graph(gui):
    """Each gui folder and the other gui folders its files include, with one file per edge."""
    graph = {}
    for path in sorted(gui.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(gui).parts[0]
        edges = graph.setdefault(folder, {})
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if target != folder:
                edges.setdefault(target, path.relative_to(gui.parent))
    return graph


def find_cycle(graph):
    """A list of folders that include each other in a ring, or None."""
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for target in sorted(graph.get(node, {})):
            if state.get(target) == "open":
                return trail[trail.index(target):] + [target]
            if target not in state:
                found = visit(target, trail + [target])
                if found:
                    return found
        state[node] = "done"
        return None

    for start in sorted(graph):
        if start not in state:
            found = visit(start, [start])
            if found:
                return found
    return None


def main():
    gui = Path(sys.argv[1]) / "gui"
    graph = folder_graph(gui)
    if not graph:
        sys.exit(f"no gui files under {gui}")
    offences = [f"  {via} includes gui/{MAIN_WINDOW}" for folder, edges in sorted(graph.items())
                for target, via in edges.items() if target == MAIN_WINDOW and folder != MAIN_WINDOW]
    cycle = find_cycle(graph)
    if cycle:
        ring = " -> ".join(f"gui/{f}" for f in cycle)
        steps = "\n".join(f"  {graph[a][b]}" for a, b in zip(cycle, cycle[1:]))
        offences.append(f"  a cycle: {ring}, through\n{steps}")
    if offences:
        sys.exit("The gui folders' includes break the layering:\n" + "\n".join(offences))
    edges = sum(len(e) for e in graph.values())
    print(f"{len(graph)} gui folders, {edges} includes between them, no cycle")


if __name__ == "__main__":
    main()
