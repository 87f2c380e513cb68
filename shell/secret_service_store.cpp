/*
 * Keeps one secret per account in the desktop's Secret Service through libsecret's blocking calls,
 * and can first test whether such a service is there. Store, Lookup and Remove all turn the
 * account name into UTF-8 with AttributeText and search under the same schema, so an item is found
 * again only while both stay the same. Their GError results go through Take, which frees the error
 * and copies its text for the caller. Reachable talks to the bus daemon directly and touches no
 * stored item.
 */
#include "shell/secret_service_store.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>

namespace r6shell {

namespace {

const SecretSchema* Schema() {
  // With SECRET_SCHEMA_NONE the schema name takes part in matching, so changing it or the
  // attribute name would leave items already saved unfindable.
  static const SecretSchema schema = {
      "wexana2.SavedLogin",
      SECRET_SCHEMA_NONE,
      {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Attribute values must be UTF-8, account names are code page bytes: each
// byte becomes the character of the same number, which keeps names distinct.
std::string AttributeText(const std::string& account) {
  // Bytes from 0x80 up become two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
  // 0xA9. Plain ASCII passes unchanged.
  std::string text;
  for (unsigned char c : account) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// Takes the error; true when there was none.
bool Take(GError* failure, std::string& error) {
  if (!failure) return true;
  // The text must be copied before g_error_free, which releases the message along with the error.
  error = failure->message ? failure->message : "secret service error";
  g_error_free(failure);
  return false;
}

// One answer of the bus daemon itself, or null.
GVariant* AskBus(GDBusConnection* bus, const char* method, GVariant* arguments, const char* type) {
  // Waits at most 2000 ms, and a reply whose type differs from `type` counts as a failure. The
  // caller must unref a non-null answer.
  return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                     "org.freedesktop.DBus", method, arguments,
                                     G_VARIANT_TYPE(type), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
                                     nullptr);
}

constexpr const char* kSecretsName = "org.freedesktop.secrets";

}  // namespace

bool SecretServiceStore::Reachable(std::string& why) {
  // Without an address GDBus would try to launch a bus (and print why not).
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  // GDBus can also find the bus by its socket in the runtime folder, so a missing variable alone
  // does not mean there is no bus.
  if ((!address || !*address) &&
      (!runtime || !*runtime || stat((std::string(runtime) + "/bus").c_str(), &info) != 0)) {
    why = "no D-Bus session bus";
    return false;
  }
  GError* failure = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
  if (!bus) {
    why = "the D-Bus session bus cannot be reached";
    if (failure) g_error_free(failure);
    return false;
  }
  bool found = false;
  if (GVariant* owned = AskBus(bus, "NameHasOwner", g_variant_new("(s)", kSecretsName), "(b)")) {
    gboolean yes = FALSE;
    g_variant_get(owned, "(b)", &yes);
    found = yes;
    g_variant_unref(owned);
  }
  // A service that is not running yet owns no name, but the daemon can start it on first use if
  // the name is listed as activatable.
  if (!found) {
    if (GVariant* names = AskBus(bus, "ListActivatableNames", nullptr, "(as)")) {
      GVariantIter* iter = nullptr;
      // The "&s" format lends a pointer into names, so the loop may stop early with nothing to
      // free, but names must outlive the comparison.
      const gchar* name = nullptr;
      g_variant_get(names, "(as)", &iter);
      while (!found && g_variant_iter_loop(iter, "&s", &name)) found = g_strcmp0(name, kSecretsName) == 0;
      g_variant_iter_free(iter);
      g_variant_unref(names);
    }
  }
  // The session connection is shared within the process; this gives back only the reference taken
  // here.
  g_object_unref(bus);
  if (!found) why = "no Secret Service on the D-Bus session bus";
  return found;
}

bool SecretServiceStore::Store(const std::string& account, const std::string& secret,
                               std::string& error) {
  const std::string name = AttributeText(account);
  const std::string label = "Wexana2 login " + name;
  // The explicit length keeps zero bytes inside the secret, which a C string would cut short.
  SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()),
                                        "application/octet-stream");
  GError* failure = nullptr;
  // An item with the same attributes is updated, so storing again replaces the account's earlier
  // secret.
  gboolean stored = secret_password_store_binary_sync(Schema(), SECRET_COLLECTION_DEFAULT,
                                                      label.c_str(), value, nullptr, &failure,
                                                      "account", name.c_str(), nullptr);
  secret_value_unref(value);
  if (!Take(failure, error)) return false;
  // The call can report failure without a GError, so the caller still gets a reason.
  if (!stored) error = "the secret service did not store the password";
  return stored;
}

bool SecretServiceStore::Lookup(const std::string& account, std::string& secret,
                                std::string& error) {
  const std::string name = AttributeText(account);
  GError* failure = nullptr;
  SecretValue* value = secret_password_lookup_binary_sync(Schema(), nullptr, &failure, "account",
                                                          name.c_str(), nullptr);
  if (!Take(failure, error)) {
    if (value) secret_value_unref(value);
    return false;
  }
  // A missing item is a success with an empty secret, not an error. After a failed lookup the
  // caller's string keeps its old content.
  secret.clear();
  if (value) {
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    secret.assign(bytes, length);
    secret_value_unref(value);
  }
  return true;
}

bool SecretServiceStore::Remove(const std::string& account, std::string& error) {
  const std::string name = AttributeText(account);
  GError* failure = nullptr;
  // The result is ignored because it is also false when nothing matched; removing an unknown
  // account thus counts as success.
  secret_password_clear_sync(Schema(), nullptr, &failure, "account", name.c_str(), nullptr);
  return Take(failure, error);
}

}  // namespace r6shell
