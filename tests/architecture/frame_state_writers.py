#!/usr/bin/env python3
"""Holds ARCHITECTURE.md's writers of the frame state against the client's code.

    frame_state_writers.py SOURCE_DIR

Reads the table of the frame state's fields and the files that write them (the rows under "| Fields
| Written in |": the fields in backticks in the first column, the files in backticks in the
second; `frameState` itself is the state put back whole) and finds every write in client/: an
assignment, an increment or decrement, the field's address taken, the field handed to a
function's non-const reference parameter, or a COffstageScope (which sets offstageRun). Exit
status 1 when a field is written in a file its row does not name, a row names a file that does
not write the field, or a field of FrameState has no row.
"""
import collections
import glob
import os
import re
import sys

STATE = 'frameState'
FIELD = r'frameState\.(\w+)'
WRITES = [
    re.compile(FIELD + r'(?:\.\w+|\[[^]]*\])*\s*(?:[-+*/|&^]?=(?!=)|\+\+|--)'),
    re.compile(r'(?:\+\+|--|(?<![&\w)\]])&(?!&))\s*' + FIELD),
]
WHOLE = re.compile(r'\bframeState\s*=(?!=)')
SCOPE = re.compile(r'\bCOffstageScope\s+\w+')
DECLARATION = re.compile(r'\b(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?[;{]')
CALL = re.compile(r'\b(\w+)\s*\(')


def out_parameters(texts):
    """Function name -> positions of its non-const lvalue reference parameters."""
    found = collections.defaultdict(set)
    for text in texts:
        for name, params in DECLARATION.findall(text):
            for i, param in enumerate(params.split(',')):
                param = param.split('=')[0].strip()
                if re.search(r'[\w>]\s*&\s*\w*$', param) and '&&' not in param and \
                        not param.startswith('const '):
                    found[name].add(i)
    return found


def arguments(text, start):
    """The top-level arguments of the call whose '(' is at start."""
    depth, args, current = 0, [], ''
    for ch in text[start:]:
        if ch in '([{':
            depth += 1
            if depth == 1:
                continue
        elif ch in ')]}':
            depth -= 1
            if depth == 0:
                return args + [current.strip()]
        elif ch == ',' and depth == 1:
            args.append(current.strip())
            current = ''
            continue
        current += ch
    return args


def writes_in(text, outs):
    fields = set()
    for pattern in WRITES:
        fields.update(pattern.findall(text))
    if WHOLE.search(text):
        fields.add(STATE)
    if SCOPE.search(text):
        fields.add('offstageRun')
    for call in CALL.finditer(text):
        positions = outs.get(call.group(1))
        if not positions:
            continue
        for i, arg in enumerate(arguments(text, call.end() - 1)):
            match = re.fullmatch(FIELD, arg)
            if match and i in positions:
                fields.add(match.group(1))
    return fields


def documented(architecture):
    rows = {}
    in_table = False
    for line in open(architecture, encoding='utf-8'):
        if line.startswith('| Fields | Written in |'):
            in_table = True
            continue
        if in_table and not line.startswith('|'):
            break
        if in_table and not line.startswith('|---'):
            cells = line.split('|')
            files = set(re.findall(r'`(client/[\w/]+\.(?:cpp|h))`', cells[2]))
            for field in re.findall(r'`(\w+)`', cells[1]):
                rows[field] = files
    return rows


def main():
    root = sys.argv[1]
    files = sorted(glob.glob(f'{root}/client/**/*.cpp', recursive=True) +
                   glob.glob(f'{root}/client/**/*.h', recursive=True))
    texts = {os.path.relpath(f, root): open(f, encoding='utf-8').read() for f in files}
    header = texts['client/base/frame_state.h']
    struct = header[header.index('struct FrameState'):]
    struct = struct[:struct.index('\n};')]
    fields = set(re.findall(r'^\s+[\w:*<> ]+?\s\*?(\w+)\s*(?:=[^;]*)?;', struct, re.M))
    outs = out_parameters(list(texts.values()) +
                          [open(f, encoding='utf-8').read()
                           for f in glob.glob(f'{root}/kit/**/*.h', recursive=True)])
    written = collections.defaultdict(set)
    for name, text in texts.items():
        for field in writes_in(text, outs):
            written[field].add(name)
    rows = documented(os.path.join(root, 'ARCHITECTURE.md'))
    if not rows:
        print('ARCHITECTURE.md has no table of the frame state\'s writers')
        return 2
    faults = 0
    for field in sorted(fields | {STATE} | set(written)):
        if field not in rows:
            print(f'{field}: no row in the writers table (written in {sorted(written[field])})')
            faults += 1
            continue
        for name in sorted(written[field] - rows[field]):
            print(f'{field}: written in {name}, which its row does not name')
            faults += 1
        for name in sorted(rows[field] - written[field]):
            print(f'{field}: its row names {name}, which does not write it')
            faults += 1
    print(f'{len(fields)} fields, {len(rows)} documented: {faults} faults')
    return 1 if faults else 0


sys.exit(main())
