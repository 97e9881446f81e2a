#!/usr/bin/env bash
# make test: set-up; the shipped i686 tree built whole on every host; the release programs; then
# every test of this host's tree under Wine in one Xvfb session.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
source "$root/scripts/arch.sh"
arch=$(wxlm_host_arch) || exit 1
release=(-DCMAKE_BUILD_TYPE=Release -DWXLM_BUILD_TESTS=OFF)
stage() { printf '\n== test: %s (%s)\n' "$1" "$(date -u +%H:%M:%S)" >&2; }

# The program ships as i686. A host that runs no 32-bit programs tests the x86_64 tree, and still
# builds the whole i686 tree (program, stand-ins, tests, benchmarks): a fault only the i686
# compiler sees (a callback without the system's calling convention, say) fails here too.
if [ "$arch" != i686 ]; then
  stage "the i686 tree, built only"
  WXLM_ARCH=i686 "$root/scripts/build.sh" "$root/build-i686" || exit 1
fi
# The release programs: the shipped one, and this host's architecture's, which the system tests
# run against a second time (a fault that only the optimiser shows).
stage "the i686 release program"
WXLM_ARCH=i686 "$root/scripts/build.sh" "$root/build-release" "${release[@]}" || exit 1
if [ "$arch" != i686 ]; then
  stage "the $arch release program"
  WXLM_ARCH=$arch "$root/scripts/build.sh" "$root/build-release-$arch" "${release[@]}" || exit 1
fi
stage "the $arch test tree"
"$root/scripts/build.sh" "$build" || exit 1

stage "the tests under Wine"
source "$root/scripts/xsession.sh" "$build"
wxlm_session_start || exit 1
# One test at a time: with two at once, a test process that had passed sometimes hung in its exit
# under wine64 while a window test ran beside it. The unit, window and stand-in executables run
# whole, once each; their cases one by one (label "each") are there for running one of them.
ctest --test-dir "$build" --output-on-failure --no-tests=error -LE '^each$' "$@"
