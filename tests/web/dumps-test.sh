#!/bin/sh
# One headless script played by the native game and by the web build under node: the same
# seed, language and fresh save give the same scene dumps, byte for byte.
set -eu
native="$1"     # the native hope-colony
web="$2"        # hope-headless.js
content="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for side in native web; do
    cat >"$work/$side.txt" <<SCRIPT
wait 0.5
dump $work/$side-menu.json
click NewGameButton
wait 1
click nextButton
wait 2.5
dump $work/$side-intro.json
click nextButton
wait 2.5
click nextButton
wait 2.5
click nextButton
wait 2.5
click nextButton
wait 2.5
click skipButton
wait 3
dump $work/$side-game.json
click Option1
wait 2
click Option2
wait 2
key SPACE
frames 3
dump $work/$side-played.json
SCRIPT
done
args="--headless --scene Loading --seed 11 --lang English --content $content"
"$native" $args --save "$work/native.db" --script "$work/native.txt" >"$work/native.out" 2>&1 ||
    { cat "$work/native.out"; echo "the native run failed"; exit 1; }
node --no-experimental-fetch "$web" $args --save "$work/web.db" --script "$work/web.txt" \
    >"$work/web.out" 2>&1 || { cat "$work/web.out"; echo "the web run failed"; exit 1; }

status=0
for dump in menu intro game played; do
    if cmp -s "$work/native-$dump.json" "$work/web-$dump.json"; then
        echo "ok: the $dump dumps are the same"
    else
        echo "FAILED: the $dump dumps differ:"
        diff "$work/native-$dump.json" "$work/web-$dump.json" | head -20
        status=1
    fi
done
if ! cmp -s "$work/native.out" "$work/web.out"; then
    echo "FAILED: the two runs logged differently:"
    diff "$work/native.out" "$work/web.out" | head -20
    status=1
fi
# The web keeps its save with a rollback journal: SQLite's header says so in bytes 18 and
# 19 (1 for a rollback journal, 2 for WAL), and no -wal file lies beside it.
header=$(od -An -tu1 -j18 -N2 "$work/web.db" | tr -s ' ')
if [ "$header" = " 1 1" ] && [ ! -e "$work/web.db-wal" ]; then
    echo "ok: the web save keeps a rollback journal"
else
    echo "FAILED: the web save is not in rollback-journal mode (header bytes:$header)"
    status=1
fi
exit $status
