#!/usr/bin/env bash
# Installs every Debian package the project needs. This is the one list.
# Quick when everything is present: dpkg is asked first, apt only for what is missing.
set -euo pipefail

PACKAGES=(
  # build (ccache is not installed: a first build only misses, and its hashing costs
  # about a tenth of the build; the build uses it where a developer has it)
  cmake ninja-build g++ pkg-config lld time
  # test and benchmark frameworks
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries
  zlib1g-dev libdeflate-dev libsodium-dev libstb-dev libsdl2-dev libcurl4-openssl-dev
  libmpg123-dev libsecret-1-dev libtinygltf-dev libastcenc-dev libxfixes-dev
  # headless rendering (Mesa's software renderer through EGL)
  libegl-dev libgl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri mesa-utils
  # test oracles and tools
  gnome-keyring libsecret-tools dbus locales mpg123 lame xdotool x11-xserver-utils openssl curl python3-pil python3-shapely fonts-dejavu-core
  # a free Tahoma face for the HUD
  fonts-wine
  python3 python3-nacl gzip lzop liblzo2-dev libfreetype-dev libbotan-2-dev libglm-dev xvfb xauth
  clang libclang-rt-14-dev glslang-tools
)

# One question to dpkg for the whole list: each call reads its whole database again.
declare -A installed=()
while read -r name state; do
  [ "$state" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]+set}" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
