"""Repeats in scene files: a run of near-identical children written once.

A child entry {"repeat": object, "with": [row, ...]} stands for one object per row: the object
with each marker {"$": i} replaced by the row's value i (the game's scene builder reads it so).
`factorise` writes the runs of a scene as repeats, `expand` turns them back into objects, and
`dump` writes a scene with its repeats, indented by one like the hand-laid scenes so that a change
reads as a change of a few lines; the two are checked to give back exactly the objects given.
"""
import copy
import json

MIN_RUN = 3


def is_marker(v):
    return isinstance(v, dict) and len(v) == 1 and '$' in v


def fill(v, row):
    if is_marker(v):
        return copy.deepcopy(row[v['$']])
    if isinstance(v, dict):
        return {k: fill(x, row) for k, x in v.items()}
    if isinstance(v, list):
        return [fill(x, row) for x in v]
    return v


def expand(node):
    """The scene object `node` with every repeat among its descendants written out."""
    node = dict(node)
    if 'children' in node:
        kids = []
        for c in node['children']:
            if 'repeat' in c:
                kids += [expand(fill(c['repeat'], row)) for row in c['with']]
            else:
                kids.append(expand(c))
        node['children'] = kids
    return node


def _differences(a, b, path, out):
    if type(a) is not type(b):
        out.append(path)
    elif isinstance(a, dict):
        if a.keys() != b.keys():
            out.append(path)
        else:
            for k in a:
                _differences(a[k], b[k], path + (k,), out)
    elif isinstance(a, list):
        if len(a) != len(b):
            out.append(path)
        else:
            for i, (x, y) in enumerate(zip(a, b)):
                _differences(x, y, path + (i,), out)
    elif a != b:
        out.append(path)


def _at(v, path):
    for step in path:
        v = v[step]
    return v


def _template(run):
    """The first of `run` with markers where the others differ, and the rows; or None."""
    paths = set()
    for other in run[1:]:
        found = []
        _differences(run[0], other, (), found)
        paths.update(found)
    if () in paths or ('name',) not in paths:
        return None
    marks = sorted(p for p in paths if not any(p[:n] in paths for n in range(len(p))))
    rows = [[_at(o, p) for p in marks] for o in run]
    if any(len(json.dumps(r)) * 2 > len(json.dumps(o)) for r, o in zip(rows, run)):
        return None
    template = copy.deepcopy(run[0])
    for i, p in enumerate(marks):
        if not p:
            return None
        holder = _at(template, p[:-1])
        holder[p[-1]] = {'$': i}
    return {'repeat': template, 'with': rows}


def _factorise_children(children):
    out, i = [], 0
    while i < len(children):
        best = None
        for j in range(len(children), i + MIN_RUN - 1, -1):
            best = _template(children[i:j])
            if best:
                break
        if best:
            out.append(best)
            i += len(best['with'])
        else:
            out.append(factorise(children[i]))
            i += 1
    return out


def factorise(node):
    """The scene object `node` with its runs of near-identical children written as repeats."""
    node = dict(node)
    if 'children' in node:
        node['children'] = _factorise_children(node['children'])
    return node


def text(doc):
    """The text of a scene file: indented by one, one setting or value a line."""
    return json.dumps(doc, ensure_ascii=False, indent=1) + '\n'


def dump(doc):
    """The text of scene `doc`, written with repeats; checked to expand back to it."""
    short = factorise(doc)
    if expand(short) != doc:
        raise SystemExit('repeats: the written scene does not expand back to its objects')
    return text(short)
