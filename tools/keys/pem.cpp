#include "tools/keys/pem.h"

#include <algorithm>
#include <cctype>

#include "crypto/tomcrypt.h"
#include "tools/system/input_error.h"

namespace tools {

static const char kBegin[] = "-----BEGIN ";
static const size_t kLineLength = 64;

static std::string opening(const std::string& label) {
  return kBegin + label + "-----";
}

static std::string closing(const std::string& label) {
  return "-----END " + label + "-----";
}

bool isPem(const std::string& content) {
  return content.find(kBegin) != std::string::npos;
}

// Stores the text between the lines of `label` in *body; returns whether both lines exist.
static bool findBody(const std::string& content, const std::string& label, std::string* body) {
  const size_t begin = content.find(opening(label));
  if (begin == std::string::npos) {
    return false;
  }
  const size_t first = begin + opening(label).size();
  const size_t end = content.find(closing(label), first);
  if (end == std::string::npos) {
    return false;
  }
  *body = content.substr(first, end - first);
  return true;
}

static std::string decoded(std::string body, const std::string& source) {
  const auto isBlank = [](unsigned char c) { return isspace(c) != 0; };
  body.erase(std::remove_if(body.begin(), body.end(), isBlank), body.end());
  unsigned long size = body.size() + 1;
  std::string der(size, '\0');
  const int error =
      base64_strict_decode(reinterpret_cast<const unsigned char*>(body.data()), body.size(),
                           reinterpret_cast<unsigned char*>(der.data()), &size);
  if (error != CRYPT_OK) {
    throw InputError(source +
                     " is damaged: the text between its BEGIN and END lines is not "
                     "Base64");
  }
  der.resize(size);
  return der;
}

std::string privateKeyFromPem(const std::string& content, const std::string& source) {
  std::string body;
  const bool locked = content.find("ENCRYPTED") != std::string::npos;
  if (!locked &&
      (findBody(content, "RSA PRIVATE KEY", &body) || findBody(content, "PRIVATE KEY", &body))) {
    return decoded(body, source);
  }
  if (locked) {
    throw InputError(source +
                     " is protected by a passphrase; decrypt it first, for instance "
                     "with 'openssl pkey -in FILE | quorvane-pack ... -'");
  }
  throw InputError(source +
                   " contains no RSA private key; expected a block that begins with "
                   "'-----BEGIN RSA PRIVATE KEY-----' or '-----BEGIN PRIVATE KEY-----'");
}

std::string pemOf(const std::string& label, const std::string& der) {
  unsigned long size = 4 * ((der.size() + 2) / 3) + 1;
  std::string base64(size, '\0');
  base64_encode(reinterpret_cast<const unsigned char*>(der.data()), der.size(),
                reinterpret_cast<unsigned char*>(base64.data()), &size);
  std::string pem = opening(label) + "\n";
  for (size_t at = 0; at < size; at += kLineLength) {
    pem += base64.substr(at, std::min(kLineLength, size - at)) + "\n";
  }
  return pem + closing(label) + "\n";
}

}  // namespace tools
