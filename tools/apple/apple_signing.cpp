#include "tools/apple/apple_signing.h"

#include <filesystem>
#include <utility>

#include "tools/bundle/plist.h"
#include "tools/keys/pem.h"
#include "tools/system/whole_file.h"

namespace fs = std::filesystem;

namespace tools {

bool isPkcs12(const std::string& certificate) {
  return !certificate.empty() && !isPem(readWhole(certificate));
}

static std::string faultOfFiles(const AppleSigning& signing) {
  const std::pair<const char*, const std::string*> files[] = {
      {"certificate", &signing.certificate},
      {"key", &signing.key},
      {"password_file", &signing.passwordFile},
      {"notary_key", &signing.notaryKey}};
  for (const auto& [name, path] : files) {
    std::error_code ignored;
    if (!path->empty() && !fs::is_regular_file(*path, ignored)) {
      return std::string(name) + " names " + *path + ", which is not an existing file";
    }
  }
  return "";
}

// The tool takes a PEM file that it cannot use for one without keys, and signs ad hoc.
static std::string faultOfPem(const AppleSigning& signing) {
  if (signing.certificate.empty() || isPkcs12(signing.certificate)) {
    return "";
  }
  const std::string certificate = readWhole(signing.certificate);
  if (certificate.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
    return "certificate names " + signing.certificate + ", which has no certificate";
  }
  const std::string text = signing.key.empty() ? certificate : readWhole(signing.key);
  const std::string source = signing.key.empty() ? signing.certificate : signing.key;
  if (text.find("-----BEGIN ENCRYPTED PRIVATE KEY-----") != std::string::npos) {
    return "the key in " + source +
           " is protected by a password, which is possible only in a PKCS #12 file";
  }
  if (text.find("-----BEGIN PRIVATE KEY-----") == std::string::npos &&
      text.find("-----BEGIN RSA PRIVATE KEY-----") == std::string::npos) {
    return "needs the certificate's private key: " + source + " has none; name it with 'key'";
  }
  return "";
}

static std::string faultOfCertificate(const AppleSigning& signing) {
  if (!signing.certificate.empty() && !signing.identity.empty()) {
    return "has both 'certificate', a file, and 'identity', which is in a Mac's keychain; remove "
           "one of them";
  }
  if (!signing.key.empty() && (signing.certificate.empty() || isPkcs12(signing.certificate))) {
    return "has 'key', which belongs to a 'certificate' in PEM form";
  }
  if (!signing.passwordFile.empty() && !isPkcs12(signing.certificate)) {
    return "has 'password_file', which belongs to a 'certificate' that is a PKCS #12 file";
  }
  return "";
}

static std::string faultOfNotary(const AppleSigning& signing) {
  if (signing.notaryKey.empty() && signing.notaryProfile.empty()) {
    return "";
  }
  if (!signing.notaryKey.empty() && signing.certificate.empty()) {
    return "has 'notary_key', which needs a 'certificate': an ad-hoc signature is not notarised";
  }
  if (!signing.notaryProfile.empty() && signing.identity.empty()) {
    return "has 'notary_profile', which needs an 'identity'; with a 'certificate' it is "
           "'notary_key'";
  }
  return signing.hasTimestamp ? ""
                              : "has timestamp = false, and only what has one can be notarised";
}

static PlistValue plistValueOf(const EntitlementValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return plistString(*text);
  }
  if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
    return plistStrings(*texts);
  }
  return plistBoolean(std::get<bool>(value));
}

static std::string faultOfEntitlements(const AppleSigning& signing) {
  for (const auto& [name, value] : signing.entitlements) {
    const std::string ofName = faultOfPlistText(name);
    const std::string fault = ofName.empty() ? faultOfPlist(plistValueOf(value)) : ofName;
    if (!fault.empty()) {
      return "entitlements: \"" + name + "\" " + fault;
    }
  }
  return "";
}

std::string faultOf(const AppleSigning& signing) {
  for (const auto& find :
       {faultOfFiles, faultOfCertificate, faultOfNotary, faultOfPem, faultOfEntitlements}) {
    const std::string fault = find(signing);
    if (!fault.empty()) {
      return fault;
    }
  }
  return "";
}

std::string entitlementsText(const Entitlements& more) {
  // A JVM writes code while it runs, and loads a runtime, and the libraries of an application, that
  // others have signed. It needs no variables that make the loader take other libraries: anyone who
  // can set them could put code into the application.
  Entitlements all = {{"com.apple.security.cs.allow-jit", true},
                      {"com.apple.security.cs.allow-unsigned-executable-memory", true},
                      {"com.apple.security.cs.disable-library-validation", true}};
  for (const auto& [name, value] : more) {
    all[name] = value;
  }
  PlistTable table;
  for (const auto& [name, value] : all) {
    const bool* isOn = std::get_if<bool>(&value);
    if (isOn == nullptr || *isOn) {
      setEntry(&table, name, plistValueOf(value));
    }
  }
  return encodePlist(table);
}

}  // namespace tools
