#include "shell/secret_service_store.h"

#include <libsecret/secret.h>

namespace r6m {

namespace {

const SecretSchema* Schema() {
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
  error = failure->message ? failure->message : "secret service error";
  g_error_free(failure);
  return false;
}

}  // namespace

bool SecretServiceStore::Store(const std::string& account, const std::string& secret,
                               std::string& error) {
  const std::string name = AttributeText(account);
  const std::string label = "Wexana2 login " + name;
  SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()),
                                        "application/octet-stream");
  GError* failure = nullptr;
  gboolean stored = secret_password_store_binary_sync(Schema(), SECRET_COLLECTION_DEFAULT,
                                                      label.c_str(), value, nullptr, &failure,
                                                      "account", name.c_str(), nullptr);
  secret_value_unref(value);
  if (!Take(failure, error)) return false;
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
  secret_password_clear_sync(Schema(), nullptr, &failure, "account", name.c_str(), nullptr);
  return Take(failure, error);
}

}  // namespace r6m
