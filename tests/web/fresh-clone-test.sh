#!/bin/sh
# `./play --web` on a fresh clone of this tree: what is committed, with no build/ folder
# yet, builds the site and serves it. The web libraries come from the cache as usual.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
clone="$work/hope-colony"
git clone -q --no-checkout "$root" "$clone"
git -C "$clone" checkout -q --detach "$(git -C "$root" rev-parse HEAD)"

failed=0
check() {  # what, then the command that must succeed
    what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failed=1; fi
}
check "the clone has no build folder" [ ! -e "$clone/build" ]

# Port 0: any free one. The log is there before the command starts, so that reading it
# cannot come before the background command has opened it.
: >"$work/play.log"
"$clone/play" --web 0 >>"$work/play.log" 2>&1 &
server=$!
url=""
while kill -0 "$server" 2>/dev/null; do
    url=$(sed -n 's/^Hope Colony is served at \(http[^ ]*\) .*/\1/p' "$work/play.log")
    [ -z "$url" ] || break
    sleep 1
done
if [ -z "$url" ]; then
    tail -40 "$work/play.log"
    echo "FAILED: ./play --web ended without serving the game"
    exit 1
fi
echo "ok: ./play --web built the site and serves it"

for file in index.html boot.js hope-colony.js hope-colony.wasm hope-colony.data sw.js \
    manifest.webmanifest icon.svg; do
    check "the site has $file" [ -s "$clone/build/web/$file" ]
done
check "the page is served" sh -c "curl -sf '$url' | grep -q '<canvas id=\"canvas\"'"
check "the service worker is named after this build" \
    sh -c "curl -sf '${url}sw.js' | grep -q \"^var CACHE = 'hope-colony-[0-9a-f]\{12\}';\""
[ $failed -eq 0 ] || { tail -40 "$work/play.log"; exit 1; }
