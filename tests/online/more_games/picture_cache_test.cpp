/*
 * Checks the disk cache for banner pictures and the download that fills it. Pictures with a known
 * byte pattern are encoded as PNG, stored or served over a loopback server, then read back and
 * compared. Names, sizes and contents that break the cache's rules must be refused without leaving
 * a file behind. The cache tests work on a temporary folder alone; the download tests add a server
 * thread and an HTTP client, whose answers arrive only while the test pumps it.
 */
#include "online/more_games/picture_cache.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/image_io.h"
#include "platform/atomic_file.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace zintara::online {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// The bytes count up from 0 and wrap at 256, so a 3 by 2 picture holds 0 to 23. Swapped channels,
// shifted rows or changed alpha therefore show up when the pixels are compared.
engine::Image picture(int w, int h) {
  engine::Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i);
  return image;
}

Bytes png(int w, int h) {
  std::optional<Bytes> bytes = engine::encode_png(picture(w, h));
  // ASSERT macros need a function returning void, so a failed encode is recorded here and the
  // caller goes on with empty bytes.
  if (!bytes) ADD_FAILURE() << "encode_png failed";
  return bytes.value_or(Bytes{});
}

// Writes past the cache's own checks, so tests can plant files that Store would refuse. The parent
// folder must exist, because a failed open is not reported.
void write_raw(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

TEST(IsPlainFileName, AcceptsOnlyPlainNames) {
  struct Case {
    std::string name;
    bool plain;
  };
  // The length limit lies between 128 and 129 characters. The last name is built with an explicit
  // length of 3, since a plain literal would end at the zero byte and test only "a".
  const Case cases[] = {
      {"a.png", true},
      {"A-b_9.png", true},
      {std::string(128, 'a'), true},
      {"", false},
      {".", false},
      {"..", false},
      {"../x.png", false},
      {"a/b.png", false},
      {"a\\b.png", false},
      {"c:x", false},
      {std::string(129, 'a'), false},
      {"a b.png", false},
      {"\xC3\xA9.png", false},
      {std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << '"' << c.name << '"';
}

class PictureCacheTest : public ::testing::Test {
 protected:
  testing::TempDir dir;
  // Built from dir, so it has to stay declared after it.
  PictureCache cache{MoreGamesFolder(dir.path())};
};

TEST_F(PictureCacheTest, StoredPictureReadsBackPixelForPixel) {
  EXPECT_EQ(cache.folder(), dir / "MoreGames");
  EXPECT_FALSE(cache.Has("bannerKorean"));
  EXPECT_FALSE(cache.Read("bannerKorean").has_value());

  ASSERT_TRUE(cache.Store("bannerKorean", png(3, 2)));
  EXPECT_TRUE(cache.Has("bannerKorean"));
  EXPECT_EQ(cache.Path("bannerKorean"), dir / "MoreGames" / "bannerKorean");

  std::optional<engine::Image> read = cache.Read("bannerKorean");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->width, 3);
  EXPECT_EQ(read->height, 2);
  EXPECT_EQ(read->rgba, picture(3, 2).rgba);
}

TEST_F(PictureCacheTest, NamesThatAreNotPlainNeverBecomePaths) {
  EXPECT_FALSE(cache.Path("../escape").has_value());
  EXPECT_FALSE(cache.Store("../escape", png(1, 1)));
  // Joined to the cache folder, "../escape" would land here, one level above MoreGames.
  EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
  EXPECT_FALSE(cache.Has(".."));
  EXPECT_FALSE(cache.Read("a/b").has_value());
}

TEST_F(PictureCacheTest, StoreRefusesWhatIsNotASmallPng) {
  Bytes truncated = png(64, 64);
  // Half the file still has its PNG header and dimensions, so a check of the header alone would
  // accept it.
  truncated.resize(truncated.size() / 2);  // cut inside the pixel data
  Bytes too_many_bytes = png(4, 4);
  // The added zeros follow a complete small PNG, which leaves the byte count as the reason to
  // refuse it.
  too_many_bytes.resize(PictureCache::kMaxBytes + 1);
  const std::string html = "<html>not found</html>";
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // kMaxPixels limits each side, not the area: one more pixel in either direction is refused even
  // at a thickness of 1, while the full square below is accepted.
  const Case cases[] = {
      {"not a png", Bytes(html.begin(), html.end())},
      {"empty", {}},
      {"truncated", truncated},
      {"too wide", png(PictureCache::kMaxPixels + 1, 1)},
      {"too tall", png(1, PictureCache::kMaxPixels + 1)},
      {"too many bytes", too_many_bytes},
  };
  for (const Case& c : cases) {
    testing::LogCapture log;
    EXPECT_FALSE(cache.Store("pic", c.bytes)) << c.what;
    EXPECT_FALSE(cache.Has("pic")) << c.what;
    EXPECT_TRUE(log.contains("not stored")) << c.what;
  }
  // The largest allowed picture still goes in.
  EXPECT_TRUE(cache.Store("pic", png(PictureCache::kMaxPixels, PictureCache::kMaxPixels)));
}

TEST_F(PictureCacheTest, BadFileOnDiskIsTreatedAsMissing) {
  // Creates the cache folder; without it the raw writes below would silently produce no files.
  ASSERT_TRUE(cache.Clear());
  write_raw(*cache.Path("text"), Bytes{'h', 'e', 'l', 'l', 'o'});
  write_raw(*cache.Path("wide"), png(PictureCache::kMaxPixels + 1, 1));
  Bytes big = png(2, 2);
  big.resize(PictureCache::kMaxBytes + 1);
  write_raw(*cache.Path("big"), big);
  for (const char* name : {"text", "wide", "big"}) {
    testing::LogCapture log;
    EXPECT_FALSE(cache.Read(name).has_value()) << name;
    EXPECT_TRUE(log.contains("treated as missing")) << name;
  }
}

TEST_F(PictureCacheTest, ClearEmptiesTheFolderButNothingOutsideIt) {
  EXPECT_TRUE(cache.Clear());  // creates the folder
  ASSERT_TRUE(std::filesystem::is_directory(cache.folder()));

  const std::filesystem::path outside = dir / "keep.png";
  write_raw(outside, png(1, 1));
  std::filesystem::create_directory(dir / "elsewhere");
  write_raw(dir / "elsewhere" / "inner.png", png(1, 1));
  ASSERT_TRUE(cache.Store("a", png(1, 1)));
  ASSERT_TRUE(cache.Store("b", png(1, 1)));
  // Both links point out of the folder, one at a file and one at a directory. Clear has to remove
  // the links themselves; following them would delete keep.png or inner.png.
  std::filesystem::create_symlink(outside, cache.folder() / "link");
  std::filesystem::create_directory_symlink(dir / "elsewhere", cache.folder() / "dirlink");
  EXPECT_FALSE(cache.Has("link"));  // a link is never a cached picture

  ASSERT_TRUE(cache.Clear());
  EXPECT_FALSE(cache.Has("a"));
  EXPECT_FALSE(cache.Has("b"));
  EXPECT_TRUE(std::filesystem::is_empty(cache.folder()));
  EXPECT_TRUE(std::filesystem::is_regular_file(outside));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "elsewhere" / "inner.png"));
}

