// The chests' password dialog over the shared text-input dialog.
#include "features/shops/storage.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "app/hud/text_input.h"
#include "app/hud/window_context.h"

namespace r6app {

void OpenPassword(const r6m::Typing& typing, const r6m::WindowContext& c, const char* titleKey,
                  const std::string& prefix) {
  // The sink alone outlives this frame's context; the dialog keeps the callback.
  std::function<void(const std::string&)> send = c.send;
  r6m::InputDone done = [send = std::move(send), prefix](const std::string& text) {
    if (!send) return;
    std::string line = prefix + text;
    send(line);
    // The password leaves this copy as soon as the network client holds its own.
    std::fill(line.begin(), line.end(), '\0');
  };
  r6m::OpenInput(typing, c, r6m::GameString(c, titleKey, 0), false, std::move(done), U"", false,
            kPasswordLength);
}

void StorageCommand(bool mallStorageOpen, const r6m::Typing& typing, const r6m::WindowContext& c,
                    const std::string& word, std::istream& /*in*/) {
  if (word == "ShowMeMallPassword") {
    // The item-mall storage already showing has had its password.
    if (!mallStorageOpen) OpenPassword(typing, c, "MALL_PASSWORD_TITLE", "/mall_password ");
  } else if (word == "ShowMeSafeboxPassword") {
    OpenPassword(typing, c, "PASSWORD_TITLE", "/safebox_password ");
  }
}

}  // namespace r6app
