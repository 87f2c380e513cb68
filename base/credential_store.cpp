/*
 * Defines the shared store pointer, which stays null until assigned.
 */
#include "base/credential_store.h"

namespace r6m {

CredentialStore* gCredentialStore = nullptr;

}  // namespace r6m
