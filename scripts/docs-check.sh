#!/usr/bin/env bash
# Checks the documentation against the tree:
# - every relative link of README.md, docs/*.md, examples/README.md and
#   bench/README.md leads to a file that exists, and a link to a heading
#   (FILE.md#anchor, or #anchor) to a heading of that file;
# - every code block that follows a line <!-- excerpt: FILE --> is taken from
#   FILE: its lines appear in FILE in the same order (blank lines and lines
#   that are only "..." or "// ..." stand for lines left out).
#   scripts/docs-check.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
exec python3 - README.md docs/*.md examples/README.md bench/README.md <<'PYTHON'
import os, re, sys

def anchors(path):
    """The anchors of a Markdown file's headings, as GitHub makes them."""
    found, inside, seen = set(), False, {}
    for line in open(path, encoding="utf-8"):
        if line.startswith("```"):
            inside = not inside
        if inside or not line.startswith("#"):
            continue
        text = line.lstrip("#").strip().lower()
        slug = re.sub(r"[^\w\- ]", "", text).replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        found.add(slug if count == 0 else "%s-%d" % (slug, count))
    return found

failures = 0
def fail(message):
    global failures
    failures += 1
    print("FAIL " + message)

for doc in sys.argv[1:]:
    folder = os.path.dirname(doc)
    lines = open(doc, encoding="utf-8").read().split("\n")
    inside, excerpt, block, start = False, None, [], 0
    for number, line in enumerate(lines, 1):
        if line.startswith("```"):
            if not inside:
                inside, block, start = True, [], number
                continue
            inside = False
            if excerpt:
                source = open(excerpt, encoding="utf-8").read().split("\n")
                at = 0
                for wanted in block:
                    if wanted.strip() in ("", "...", "// ..."):
                        continue
                    while at < len(source) and source[at].rstrip() != wanted.rstrip():
                        at += 1
                    if at == len(source):
                        fail("%s:%d: not in %s, or not in its order: %s" % (doc, start, excerpt, wanted))
                        break
                    at += 1
                excerpt = None
            continue
        if inside:
            block.append(line)
            continue
        marker = re.match(r"<!-- excerpt: (\S+) -->$", line)
        if marker:
            excerpt = marker.group(1)
            if not os.path.isfile(excerpt):
                fail("%s:%d: no file %s" % (doc, number, excerpt))
                excerpt = None
            continue
        text = re.sub(r"`[^`]*`", "", line)  # code spans hold no links
        for target in re.findall(r"\]\(([^)\s]+)\)", text):
            if re.match(r"[a-z]+:", target):
                continue  # not relative
            path, _, anchor = target.partition("#")
            path = os.path.normpath(os.path.join(folder, path)) if path else doc
            if not os.path.exists(path):
                fail("%s:%d: %s: no file %s" % (doc, number, target, path))
            elif anchor and path.endswith(".md") and anchor not in anchors(path):
                fail("%s:%d: %s: no heading #%s in %s" % (doc, number, target, anchor, path))
if failures == 0:
    print("ok   every relative link and every excerpt of %d files" % (len(sys.argv) - 1))
sys.exit(1 if failures else 0)
PYTHON
