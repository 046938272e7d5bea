#include "tools/apple/apple_signing.h"

#include <filesystem>
#include <sstream>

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

std::string faultOf(const AppleSigning& signing) {
  for (const auto& find : {faultOfFiles, faultOfCertificate, faultOfNotary, faultOfPem}) {
    const std::string fault = find(signing);
    if (!fault.empty()) {
      return fault;
    }
  }
  return "";
}

static std::string escaped(const std::string& text) {
  std::string xml;
  for (const char c : text) {
    xml += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  }
  return xml;
}

static std::string stringText(const std::string& text) {
  return "<string>" + escaped(text) + "</string>";
}

static std::string valueText(const EntitlementValue& value) {
  if (const std::string* text = std::get_if<std::string>(&value)) {
    return stringText(*text);
  }
  if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
    std::string items;
    for (const std::string& item : *list) {
      items += stringText(item);
    }
    return "<array>" + items + "</array>";
  }
  return "<true/>";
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
  std::ostringstream text;
  text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
          "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [name, value] : all) {
    const bool* isOn = std::get_if<bool>(&value);
    if (isOn == nullptr || *isOn) {
      text << "\t<key>" << escaped(name) << "</key>\n\t" << valueText(value) << "\n";
    }
  }
  text << "</dict>\n</plist>\n";
  return text.str();
}

}  // namespace tools
