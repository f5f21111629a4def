/*
 * Puts a thin layer between SQLite and its default VFS. install() copies the real VFS once and
 * swaps in xOpen, which gives each file it opens a method table that forwards to the real file.
 * Writes and shared memory maps first look at failWith, one code shared by the whole process. A
 * FailingDisk sets that code and makes the layer the default; its destructor undoes both, so two
 * should not live at once.
 */
#include "failing_disk.h"

#include <sqlite3.h>

#include <atomic>

namespace hal::test {

namespace {

// SQLite's own file, kept right behind the file it hands to the wrapper.
struct Wrapped {
    // Must stay the first member: SQLite holds only a sqlite3_file pointer, which real() casts
    // back to Wrapped.
    sqlite3_file base;
    sqlite3_file* real;
};

std::atomic<int> failWith{0};
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs failingVfs;
sqlite3_io_methods failingMethods;

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<Wrapped*>(f)->real;
}

// With SQLITE_FULL (13) stored this gives 13 and the caller returns before touching the real file;
// with 0 stored it gives rc.
int failOr(int rc) {
    const int code = failWith.load();
    return code != 0 ? code : rc;
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xRead(real(f), out, n, at);
}
int xWrite(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    if (const int code = failOr(SQLITE_OK)) return code;
    return real(f)->pMethods->xWrite(real(f), in, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (const int code = failOr(SQLITE_OK)) return code;
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    // No memory-mapped reads: every read goes through xRead.
    *out = nullptr;
    (void)f;
    (void)at;
    (void)n;
    // SQLITE_OK with a null pointer means "not mapped", and SQLite falls back to xRead; an error
    // code would fail the read itself.
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
    return p ? real(f)->pMethods->xUnfetch(real(f), at, p) : SQLITE_OK;
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    const int rc = realVfs->xOpen(realVfs, name, w->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open, so the table
    // is set only when there is a real file to forward to.
    w->base.pMethods = rc == SQLITE_OK && w->real->pMethods ? &failingMethods : nullptr;
    return rc;
}

void install() {
    if (realVfs) return;
    // Looked up before the layer is first registered; later the default could be the layer itself,
    // and its calls would forward to themselves.
    realVfs = sqlite3_vfs_find(nullptr);
    failingVfs = *realVfs;
    failingVfs.zName = "failing-disk";
    // SQLite allocates this many bytes per file: if the real VFS asks for 120 and Wrapped takes
    // 16, 136 hold both.
    failingVfs.szOsFile = int(sizeof(Wrapped)) + realVfs->szOsFile;
    failingVfs.xOpen = xOpen;
    failingMethods = sqlite3_io_methods{3,
                                        xClose,
                                        xRead,
                                        xWrite,
                                        xTruncate,
                                        xSync,
                                        xFileSize,
                                        xLock,
                                        xUnlock,
                                        xCheckReservedLock,
                                        xFileControl,
                                        xSectorSize,
                                        xDeviceCharacteristics,
                                        xShmMap,
                                        xShmLock,
                                        xShmBarrier,
                                        xShmUnmap,
                                        xFetch,
                                        xUnfetch};
}

}  // namespace

FailingDisk::FailingDisk(int code) {
    install();
    failWith.store(code);
    sqlite3_vfs_register(&failingVfs, 1);
}

FailingDisk::~FailingDisk() {
    sqlite3_vfs_unregister(&failingVfs);
    // Files still open on the layer keep its methods, and with 0 stored their writes reach the
    // disk again.
    failWith.store(0);
}

}  // namespace hal::test
