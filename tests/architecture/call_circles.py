#!/usr/bin/env python3
"""Finds files that call each other in a circle, from the build's object files.

    call_circles.py BUILD_DIR

The files are those of the programs' libraries (kit, common, world, net, client, server).
Each object's undefined symbols are matched to the object of the same libraries that defines
them; a circle is a set of files each reaching the others. A class whose methods are spread over
several files is one unit: a call to a method of a class the calling file also defines methods of
is not an edge. Exit status 1 when a circle is found, with its files and the calls that close it.
"""
import collections
import glob
import re
import subprocess
import sys


FOLDERS = ['kit', 'common', 'world', 'net', 'client', 'server']


def symbols(objects):
    """Defined and undefined symbols of every object, from one run of nm."""
    out = subprocess.run(['nm', '-C', '-A'] + list(objects), capture_output=True, text=True,
                         check=True).stdout
    defined = collections.defaultdict(set)
    undefined = collections.defaultdict(set)
    for line in out.splitlines():
        obj, _, rest = line.partition('.o:')
        obj += '.o'
        if rest.lstrip().startswith('U '):
            undefined[obj].add(rest.lstrip()[2:])
            continue
        parts = rest.split(maxsplit=2)
        if len(parts) == 3 and parts[1] in 'TWBDRVu':
            if not parts[2].startswith(('typeinfo', 'vtable', 'guard variable', 'std::')):
                defined[obj].add(parts[2])
    return defined, undefined


def class_of(symbol):
    match = re.match(r'^(?:[\w:]*::)?(C\w+)::~?\w+\(', symbol)
    return match.group(1) if match else None


def main():
    build = sys.argv[1]
    objects = {}
    for folder in FOLDERS:
        for obj in glob.glob(f'{build}/{folder}/CMakeFiles/*.dir/**/*.cpp.o', recursive=True):
            objects[folder + '/' + obj.split('.dir/', 1)[1][:-len('.cpp.o')]] = obj
    if not objects:
        print(f'no object files under {build}')
        return 2
    defined_in, undefined_in = symbols(objects.values())
    defined = {name: defined_in[obj] for name, obj in objects.items()}
    owner = {}
    for name, names in defined.items():
        for symbol in names:
            owner.setdefault(symbol, name)
    classes = {name: {class_of(s) for s in names} - {None} for name, names in defined.items()}
    calls = collections.defaultdict(dict)
    for name, obj in objects.items():
        for symbol in undefined_in[obj]:
            target = owner.get(symbol)
            if target and target != name and class_of(symbol) not in classes[name]:
                calls[name].setdefault(target, symbol)
    # Tarjan's strongly connected components.
    index, low, stack, on_stack, circles = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in calls[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                circles.append(sorted(component))

    sys.setrecursionlimit(10000)
    for name in sorted(objects):
        if name not in index:
            visit(name)
    for circle in circles:
        print('files calling each other in a circle:')
        for name in circle:
            for target, symbol in sorted(calls[name].items()):
                if target in circle:
                    print(f'  {name} -> {target} ({symbol})')
    print(f'{len(objects)} files: {len(circles)} circles')
    return 1 if circles else 0


sys.exit(main())
