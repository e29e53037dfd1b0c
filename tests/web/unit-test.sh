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
skip 'LayoutCheckTest.TheGameRefusesToStartOnABrokenLayout' "$spawns"
skip 'LayoutCheckTest.TextsAreMeasuredAsTheGamesFontDrawsThem' "$spawns"
skip 'JourneyTest.*' "$spawns"
skip 'SavedGameKillTest.*' "forks the game and kills it"
skip 'SavedGameMovedAsideTest.*' "$spawns"
skip 'HeadlessRunTest.TheExecutableRunsTheStartUpSceneFromAScript' "$spawns"
skip 'HeadlessRunTest.AScriptsDragHoldsTheCardWhereTheFingerIsAndItsReleaseAnswers' "$spawns"
skip 'SdlProgramTest.*' "$spawns"
skip 'SdlAudioTest.*' "node has no audio device"
skip 'BalanceTest.*' "$spawns"
skip 'GoldenOutputsTest.*' "$spawns"
skip 'SimulationTest.TheCommandLinePrintsOneRowPerGame' "$spawns"
skip 'ContentCheckTest.EveryPictureAndSoundTheGameUsesIsCheckedItsOwnIncluded' "$spawns"
skip 'ContinuedGameTest.ASecondCopyOfTheGameSaysItIsAlreadyRunning' "$spawns"
skip 'ContinuedGameTest.TheSecondCopysBoxEndsOnTermAndInterrupt' "$spawns"
skip 'DesktopScreenTest.*' "$spawns"
skip 'ContentCheckTest.APictureIsDrawnAtTheScreensSizeAndASizeBeyondReasonIsRefused' "$spawns"
forks="forks a child process, which node's wasm cannot"
skip 'ContinuedGameTest.AReadOnlySaveIsPlayedWithANoticeThatItIsNotSaved' "$forks"
skip 'SqliteSaveStoreTest.SavingRecoversAfterACommitFailedForWantOfSpace' "$forks"
skip 'SqliteSaveStoreTest.ASaveWithoutWriteAccessIsReadAndNeverWritten' "$forks"
skip 'MainMenuTest.ASaveThatCannotBeOpenedIsCalledWhatItIs' "$forks"
wal="the web's SQLite keeps a rollback journal, never a write-ahead log"
skip 'SqliteSaveStoreTest.ALogWithoutItsFileIsMovedAsideWithANotice' "$wal"
skip 'SqliteSaveStoreTest.TheLogStaysSmallHoweverLongTheGame' "$wal"
skip 'SqliteSaveStoreTest.AnEmptyFileBesideItsLogIsMovedAsideWithIt' "$wal"
skip 'SqliteSaveStoreTest.ASecondCopyOfTheGameOpensNothing' "node's file system takes no file locks"
skip 'GameBootTest.ASecondCopyOnASaveOpensNoOutputs' "node's file system takes no file locks"
skip 'ContentCacheTest.AFewContentsAreKeptAndTheLeastRecentlyUsedGoes' "the web's file system sets no file's time"
skip 'ContentFilesTest.FilesThatCannotBeReadAsOneDocumentOfTextAreClearErrors' "reads Linux's /proc"
skip 'PictureDiskCacheTest.*' "the web keeps no pictures on disk (no zstd there)"
skip 'SdlFontTest.KeptFontFilesAreUsedWhileTheyExist' "the web's fonts are packed, not found by fontconfig"

exec node --no-experimental-fetch "$tests" --gtest_filter="-$filter" --gtest_brief=1