// A loopback server on a port picked at start.
class PictureServer {
 public:
  explicit PictureServer(Bytes picture) : picture_(std::move(picture)) {
    server_.Get("/banner.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(picture_.begin(), picture_.end()), "image/png");
    });
    server_.Get("/page", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html>hello</html>", "text/html");
    });
    // One byte over the limit, the smallest body the download has to refuse for its size.
    server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(PictureCache::kMaxBytes + 1, 'x'), "image/png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The wait is bounded so that a server that never starts fails the test's running() check
    // instead of hanging the constructor.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
  }
  ~PictureServer() {
    // stop() makes the listen call return, which join() waits for; the thread must end before the
    // members its handlers use are destroyed.
    server_.stop();
    thread_.join();
  }
  bool running() const { return server_.is_running(); }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  Bytes picture_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

class DownloadPictureTest : public PictureCacheTest {
 protected:
  // Downloads and pumps as a frame loop would; nothing when no answer came.
  std::optional<bool> download(const std::string& url, const std::string& name) {
    // Empty until the callback runs, so a download that never answers is distinct from one that
    // answered false.
    std::optional<bool> stored;
    DownloadPicture(client, cache, url, name, [&](bool ok) { stored = ok; });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!stored && std::chrono::steady_clock::now() < deadline) {
      client.pump();
      std::this_thread::sleep_for(1ms);
    }
    return stored;
  }

  // Members are destroyed in reverse order: the client goes before the server it talks to, and
  // both before the cache and folder of the base class.
  PictureServer server{png(5, 4)};
  platform::HttpClient client;
};

TEST_F(DownloadPictureTest, StoresAPngAndRefusesEverythingElse) {
  ASSERT_TRUE(server.running());
  struct Case {
    std::string path;
    bool stored;
    std::string log;
  };
  const Case cases[] = {
      {"/banner.png", true, ""},
      {"/missing.png", false, "status 404"},
      {"/page", false, "not a PNG"},
      // Cut off by the transfer itself, not only refused once in memory.
      {"/huge", false, "response larger than 2097152 bytes"},
  };
  for (const Case& c : cases) {
    // Starts each case from an empty folder, so a picture stored by an earlier case cannot satisfy
    // Has.
    ASSERT_TRUE(cache.Clear());
    testing::LogCapture log;
    EXPECT_EQ(download(server.url(c.path), "bannerEnglish"), c.stored) << c.path;
    EXPECT_EQ(cache.Has("bannerEnglish"), c.stored) << c.path;
    EXPECT_TRUE(log.contains(c.log)) << c.path << ": " << log.text();
  }
  std::optional<engine::Image> read = cache.Read("bannerEnglish");
  EXPECT_FALSE(read.has_value());  // the last case stored nothing

  ASSERT_EQ(download(server.url("/banner.png"), "bannerEnglish"), true);
  read = cache.Read("bannerEnglish");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->rgba, picture(5, 4).rgba);
}

TEST_F(DownloadPictureTest, RefusesBadAddressesAndNamesUpFront) {
  struct Case {
    std::string url;
    std::string name;
  };
  const Case cases[] = {
      {"file:///etc/passwd", "pic"},
      {"ftp://127.0.0.1/banner.png", "pic"},
      {"", "pic"},
      {server.url("/banner.png"), "../pic"},
  };
  for (const Case& c : cases) {
    std::optional<bool> stored;
    // Refusal happens inside the call: it returns 0, the callback has already run with false
    // although nothing was pumped, and no request is pending.
    EXPECT_EQ(DownloadPicture(client, cache, c.url, c.name, [&](bool ok) { stored = ok; }), 0u)
        << c.url;
    EXPECT_EQ(stored, false) << c.url;
    EXPECT_EQ(client.pending(), 0u) << c.url;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "pic"));
}

}  // namespace
}  // namespace zintara::online
