/*
 * Makes a WebKit view factory and releases it from its unique_ptr across the C boundary.
 */
#include "platform/webkit_module/webkit_module.h"

#include "platform/webkit/webkit_web_view.h"

extern "C" __attribute__((visibility("default"))) zintara::platform::WebViewFactory*
zintara_make_web_view_factory() {
  return zintara::platform::MakeWebKitViewFactory().release();
}
