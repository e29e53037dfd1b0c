#!/bin/sh
# Two first builds of the web libraries at once, as two clones on one machine or ./test
# beside ./play --web start them, into a cache of their own that starts empty: both end
# with the same complete set, built once while the other waited.
#
# Two of the libraries are enough: the second build used to clear the first one's
# half-built folder, and the first then installed it without its first library. The
# steps, the folder and the lock are the real build's.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"
export HOPE_WEB_LIBS_ONLY="yaml-cpp googletest"

"$root/scripts/web-libs" >"$work/one.out" 2>"$work/one.err" &
one=$!
"$root/scripts/web-libs" >"$work/two.out" 2>"$work/two.err" &
two=$!
status=0
wait $one || status=1
wait $two || status=1
if [ $status -ne 0 ]; then
    tail -20 "$work/one.err" "$work/two.err"
    echo "FAILED: a build of the web libraries failed"
    exit 1
fi

failed=0
check() {  # what, then the command that must succeed
    what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}
libs=$(cat "$work/one.out")
check "both builds name the same folder" [ "$libs" = "$(cat "$work/two.out")" ]
check "the folder is marked complete" [ -f "$libs/.complete" ]
for file in include/yaml-cpp/yaml.h lib/libyaml-cpp.a lib/cmake/yaml-cpp/yaml-cpp-config.cmake \
    include/gtest/gtest.h lib/libgtest.a lib/cmake/GTest/GTestConfig.cmake; do
    check "the set holds $file" [ -f "$libs/$file" ]
done
builds=$(cat "$work/one.err" "$work/two.err" | grep -c '^Building the web libraries' || true)
waits=$(cat "$work/one.err" "$work/two.err" | grep -c 'being built by another command' || true)
check "one command built the libraries and the other waited for it" [ "$builds-$waits" = 1-1 ]
check "no half-built folder is left" [ -z "$(find "$XDG_CACHE_HOME" -name '*.partial')" ]
[ $failed -eq 0 ] || { cat "$work/one.err" "$work/two.err"; exit 1; }
