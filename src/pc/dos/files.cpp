// Files by DOS name with the runtime's pending-error rule: the first failure is kept
// until IORESULT collects it, and every file operation in between does nothing.
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "pc/dos/dos.h"
#include "pc/dos/names.h"

namespace dos {

namespace {

int pending = 0;

bool blocked() { return pending != 0; }

int open_error(int host_errno) {
  switch (host_errno) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    default: return 5;
  }
}

// Without write permission a file is read-only for DOS, whoever runs the program.
bool read_only(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

// The host's ways of saying that a file may be read but not written.
bool write_refused(int host_errno) {
  return host_errno == EACCES || host_errno == EPERM || host_errno == EROFS ||
         host_errno == ETXTBSY;
}

// EINVAL and EROFS: a file system with nothing to flush.
bool flush_directory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  ::close(fd);
  return flushed;
}

bool assigned(const FILE& f) {
  if (f.name.empty()) set_error_if_clear(102);
  return !f.name.empty();
}

bool is_open(const FILE& f) {
  if (f.handle < 0) set_error_if_clear(103);
  return f.handle >= 0;
}

// The existing file a DOS name names, or the error code of the lookup.
struct Found {
  int error = 0;
  names::Location where;
  std::optional<names::Entry> entry;
  std::string path() const { return names::join(where.dir, entry->host_name); }
};
Found find_file(std::string_view dos_name) {
  Found f;
  f.where = names::locate(dos_name, false);
  if (f.where.error) {
    f.error = f.where.error;
  } else if (f.where.name.empty() || !(f.entry = names::find(f.where.dir, f.where.name))) {
    f.error = 2;
  } else if (S_ISDIR(f.entry->info.st_mode)) {
    f.error = 5;
  }
  return f;
}

void drop_handle(FILE& f) {
  if (f.handle >= 0) ::close(f.handle);
  f.handle = -1;
}

}  // namespace

void set_error_if_clear(int code) {
  if (!pending) pending = code;
}

int IORESULT() {
  int code = pending;
  pending = 0;
  return code;
}

void ASSIGN(FILE& f, std::string_view name) { f.name = std::string(name); }

void RESET(FILE& f, uint16_t recsize) {
  if (blocked() || !assigned(f)) return;
  drop_handle(f);
  Found found = find_file(f.name);
  if (found.error) return set_error_if_clear(found.error);
  const std::string path = found.path();
  const bool locked = read_only(found.entry->info);
  int fd = locked ? -1 : ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  // A file we may not write is still there to be read; writing to it fails later.
  if (fd < 0 && (locked || write_refused(errno))) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return set_error_if_clear(open_error(errno));
  f.handle = fd;
  f.recsize = recsize ? recsize : 1;
}

void REWRITE(FILE& f, uint16_t recsize) {
  if (blocked() || !assigned(f)) return;
  drop_handle(f);
  names::Location where = names::locate(f.name, false);
  if (where.error) return set_error_if_clear(where.error);
  if (where.name.empty()) return set_error_if_clear(3);
  std::string path = names::join(where.dir, where.name);  // new files get the upper-case name
  if (std::optional<names::Entry> old = names::find(where.dir, where.name)) {
    if (S_ISDIR(old->info.st_mode) || read_only(old->info)) return set_error_if_clear(5);
    path = names::join(where.dir, old->host_name);
  }
  // A link under the name is refused (5), never written through.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return set_error_if_clear(open_error(errno));
  f.handle = fd;
  f.recsize = recsize ? recsize : 1;
}

void CREATENEW(FILE& f, uint16_t recsize) {
  if (blocked() || !assigned(f)) return;
  drop_handle(f);
  names::Location where = names::locate(f.name, false);
  if (where.error) return set_error_if_clear(where.error);
  if (where.name.empty()) return set_error_if_clear(3);
  if (names::find(where.dir, where.name)) return set_error_if_clear(80);
  // O_EXCL also refuses what DOS does not see under the upper-case name: a dangling link,
  // a link to something other than a file.
  const std::string path = names::join(where.dir, where.name);
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return set_error_if_clear(errno == EEXIST ? 80 : open_error(errno));
  f.handle = fd;
  f.recsize = recsize ? recsize : 1;
}

void COMMIT(FILE& f) {
  if (blocked() || !is_open(f)) return;
  // EINVAL and EROFS: a file with nothing to commit.
  if (::fsync(f.handle) != 0 && errno != EINVAL && errno != EROFS) set_error_if_clear(101);
}

void CLOSE(FILE& f) {
  if (blocked() || !is_open(f)) return;
  int result = ::close(f.handle);
  f.handle = -1;
  // Data the host could not put on the disk shows only now on some file systems.
  if (result != 0 && errno != EINTR) set_error_if_clear(101);
}

