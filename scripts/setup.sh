# Shared set-up of run.sh and test.sh: installs missing Debian packages and
# configures the release build in build/. Sourced, not run.

LODRA_PACKAGES=(cmake ninja-build g++ pkg-config libexpat1-dev libfltk1.3-dev libgtest-dev
  xvfb xauth xdotool valgrind libxml2-utils)

lodra_install_missing() {
  local missing=() p
  for p in "${LODRA_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local cmd="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "lodra needs these Debian packages; install them as root, then run this again:" >&2
    echo "  sudo apt-get update && sudo $cmd" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >&2 && $cmd >&2
}

lodra_configure() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >&2
  fi
}
