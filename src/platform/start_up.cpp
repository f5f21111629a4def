#include "platform/start_up.h"

#include <sqlite3.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hal {

void KeepFreedHeap() {
#if defined(__GLIBC__)
    // Up to 64 MB of free memory may stay at the heap's top, and blocks of
    // up to 32 MB come from the heap too (a fixed limit also keeps glibc
    // from moving the trim limit by itself).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void ConfigureSqlite() {
    // Refused (and harmless) once SQLite has started.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

}  // namespace hal
