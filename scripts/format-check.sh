#!/usr/bin/env bash
# Checks that the C++ files changed here follow .clang-format, and names those that do not.
# What it compares: on a branch other than main, every file changed since the branch left main
# (the merge base), uncommitted edits included; on main itself, as in CI where a fresh clone holds
# main alone, the files of the last commit (against its parent); in a clone without that parent
# (a shallow one), every tracked C++ file.
set -eu
cd "$(dirname "$0")/.."
base=""
if git rev-parse -q --verify main >/dev/null && ! git merge-base --is-ancestor HEAD main; then
    base=$(git merge-base HEAD main)
    what="since the merge base with main"
elif git rev-parse -q --verify 'HEAD~1' >/dev/null; then
    base='HEAD~1'
    what="in the last commit"
fi
if [ -n "$base" ]; then
    mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
else
    what="in the whole tree"
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
fi
unformatted=()
for file in "${files[@]}"; do
    clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Not formatted with .clang-format (C++ files changed $what):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    echo "Fix: clang-format -i ${unformatted[*]}" >&2
    exit 1
fi
echo "clang-format: ${#files[@]} C++ files changed $what, all formatted"
