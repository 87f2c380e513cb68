/*
 * Checks the list of remembered accounts, one "login TAB password" line each, and its split
 * between file and credential store. Tests load a text into a list, save an account through that
 * list, then compare the file and the store. With a store at hand passwords go there and the file
 * keeps an empty field; without one, an older plain password stays in the file and a newly typed
 * one is not written. The list and the file must move together, so a save is given the list that
 * was loaded.
 */
#include "app/files/saved_logins.h"

#include <gtest/gtest.h>

#include "tests/support/memory_credential_store.h"
#include "tests/support/temp_dir.h"

namespace {

using r6test::ReadWholeFile;
using r6test::TempDir;
using r6test::WriteWholeFile;

class SavedLogins : public ::testing::Test {
 protected:
  std::vector<r6app::SavedLogin> Load(const std::string& text) {
    EXPECT_TRUE(WriteWholeFile(path, text));
    std::vector<r6app::SavedLogin> logins;
    r6app::LoadAccounts(path, logins);
    return logins;
  }
  // The result of the lookup is ignored, so an empty string stands for a login the store does not
  // know.
  std::string Password(const std::string& login) {
    std::string secret, error;
    store.Lookup(login, secret, error);
    return secret;
  }

  TempDir dir;
  const std::string path = dir / "accounts.txt";
  r6m::MemoryCredentialStore store;
};

// Only the first tab splits a line and only the newline ends it: "bob" gets "pw", a tab, "extra"
// and the carriage return. A line with no tab, or with nothing before it, is skipped.
TEST_F(SavedLogins, ReadsEveryLineWithALoginBeforeItsFirstTab) {
  auto logins = Load("alice\t\n\tnologin\nno tab\nbob\tpw\textra\r\ncarol\t\r\n");
  ASSERT_EQ(logins.size(), 3u);
  EXPECT_EQ(logins[0].login, "alice");
  EXPECT_EQ(logins[0].password, "");
  EXPECT_EQ(logins[1].login, "bob");
  EXPECT_EQ(logins[1].password, "pw\textra\r");
  EXPECT_EQ(logins[2].password, "\r");

  // The list starts with an entry to show that loading a missing file empties it.
  std::vector<r6app::SavedLogin> none = {{"x", ""}};
  r6app::LoadAccounts(dir / "missing.txt", none);
  EXPECT_TRUE(none.empty());
}

// Before the save the password comes from the line itself; afterwards the line is empty and the
// store answers. Saving "new" moves the password of "old" along with it.
TEST_F(SavedLogins, AnOlderPlainPasswordMovesToTheStoreAtTheNextSave) {
  auto logins = Load("old\tsecret1\n");
  EXPECT_EQ(r6app::SavedPassword(logins[0], &store), "secret1");
  r6app::SaveAccount(path, logins, "new", "secret2", &store);
  EXPECT_EQ(ReadWholeFile(path), "old\t\nnew\t\n");
  EXPECT_EQ(Password("old"), "secret1");
  EXPECT_EQ(Password("new"), "secret2");
  EXPECT_EQ(r6app::SavedPassword(logins[0], &store), "secret1");
}

TEST_F(SavedLogins, WithoutAStoreNoPasswordIsWrittenAndNoneIsLost) {
  store.reachable = false;
  for (r6m::CredentialStore* unreachable : {static_cast<r6m::CredentialStore*>(&store),
                                            static_cast<r6m::CredentialStore*>(nullptr)}) {
    auto logins = Load("old\tsecret1\n");
    r6app::SaveAccount(path, logins, "new", "typed", unreachable);
    EXPECT_EQ(ReadWholeFile(path), "old\tsecret1\nnew\t\n");
    // The typed password was neither stored nor written, so it is gone after this run.
    EXPECT_EQ(r6app::SavedPassword(logins[1], unreachable), "");
  }
  EXPECT_TRUE(store.secrets.empty());
}

TEST_F(SavedLogins, SavingAKnownLoginKeepsItsPlaceAndChangesItsPassword) {
  auto logins = Load("a\t\nb\told\nc\t\n");
  r6app::SaveAccount(path, logins, "b", "newer", &store);
  EXPECT_EQ(ReadWholeFile(path), "a\t\nb\t\nc\t\n");
  EXPECT_EQ(Password("b"), "newer");  // the old plain one does not overwrite it
}

// A sixth login is refused instead of pushing out an older one. A file that already lists seven is
// read in full and not trimmed: "8" is refused, but "7" is listed and can still change its
// password.
TEST_F(SavedLogins, NeverMoreThanFiveAfterASave) {
  auto logins = Load("1\t\n2\t\n3\t\n4\t\n5\t\n");
  r6app::SaveAccount(path, logins, "6", "pw", &store);
  EXPECT_EQ(logins.size(), 5u);
  EXPECT_EQ(ReadWholeFile(path), "1\t\n2\t\n3\t\n4\t\n5\t\n");
  EXPECT_EQ(Password("6"), "");  // a login not listed keeps no secret

  logins = Load("1\t\n2\t\n3\t\n4\t\n5\t\n6\t\n7\t\n");
  EXPECT_EQ(logins.size(), 7u);
  r6app::SaveAccount(path, logins, "8", "pw", &store);
  EXPECT_EQ(logins.size(), 7u);
  r6app::SaveAccount(path, logins, "7", "pw7", &store);
  EXPECT_EQ(Password("7"), "pw7");
}

// The new password cannot be kept anywhere, so the line is left exactly as it was.
TEST_F(SavedLogins, ALoginTypedAgainWithoutAStoreKeepsItsOldPassword) {
  store.reachable = false;
  auto logins = Load("b\told\n");
  r6app::SaveAccount(path, logins, "b", "newer", &store);
  EXPECT_EQ(ReadWholeFile(path), "b\told\n");
}

TEST_F(SavedLogins, ABadFileNeverBreaksLoadingAndALaterSaveIsGood) {
  struct Case {
    std::string text;
    size_t logins;
  };
  const Case cases[] = {
      {"", 0},
      {"no tab", 0},
      {std::string("\0\xff\t\x80\n\x01", 6), 1},  // any bytes before a TAB make a login
      {std::string(2 << 20, 'x') + "\tpw\n", 0},    // far too big to be ours
  };
  for (const Case& c : cases) {
    auto logins = Load(c.text);
    EXPECT_EQ(logins.size(), c.logins);
    // Starting from an empty list, the save has to replace the bad file whole, not add to it.
    logins.clear();
    r6app::SaveAccount(path, logins, "a", "pw", &store);
    EXPECT_EQ(ReadWholeFile(path), "a\t\n");
  }
}

}  // namespace
