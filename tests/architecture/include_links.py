#!/usr/bin/env python3
"""Holds each library's links against what its files include.

    include_links.py BUILD_DIR

The build describes every checked library (its folder, the libraries it links, its sources) in
BUILD_DIR/architecture/<library>.txt. A header belongs to the library that holds the source file
of the same name; a header without one holds no code, so including it counts as including what it
includes. Exit status 1 when a file includes a header of a library its own library does not reach
through its links, or when a library links one of ours that none of its files includes.
"""
import collections
import glob
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_libraries(build):
    """Library name -> (links, source paths relative to the tree)."""
    libraries = {}
    for path in glob.glob(os.path.join(build, 'architecture', '*.txt')):
        fields = dict(line.split('=', 1) for line in open(path).read().splitlines() if '=' in line)
        folder = fields['folder']
        sources = [os.path.normpath(os.path.join(folder, s)) for s in fields['sources'].split(';')
                   if s]
        libraries[os.path.basename(path)[:-4]] = (
            [link for link in fields['links'].split(';') if link], sources)
    return libraries


def main():
    build = sys.argv[1]
    libraries = read_libraries(build)
    if not libraries:
        print(f'no library descriptions under {build}/architecture')
        return 2
    tree = os.path.commonpath([s for _, sources in libraries.values() for s in sources
                               if s.startswith('/')])
    while not os.path.exists(os.path.join(tree, 'ARCHITECTURE.md')):
        tree = os.path.dirname(tree)
    owner = {}  # tree-relative file -> library
    for library, (_, sources) in libraries.items():
        for source in sources:
            name = os.path.relpath(source, tree)
            owner[name] = library
            owner.setdefault(name[:-len('.cpp')] + '.h', library)

    includes_cache = {}

    def includes(name):
        if name not in includes_cache:
            path = os.path.join(tree, name)
            text = open(path, encoding='utf-8').read() if os.path.exists(path) else ''
            includes_cache[name] = INCLUDE.findall(text)
        return includes_cache[name]

    def reached(name, seen):
        """The (header, library) pairs a file includes, through headers that hold no code."""
        for header in includes(name):
            if header in seen:
                continue
            seen.add(header)
            if header in owner:
                yield header, owner[header]
            elif os.path.exists(os.path.join(tree, header)):
                yield from reached(header, seen)

    included = collections.defaultdict(dict)  # library -> included library -> (file, header)
    for name, library in sorted(owner.items()):
        if not os.path.exists(os.path.join(tree, name)):
            continue
        for header, target in reached(name, set()):
            if target != library:
                included[library].setdefault(target, (name, header))

    def closure(library):
        seen, todo = set(), [library]
        while todo:
            for link in libraries[todo.pop()][0]:
                if link in libraries and link not in seen:
                    seen.add(link)
                    todo.append(link)
        return seen

    faults = 0
    for library in sorted(libraries):
        links = [link for link in libraries[library][0] if link in libraries]
        reach = closure(library)
        for target, (name, header) in sorted(included[library].items()):
            if target not in reach:
                print(f'{library} does not link {target}, but {name} includes {header}')
                faults += 1
        for link in links:
            if link not in included[library]:
                print(f'{library} links {link}, but none of its files includes a header of it')
                faults += 1
    print(f'{len(libraries)} libraries, {len(owner)} files: {faults} faults')
    return 1 if faults else 0


sys.exit(main())
