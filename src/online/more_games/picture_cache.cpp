/*
 * Stores downloaded PNG pictures as files in one folder and reads them back decoded.
 * DownloadPicture checks name and address, starts the request and passes the body to Store, which
 * writes only bytes that pass the header check and a full decode. Read repeats both checks, since
 * the file may have changed on disk. Path lets a name through only when it is a plain file name,
 * and the other methods build on it.
 */
#include "online/more_games/picture_cache.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/image_io.h"
#include "platform/atomic_file.h"
#include "platform/data_directory.h"

namespace zintara::online {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Needs at least four bytes. Each byte is widened before its shift, so a top byte of 0x80 or more
// does not land in a sign bit. Bytes 00 00 02 00 give 512.
std::uint32_t big_endian(std::span<const std::uint8_t> b) {
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
         std::uint32_t{b[3]};
}

// Checks what the header promises before anything is decoded, so a small
// file cannot make the decoder allocate a huge picture. Empty when fine.
std::string png_problem(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > PictureCache::kMaxBytes) {
    return std::to_string(bytes.size()) + " bytes, over the " +
           std::to_string(PictureCache::kMaxBytes) + " allowed";
  }
  // Signature, then the IHDR chunk: length, type, width, height.
  if (bytes.size() < 24 || !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()) ||
      !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
    return "not a PNG";
  }
  // Eight signature bytes, four of length and four of type put the width at 16 and the height at
  // 20. The 24-byte minimum above keeps both reads in range.
  const std::uint32_t w = big_endian(bytes.subspan(16, 4));
  const std::uint32_t h = big_endian(bytes.subspan(20, 4));
  constexpr auto max = static_cast<std::uint32_t>(PictureCache::kMaxPixels);
  if (w > max || h > max) {
    return std::to_string(w) + "x" + std::to_string(h) + ", over the " + std::to_string(max) + "x" +
           std::to_string(max) + " allowed";
  }
  return {};
}

bool http_url(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return head.starts_with("http://") || head.starts_with("https://");
}

}  // namespace

// With no separators allowed and "." and ".." refused, an accepted name stays directly inside the
// folder it is joined to. Letters are compared as ASCII ranges, independent of the locale; 128
// characters are still accepted.
bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const bool ascii_alnum =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return ascii_alnum || c == '-' || c == '_' || c == '.';
  });
}

std::filesystem::path MoreGamesFolder(const std::filesystem::path& cache_directory) {
  return cache_directory / "MoreGames";
}

PictureCache::PictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::filesystem::path> PictureCache::Path(std::string_view name) const {
  if (!IsPlainFileName(name)) return std::nullopt;
  return folder_ / std::string(name);
}

bool PictureCache::Has(std::string_view name) const {
  const auto path = Path(name);
  std::error_code ec;
  // The path is tested first, so a refused name is never dereferenced. A symbolic link counts as
  // absent, because its own status is not that of a regular file.
  return path && std::filesystem::is_regular_file(std::filesystem::symlink_status(*path, ec));
}

std::optional<engine::Image> PictureCache::Read(std::string_view name) const {
  const auto path = Path(name);
  if (!path) {
    spdlog::error("===== more games: picture name \"{}\" is not a plain file name", name);
    return std::nullopt;
  }
  // A picture not stored yet is an ordinary case and returns without a log line; the failures
  // below are logged.
  if (!Has(name)) return std::nullopt;
  platform::FileRead read = platform::read_file(*path, kMaxBytes);
  if (read.status != platform::FileRead::Status::ok) {
    spdlog::error("===== more games: {} not read ({}); treated as missing", path->string(),
                  read.error);
    return std::nullopt;
  }
  // The header check has to come before the decode, as it bounds the size the decoder is asked to
  // handle.
  if (const std::string problem = png_problem(read.bytes); !problem.empty()) {
    spdlog::error("===== more games: {} is {}; treated as missing", path->string(), problem);
    return std::nullopt;
  }
  std::optional<engine::Image> image = engine::decode_png(read.bytes, kMaxPixels, kMaxPixels);
  if (!image) spdlog::error("===== more games: {} not decoded; treated as missing", path->string());
  return image;
}

bool PictureCache::Store(std::string_view name, std::span<const std::uint8_t> bytes) {
  const auto path = Path(name);
  if (!path) {
    spdlog::error("===== more games: picture name \"{}\" is not a plain file name; not stored",
                  name);
    return false;
  }
  if (const std::string problem = png_problem(bytes); !problem.empty()) {
    spdlog::error("===== more games: picture for {} is {}; not stored", name, problem);
    return false;
  }
  // The decoded image is dropped; it only proves that the bytes decode. Since all checks run
  // before the write, a rejected picture leaves an earlier file of that name in place.
  if (!engine::decode_png(bytes, kMaxPixels, kMaxPixels)) {
    spdlog::error("===== more games: picture for {} does not decode; not stored", name);
    return false;
  }
  if (!platform::ensure_directory(folder_)) return false;
  return platform::write_file_atomic(*path, bytes);
}

bool PictureCache::Clear() {
  // Creating the folder first makes clearing a cache that was never used succeed instead of
  // failing at the listing.
  if (!platform::ensure_directory(folder_)) return false;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder_, ec);
  if (ec) {
    spdlog::error("===== more games: {} not listed ({})", folder_.string(), ec.message());
    return false;
  }
  for (const std::filesystem::directory_entry& entry : it) {
    // symlink_status: a link is judged as itself, never by its target.
    const auto status = entry.symlink_status(ec);
    // Subfolders and other special entries are left alone, and so is an entry whose status cannot
    // be read.
    if (ec || !(std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status))) {
      continue;
    }
    // A false result without an error means the entry was already gone, which needs no log line. A
    // failed removal is logged and the loop goes on to the next entry.
    if (!std::filesystem::remove(entry.path(), ec) && ec) {
      spdlog::error("===== more games: {} not removed ({})", entry.path().string(), ec.message());
    }
  }
  return true;
}

// A refused name or address calls `done(false)` before the function returns 0, so the caller must
// be ready for the callback during the call itself. Otherwise `done` runs from the response
// handler.
platform::HttpClient::RequestId DownloadPicture(platform::HttpClient& client, PictureCache& cache,
                                                const std::string& url, const std::string& name,
                                                std::function<void(bool stored)> done) {
  if (!IsPlainFileName(name)) {
    spdlog::error("===== more games: picture name \"{}\" is not a plain file name; skipped", name);
    done(false);
    return 0;
  }
  if (!http_url(url)) {
    spdlog::error("===== more games: picture address for {} is not http or https; skipped", name);
    done(false);
    return 0;
  }
  platform::HttpClient::Request request;
  request.url = url;
  // The same limit that Store applies, so both agree on which sizes are acceptable.
  request.max_bytes = PictureCache::kMaxBytes;
  // The cache is captured by reference and must outlive the request; the name is copied and `done`
  // is moved in.
  return client.start(std::move(request), [&cache, name, done = std::move(done)](
                                              const platform::HttpClient::Response& response) {
    if (!response.ok()) {
      spdlog::error("===== more games: picture for {} not downloaded (status {}{}{})", name,
                    response.status, response.error.empty() ? "" : ", ", response.error);
      done(false);
      return;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(response.body.data());
    // `done` gets Store's result, so true means the picture was checked and written, not merely
    // downloaded.
    done(cache.Store(name, std::span<const std::uint8_t>(data, response.body.size())));
  });
}

}  // namespace zintara::online
