#!/usr/bin/env bash
# Installs what building and testing Фиснар needs on Debian 12, by package name.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev xvfb xauth
  qt6-translations-l10n xdotool
  dbus dbus-x11 at-spi2-core python3-pyatspi libx11-6
  libchm-dev python3
  fonts-paratype fonts-dejavu-extra fonts-liberation2
  poppler-utils zlib1g-dev fonts-urw-base35
  libharfbuzz-dev qpdf mupdf-tools ghostscript
  locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# chmcmd builds the help file; it ships with Free Pascal's utilities. The
# program builds without it (the help command then says the file is missing),
# so a machine where the package cannot be installed is not an error.
if ! command -v chmcmd >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends fp-utils \
    || echo "chmcmd is not available: the help file will not be built"
fi

# The end-to-end test starts a session bus; libdbus needs the machine's id,
# which a fresh container may lack.
if [ ! -s /etc/machine-id ] && [ ! -s /var/lib/dbus/machine-id ]; then
  $SUDO dbus-uuidgen --ensure
fi

# A locale with a decimal comma, so the tests can show that number texts never
# follow the process locale.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  $SUDO sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
  $SUDO locale-gen >/dev/null
fi
