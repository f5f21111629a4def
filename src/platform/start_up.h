// What the program sets up for itself before anything else runs.
#pragma once

namespace hal {

// Called once as the program starts: memory freed at the top of the heap
// stays with the program instead of going back to the system at once. The
// reports attach a file, fill its page cache and free it again run after
// run; given back each time, every page of the next run's cache would be
// taken from the system and faulted in anew.
void KeepFreedHeap();

// The part of a statement's journal (the pages it changed, kept so that the
// statement alone can be undone) held in memory before it goes to a
// temporary file: a run that writes its rows over the pages of the run
// before, in a statement that calls the program's functions, journals every
// one of those pages, and a file for them costs a write of each besides the
// file's making and removal.
inline constexpr int kStatementJournalInMemory = 16 * 1024 * 1024;

// Called once as the program starts, before any database is opened: SQLite
// keeps no count of the memory it takes and frees (the count is kept under a
// lock that every allocation of every query takes, and nothing reads it), and
// holds a statement's journal in memory up to kStatementJournalInMemory.
void ConfigureSqlite();

}  // namespace hal
