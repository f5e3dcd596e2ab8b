#!/usr/bin/env bash
# Installs the Debian packages of a peer that a benchmark times beside
# fourfold (R, SciPy), through sudo unless run as root; the program itself
# never needs them.
#   bench/install-peer.sh PACKAGE...
set -euo pipefail
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "$@"
