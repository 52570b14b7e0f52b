#!/usr/bin/env python3
"""unity_batches.py SIZE SOURCE...: the batches of a unity build, as a CMake list of source;batch pairs.

Sources are compiled SIZE to a batch, in their order, except that two sources that each define a name of their own
(in an anonymous namespace, or static) under the same name go to different batches: compiled together, the second
definition would clash with the first.
"""
import re
import sys

# A declaration that starts a line inside an anonymous namespace: the name it defines.
TYPE = re.compile(r"(?:struct|class|union|enum class|enum|using|concept)\s+(\w+)")
DECLARATION = re.compile(r"(?:template <.*> )?(?:(?:static|constexpr|const|inline|extern|thread_local) )*"
                         r"[\w:<>,&*\[\] ]*?[ &*](\w+)\s*(?:\(|=|\{|\[|;)")
NAMESPACE = re.compile(r"namespace ([\w:]*) ?\{$")
SKIP = re.compile(r"(?://|#|return |namespace |template <[^>]*>$|\}|TEST)")


def own_names(path):
    names = set()
    namespaces = []  # the namespaces open at this line, "" for an anonymous one
    with open(path, encoding="utf-8") as source:
        for line in source:
            opened = NAMESPACE.match(line)
            if opened:
                if "" in namespaces:
                    names.add(opened.group(1))
                namespaces.append(opened.group(1) or "")
                continue
            if namespaces and line.startswith("}  // namespace"):
                namespaces.pop()
                continue
            if not line[:1].isalpha() or SKIP.match(line):
                continue
            if "" not in namespaces and not line.startswith("static "):
                continue
            match = TYPE.match(line) or DECLARATION.match(line)
            if match:
                names.add(match.group(1))
    return names


def main():
    size = int(sys.argv[1])
    batches = []  # [names, count]
    out = []
    for path in sys.argv[2:]:
        names = own_names(path)
        for index, (taken, count) in enumerate(batches):
            if count < size and not names & taken:
                break
        else:
            index = len(batches)
            batches.append([set(), 0])
        batches[index][0].update(names)
        batches[index][1] += 1
        out += [path, str(index)]
    print(";".join(out), end="")


if __name__ == "__main__":
    main()
