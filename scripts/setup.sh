# Shared set-up of run.sh, test.sh and the other scripts: installs missing
# Debian packages and configures a build directory. Sourced, not run.

# Building lodra and showing a description (./run.sh).
LODRA_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libexpat1-dev libfltk1.3-dev zlib1g-dev
  libx11-dev libpng-dev libjpeg-dev)
# Running the tests (./test.sh): GoogleTest, a virtual display and a way to
# type into it, memcheck, the manual page linter and man (with groff) for the
# manuals' warnings, the Debian package tools and xmllint for the schema
# lodra-check writes, gettext's tools for the translation tests, clang-format
# for the house style, file, which the Debian package's library
# dependencies are found with, FLUID with FLTK's test designs for
# lodra-import, and python3 for the documentation's check and pixel reads.
LODRA_TEST_PACKAGES=(libgtest-dev xvfb xauth xdotool valgrind mandoc man-db dpkg-dev
  libxml2-utils gettext clang-format file fluid fltk1.3-doc python3)

# lodra_install_missing [PACKAGE...]: the build packages and the ones named.
lodra_install_missing() {
  local missing=() p
  for p in "${LODRA_BUILD_PACKAGES[@]}" "$@"; do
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

# lodra_configure DIR [-DNAME=VALUE...]: configures a release build in DIR
# when there is none, and configures it again when a setting given differs
# from the one in its cache.
lodra_configure() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >&2
    return
  fi
  local arg name value
  for arg in "$@"; do
    name=${arg#-D}
    value=${name#*=}
    name=${name%%=*}
    name=${name%%:*}
    if ! grep -qx "$name:[A-Z]*=$value" "$dir/CMakeCache.txt"; then
      cmake -S . -B "$dir" "$@" >&2
      return
    fi
  done
}
