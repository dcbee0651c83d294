// A disk that stops taking writes on cue: SQLite's own file layer with every write answered by a
// chosen error (SQLITE_FULL for a full disk, SQLITE_IOERR_WRITE for a failing one), the files real.
#pragma once

#include <sqlite3.h>

namespace testing_support {

// While one lives, every SQLite file of the process goes through it; Fail() makes each later write
// fail until Heal(). Reads, locks and truncation work throughout, as on a full disk.
class FailingDisk {
 public:
  // Starts from a copy of the default VFS, so entries not replaced here stay as they were. The
  // replaced ones pass the real VFS along instead of this copy, whose pAppData now points to this
  // object. Registering with 1 makes it the default for files opened from then on.
  FailingDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    // SQLite allocates this many bytes for a file handle, room for a File with the real layer's
    // handle directly behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.zName = "failing-disk";
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int sync) { return Real(v)->xDelete(Real(v), name, sync); };
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
      return Real(v)->xAccess(Real(v), name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
      return Real(v)->xFullPathname(Real(v), name, n, out);
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Makes the real VFS the default again. Files opened through this one must be closed before,
  // since their method table lives in this object.
  ~FailingDisk() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  // SQLite holds the address of vfs_, and pAppData the address of this object, so a copy would
  // still lead back to the first.
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  // The error is read at each write, so it also strikes files that are already open.
  void Fail(int error = SQLITE_FULL) { error_ = error; }
  void Heal() { error_ = SQLITE_OK; }

 private:
  struct File {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer that is cast to File.
    sqlite3_file base;
    sqlite3_file* real;
    FailingDisk* disk;
  };
  static sqlite3_vfs* Real(sqlite3_vfs* v) { return static_cast<FailingDisk*>(v->pAppData)->real_; }
  static sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* v, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    f->disk = static_cast<FailingDisk*>(v->pAppData);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    // Null methods tell SQLite that there is nothing to close if the open fails.
    f->base.pMethods = nullptr;
    const int rc = Real(v)->xOpen(Real(v), name, f->real, flags, outFlags);
    // Tests the methods and not rc, because SQLite closes a file whose methods are set even when
    // its open failed.
    if (f->real->pMethods) {
      FailingDisk& disk = *f->disk;
      // One table, copied from the first file opened, serves them all; each call still finds its
      // own file's real methods through R.
      if (!disk.methodsMade_) disk.MakeMethods(*f->real->pMethods);
      f->base.pMethods = &disk.methods_;
    }
    return rc;
  }

  void MakeMethods(const sqlite3_io_methods& real) {
    // The copy keeps the version number, which tells SQLite how many of the methods it may call.
    methods_ = real;
    methods_.xClose = [](sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); };
    methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); };
    methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
      // With an error set the real file is not touched, so its earlier content stays.
      const int error = reinterpret_cast<File*>(f)->disk->error_;
      return error != SQLITE_OK ? error : R(f)->pMethods->xWrite(R(f), b, n, o);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return R(f)->pMethods->xTruncate(R(f), n); };
    methods_.xSync = [](sqlite3_file* f, int flags) { return R(f)->pMethods->xSync(R(f), flags); };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return R(f)->pMethods->xFileSize(R(f), n); };
    methods_.xLock = [](sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); };
    methods_.xUnlock = [](sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) { return R(f)->pMethods->xCheckReservedLock(R(f), out); };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) { return R(f)->pMethods->xFileControl(R(f), op, arg); };
    methods_.xSectorSize = [](sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); };
    methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
      return R(f)->pMethods->xShmMap(R(f), region, size, extend, p);
    };
    methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return R(f)->pMethods->xShmLock(R(f), offset, n, flags);
    };
    methods_.xShmBarrier = [](sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); };
    methods_.xShmUnmap = [](sqlite3_file* f, int del) { return R(f)->pMethods->xShmUnmap(R(f), del); };
    methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return R(f)->pMethods->xFetch(R(f), o, n, p); };
    methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); };
    methodsMade_ = true;
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  bool methodsMade_ = false;
  // SQLITE_OK lets writes through.
  int error_ = SQLITE_OK;
};

}  // namespace testing_support
