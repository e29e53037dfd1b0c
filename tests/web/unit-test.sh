#!/bin/sh
# The GoogleTest suite built for the web, run under node. Tests that start the game as a
# child process, or need an audio device, cannot run there; they are skipped by name.
set -eu
tests="$1"   # hope_tests.js

skip() {  # name, reason
    echo "skipped under node: $1 ($2)"
    filter="${filter:+$filter:}$1"
}
filter=""
spawns="starts the game program as a child process, which node's wasm cannot"
skip 'ContentCheckTest.TheGamesContentHasNoErrorsAndEveryPartIsThere' "$spawns"
skip 'ContentCheckTest.EveryErrorIsReportedAndTheGameRefusesToStart' "$spawns"
skip 'JourneyTest.*' "$spawns"
skip 'SavedGameKillTest.*' "forks the game and kills it"
skip 'SavedGameMovedAsideTest.*' "$spawns"
skip 'HeadlessRunTest.TheExecutableRunsTheStartUpSceneFromAScript' "$spawns"
skip 'SdlProgramTest.*' "$spawns"
skip 'SdlAudioTest.ClipsAreReadOnceAndMissingOnesReportedOnce' "node has no audio device"

exec node --no-experimental-fetch "$tests" --gtest_filter="-$filter" --gtest_brief=1
