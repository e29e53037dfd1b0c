#pragma once

namespace hope {

// Games played back to back build a whole scene and drop it again, thousands of small
// blocks each time, several games at once. By default the C library hands the freed
// memory back to the system and the next game faults it in again, page by page, every
// thread waiting on the same lock of the process's memory map; after this call it is kept
// for the next game instead. Only for such runs: the window's game keeps the default.
void KeepFreedMemoryForReuse();

}  // namespace hope
