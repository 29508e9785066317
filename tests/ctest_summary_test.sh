#!/bin/bash
# tools/ctest-summary on the log of a real ctest run: tests that passed,
# failed (a missing program too) and were skipped (by their exit code, or
# disabled) each counted once.
# $1: source directory.
summary="$1/tools/ctest-summary"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# case NAME EXPECTED TEST...: a project of the tests named (ok, bad, skip,
# missing, off), its ctest log, and the summary line it must give.
case_() {
  local name="$1" expected="$2" t
  shift 2
  mkdir -p "$work/$name"
  {
    echo 'cmake_minimum_required(VERSION 3.16)'
    echo 'project(t NONE)'
    echo 'enable_testing()'
    for t in "$@"; do
      case $t in
        ok) echo 'add_test(NAME ok COMMAND true)' ;;
        bad) echo 'add_test(NAME bad COMMAND false)' ;;
        skip) echo 'add_test(NAME skip COMMAND sh -c "exit 77")'
              echo 'set_tests_properties(skip PROPERTIES SKIP_RETURN_CODE 77)' ;;
        missing) echo 'add_test(NAME missing COMMAND /nonexistent/program)' ;;
        off) echo 'add_test(NAME off COMMAND true)'
             echo 'set_tests_properties(off PROPERTIES DISABLED TRUE)' ;;
      esac
    done
  } >"$work/$name/CMakeLists.txt"
  cmake -S "$work/$name" -B "$work/$name/b" >/dev/null 2>&1 || fail "$name: cmake"
  ctest --test-dir "$work/$name/b" --output-on-failure >"$work/$name.log" 2>&1
  local got
  got="$("$summary" "$work/$name.log")" || fail "$name: no summary"
  [[ "$got" == "$expected" ]] || fail "$name: \"$got\", not \"$expected\""
}

case_ all_passed "1 passed, 0 failed, 0 skipped" ok
case_ skipped "1 passed, 0 failed, 2 skipped" ok skip off
case_ mixed "1 passed, 2 failed, 2 skipped" ok bad skip missing off

# A log without ctest's result line gives no summary.
echo "No tests were found!!!" >"$work/none.log"
"$summary" "$work/none.log" >/dev/null && fail "a log without a result gave a summary"
echo "ctest summaries as expected"
