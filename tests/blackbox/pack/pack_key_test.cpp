#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/hex_text.h"
#include "tests/support/process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_keys.h"

namespace {

const char kPack[] = QUORVANE_BIN "/quorvane-pack";

test::Result pack(const std::vector<std::string>& arguments) {
  test::Command command;
  command.arguments = {kPack};
  command.arguments.insert(command.arguments.end(), arguments.begin(), arguments.end());
  return test::run(command);
}

test::Result shell(const std::string& line) {
  return test::run({{"/bin/sh", "-c", line}, {}, {}, "", 60});
}

TEST(PackKeyNew, WritesAPrivateKeyForItsOwnerAloneAndPrintsThePublicOne) {
  const test::TempFolder folder;
  const std::string path = folder / "release.key";
  const test::Result made = pack({"key", "new", path, "--bits", "2048"});
  EXPECT_EQ(0, made.status) << made.err;
  EXPECT_EQ(0600u, test::modeOf(path));
  EXPECT_EQ("-----BEGIN RSA PRIVATE KEY-----", test::linesOf(test::readFile(path)).front());
  EXPECT_EQ(
      "Wrote a private key of 2048 bits to " + path + ". Keep it safe and do not publish it.\n",
      made.err);
  const test::Result shown = pack({"key", "show", path});
  EXPECT_EQ(0, shown.status);
  EXPECT_EQ(made.out, shown.out);
  EXPECT_EQ("", shown.err);
}

TEST(PackKeyNew, MakesAKeyThatOpensslTakesForASoundOne) {
  const test::TempFolder folder;
  ASSERT_EQ(0, pack({"key", "new", folder / "a.key", "--bits", "2048"}).status);
  EXPECT_EQ(0, shell("openssl rsa -check -noout -in '" + folder / "a.key" + "'").status);
}

TEST(PackKeyNew, DoesNotReplaceAFile) {
  const test::TempFolder folder;
  test::writeFile(folder / "a.key", "older");
  const test::Result result = pack({"key", "new", folder / "a.key", "--bits", "2048"});
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("quorvane-pack: the key file " + folder / "a.key" +
                " cannot be created: File exists; choose another name, an existing key is never "
                "replaced\n",
            result.err);
  EXPECT_EQ("", result.out);
  EXPECT_EQ("older", test::readFile(folder / "a.key"));
}

TEST(PackKeyNew, OfTooFewBitsEndsWith2AndMakesNoFile) {
  const test::TempFolder folder;
  const test::Result result = pack({"key", "new", folder / "a.key", "--bits", "1024"});
  EXPECT_EQ(2, result.status);
  EXPECT_EQ(0u, result.err.find("a key of 1024 bits cannot be made; choose from 2048 to 4096 bits, "
                                "a multiple of 16\n"))
      << result.err;
  EXPECT_FALSE(test::exists(folder / "a.key"));
}

TEST(PackKeyShow, PrintsThePublicKeyAsOpensslDoes) {
  const test::Result shown = pack({"key", "show", test::keyFile("first")});
  const test::Result openssl =
      shell("openssl rsa -pubout -outform DER -in '" + test::keyFile("first") + "'");
  EXPECT_EQ(0, shown.status);
  EXPECT_EQ(test::hexOf(openssl.out) + "\n", shown.out);
}

TEST(PackKeyShow, ReadsStandardInput) {
  const test::Result shown =
      shell(std::string("'") + kPack + "' key show - < '" + test::keyFile("first") + "'");
  EXPECT_EQ(0, shown.status);
  EXPECT_EQ(pack({"key", "show", test::keyFile("first")}).out, shown.out);
}

TEST(PackKeyShow, WarnsWhenOthersMayReadTheKey) {
  const test::TempFolder folder;
  const std::string key = test::readFile(test::keyFile("first"));
  test::writeFile(folder / "open.key", key, 0644);
  EXPECT_EQ(
      "quorvane-pack: other users can read " + folder / "open.key" + "; run 'chmod 600' on it\n",
      pack({"key", "show", folder / "open.key"}).err);
  test::writeFile(folder / "closed.key", key, 0600);
  EXPECT_EQ("", pack({"key", "show", folder / "closed.key"}).err);
}

TEST(PackKeyShow, OfWhatIsNoKeyIsAnInputError) {
  const test::TempFolder folder;
  test::writeFile(folder / "a.key", "no key");
  const test::Result result = pack({"key", "show", folder / "a.key"});
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("quorvane-pack: " + folder / "a.key" +
                " contains no readable RSA key; expected a private key in PEM or DER form, as "
                "'quorvane-pack key new' writes it\n",
            result.err);
  EXPECT_EQ("", result.out);
}

TEST(PackKey, UsedWronglyEndsWith2) {
  EXPECT_EQ(2, pack({"key"}).status);
  EXPECT_EQ(2, pack({"key", "new"}).status);
  EXPECT_EQ(2, pack({"key", "show"}).status);
  EXPECT_EQ(2, pack({"key", "new", "a", "--bits", "many"}).status);
  EXPECT_EQ(2, pack({"key", "lose"}).status);
}

TEST(PackKey, HelpGivesAnExample) {
  const test::Result help = pack({"key", "new", "--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("quorvane-pack key new release.key"));
}

}  // namespace
