#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, only those that are
# missing, then checks that every tool the build calls resolves.
set -euo pipefail

# The tests are built with this clang; its sanitizer runtime looks for the symbolizer of the same
# LLVM (llvm-N), so the two always come together.
LLVM_VERSION=19

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libyaml-cpp-dev nlohmann-json3-dev libboost1.81-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev ccache mold
  "clang-${LLVM_VERSION}" "libclang-rt-${LLVM_VERSION}-dev" "llvm-${LLVM_VERSION}"
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Every tool the build and the tests call, with the package that brings it. A tool that does not
# resolve stops here with its name, instead of a build or a sanitizer report that quietly lacks it.
TOOLS=(
  "clang++-${LLVM_VERSION}|clang-${LLVM_VERSION}"
  "/usr/lib/llvm-${LLVM_VERSION}/bin/llvm-symbolizer|llvm-${LLVM_VERSION}"
  "g++|build-essential"
  "mold|mold"
  "cmake|cmake"
  "ninja|ninja-build"
  "ccache|ccache"
  "xvfb-run|xvfb"
  "xauth|xauth"
)
failed=0
for entry in "${TOOLS[@]}"; do
  tool=${entry%%|*}
  package=${entry##*|}
  if ! command -v "$tool" >/dev/null 2>&1 && ! [ -x "$tool" ]; then
    echo "Missing tool: $tool (Debian package $package)" >&2
    failed=1
  fi
done
# The sanitizers' runtime: without it the test build links nothing.
runtime=$(ls "/usr/lib/llvm-${LLVM_VERSION}/lib/clang/${LLVM_VERSION}/lib/linux/libclang_rt.asan-x86_64.a" 2>/dev/null || true)
if [ -z "$runtime" ]; then
  echo "Missing: clang ${LLVM_VERSION}'s sanitizer runtime (Debian package libclang-rt-${LLVM_VERSION}-dev)" >&2
  failed=1
fi
# The fuzz targets' runtime (libFuzzer), from the same package.
if ! ls "/usr/lib/llvm-${LLVM_VERSION}/lib/clang/${LLVM_VERSION}/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null 2>&1; then
  echo "Missing: clang ${LLVM_VERSION}'s libFuzzer runtime (Debian package libclang-rt-${LLVM_VERSION}-dev)" >&2
  failed=1
fi
exit $failed
