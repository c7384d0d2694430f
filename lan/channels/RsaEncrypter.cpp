/*
 * Keeps one current public key behind a mutex and encrypts with it. An import checks the length,
 * parses the XML, refuses a DOCTYPE or a foreign root, decodes the two numbers and builds the new
 * key, and only then swaps it in. Encryption and the size queries take their own reference through
 * Current, so they never hold the lock while they work.
 */
#include "lan/channels/RsaEncrypter.h"

#include <pugixml.hpp>

#include <cstring>

#include "lan/channels/Base64.h"
#include "lan/channels/RsaParameters.h"

namespace lan {
namespace {

// The text of all text and CDATA nodes below `node`, in document order.
std::string InnerText(const pugi::xml_node& node) {
  std::string text;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    } else if (child.type() == pugi::node_element) {
      // Text in nested elements counts too: AB<x>CD</x> yields ABCD.
      text += InnerText(child);
    }
  }
  return text;
}

}  // namespace

RsaEncrypter::RsaEncrypter() {
  std::string error;
  _rsa = RsaKey::Generate(RsaParameters::kDefaultKeyBits, error);
}

std::shared_ptr<const RsaKey> RsaEncrypter::Current() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _rsa;
}

bool RsaEncrypter::FromPublicKeyXmlString(std::string_view xmlString, std::string& error) {
  if (xmlString.size() > kMaxKeyTextLength) {
    error = "The key text is too long.";
    return false;
  }
  // pugixml never loads external resources nor expands entities of a DTD;
  // the DOCTYPE is parsed only so that a document carrying one is refused.
  pugi::xml_document document;
  const unsigned flags = (pugi::parse_default | pugi::parse_doctype) & ~pugi::parse_pi;
  const pugi::xml_parse_result parsed = document.load_buffer(xmlString.data(), xmlString.size(), flags,
                                                             pugi::encoding_utf8);
  if (!parsed) {
    error = std::string("The key text is no XML: ") + parsed.description();
    return false;
  }
  pugi::xml_node root;
  // The scan goes on past the first element, which becomes the root, so that a DOCTYPE anywhere at
  // the top level is found.
  for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_doctype) {
      error = "For security reasons DTD is prohibited in this XML document.";
      return false;
    }
    if (node.type() == pugi::node_element && !root) root = node;
  }
  if (!root) {
    error = "Root element is missing.";
    return false;
  }
  if (std::strcmp(root.name(), "RSAKeyValue") != 0) {
    // The argument error without a message of its own.
    error = "Value does not fall within the expected range.";
    return false;
  }
  // A missing child leaves its array empty, which FromPublic refuses with "Bad Data.".
  std::vector<uint8_t> modulus;
  std::vector<uint8_t> exponent;
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    std::vector<uint8_t>* target = nullptr;
    if (std::strcmp(child.name(), "Modulus") == 0) target = &modulus;
    if (std::strcmp(child.name(), "Exponent") == 0) target = &exponent;
    if (target == nullptr) continue;
    if (!Base64::Decode(InnerText(child), *target)) {
      error = "The input is not a valid Base-64 string.";
      return false;
    }
  }
  std::unique_ptr<RsaKey> key = RsaKey::FromPublic(modulus, exponent, error);
  if (!key) return false;
  // The key is already built here, so the lock covers just the pointer swap, and every failure
  // above leaves the old key in place.
  std::lock_guard<std::mutex> lock(_mutex);
  _rsa = std::move(key);
  return true;
}

bool RsaEncrypter::Encrypt(std::span<const uint8_t> source, std::vector<uint8_t>& out, std::string& error) const {
  // This reference keeps the key alive until the call ends, even if an import replaces _rsa
  // meanwhile.
  std::shared_ptr<const RsaKey> key = Current();
  if (!key) {
    error = "The RSA key is not set.";
    out.clear();
    return false;
  }
  return key->Encrypt(source, out, error);
}

// Padding fills every accepted input to one full block: under a 1024-bit key, 1 byte and 117 bytes
// both become 128.
int32_t RsaEncrypter::MaxEncryptedSize(int32_t) const { return KeySize(); }

int32_t RsaEncrypter::KeySize() const {
  std::shared_ptr<const RsaKey> key = Current();
  return key ? key->Size() : 0;
}

}  // namespace lan
