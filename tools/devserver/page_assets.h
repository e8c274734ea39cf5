#pragma once
// The style sheet and script every page carries inline, so a page needs
// nothing from outside the server.

namespace zintara::devserver {

extern const char kPageStyle[];
extern const char kPageScript[];

}  // namespace zintara::devserver
