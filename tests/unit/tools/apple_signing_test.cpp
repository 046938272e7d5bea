#include "tools/apple/apple_signing.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/files.h"
#include "tests/support/jar_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/apple/jar_libraries.h"
#include "tools/apple/signature_info.h"

namespace {

constexpr char kCertificate[] = "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n";
constexpr char kKey[] = "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n";

class AppleSigningFaults : public ::testing::Test {
 protected:
  AppleSigningFaults() {
    test::writeFile(folder / "both.pem", std::string(kCertificate) + kKey);
    test::writeFile(folder / "certificate.pem", kCertificate);
    test::writeFile(folder / "key.pem", kKey);
    test::writeFile(
        folder / "secret.pem",
        "-----BEGIN ENCRYPTED PRIVATE KEY-----\nAAAA\n-----END ENCRYPTED PRIVATE KEY-----\n");
    test::writeFile(folder / "both.p12", "binary");
    test::writeFile(folder / "notary.json", "{}");
  }

  test::TempFolder folder;
  tools::AppleSigning signing;
};

TEST_F(AppleSigningFaults, AreNoneInWhatBelongsTogether) {
  EXPECT_EQ("", faultOf(signing));
  signing.identity = "Developer ID Application: Example";
  signing.notaryProfile = "profile";
  EXPECT_EQ("", faultOf(signing));
  signing = {};
  signing.certificate = folder / "both.pem";
  signing.notaryKey = folder / "notary.json";
  EXPECT_EQ("", faultOf(signing));
  signing.certificate = folder / "certificate.pem";
  signing.key = folder / "key.pem";
  EXPECT_EQ("", faultOf(signing));
  signing.certificate = folder / "both.p12";
  signing.key = "";
  signing.passwordFile = folder / "notary.json";
  EXPECT_EQ("", faultOf(signing));
}

TEST_F(AppleSigningFaults, NameAMissingFile) {
  signing.certificate = folder / "absent.p12";
  EXPECT_EQ("certificate names " + signing.certificate + ", which is not an existing file",
            faultOf(signing));
}

TEST_F(AppleSigningFaults, NameWhatContradictsItself) {
  signing.certificate = folder / "both.pem";
  signing.identity = "Developer ID";
  EXPECT_NE(std::string::npos, faultOf(signing).find("'identity'")) << faultOf(signing);
  signing.identity = "";
  signing.passwordFile = folder / "key.pem";
  EXPECT_NE(std::string::npos, faultOf(signing).find("'password_file'")) << faultOf(signing);
  signing.passwordFile = "";
  signing.notaryProfile = "profile";
  EXPECT_NE(std::string::npos, faultOf(signing).find("'notary_profile'")) << faultOf(signing);
  signing.notaryProfile = "";
  signing.notaryKey = folder / "notary.json";
  signing.hasTimestamp = false;
  EXPECT_NE(std::string::npos, faultOf(signing).find("timestamp")) << faultOf(signing);
  signing.hasTimestamp = true;
  signing.certificate = "";
  EXPECT_NE(std::string::npos, faultOf(signing).find("'certificate'")) << faultOf(signing);
  signing.notaryKey = "";
  signing.key = folder / "key.pem";
  EXPECT_NE(std::string::npos, faultOf(signing).find("'key'")) << faultOf(signing);
}

TEST_F(AppleSigningFaults, NamePemFilesThatCannotSign) {
  signing.certificate = folder / "key.pem";
  EXPECT_NE(std::string::npos, faultOf(signing).find("has no certificate")) << faultOf(signing);
  signing.certificate = folder / "certificate.pem";
  EXPECT_NE(std::string::npos, faultOf(signing).find("private key")) << faultOf(signing);
  signing.key = folder / "secret.pem";
  EXPECT_NE(std::string::npos, faultOf(signing).find("password")) << faultOf(signing);
}

TEST_F(AppleSigningFaults, NameAnEntitlementThatNoPropertyListHolds) {
  signing.entitlements["org.example.list"] = std::vector<std::string>{"one", "\x01"};
  EXPECT_EQ(
      "entitlements: \"org.example.list\" has a control character, which a property list cannot "
      "hold",
      faultOf(signing));
  signing.entitlements = {{"\xff", true}};
  EXPECT_EQ("entitlements: \"\xff\" is not UTF-8", faultOf(signing));
  signing.entitlements = {{"org.example.text", std::string("one\ntwo")}};
  EXPECT_EQ("", faultOf(signing));
}

TEST(EntitlementsText, HasWhatAJvmNeedsAndNoMore) {
  EXPECT_EQ(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n"
      "\t<key>com.apple.security.cs.allow-jit</key>\n\t<true/>\n"
      "\t<key>com.apple.security.cs.allow-unsigned-executable-memory</key>\n\t<true/>\n"
      "\t<key>com.apple.security.cs.disable-library-validation</key>\n\t<true/>\n"
      "</dict>\n</plist>\n",
      tools::entitlementsText({}));
}

TEST(EntitlementsText, TakesMoreOfThemAndLeavesOutWhatIsFalse) {
  const std::string text =
      tools::entitlementsText({{"com.apple.security.cs.disable-library-validation", false},
                               {"com.apple.security.device.camera", true},
                               {"name", std::string("a < b & c")},
                               {"list", std::vector<std::string>{"one", "two"}}});
  EXPECT_EQ(std::string::npos, text.find("disable-library-validation"));
  for (const char* part : {"<key>com.apple.security.device.camera</key>\n\t<true/>",
                           "<key>name</key>\n\t<string>a &lt; b &amp; c</string>",
                           "<key>list</key>\n\t<array>\n\t\t<string>one</string>\n\t\t<string>two</"
                           "string>\n\t</array>"}) {
    EXPECT_NE(std::string::npos, text.find(part)) << part;
  }
}

const char kInfoStart[] =
    "- path: java\n  entity:\n    mach_o:\n      signature:\n        blobs:\n"
    "        - slot: CodeDirectory (0)\n"
    "          sha256: 1111111111111111111111111111111111111111111111111111111111111111\n"
    "        cms:\n          certificates:\n"
    "          - subject: 'CN=Root'\n            issuer: 'CN=Root'\n"
    "            chains_to_apple_root_ca: true\n"
    "          - subject: 'CN=Developer ID Application: Example, OU=TEAM'\n"
    "            issuer: CN=Middle\n            chains_to_apple_root_ca: true\n"
    "          signers:\n          - issuer: CN=Middle\n"
    "            message_digest: "
    "29f244d20e24219c12ed8cec234b07801e4f376396ecfb92e6c25d9c97d76e33\n"
    "            cdhash_digests:\n            - - 2.16.840.1.101.3.4.2.1\n"
    "              - 39f244d20e24219c12ed8cec234b07801e4f376396ecfb92e6c25d9c97d76e33\n";

TEST(SignatureInfo, NamesTheSignersCertificateAndWhatItSigned) {
  const tools::SignatureInfo info =
      tools::parseSignatureInfo(std::string(kInfoStart) + "            signature_verifies: true\n");
  EXPECT_EQ("CN=Developer ID Application: Example, OU=TEAM", info.signer);
  EXPECT_TRUE(info.isVerified);
  EXPECT_TRUE(info.isFromApple);
  EXPECT_FALSE(info.hasTimestamp);
  EXPECT_EQ((std::vector<std::string>{
                "29f244d20e24219c12ed8cec234b07801e4f376396ecfb92e6c25d9c97d76e33",
                "39f244d20e24219c12ed8cec234b07801e4f376396ecfb92e6c25d9c97d76e33"}),
            info.digests);
}

TEST(SignatureInfo, DoesNotTakeTheTimeServersWordForTheSigners) {
  const tools::SignatureInfo info = tools::parseSignatureInfo(
      std::string(kInfoStart) +
      "            signature_verifies: false\n            time_stamp_token:\n"
      "              signers:\n              - issuer: CN=Time\n"
      "                signature_verifies: true\n");
  EXPECT_FALSE(info.isVerified);
  EXPECT_TRUE(info.hasTimestamp);
}

TEST(SignatureInfo, OfAnAdHocSignatureIsEmpty) {
  const tools::SignatureInfo info =
      tools::parseSignatureInfo("- path: java\n  entity:\n    mach_o:\n      signature:\n");
  EXPECT_EQ("", info.signer);
  EXPECT_FALSE(info.isVerified);
}

TEST(SignatureInfo, IgnoresAWordAboutAppleThatBelongsToNoCertificate) {
  const tools::SignatureInfo info = tools::parseSignatureInfo(
      "      signature:\n        cms:\n          certificates:\n"
      "            chains_to_apple_root_ca: true\n"
      "          - subject: CN=Example\n            issuer: CN=Middle\n"
      "          signers:\n          - issuer: CN=Middle\n");
  EXPECT_EQ("CN=Example", info.signer);
  EXPECT_FALSE(info.isFromApple);
}

TEST(NativeLibrariesInAJar, AreFoundByName) {
  const test::TempFolder folder;
  test::writeFile(folder / "a.jar", test::jarOf({{"org/Main.class", "x"},
                                                 {"natives/b.dylib", "x"},
                                                 {"a.jnilib", "x"},
                                                 {"natives/c.so", "x"}}));
  EXPECT_EQ((std::vector<std::string>{"a.jnilib", "natives/b.dylib"}),
            tools::nativeLibrariesIn(folder / "a.jar"));
}

TEST(NativeLibrariesInAJar, AreFoundBehindAScriptAndInAnyCase) {
  const test::TempFolder folder;
  test::writeFile(folder / "a.jar", "#!/bin/sh\n" + test::jarOf({{"A.DYLIB", "x"}}));
  EXPECT_EQ(std::vector<std::string>{"A.DYLIB"}, tools::nativeLibrariesIn(folder / "a.jar"));
}

TEST(NativeLibrariesInAJar, AreNoneInWhatIsNoJarOrBreaksOff) {
  const test::TempFolder folder;
  const std::string whole = test::jarOf({{"a.dylib", "x"}});
  for (size_t size = 0; size < whole.size(); ++size) {
    test::writeFile(folder / "a.jar", whole.substr(0, size));
    EXPECT_EQ(std::vector<std::string>{}, tools::nativeLibrariesIn(folder / "a.jar")) << size;
  }
}

}  // namespace
