#!/bin/sh
# The lines of C++ changed since the tree last set its .clang-format keep its
# style: clang-format --dry-run over what changed (git clang-format --diff).
# The code from before keeps its hand-aligned tables, which clang-format
# would lay out otherwise; every change since is formatted.  Skipped (exit
# 77) without git, clang-format or a git checkout.
# $1: the source directory.
cd "$1" || exit 1
command -v git >/dev/null 2>&1 && command -v git-clang-format >/dev/null 2>&1 ||
  { echo "git clang-format not installed: skipped"; exit 77; }
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git checkout: skipped"; exit 77; }
base=$(git log --format=%H -1 -- .clang-format)
[ -n "$base" ] || { echo "no committed .clang-format: skipped"; exit 77; }
out=$(git clang-format --diff --extensions cc,h "$base" -- ':!*.inc' 2>&1)
case "$out" in
  "" | *"no modified files to format"* | *"did not modify any files"*) exit 0 ;;
esac
echo "FAIL: lines changed since the style was set are not in its format" \
     "(git clang-format $base fixes them):"
printf '%s\n' "$out" | head -60
exit 1
