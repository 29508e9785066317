#!/bin/bash
# README's commands as a reader types them in a fresh clone.  Every
# command of an indented block and of a fenced block without a language or
# in sh/bash/shell is taken (a ```text block is a file's content).  In a
# clone of the source (its build/ the build tree here, as ./run-suite
# leaves it) whose menu made the sample client and its natal report:
#   ./PROGRAM            must be an executable file of the clone;
#   export VAR=...       is run (so PATH is as README tells);
#   the suite's programs run as written, in the sample client's folder,
#                        with pipefail, so a "command not found" inside a
#                        pipe fails too;
#   cmake --install      runs into a scratch DESTDIR;
# and a command that builds, packages, installs system-wide or prints (cmake
# -S/--build, cpack, sudo, lp) is only checked to name a command there is.
# ./run-suite must say where the programs are and how PATH finds them.
# $1: directory of the built programs, $2: source directory.
source "$2/tests/e2e/lib.sh"
e2e_require_tmux
e2e_require git less
bin="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
build="$(dirname "$bin")"
flow="$build/share/chartsuite/examples/workflow.sh"
programs=" birthin termgen luckgen docview batpanel keypick rpt2utf8 rpt2pdf "

e2e_workdir
# The clone: the files git keeps, as the source tree has them now (nothing
# the build or a run left there).
clone="$work/clone"
mkdir "$clone" || exit 1
if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$src" ls-files -z | tar -C "$src" --null -T - -cf - 2>/dev/null | tar -C "$clone" -xf - ||
    exit 1
else
  cp -r "$src/." "$clone/" && rm -rf "$clone/build" || exit 1
fi
ln -s "$build" "$clone/build" || exit 1
export HOME="$work/home"
mkdir "$HOME" || exit 1

# ./run-suite tells where the programs are and the line for PATH.
grep -q 'programs are in $PWD/build/bin' "$clone/run-suite" &&
  grep -q 'export PATH=\\"$PWD/build/bin:\\$PATH\\"' "$clone/run-suite" ||
  e2e_fail "./run-suite does not say where the programs are and how PATH finds them"

# The first start of the menu makes the sample client; (2) its natal report.
e2e_start sh "$flow"
e2e_wait_for "八字命盤作業選單"
e2e_type 2
e2e_keys Enter
e2e_wait_for "本命報表 NATAL.RPT 已完成" 15
e2e_type n
e2e_wait_for "八字命盤作業選單"
e2e_type q
e2e_wait_exit 10 >/dev/null
sample=("$HOME"/.chartsuite/1966-12-20-*)
[[ -f "${sample[0]}/NATAL.RPT" ]] || e2e_fail "no sample client with its natal report: $(ls "$HOME/.chartsuite")"

# The commands of the blocks, one a line.
awk '
  /^```/ {
    if (fence) { fence = 0; next }
    fence = 1; lang = substr($0, 4); take = (lang == "" || lang ~ /^(sh|bash|shell)$/); next
  }
  fence { if (take) print; next }
  /^    [^ -]/ && blank { inblock = 1 }
  /^$/ { blank = 1; if (!inblock) next }
  !/^    / { inblock = 0; blank = ($0 == ""); next }
  inblock { sub(/^    /, ""); print }
' "$clone/README.md" | sed 's/[[:space:]]*#.*$//; /^[[:space:]]*$/d' >"$work/commands"
[[ -s "$work/commands" ]] || e2e_fail "no commands found in README.md"
grep -q 'rpt2utf8' "$work/commands" || e2e_fail "README's reading command was not found"

ran=0 checked=0
cd "$clone" || exit 1
while IFS= read -r cmd; do
  words=($cmd)
  first=${words[0]}
  [[ "$first" == "(cd" ]] && first=${words[3]}  # (cd DIR && COMMAND ...)
  case "$first" in
    ./*)
      [[ -x "$clone/$first" ]] || e2e_fail "README's $first is not an executable file of a clone"
      checked=$((checked + 1)) ;;
    export)
      eval "$cmd" || e2e_fail "README's command failed: $cmd"
      ran=$((ran + 1)) ;;
    sudo | cpack | cmake)
      if [[ "$cmd" == "cmake --install build "* ]]; then
        DESTDIR="$work/dest" bash -o pipefail -c "$cmd" >"$work/out" 2>&1 ||
          e2e_fail "README's command failed: $cmd: $(tail -5 "$work/out")"
        [[ -x "$(find "$work/dest" -path '*/bin/rpt2utf8' | head -n 1)" ]] ||
          e2e_fail "the install put no rpt2utf8 under bin/"
        ran=$((ran + 1))
      else
        [[ "$first" == sudo ]] && first=${words[1]}
        command -v "$first" >/dev/null || e2e_fail "README's $first is not installed"
        checked=$((checked + 1))
      fi ;;
    *)
      if [[ "$programs" != *" $first "* ]]; then
        e2e_fail "README's command of no known kind: $cmd"
      fi
      if [[ "$cmd" == *"| lp"* ]]; then
        checked=$((checked + 1))  # it would print
        continue
      fi
      command -v "$first" >/dev/null || e2e_fail "after README's PATH line, $first is not found: $cmd"
      (cd "${sample[0]}" && bash -o pipefail -c "$cmd") </dev/null >"$work/out" 2>&1 ||
        e2e_fail "README's command failed: $cmd: $(tail -5 "$work/out")"
      [[ -s "$work/out" || "$cmd" == *">"* || "$cmd" == *" -o "* ]] ||
        e2e_fail "README's command wrote nothing: $cmd"
      ran=$((ran + 1)) ;;
  esac
done <"$work/commands"
# The reading command shows the natal report.
bash -o pipefail -c "$(grep -m1 '^rpt2utf8 ' "$work/commands")" </dev/null | grep -q "八字本命報表" ||
  e2e_fail "README's reading command does not show the natal report"
echo "README commands: $ran run, $checked checked"
