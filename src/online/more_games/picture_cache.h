#pragma once
// The more-games catalogue's banner pictures, kept as PNG files in one
// folder so they persist between runs. Names come from the remote
// configuration, so only plain file names are ever turned into paths, and
// every picture is bounded in bytes and pixels before it is decoded.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/texture.h"
#include "platform/http_client.h"

namespace zintara::online {

// Letters, digits, "-", "_" and "." only; not empty, not "." or "..", at most
// 128 characters. Anything else could leave the folder or collide.
bool IsPlainFileName(std::string_view name);

// The catalogue's folder under the cache folder (platform::CacheDirectory).
std::filesystem::path MoreGamesFolder(const std::filesystem::path& cache_directory);

class PictureCache {
 public:
  static constexpr std::size_t kMaxBytes = 2 * 1024 * 1024;
  static constexpr int kMaxPixels = 1024;  // per side

  explicit PictureCache(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }

  // The cached file's path; nothing for a name that is not plain.
  std::optional<std::filesystem::path> Path(std::string_view name) const;
  // A regular file (not a link) of that name is in the folder.
  bool Has(std::string_view name) const;
  // The cached picture; nothing (logged) when missing, over the limits or
  // not a PNG.
  std::optional<engine::Image> Read(std::string_view name) const;
  // Checks the bytes are a PNG within the limits, then writes them
  // atomically. False (logged) when refused or not written.
  bool Store(std::string_view name, std::span<const std::uint8_t> bytes);
  // Creates the folder when missing and removes the files in it. Links are
  // removed as links; their targets and any subfolder are left alone.
  // False (logged) when the folder cannot be made or read.
  bool Clear();

 private:
  std::filesystem::path folder_;
};

// Downloads a picture and stores it under `name`; `done(stored)` runs inside
// a later `client.pump()`. A URL that is not http/https or a name that is not
// plain is refused up front: `done(false)` runs right away and 0 is
// returned. `cache` must outlive the request (cancel it otherwise).
platform::HttpClient::RequestId DownloadPicture(platform::HttpClient& client, PictureCache& cache,
                                                const std::string& url, const std::string& name,
                                                std::function<void(bool stored)> done);

}  // namespace zintara::online
