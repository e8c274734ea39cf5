#pragma once
// What the application controller starts on Android only: the maker's SDK,
// the shopping promotion and the install-referrer report, all through the
// Android bridge. Made by Main when it has a bridge; on the desktop there
// is none and nothing here exists.
//
//   AndroidServices android(bridge, promo, engine.real_time_tasks(), now);
//   android.InitNetworkCall(language == Language::Korean);
//   if (!android.AllInit()) android.Retry();  // the check loop, every 10 s

#include <functional>
#include <memory>

#include "online/promo/promo_settings.h"
#include "platform/date_time.h"

namespace zintara::engine {
class TaskList;
}
namespace zintara::platform {
class AndroidBridge;
}
namespace zintara::online {
class SmartShopWebRequest;
class WebRequest;
}  // namespace zintara::online

namespace zintara {

class AndroidServices {
 public:
  AndroidServices(platform::AndroidBridge& bridge, const online::PromoSettings& promo,
                  engine::TaskList& tasks, std::function<platform::DateTime()> now);
  // Drops the requests and puts the static flags back to their start.
  ~AndroidServices();
  AndroidServices(const AndroidServices&) = delete;
  AndroidServices& operator=(const AndroidServices&) = delete;

  // The start-up's part: the maker's SDK and, in Korean, the promotion.
  void InitNetworkCall(bool korean);
  // The maker's SDK is started, the advertising id obtained and the
  // referrer reported.
  static bool AllInit();
  // The check loop's part: restarts each of the three that is not up.
  void Retry();

  online::SmartShopWebRequest& smartShop() { return *_smartShopWebRequest; }
  online::WebRequest& referrer() { return *_webRequest; }

 private:
  std::unique_ptr<online::SmartShopWebRequest> _smartShopWebRequest;
  std::unique_ptr<online::WebRequest> _webRequest;
};

}  // namespace zintara
