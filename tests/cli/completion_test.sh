#!/usr/bin/env bash
# ornak-cli's bash completion in a bash of its own: the script sourced, its function called
# with COMP_WORDS and COMP_CWORD set as bash sets them, COMPREPLY compared.
#   completion_test.sh COMPLETION_FILE
set -uo pipefail
source "${1:?usage: completion_test.sh COMPLETION_FILE}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files/plans" "$work/devices"
touch "$work"/devices/{usb-FTDI_A1-if00-port0,ttyUSB0,ttyACM0}
cd "$work/files" || exit 1
touch site-a.ornak "site b.ornak" notes.txt report.pdf plans/p1.ornak
# Serial devices are looked for in a folder of the test's own.
_ornak_cli_device_patterns=("$work/devices/usb-*" "$work/devices/ttyUSB*" "$work/devices/none*")

failures=0
# expect "WORDS OF THE LINE" "EXPECTED REPLIES, sorted, one per line joined by |"
# The last word of the line is the one being completed; "" for an empty word.
expect() {
    local line=$1 want=$2
    read -r -a COMP_WORDS <<<"$line"
    if [[ $line == *" " || -z $line ]]; then
        COMP_WORDS+=("")
    fi
    COMP_WORDS=(ornak-cli "${COMP_WORDS[@]}")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _ornak_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | paste -sd '|')
    if [[ $got != "$want" ]]; then
        echo "FAIL: ornak-cli $line<TAB>: got '$got', want '$want'" >&2
        failures=$((failures + 1))
    fi
}

# Commands, and the commands after help.
expect "" "change-address|compare|fingerprint|help|ports|read|report|write"
expect "re" "read|report"
expect "help f" "fingerprint"
# Each command's own options; every option before a command.
expect "write plan.ornak --" "--address|--device|--help|--json|--port|--verify|--version"
expect "ports -" "--help|--json|--version|-h|-v"
expect "--v" "--verify|--version"
# File arguments: folders and configuration files.
expect "write " "plans|site b.ornak|site-a.ornak"
expect "compare plans/" "plans/p1.ornak"
expect "fingerprint site-a.ornak " ""
# -o: a configuration file for read, a PDF for report, also after other words and options.
expect "read -o " "plans|site b.ornak|site-a.ornak"
expect "report site-a.ornak -o " "plans|report.pdf"
expect "--json report site-a.ornak --output " "plans|report.pdf"
# --device: the serial devices, also in the --device=PATH form that bash splits at "=".
expect "read --device " "$work/devices/ttyUSB0|$work/devices/usb-FTDI_A1-if00-port0"
expect "read --device $work/devices/tty" "$work/devices/ttyUSB0"
expect "read --device = $work/devices/u" "$work/devices/usb-FTDI_A1-if00-port0"
# An option's value is no command word: the command after it still counts.
expect "--port 3 wr" "write"
expect "--device $work/devices/ttyUSB0 compare " "plans|site b.ornak|site-a.ornak"
# Values that are numbers get nothing offered.
expect "change-address " ""
expect "read --port " ""

if [ "$failures" -ne 0 ]; then
    echo "$failures completion case(s) failed" >&2
    exit 1
fi
echo "completion: all cases passed"
