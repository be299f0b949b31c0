#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Veltrano need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-multimedia-dev qt6-webengine-dev qt6-tools-dev qt6-tools-dev-tools
  libgl-dev libxkbcommon-dev
  libcrypt-dev libcurl4-openssl-dev libgsf-1-dev libpng-dev libjpeg62-turbo-dev libgif-dev zlib1g-dev
  qtkeychain-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core breeze-icon-theme qt6-translations-l10n
  libjs-prototype libjs-scriptaculous
  python3 python3-olefile python3-pyftpdlib python3-pil php-cli imagemagick curl
  xvfb openbox xdotool poppler-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
