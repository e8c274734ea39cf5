#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
// A write goes to a temporary file beside the target, is flushed and synced,
// then renamed over the target and the directory synced: a reader (or the
// next launch after a crash or power loss) sees either the old file or the
// new one, never a mix or a half.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zintara::platform {

// Replaces `path` with `bytes`. Returns false (logged with the reason) when
// any step fails; the old file is then untouched. `mode` is the new file's
// permission bits (0600 for a file holding a secret).
bool write_file_atomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       unsigned mode = 0644);

struct FileRead {
  enum class Status { ok, missing, failed };
  Status status = Status::missing;
  std::vector<std::uint8_t> bytes;  // when ok
  std::string error;                // when failed
};

// Reads a whole regular file of at most `max_bytes`. A larger file, a
// directory or an I/O error is `failed` with the reason.
FileRead read_file(const std::filesystem::path& path, std::size_t max_bytes);

// Temporary files of `write_file_atomic` left behind by a killed process
// (never by a live one) for targets in `dir`; removed, returns how many.
int remove_stale_temp_files(const std::filesystem::path& dir);

}  // namespace zintara::platform
