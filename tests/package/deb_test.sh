#!/bin/bash
# The Debian package: cpack -G DEB builds it from the build tree into a
# scratch directory; its listing must hold every program, every manual
# page, the examples with the workflow script, the manual and the README,
# and its control data the library dependencies.  The programs unpacked
# from it answer --version; run as root, the package is also installed
# with dpkg into a scratch root and listed from there.
# $1: build directory, $2: the suite's version, $3...: the programs.
build="$1" version="$2"
shift 2
programs=()
for p in "$@"; do [[ -n "$p" ]] && programs+=("$p"); done  # an unbuilt one is ""
for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "$tool not installed: skipped"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/out/chartsuite_"$version"_*.deb)
[[ -f "${debs[0]}" ]] || { ls "$work/out"; fail "no chartsuite_${version}_*.deb"; }
deb="${debs[0]}"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/list"
expected=()
for p in "${programs[@]}"; do
  expected+=("/usr/bin/$p" "/usr/share/man/man1/$p.1")
done
expected+=(/usr/share/chartsuite/examples/workflow.sh
           /usr/share/chartsuite/examples/WORKFLOW.MNU
           /usr/share/chartsuite/examples/NATAL.MAP
           /usr/share/chartsuite/examples/YEARLUCK.MAP
           /usr/share/chartsuite/examples/MONTHLUK.MAP
           /usr/share/chartsuite/manual/NDX.REF
           /usr/share/chartsuite/manual/LANGUAGE.TXT
           /usr/share/doc/chartsuite/README.md)
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/list" || fail "$path is not in the package"
done
# Nothing from the build tree or the tests slipped in.
if grep -E '_test|/tests/|bench|CMakeFiles' "$work/list"; then fail "build files in the package"; fi

[[ "$(dpkg-deb -f "$deb" Package)" == chartsuite ]] || fail "package name"
[[ "$(dpkg-deb -f "$deb" Version)" == "$version" ]] || fail "version $(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
[[ "$depends" == *libc6* ]] || fail "Depends lacks libc6: $depends"
# The programs carry the C++ runtime inside (linked statically), but in a
# sanitizer build, whose checkers want the shared one.
if [[ "$STATIC_RUNTIME" == ON ]]; then
  [[ "$depends" != *libstdc++* ]] || fail "Depends names libstdc++: $depends"
fi
# rpt2pdf and DOCVIEW's printing set reports with pango on cairo, in a CJK face.
if [[ " ${programs[*]} " == *" rpt2pdf "* ]]; then
  [[ "$depends" == *libpangocairo* && "$depends" == *libcairo2* ]] ||
    fail "Depends lacks pango and cairo: $depends"
  [[ "$(dpkg-deb -f "$deb" Recommends)" == *fonts-arphic-uming* ]] ||
    fail "Recommends lacks the default face: $(dpkg-deb -f "$deb" Recommends)"
fi
# The workflow script stays executable.
dpkg-deb -c "$deb" | grep -q '^-rwxr-xr-x .*/examples/workflow.sh$' || fail "workflow.sh not executable"

dpkg-deb -x "$deb" "$work/root"
for p in "${programs[@]}"; do
  got="$("$work/root/usr/bin/$p" --version </dev/null 2>&1)"
  [[ "$got" == "$p (chartsuite) $version" ]] || fail "unpacked $p --version: $got"
done

if [[ $(id -u) == 0 ]] && command -v dpkg >/dev/null; then
  r="$work/dpkgroot"
  mkdir -p "$r/var/lib/dpkg/info" "$r/var/lib/dpkg/updates"
  : >"$r/var/lib/dpkg/status"
  # The scratch root has no libc6 of its own: its dependencies are the host's.
  dpkg --root="$r" --force-depends --force-script-chrootless -i "$deb" >"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "dpkg -i into a scratch root failed"; }
  dpkg --root="$r" -s chartsuite | grep -qx 'Status: install ok installed' || fail "not installed"
  dpkg --root="$r" -L chartsuite | grep -qx /usr/bin/termgen || fail "dpkg -L lacks termgen"
  [[ -x "$r/usr/bin/termgen" ]] || fail "termgen not installed in the scratch root"
fi
echo "package $(basename "$deb"): $(wc -l <"$work/list") paths as expected"
