#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libsqlite3-dev libxlsxwriter-dev
      libzip-dev zlib1g-dev libssl-dev libgtest-dev libbenchmark-dev ccache unicode-data bzip2 fonts-noto-cjk fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei qt6-translations-l10n
      adwaita-icon-theme poppler-utils xauth)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
