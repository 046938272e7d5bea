#include "tools/keys/signing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "crypto/keccak.h"
#include "crypto/mixed_hash.h"
#include "crypto/signature.h"
#include "crypto/tomcrypt.h"
#include "tests/support/files.h"
#include "tests/support/hex_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_keys.h"
#include "tools/keys/pem.h"
#include "tools/system/input_error.h"

namespace {

const unsigned char* bytesOf(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::string digestOf(char fill) {
  return std::string(MIXED_DIGEST_SIZE, fill);
}

bool productVerifies(const std::string& publicKeyDer, const std::string& signature,
                     const std::string& digest) {
  const std::unique_ptr<Rsa_key, decltype(&freePublicKey)> key(
      loadDEREncodedPublicKey(bytesOf(publicKeyDer), static_cast<int>(publicKeyDer.size())),
      freePublicKey);
  return key != nullptr && verifySignature(bytesOf(signature), static_cast<int>(signature.size()),
                                           bytesOf(digest), key.get());
}

std::string keyTextError(const std::string& content) {
  try {
    tools::SigningKey::parse(content, "the.key");
  } catch (const tools::InputError& error) {
    return error.what();
  }
  return "";
}

TEST(SigningKey, NewlyMadeSignsWhatTheProductVerifies) {
  const auto key = tools::SigningKey::generate(2048);
  EXPECT_EQ(2048, key.bits());
  const std::string digest = digestOf('d');
  EXPECT_TRUE(productVerifies(key.publicKeyDer(), key.sign(bytesOf(digest)), digest));
  EXPECT_FALSE(productVerifies(key.publicKeyDer(), key.sign(bytesOf(digest)), digestOf('e')));
}

TEST(SigningKey, NewlyMadeIsAnotherEachTime) {
  EXPECT_NE(tools::SigningKey::generate(2048).publicKeyHex(),
            tools::SigningKey::generate(2048).publicKeyHex());
}

TEST(SigningKey, OfASizeOutsideOfTheLimitsIsNotMade) {
  for (const int bits : {-1, 0, 1024, 2047, 2040, 2056, 4097, 8192}) {
    EXPECT_THROW(tools::SigningKey::generate(bits), tools::InputError) << bits;
  }
}

TEST(SigningKey, PublicHalfIsHexadecimalTextOfTheDerForm) {
  const auto key = tools::SigningKey::read(test::keyFile("first"));
  EXPECT_EQ(test::hexOf(key.publicKeyDer()), key.publicKeyHex());
  EXPECT_EQ("30820122300d06092a864886f70d01010105000382010f00", key.publicKeyHex().substr(0, 48));
}

TEST(SigningKey, WrittenAsPemIsReadBackAsTheSameKey) {
  const auto key = tools::SigningKey::read(test::keyFile("first"));
  const auto again = tools::SigningKey::parse(key.privateKeyPem(), "again");
  EXPECT_EQ(key.privateKeyPem(), again.privateKeyPem());
  EXPECT_EQ(key.publicKeyHex(), again.publicKeyHex());
}

TEST(SigningKey, IsReadFromDerAsFromPem) {
  const std::string pem = test::readFile(test::keyFile("first"));
  const auto key = tools::SigningKey::parse(tools::privateKeyFromPem(pem, "first"), "first.der");
  EXPECT_EQ(tools::SigningKey::parse(pem, "first").publicKeyHex(), key.publicKeyHex());
}

TEST(SigningKey, IsReadFromPkcs8InBothForms) {
  const std::string pem = test::readFile(QUORVANE_SOURCE "/tests/data/keys/first_pkcs8.pem");
  const std::string wanted = tools::SigningKey::read(test::keyFile("first")).publicKeyHex();
  EXPECT_EQ(wanted, tools::SigningKey::parse(pem, "pem").publicKeyHex());
  const std::string der = tools::privateKeyFromPem(pem, "pem");
  EXPECT_EQ(wanted, tools::SigningKey::parse(der, "der").publicKeyHex());
}

TEST(SigningKey, IsReadFromPemWithOtherLineEnds) {
  std::string pem;
  for (const char c : test::readFile(test::keyFile("first"))) {
    pem += c == '\n' ? "\r\n" : std::string(1, c);
  }
  EXPECT_EQ(tools::SigningKey::read(test::keyFile("first")).publicKeyHex(),
            tools::SigningKey::parse(pem, "pem").publicKeyHex());
}

TEST(SigningKey, WithoutAKeyInItIsAnInputErrorThatNamesTheSource) {
  EXPECT_EQ(
      "the.key contains no readable RSA key; expected a private key in PEM or DER form, as "
      "'quorvane-pack key new' writes it",
      keyTextError("nothing of the kind"));
  EXPECT_NE("", keyTextError(""));
  EXPECT_NE("", keyTextError(std::string(2000, '\0')));
}

TEST(SigningKey, CutShortAnywhereIsAnInputError) {
  const std::string pem = test::readFile(test::keyFile("first"));
  const std::string der = tools::privateKeyFromPem(pem, "first");
  const size_t endLine = pem.find("-----END RSA PRIVATE KEY-----") + 29;
  for (size_t size = 0; size < endLine; size += 37) {
    EXPECT_NE("", keyTextError(pem.substr(0, size))) << size;
  }
  for (size_t size = 0; size < der.size(); size += 37) {
    EXPECT_NE("", keyTextError(der.substr(0, size))) << size;
  }
}

TEST(SigningKey, WithADamagedBodyIsAnInputError) {
  std::string pem = test::readFile(test::keyFile("first"));
  pem[pem.find("KEY-----\n") + 20] = '!';
  EXPECT_EQ("the.key is damaged: the text between its BEGIN and END lines is not Base64",
            keyTextError(pem));
}

TEST(SigningKey, OfWhichOnlyThePublicHalfIsThereIsAnInputError) {
  const auto key = tools::SigningKey::read(test::keyFile("first"));
  EXPECT_EQ("the.key contains a public key; signing needs the private one",
            keyTextError(key.publicKeyDer()));
  EXPECT_EQ(
      "the.key contains no RSA private key; expected a block that begins with "
      "'-----BEGIN RSA PRIVATE KEY-----' or '-----BEGIN PRIVATE KEY-----'",
      keyTextError(tools::pemOf("PUBLIC KEY", key.publicKeyDer())));
}

TEST(SigningKey, LockedByAPassphraseIsAnInputErrorThatSaysHowToUnlock) {
  for (const char* label : {"ENCRYPTED PRIVATE KEY", "RSA PRIVATE KEY"}) {
    const std::string error =
        keyTextError(tools::pemOf(label, "Proc-Type: 4,ENCRYPTED") + "Proc-Type: 4,ENCRYPTED\n");
    EXPECT_NE(std::string::npos, error.find("is protected by a passphrase")) << error;
    EXPECT_NE(std::string::npos, error.find("openssl pkey")) << error;
  }
}

TEST(SigningKey, SmallerThanTheLimitIsAnInputError) {
  EXPECT_EQ("the.key contains a key of 1040 bits; at least 2048 are needed",
            keyTextError(test::readFile(test::keyFile("modulus_1040"))));
}

TEST(SigningKey, InAFileThatIsNotThereIsAnInputError) {
  const test::TempFolder folder;
  EXPECT_THROW(tools::SigningKey::read(folder / "none"), tools::InputError);
  EXPECT_THROW(tools::SigningKey::read(folder.path()), tools::InputError);
}

TEST(SigningKey, InAFileFarTooLongIsAnInputError) {
  const test::TempFolder folder;
  const std::string pem = test::readFile(test::keyFile("first"));
  test::writeFile(folder / "long", pem + std::string(70000, ' '), 0600);
  EXPECT_THROW(tools::SigningKey::read(folder / "long"), tools::InputError);
}

TEST(Sign, GivesTheSameBytesForTheSameKeyAndDigest) {
  const std::string digest = digestOf('d');
  const auto key = tools::SigningKey::read(test::keyFile("first"));
  const auto again = tools::SigningKey::read(QUORVANE_SOURCE "/tests/data/keys/first_pkcs8.pem");
  EXPECT_EQ(key.signatureHex(bytesOf(digest)), key.signatureHex(bytesOf(digest)));
  EXPECT_EQ(key.signatureHex(bytesOf(digest)), again.signatureHex(bytesOf(digest)));
}

TEST(Sign, GivesLowerCaseHexadecimalTextAsLongAsTwiceTheModulus) {
  const std::string digest = digestOf('d');
  const auto key = tools::SigningKey::read(test::keyFile("first"));
  EXPECT_EQ(test::hexOf(key.sign(bytesOf(digest))), key.signatureHex(bytesOf(digest)));
  EXPECT_EQ(512u, key.signatureHex(bytesOf(digest)).size());
}

// The mask generation of PKCS #1 with the mixed hash, from its definition.
std::string maskOf(const std::string& seed, size_t size) {
  std::string mask;
  for (char counter = 0; mask.size() < size; ++counter) {
    const std::string input = seed + std::string(3, '\0') + counter;
    unsigned char digest[MIXED_DIGEST_SIZE];
    Hash_state sha256;
    sha256_init(&sha256);
    sha256_process(&sha256, bytesOf(input), input.size());
    sha256_done(&sha256, digest);
    crypto_hash(digest + 32, bytesOf(input), input.size());
    mask.append(reinterpret_cast<char*>(digest), sizeof digest);
  }
  return mask.substr(0, size);
}

// What the public key makes of a signature, without any padding taken off.
std::string opened(const std::string& publicKeyDer, const std::string& signature) {
  Rsa_key key;
  EXPECT_EQ(CRYPT_OK, rsa_import(bytesOf(publicKeyDer), publicKeyDer.size(), &key));
  std::string message(signature.size(), '\0');
  unsigned long size = message.size();
  EXPECT_EQ(CRYPT_OK,
            rsa_exptmod(bytesOf(signature), signature.size(),
                        reinterpret_cast<unsigned char*>(message.data()), &size, PK_PUBLIC, &key));
  rsa_free(&key);
  return message;
}

struct Opened {
  std::string maskedBlock;
  std::string block;
  std::string hash;
  std::string salt;
};

// An encoded message of 256 bytes: the masked block, the hash, and the byte bc.
Opened openedOf(const tools::SigningKey& key, const std::string& digest) {
  const std::string message = opened(key.publicKeyDer(), key.sign(bytesOf(digest)));
  EXPECT_EQ('\xbc', message.back());
  Opened parts;
  parts.maskedBlock = message.substr(0, 256 - 64 - 1);
  parts.hash = message.substr(256 - 64 - 1, 64);
  parts.block = maskOf(parts.hash, parts.maskedBlock.size());
  for (size_t i = 0; i < parts.block.size(); ++i) {
    parts.block[i] ^= parts.maskedBlock[i];
  }
  parts.block[0] &= 0x7f;
  parts.salt = parts.block.substr(parts.block.size() - 64);
  return parts;
}

TEST(Sign, EncodesAsPkcs1PssDoesWithTheMixedHashAndASaltOf64Bytes) {
  const auto key = tools::SigningKey::read(test::keyFile("first"));
  const std::string digest = digestOf('d');
  const Opened parts = openedOf(key, digest);
  EXPECT_EQ(0, parts.maskedBlock[0] & 0x80);
  EXPECT_EQ(std::string(parts.block.size() - 65, '\0') + '\x01' + parts.salt, parts.block);
  const std::string input = std::string(8, '\0') + digest + parts.salt;
  Hash_state state;
  ASSERT_TRUE(initHash(&state));
  ASSERT_TRUE(updateHash(&state, bytesOf(input), static_cast<int>(input.size())));
  const std::unique_ptr<unsigned char, decltype(&free)> hash(doFinal(&state), free);
  EXPECT_EQ(test::hexOf(hash.get(), 64), test::hexOf(parts.hash));
}

TEST(Sign, TakesAnotherSaltForAnotherDigestOrKey) {
  const auto first = tools::SigningKey::read(test::keyFile("first"));
  const auto second = tools::SigningKey::read(test::keyFile("second"));
  const std::string salt = openedOf(first, digestOf('d')).salt;
  EXPECT_NE(salt, openedOf(first, digestOf('e')).salt);
  EXPECT_NE(salt, openedOf(second, digestOf('d')).salt);
}

}  // namespace