void BLOCKREAD(FILE& f, void* buffer, uint16_t count, uint16_t* result) {
  if (result) *result = 0;
  if (blocked() || !is_open(f)) return;
  size_t want = size_t(count) * f.recsize, got = 0;
  bool failed = false;
  while (got < want) {
    ssize_t n = ::read(f.handle, static_cast<char*>(buffer) + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    got += size_t(n);
  }
  if (result) *result = uint16_t(got / f.recsize);
  if (failed || (!result && got < want)) set_error_if_clear(100);
}

void BLOCKWRITE(FILE& f, const void* buffer, uint16_t count, uint16_t* result) {
  if (result) *result = 0;
  if (blocked() || !is_open(f)) return;
  size_t want = size_t(count) * f.recsize, done = 0;
  int error = 0;
  while (done < want) {
    ssize_t n = ::write(f.handle, static_cast<const char*>(buffer) + done, want - done);
    if (n < 0 && errno == EINTR) continue;
    // A full disk is a short write, as on DOS; a file opened for reading only refuses the
    // write as DOS does; anything else is a write error.
    if (n < 0 && errno == EBADF) error = 5;
    else if (n < 0 && errno != ENOSPC && errno != EFBIG) error = 101;
    if (n <= 0) break;
    done += size_t(n);
  }
  if (result) *result = uint16_t(done / f.recsize);
  if (!error && !result && done < want) error = 101;
  if (error) set_error_if_clear(error);
}

void RENAME(FILE& f, std::string_view new_name) {
  if (blocked() || !assigned(f)) return;
  Found from = find_file(f.name);
  if (from.error) return set_error_if_clear(from.error);
  names::Location to = names::locate(new_name, false);
  if (to.drive != from.where.drive) return set_error_if_clear(17);
  if (to.error) return set_error_if_clear(to.error);
  if (to.name.empty()) return set_error_if_clear(3);
  if (names::find(to.dir, to.name)) return set_error_if_clear(5);
  if (std::rename(from.path().c_str(), names::join(to.dir, to.name).c_str()) != 0)
    return set_error_if_clear(open_error(errno));
  f.name = std::string(new_name);
}

void REPLACE(FILE& f, std::string_view target) {
  if (blocked() || !assigned(f)) return;
  Found from = find_file(f.name);
  if (from.error) return set_error_if_clear(from.error);
  names::Location to = names::locate(target, false);
  if (to.drive != from.where.drive) return set_error_if_clear(17);
  if (to.error) return set_error_if_clear(to.error);
  if (to.name.empty()) return set_error_if_clear(3);
  std::string path = names::join(to.dir, to.name);
  if (std::optional<names::Entry> old = names::find(to.dir, to.name)) {
    if (S_ISDIR(old->info.st_mode) || read_only(old->info)) return set_error_if_clear(5);
    path = names::join(to.dir, old->host_name);
  }
  // The host's rename replaces the entry itself: a link is replaced, not written through.
  if (std::rename(from.path().c_str(), path.c_str()) != 0)
    return set_error_if_clear(open_error(errno));
  f.name = std::string(target);
  // The new entry is on the disk only once its directory is: until then a power cut
  // could leave the old file, or neither.
  if (!flush_directory(to.dir)) set_error_if_clear(101);
}

void ERASE(FILE& f) {
  if (blocked() || !assigned(f)) return;
  Found found = find_file(f.name);
  if (!found.error && read_only(found.entry->info)) found.error = 5;
  if (found.error) return set_error_if_clear(found.error);
  if (::unlink(found.path().c_str()) != 0) set_error_if_clear(open_error(errno));
}

int32_t FILESIZE(FILE& f) {
  if (blocked() || !is_open(f)) return 0;
  struct stat info;
  if (fstat(f.handle, &info) != 0) {
    set_error_if_clear(100);
    return 0;
  }
  return int32_t(info.st_size / f.recsize);
}

int32_t FILEPOS(FILE& f) {
  if (blocked() || !is_open(f)) return 0;
  off_t at = lseek(f.handle, 0, SEEK_CUR);
  if (at < 0) {
    set_error_if_clear(100);
    return 0;
  }
  return int32_t(at / f.recsize);
}

void SEEK(FILE& f, int32_t record) {
  if (blocked() || !is_open(f)) return;
  // Beyond the end is allowed (the next read finds nothing); before the start is not.
  if (record < 0 || lseek(f.handle, off_t(record) * f.recsize, SEEK_SET) < 0)
    set_error_if_clear(100);
}

bool EOF_(FILE& f) {
  if (blocked() || !is_open(f)) return true;
  return FILEPOS(f) >= FILESIZE(f);
}

}  // namespace dos
