// What the program sets up for itself before anything else runs.
#pragma once

namespace hal {

// Called once as the program starts: memory freed at the top of the heap
// stays with the program instead of going back to the system at once. The
// reports attach a file, fill its page cache and free it again run after
// run; given back each time, every page of the next run's cache would be
// taken from the system and faulted in anew.
void KeepFreedHeap();

// Called once as the program starts, before any database is opened: SQLite
// keeps no count of the memory it takes and frees. The count is kept under a
// lock that every allocation of every query takes, and nothing reads it.
void ConfigureSqlite();

}  // namespace hal
