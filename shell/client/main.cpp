// The client program: the desktop shell around the one game object.
#include <string>

#include "base/crash_handler.h"
#include "base/credential_store.h"
#include "base/game.h"
#include "base/log.h"
#include "shell/client_main.h"
#include "shell/secret_service_store.h"

int main(int argc, char** argv) {
  // First of all: the log below is rotated at its first line, and the data
  // folder may be another running program's.
  if (!r6shell::ClaimDataFolder()) return 1;
  // A crash leaves its marker in the log, for the report at the next start.
  r6m::InstallCrashHandler();
  // Saved-login passwords live in the desktop's secret store; without one
  // they are not kept, which is said once here instead of at every use.
  r6shell::SecretServiceStore credentials;
  std::string why;
  if (r6shell::SecretServiceStore::Reachable(why)) {
    r6m::gCredentialStore = &credentials;
  } else {
    r6m::LogHidden(false, "saved passwords cannot be kept: %s", why.c_str());
  }
  return r6shell::RunClient(argc, argv, r6m::CreateGame);
}
