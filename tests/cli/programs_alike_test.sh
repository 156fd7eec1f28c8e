#!/usr/bin/env bash
# The three programs answer alike: --version as "NAME VERSION", --help starting "Usage: NAME "
# and closing with the same --help and --version lines, an unknown option refused with status 2
# in the same words. Also what each program loads: ornak-cli Qt Core and Serial Port only (the
# report module comes with the report command), the editor no Print Support until a report.
#   programs_alike_test.sh VERSION EXAMPLE_FILE ORNAK_CLI ORNAK_CONFIGURATOR [ORNAK_PANEL_SIM]
set -uo pipefail
version=$1 example=$2
shift 2
programs=("$@")

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No display: the help and the version must not need one.
mkdir -m 700 "$work/runtime"
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" \
        XDG_RUNTIME_DIR="$work/runtime" "$@"
}

closing=""
for path in "${programs[@]}"; do
    name=$(basename "$path")
    out=$(run "$path" --version) || fail "$name --version: status $?"
    [ "$out" = "$name $version" ] || fail "$name --version: '$out'"
    help=$(run "$path" --help) || fail "$name --help: status $?"
    [[ $help == "Usage: $name "* ]] || fail "$name --help starts '$(head -n 1 <<<"$help")'"
    # The closing lines, whatever the indentation of the program's option list.
    last=$(grep -E -- '^  -[hv], --(help|version) ' <<<"$help")
    [ -n "$closing" ] || closing=$last
    [ "$last" = "$closing" ] || fail "$name --help closes with '$last', not '$closing'"
    # The editor judges its options once Qt has taken its own: on a platform.
    err=$(run env QT_QPA_PLATFORM=offscreen "$path" --bogus 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 2 ] || fail "$name --bogus: status $status"
    want="$name: unknown option --bogus
Try '$name --help' for more information."
    [ "$err" = "$want" ] || fail "$name --bogus said '$err'"
done

cli=${programs[0]} editor=${programs[1]}
out=$(run "$editor" -platform offscreen --version) || fail "the editor with -platform: status $?"
[ "$out" = "ornak-configurator $version" ] || fail "the editor with -platform said '$out'"
needed=$(ldd "$cli")
for library in libQt6Gui libQt6Widgets libQt6PrintSupport libQt6DBus; do
    grep -q "$library" <<<"$needed" && fail "ornak-cli loads $library at start"
done
grep -q libQt6PrintSupport <<<"$(ldd "$editor")" && fail "ornak-configurator loads Print Support at start"

# ornak-cli away from its report module: every other command runs, the report says why not.
mkdir -p "$work/alone"
cp "$cli" "$work/alone/ornak-cli"
out=$(run "$work/alone/ornak-cli" fingerprint "$example") || fail "a lone ornak-cli fingerprint: status $?"
[[ $out =~ ^[0-9A-F]{4}$ ]] || fail "a lone ornak-cli fingerprint printed '$out'"
err=$(run "$work/alone/ornak-cli" report "$example" -o "$work/r.pdf" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "a report without the module: status $status"
[[ $err == "ornak-cli report: The report module is not installed (looked for "* ]] ||
    fail "a report without the module said '$err'"
[ ! -e "$work/r.pdf" ] || fail "a report without the module left a file"
# With it, the report is a PDF (the module makes the graphics application, offscreen).
run "$cli" report "$example" -o "$work/report.pdf" || fail "ornak-cli report: status $?"
[ "$(head -c 5 "$work/report.pdf" 2>/dev/null)" = "%PDF-" ] || fail "ornak-cli report wrote no PDF"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "programs alike: ${programs[*]##*/}"
