#!/usr/bin/env python3
"""unity_batches.py SIZE SOURCE...: the batches of a unity build, as a CMake list of source;batch pairs.

Sources are compiled SIZE to a batch, in their order, except that a source goes to another batch where it defines a
name of its own (in an anonymous namespace, or static) that another source of the batch defines too, or that a header
included by another source of the batch declares: compiled together, the two would clash.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE_DIRS = [ROOT, os.path.join(ROOT, "Classes"), os.path.join(ROOT, "libs")]

NAMESPACE = re.compile(r"namespace ([\w:]*) ?\{$")
TYPE = re.compile(r"(?:struct|class|union|enum class|enum|using|concept)\s+(\w+)")
DECLARATION = re.compile(r"(?:template <.*> )?(?:(?:static|constexpr|const|inline|extern|thread_local) )*"
                         r"[\w:<>,&*\[\] ]*?[ &*](\w+)\s*(?:\(|=|\{|\[|;)")
SKIP = re.compile(r"(?://|#|return |namespace |template <[^>]*>$|\}|TEST)")
INCLUDE = re.compile(r'#include "([^"]+)"')


def declared(line):
    """The name that a line starting a declaration declares, if any."""
    if not line[:1].isalpha() or SKIP.match(line):
        return None
    match = TYPE.match(line) or DECLARATION.match(line)
    return match.group(1) if match else None


# A plain enumeration, whose values are names of the namespace around it.
ENUMERATION = re.compile(r"^enum (?!class|struct)[^{;]*\{([^}]*)\}", re.M)
ENUMERATOR = re.compile(r"(?:^|,)\s*(\w+)")


def enumerators(text):
    names = set()
    for body in ENUMERATION.findall(re.sub(r"//.*", "", text)):
        names.update(ENUMERATOR.findall(re.sub(r"=[^,]*", "", body)))
    return names


def own_names(path):
    """The names that a source defines for itself alone."""
    with open(path, encoding="utf-8") as source:
        text = source.read()
    names = enumerators(text)
    namespaces = []  # the namespaces open at this line, "" for an anonymous one
    for line in text.splitlines(keepends=True):
        opened = NAMESPACE.match(line)
        if opened:
            if "" in namespaces:
                names.add(opened.group(1))
            namespaces.append(opened.group(1) or "")
            continue
        if namespaces and line.startswith("}  // namespace"):
            namespaces.pop()
            continue
        if "" not in namespaces and not line.startswith("static "):
            continue
        name = declared(line)
        if name:
            names.add(name)
    return names


def includes(path):
    found = []
    folder = os.path.dirname(path)
    with open(path, encoding="utf-8") as source:
        for line in source:
            match = INCLUDE.match(line)
            if not match:
                continue
            for base in [folder] + INCLUDE_DIRS:
                candidate = os.path.normpath(os.path.join(base, match.group(1)))
                if os.path.isfile(candidate):
                    found.append(candidate)
                    break
    return found


header_names_cache = {}


def header_names(path):
    """The names declared at the top of a header's namespaces, and of the project's headers it includes."""
    if path in header_names_cache:
        return header_names_cache[path]
    with open(path, encoding="utf-8") as header:
        text = header.read()
    header_names_cache[path] = names = enumerators(text)
    for line in text.splitlines():
        name = declared(line)
        if name:
            names.add(name)
    for included in includes(path):
        names |= header_names(included)
    return names


def main():
    size = int(sys.argv[1])
    batches = []  # [own names, names of included headers, count]
    out = []
    for path in sys.argv[2:]:
        own = own_names(path)
        seen = set()
        for included in includes(path):
            seen |= header_names(included)
        for index, (taken, headers, count) in enumerate(batches):
            if count < size and not own & (taken | headers) and not seen & taken:
                break
        else:
            index = len(batches)
            batches.append([set(), set(), 0])
        batches[index][0].update(own)
        batches[index][1].update(seen)
        batches[index][2] += 1
        out += [path, str(index)]
    print(";".join(out), end="")


if __name__ == "__main__":
    main()
