/*
 * Replaces files by way of a synced temporary, reads them whole under a size limit, and sweeps up
 * abandoned temporaries. Writer and sweeper share one naming scheme: temp_path_for puts the
 * process id into the name, and remove_stale_temp_files parses it back to learn whether the writer
 * still exists.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace zintara::platform {
namespace {

// Temporary names are ".<target>.<pid>.tmp": hidden, per process (two
// programs writing one data directory never share a temporary), and
// recognisable afterwards so leftovers of a killed process can be swept.
constexpr std::string_view kTempSuffix = ".tmp";

// Kept in the target's own directory because rename cannot cross file systems. Process 4242
// writing "data/save.json" uses "data/.save.json.4242.tmp".
std::filesystem::path temp_path_for(const std::filesystem::path& path) {
  auto name =
      "." + path.filename().string() + "." + std::to_string(::getpid()) + std::string(kTempSuffix);
  return path.parent_path() / name;
}

std::string errno_text(int err) {
  return std::system_category().message(err);
}

// write may accept only part of the bytes, so the loop goes on from `done`. `err` is set only on
// failure; an empty span succeeds without a write.
bool write_all(int fd, std::span<const std::uint8_t> bytes, int& err) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// O_CLOEXEC keeps the descriptor from programs this process may start.
int open_retry(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

bool write_file_atomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       unsigned mode) {
  const auto temp = temp_path_for(path);
  int fd = open_retry(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, static_cast<mode_t>(mode));
  if (fd < 0) {
    spdlog::error("Cannot write \"{}\": creating the temporary file failed: {}", path.string(),
                  errno_text(errno));
    return false;
  }
  int err = 0;
  // Names the first step that failed; null means all is well so far.
  const char* step = nullptr;
  // A temporary file left by a killed run keeps its old mode unless reset.
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
    err = errno;
    step = "setting the mode";
  } else if (!write_all(fd, bytes, err)) {
    step = "writing";
  } else if (::fsync(fd) != 0) {
    err = errno;
    step = "syncing";
  }
  // Closes on every path, but an earlier failure keeps its own step and errno.
  if (::close(fd) != 0 && step == nullptr) {
    err = errno;
    step = "closing";
  }
  // Comes only after a successful sync: renaming earlier could leave the target's name on data
  // that a power loss then drops.
  if (step == nullptr && ::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    step = "renaming";
  }
  if (step != nullptr) {
    ::unlink(temp.c_str());
    spdlog::error("Cannot write \"{}\": {} failed: {}", path.string(), step, errno_text(err));
    return false;
  }
  // The rename is only durable once the directory entry is on disk.
  auto dir = path.parent_path();
  // A bare file name has no parent path and lives in the current directory.
  if (dir.empty()) dir = ".";
  int dfd = open_retry(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    if (::fsync(dfd) != 0) {
      // Only a warning, since the target has already been replaced and the write cannot be
      // reported as undone.
      spdlog::warn("Syncing the directory of \"{}\" failed: {}", path.string(), errno_text(errno));
    }
    ::close(dfd);
  }
  return true;
}

FileRead read_file(const std::filesystem::path& path, std::size_t max_bytes) {
  FileRead result;
  int fd = open_retry(path.c_str(), O_RDONLY);
  if (fd < 0) {
    // Only a nonexistent path keeps the default status, missing.
    if (errno == ENOENT) return result;
    result.status = FileRead::Status::failed;
    result.error = errno_text(errno);
    return result;
  }
  struct stat st {};
  // Assumed failed until the read completes, so the branches below need only give a reason.
  result.status = FileRead::Status::failed;
  if (::fstat(fd, &st) != 0) {
    result.error = errno_text(errno);
  } else if (!S_ISREG(st.st_mode)) {
    result.error = "not a regular file";
  } else if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    result.error = "file of " + std::to_string(st.st_size) + " bytes is too large";
  } else {
    // Sized after the limit check, so an oversized file costs no memory.
    result.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    bool ok = true;
    while (done < result.bytes.size()) {
      ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.error = errno_text(errno);
        ok = false;
        break;
      }
      if (n == 0) break;  // shrank while reading: keep what is there
      done += static_cast<std::size_t>(n);
    }
    if (ok) {
      // Trims to what was read: 100 bytes expected but 60 found gives 60, still ok.
      result.bytes.resize(done);
      result.status = FileRead::Status::ok;
    } else {
      result.bytes.clear();
    }
  }
  ::close(fd);
  return result;
}

int remove_stale_temp_files(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return 0;
  int removed = 0;
  for (const auto& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 3 || name[0] != '.' || !name.ends_with(kTempSuffix)) continue;
    // ".<target>.<pid>.tmp"
    const std::string stem = name.substr(0, name.size() - kTempSuffix.size());
    // The last dot is the one that counts, as targets may contain dots: ".save.json.4242" splits
    // at index 10 into ".save.json" and 4242. A dot at index 0 means there is no target name.
    const auto dot = stem.rfind('.');
    if (dot == std::string::npos || dot == 0) continue;
    long pid = 0;
    const char* first = stem.data() + dot + 1;
    const char* last = stem.data() + stem.size();
    auto [p, perr] = std::from_chars(first, last, pid);
    // The whole remainder must be a number, so "12x" is passed over. Zero and negative values
    // would make kill address process groups.
    if (perr != std::errc{} || p != last || pid <= 0) continue;
    if (pid == ::getpid()) continue;
    // Signal 0 delivers nothing and only tests for existence. Failure with EPERM still means a
    // live process, so only ESRCH lets the file go.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
    if (std::filesystem::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace zintara::platform
