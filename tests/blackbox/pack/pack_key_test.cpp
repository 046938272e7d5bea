#include <gtest/gtest.h>

#include <string>

#include "tests/blackbox/pack/transcript.h"
#include "tests/support/files.h"
#include "tests/support/hex_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_keys.h"

using test::runPack;
using test::runShell;

namespace {

TEST(PackKeyNew, WritesAPrivateKeyForItsOwnerAloneAndPrintsThePublicOne) {
  const test::TempFolder folder;
  const std::string path = folder / "release.key";
  const test::Transcript made = runPack({"key", "new", path, "--bits", "2048"});
  made.ends(0);
  EXPECT_EQ(0600u, test::modeOf(path));
  EXPECT_EQ("-----BEGIN RSA PRIVATE KEY-----", test::linesOf(test::readFile(path)).front());
  EXPECT_EQ(
      "Wrote a private key of 2048 bits to " + path + ". Keep it safe and do not publish it.\n",
      made.err);
  runPack({"key", "show", path}).ends(0).prints(made.out).reports("");
}

TEST(PackKeyNew, MakesAKeyThatOpensslTakesForASoundOne) {
  const test::TempFolder folder;
  ASSERT_TRUE(runPack({"key", "new", folder / "a.key", "--bits", "2048"}).succeeded());
  runShell("", "openssl rsa -check -noout -in '" + folder / "a.key" + "'").ends(0);
}

TEST(PackKeyNew, DoesNotReplaceAFile) {
  const test::TempFolder folder;
  test::writeFile(folder / "a.key", "older");
  runPack({"key", "new", folder / "a.key", "--bits", "2048"})
      .fails(
          "the key file " + folder / "a.key" +
          " cannot be created: File exists; choose another name, an existing key is never replaced")
      .prints("");
  EXPECT_EQ("older", test::readFile(folder / "a.key"));
}

TEST(PackKeyNew, OfTooFewBitsEndsWith2AndMakesNoFile) {
  const test::TempFolder folder;
  runPack({"key", "new", folder / "a.key", "--bits", "1024"})
      .isMisused(
          "a key of 1024 bits cannot be made; choose from 2048 to 4096 bits, a multiple of 16\n")
      .leavesNo(folder / "a.key");
}

TEST(PackKeyShow, PrintsThePublicKeyAsOpensslDoes) {
  const test::Transcript shown = runPack({"key", "show", test::keyFile("first")});
  const test::Transcript openssl =
      runShell("", "openssl rsa -pubout -outform DER -in '" + test::keyFile("first") + "'");
  shown.ends(0).prints(test::hexOf(openssl.out) + "\n");
}

TEST(PackKeyShow, ReadsStandardInput) {
  runShell("", "quorvane-pack key show - < '" + test::keyFile("first") + "'")
      .ends(0)
      .prints(runPack({"key", "show", test::keyFile("first")}).out);
}

TEST(PackKeyShow, WarnsWhenOthersMayReadTheKey) {
  const test::TempFolder folder;
  const std::string key = test::readFile(test::keyFile("first"));
  test::writeFile(folder / "open.key", key, 0644);
  runPack({"key", "show", folder / "open.key"})
      .reports("quorvane-pack: other users can read " + folder / "open.key" +
               "; run 'chmod 600' on it\n");
  test::writeFile(folder / "closed.key", key, 0600);
  runPack({"key", "show", folder / "closed.key"}).reports("");
}

TEST(PackKeyShow, OfWhatIsNoKeyIsAnInputError) {
  const test::TempFolder folder;
  test::writeFile(folder / "a.key", "no key");
  runPack({"key", "show", folder / "a.key"})
      .fails(folder / "a.key" +
             " contains no readable RSA key; expected a private key in PEM or DER form, as "
             "'quorvane-pack key new' writes it")
      .prints("");
}

TEST(PackKey, UsedWronglyEndsWith2) {
  runPack({"key"}).ends(2);
  runPack({"key", "new"}).ends(2);
  runPack({"key", "show"}).ends(2);
  runPack({"key", "new", "a", "--bits", "many"}).ends(2);
  runPack({"key", "lose"}).ends(2);
}

TEST(PackKey, HelpGivesAnExample) {
  runPack({"key", "new", "--help"}).ends(0).mentions("quorvane-pack key new release.key");
}

}  // namespace
