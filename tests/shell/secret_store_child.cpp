// Runs inside a private D-Bus session: starts an unlocked keyring daemon,
// drives the store through store, replace, look up and remove, and stops the
// daemon again. Exit 0: every check held; 77: no Secret Service could be had;
// anything else: a check failed (described on standard output).
#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "shell/secret_service_store.h"

namespace {

pid_t StartKeyring() {
  int input[2];
  if (pipe(input) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(input[0], 0);
    close(input[0]);
    close(input[1]);
    execlp("gnome-keyring-daemon", "gnome-keyring-daemon", "--foreground", "--unlock",
           "--components=secrets", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  // The password of the new login keyring; end of input ends it.
  if (write(input[1], "test", 4) != 4) {}
  close(input[1]);
  return pid;
}

bool SecretsNameOwned(GDBusConnection* bus) {
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
  if (!reply) return false;
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned;
}

int failures = 0;

void Check(bool ok, const char* what, const std::string& error = {}) {
  if (ok) return;
  ++failures;
  std::printf("failed: %s %s\n", what, error.c_str());
}

}  // namespace

int main() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) {
    std::printf("no session bus\n");
    return 77;
  }
  pid_t keyring = StartKeyring();
  if (keyring < 0) {
    std::printf("cannot start gnome-keyring-daemon\n");
    return 77;
  }
  // Wait for our daemon before any call, or the bus would start a locked one.
  // A deadline, not a count of tries: a loaded machine starts it slowly.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool up = false;
  while (!(up = SecretsNameOwned(bus)) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!up) {
    kill(keyring, SIGTERM);
    waitpid(keyring, nullptr, 0);
    std::printf("gnome-keyring-daemon did not offer a Secret Service\n");
    return 77;
  }

  r6shell::SecretServiceStore store;
  std::string error, secret = "unset";
  Check(r6shell::SecretServiceStore::Reachable(error), "reachable", error);
  // A code page login and a secret with every kind of byte.
  const std::string account = "J\xFCrgen";
  const std::string binary("p\xE9w\0\n\t!", 7);

  Check(store.Lookup(account, secret, error) && secret.empty(), "lookup before store", error);
  Check(store.Store(account, "first", error), "store", error);
  Check(store.Lookup(account, secret, error) && secret == "first", "lookup after store", error);
  Check(store.Store(account, binary, error), "replace", error);
  Check(store.Lookup(account, secret, error) && secret == binary, "lookup after replace", error);
  Check(store.Store("J\xFC", "other", error), "store a second account", error);
  Check(store.Lookup(account, secret, error) && secret == binary, "accounts stay apart", error);
  Check(store.Remove(account, error), "remove", error);
  Check(store.Lookup(account, secret, error) && secret.empty(), "lookup after remove", error);
  Check(store.Remove(account, error), "remove what is gone", error);
  Check(store.Lookup("J\xFC", secret, error) && secret == "other", "other account kept", error);

  kill(keyring, SIGTERM);
  waitpid(keyring, nullptr, 0);
  g_object_unref(bus);
  return failures == 0 ? 0 : 1;
}
