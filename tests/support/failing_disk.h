// A disk that fails under SQLite: while a FailingDisk lives, every database
// file opened from then on fails its writes, and its reads of the shared
// memory beside a WAL file, with the given SQLite result code, as a full or
// failing disk makes them fail. Files opened before keep working.
#pragma once

namespace hal::test {

class FailingDisk {
  public:
    // code: SQLITE_FULL, SQLITE_IOERR_SHMSIZE and the like.
    explicit FailingDisk(int code);
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};

}  // namespace hal::test
