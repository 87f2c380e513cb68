// The client program: the desktop shell around the one game object.
#include "app/application/application.h"
#include "base/crash_handler.h"
#include "shell/client_main.h"
#include "shell/secret_service_store.h"

int main(int argc, char** argv) {
  // A crash leaves its marker in the log, for the report at the next start.
  r6m::InstallCrashHandler();
  // Saved-login passwords live in the desktop's secret store.
  r6m::SecretServiceStore credentials;
  r6app::gCredentialStore = &credentials;
  return r6shell::RunClient(argc, argv, r6m::CreateGame);
}
