#!/usr/bin/env python3
"""size_map.py REPO WIN32_BUILD MAP N -- the report of scripts/size-map.sh."""
import collections
import glob
import os
import re
import subprocess
import sys

repo, build, mp_path, n = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
mp = open(mp_path).read()
LINE = re.compile(r'^([0-9a-f]{8}) ([0-9a-f]{8}) +(\d+)( +)(\S.*)$')


def demangle(names):
    return subprocess.run(['c++filt'], input='\n'.join(names), capture_output=True, text=True).stdout.split('\n')


def objdump(*args):
    return subprocess.run(['i686-w64-mingw32-objdump', *args], capture_output=True, text=True).stdout


# Bytes per folder, per object, and the biggest functions, from the map.
where = {os.path.basename(f) + '.obj': f.split('/')[-2] for f in glob.glob(repo + '/src/*/*.cpp')}
sec = None
per_dir, per_obj, funcs = collections.Counter(), collections.Counter(), []
for line in mp.split('\n'):
    m = LINE.match(line)
    if not m:
        continue
    size, spaces, rest = int(m.group(2), 16), m.group(4), m.group(5)
    if len(spaces) == 1:
        sec = rest.strip()
        continue
    if sec.startswith('.debug') or sec in ('.reloc', '.rsrc', '.buildid'):
        continue
    mm = re.match(r'^(.*?):\((.*)\)$', rest)
    if not mm:
        continue
    obj = mm.group(1).split('/')[-1]
    d = where.get(obj, 'runtime' if not obj.endswith('.obj') else 'other')
    per_dir[d] += size
    if d != 'runtime':
        per_obj[obj] += size
        if sec == '.text' and mm.group(2).startswith('.text$'):
            funcs.append((size, obj, mm.group(2)[6:]))
print('\n== bytes per folder (code, unwind tables, data)')
for k, v in per_dir.most_common():
    print(f'{v:8d} {k}')
print('\n== bytes per object')
for k, v in per_obj.most_common():
    print(f'{v:8d} {k}')
funcs.sort(reverse=True)
funcs = funcs[:n]
print(f'\n== the {n} biggest functions of ours (code bytes)')
for f, name in zip(funcs, demangle(f[2] for f in funcs)):
    print(f'{f[0]:6d} {f[1]:32s} {name[:160]}')

# Functions carried although nothing reachable from the entry points calls them.
in_map = set(re.findall(r'^\S+ \S+ +\d+ {9}(\S+?\.obj):\(([^)]*)\)', mp, re.M))
objs = sorted({o for o, _ in in_map})
paths = {}
for o in objs:
    found = [p for p in glob.glob(build + '/**/' + os.path.basename(o), recursive=True)
             if '/tests/' not in p and '/tools/' not in p]
    if found:
        paths[o] = found[0]
sections, syms_global, syms_local, relocs = {}, {}, {}, {}
for o, p in paths.items():
    secs = {}
    for m in re.finditer(r'^\s*(\d+) (\S+)\s+([0-9a-f]+)  ', objdump('-h', p), re.M):
        secs[int(m.group(1)) + 1] = (m.group(2), int(m.group(3), 16))
    sections[o] = secs
    for m in re.finditer(r'\(sec +(-?\d+)\)\(fl \S+\)\(ty +\S+\)\(scl +(\d+)\) \(nx \d\) \S+ (\S+)',
                         objdump('-t', p)):
        s, scl, name = int(m.group(1)), int(m.group(2)), m.group(3)
        if s <= 0:
            continue
        if scl == 2:
            syms_global.setdefault(name, []).append((o, s))
        syms_local.setdefault(o, {})[name] = s
    by_name = collections.defaultdict(list)
    for idx, (name, _) in secs.items():
        by_name[name].append(idx)
    seen, cur = collections.Counter(), None
    for line in objdump('-r', p).split('\n'):
        m = re.match(r'RELOCATION RECORDS FOR \[(.*)\]:', line)
        if m:
            name = m.group(1)
            k = seen[name]
            seen[name] += 1
            cur = (o, by_name[name][k] if k < len(by_name[name]) else None)
            relocs.setdefault(cur, [])
            continue
        m = re.match(r'[0-9a-f]{8} \S+ +(\S+)', line)
        if m and cur:
            relocs[cur].append(m.group(1))


def kept_copy(name):
    # Of the copies of an inline function, the one the linker kept.
    copies = syms_global.get(name, [])
    for o, s in copies:
        if (o, sections[o].get(s, ('', 0))[0]) in in_map:
            return (o, s)
    return copies[0] if copies else None


def target(o, sym):
    if sym in syms_global:
        return kept_copy(sym)
    local = syms_local.get(o, {})
    return (o, local[sym]) if sym in local else None


roots = [(o, idx) for o, secs in sections.items() for idx, (name, _) in secs.items()
         if name.startswith(('.ctors', '.dtors', '.CRT', '.tls', '.rsrc', '.drectve'))]
roots += [kept_copy(s) for s in syms_global if s.startswith(('_winampVisGetHeader', '_Dorun', '_DllMain'))]
live, stack = set(), [r for r in roots if r]
while stack:
    node = stack.pop()
    if node in live or node[1] is None or node[1] not in sections[node[0]]:
        continue
    live.add(node)
    if sections[node[0]][node[1]][0].startswith(('.eh_frame', '.debug')):
        continue
    for sym in relocs.get(node, []):
        t = target(node[0], sym)
        if t:
            stack.append(t)
dead = sorted(((s, o, name[6:]) for o, secs in sections.items() for idx, (name, s) in secs.items()
               if name.startswith('.text$') and (o, idx) not in live and (o, name) in in_map and s > 0),
              reverse=True)
print(f'\n== {sum(d[0] for d in dead)} bytes of code in {len(dead)} functions nothing reachable calls '
      '(each also has an unwind entry of some 35 bytes; functions the runtime calls back, such as the throw '
      'helpers, show here too)')
for d, name in zip(dead, demangle(d[2] for d in dead)):
    print(f'{d[0]:6d} {d[1]:32s} {name[:150]}')
