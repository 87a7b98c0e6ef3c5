#!/usr/bin/env bash
# Makes a PDF printer the system's default printer, so that printing can be tested for real:
# CUPS with cups-pdf, whose output lands in the printing user's ~/PDF (see
# /etc/cups/cups-pdf.conf). Installs what is missing and starts the scheduler when it is not
# running. Needs root.
set -euo pipefail

if [[ $(id -u) -ne 0 ]]; then
    echo "ci-printer.sh: must run as root" >&2
    exit 1
fi

queue=PDF
pkgs=(cups printer-driver-cups-pdf)
missing=()
for p in "${pkgs[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
fi

running() { lpstat -r 2>/dev/null | grep -q 'is running'; }
if ! running; then
    /usr/sbin/cupsd
    for _ in $(seq 1 60); do
        running && break
        sleep 0.5
    done
    running || { echo "ci-printer.sh: the CUPS scheduler did not start" >&2; exit 1; }
fi

if ! lpstat -p "$queue" >/dev/null 2>&1; then
    lpadmin -p "$queue" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
fi
cupsenable "$queue"
cupsaccept "$queue"
lpadmin -d "$queue"
lpstat -d
