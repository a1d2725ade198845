#!/usr/bin/env bash
# Validates the desktop entry, the AppStream metainfo and the manual pages, builds the Debian
# package from the build tree (build/ or $BRIMT_BUILD_DIR, already built by scripts/build.sh),
# unpacks it into a temporary root and runs the installed programs from there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMT_BUILD_DIR:-$root/build}
pkg=$root/packaging
id=no.brimt.Brimt

failures=0
fail() { echo "test-package: FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "test-package: ok: $*"; }
skip() { echo "test-package: SKIP: $*"; }

# desktop-file-validate exits 0 on warnings and hints; any output is a finding.
report=$(desktop-file-validate "$pkg/$id.desktop" 2>&1) || true
if [ -z "$report" ]; then pass "desktop entry valid"; else fail "desktop entry: $report"; fi

# Every AppStream finding but a pedantic hint (such as the capitals in our id) fails, with
# two known exceptions: the project has no homepage to name, and AppStream before 1.0
# does not know the developer block that 1.0 asks for instead of developer_name.
# Prints the findings that fail; says which known ones were let through.
appstream_findings() {
  local report status=0
  report=$(appstreamcli "$@" 2>&1) || status=$?
  local findings known
  findings=$(echo "$report" | sed 's/^ *//' | grep -E '^[EWI]: ' || true)
  known=$(echo "$findings" | awk '$3 == "url-homepage-missing" || ($3 == "unknown-tag" && $4 == "developer")')
  [ -z "$known" ] || echo "$known" | sed 's/^/test-package: known, let through: /' >&2
  findings=$(echo "$findings" | grep -vxF -f <(echo "$known") || true)
  if [ -n "$findings" ]; then
    echo "$findings"
  elif [ $status -ne 0 ] && [ -z "$known" ]; then
    echo "$report"  # failed without a finding we could read
  fi
}
report=$(appstream_findings validate --no-net "$pkg/$id.metainfo.xml")
if [ -z "$report" ]; then pass "metainfo valid"; else fail "metainfo: $report"; fi

for page in "$pkg"/*.1; do
  report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
  if [ -z "$report" ]; then pass "$(basename "$page") formats cleanly"; else fail "$(basename "$page"): $report"; fi
done

[ -f "$build/CPackConfig.cmake" ] || { fail "$build is not configured (run scripts/build.sh)"; exit 1; }

# Whichever programs the build tree has are expected in the package.
has_gui=0; has_cli=0
[ -x "$build/app/brimt" ] && has_gui=1
[ -x "$build/cli/brimt-check" ] && has_cli=1
[ $has_gui = 1 ] || skip "no window program in $build: its checks are left out"
[ $has_cli = 1 ] || skip "no batch checker in $build: its checks are left out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack"
  exit 1
fi
debs=("$work"/out/brimt_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { fail "expected one brimt_*.deb, got: ${debs[*]}"; exit 1; }
deb=${debs[0]}
pass "built $(basename "$deb")"

info=$(dpkg-deb -f "$deb")
echo "$info" | sed 's/^/  /'
version=$(sed -n 's/^project(Brimt VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
field() { echo "$info" | sed -n "s/^$1: //p"; }
[ "$(field Package)" = brimt ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "version is '$(field Version)', the project's is '$version'"
depends=$(field Depends)
# dpkg-shlibdeps writes Depends; every binary needs libc6, so an empty field means it did not run.
echo "$depends" | grep -q 'libc6' || fail "Depends lacks libc6: '$depends'"
if [ $has_gui = 1 ]; then
  echo "$depends" | grep -q 'libqt6widgets6' || fail "Depends lacks libqt6widgets6: '$depends'"
  # The window icon is an SVG: without the plugin package the windows lose it.
  svg_plugins=qt6-svg-plugins
  [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = bookworm ] && svg_plugins=libqt6svg6
  echo "$depends" | grep -qw "$svg_plugins" || fail "Depends lacks $svg_plugins: '$depends'"
  # Without it the program aborts on a Wayland desktop.
  echo "$depends" | grep -q 'qt6-wayland' || fail "Depends lacks qt6-wayland: '$depends'"
  echo "$depends" | grep -q 'fonts-dejavu-core' || fail "Depends lacks fonts-dejavu-core: '$depends'"
fi

tree=$work/root
dpkg-deb -x "$deb" "$tree"
expect=(usr/share/doc/brimt/copyright)
[ $has_gui = 1 ] && expect+=(usr/bin/brimt
  "usr/share/applications/$id.desktop"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  "usr/share/metainfo/$id.metainfo.xml"
  usr/share/man/man1/brimt.1.gz)
[ $has_cli = 1 ] && expect+=(usr/bin/brimt-check usr/share/man/man1/brimt-check.1.gz)
for f in "${expect[@]}"; do
  [ -f "$tree/$f" ] || fail "missing in the package: /$f"
done
for f in "$tree"/usr/share/man/man1/*.gz; do
  [ -e "$f" ] || continue
  gzip -t "$f" || fail "$(basename "$f") is no valid gzip file"
done
pass "files in place"

# Everything in the package has to be installed by our rules: nothing else should leak in.
unexpected=$(cd "$tree" && find . -type f | sed 's#^\./##' | sort |
  grep -vxF -f <(printf '%s\n' "${expect[@]}") || true)
[ -z "$unexpected" ] || fail "unexpected files in the package: $unexpected"

for program in brimt brimt-check; do
  binary=$tree/usr/bin/$program
  [ -f "$binary" ] || continue
  file -b "$binary" | grep -q ', stripped' || fail "$program is not stripped"
  missing=$(ldd "$binary" | grep 'not found' || true)
  [ -z "$missing" ] || fail "$program needs libraries that are not installed: $missing"
done

if [ $has_gui = 1 ]; then
  report=$(appstream_findings validate-tree --no-net "$tree/usr")
  if [ -z "$report" ]; then pass "installed tree valid for AppStream"; else fail "installed tree: $report"; fi
fi

if [ $has_cli = 1 ]; then
  status=0
  out=$("$tree/usr/bin/brimt-check" x=3) || status=$?
  if [ "$out" = "Brimtet er rett." ] && [ $status = 0 ]; then
    pass "installed brimt-check x=3"
  else
    fail "installed brimt-check x=3: '$out', exit $status"
  fi
fi

if [ $failures -gt 0 ]; then
  echo "test-package: $failures failure(s)" >&2
  exit 1
fi
echo "test-package: all passed"
