/*
 * Splits an absolute URL into scheme, host, port and path, refusing spellings that another reader
 * could take differently. ParseUrl goes from left to right and stops at the first fault, with a
 * fixed reason that does not quote the URL. Url::Text joins the parts again, so a caller can use
 * exactly what was checked, and IsLoopbackHost judges a host in the form ParseUrl leaves it: lower
 * case, without brackets.
 */
#include "engine/services/Url.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Plain ASCII comparisons here and below do not depend on the locale and accept any char value,
// negative ones included.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

// The address of a dotted-decimal IPv4 host, or nothing for any other spelling.
std::optional<unsigned> DottedIpv4(std::string_view host) {
  unsigned address = 0;
  std::size_t at = 0;
  for (int part = 0; part < 4; ++part) {
    const std::size_t end = std::min(host.find('.', at), host.size());
    const std::string_view digits = host.substr(at, end - at);
    // A leading zero is refused because some readers take such a part as octal, 010 as 8. Three
    // digits at most also keep stoul within range.
    if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0') ||
        !std::all_of(digits.begin(), digits.end(), IsDigit))
      return std::nullopt;
    const unsigned value = static_cast<unsigned>(std::stoul(std::string(digits)));
    if (value > 255) return std::nullopt;
    address = address << 8 | value;
    // Three dots exactly: the last part ends the host, the others end at a dot.
    if ((part == 3) != (end == host.size())) return std::nullopt;
    // Goes past the end only after the fourth part, when the loop is over. For "1.2.3." it equals
    // the size, and the empty fourth part is refused.
    at = end + 1;
  }
  return address;
}

// A host name is letters, digits, '-' and '.', no part between dots empty (not even the root's
// after a final dot); one whose last label starts with a digit is meant
// as an address, and only the dotted-decimal spelling of one is taken.
bool GoodHostName(std::string_view host, std::string* why) {
  // The host must not be empty, as front and back are read below; ParseUrl checks that before
  // calling.
  const bool allowed = std::all_of(host.begin(), host.end(), [](char c) {
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.';
  });
  if (!allowed) {
    *why = "the host has characters no host name has";
    return false;
  }
  if (host.front() == '.' || host.back() == '.' || host.find("..") != std::string_view::npos) {
    *why = "the host has an empty part between its dots";
    return false;
  }
  const std::size_t lastDot = host.rfind('.');
  const std::string_view last = lastDot == std::string_view::npos ? host : host.substr(lastDot + 1);
  // So "2130706433" and "0x7f.1" are refused, while "10.example.com" passes because its last label
  // starts with a letter.
  if (!last.empty() && IsDigit(last[0]) && !DottedIpv4(host)) {
    *why = "the host is an address in an unusual form";
    return false;
  }
  return true;
}

bool GoodIpv6(std::string_view host) {
  in6_addr address{};
  return ::inet_pton(AF_INET6, std::string(host).c_str(), &address) == 1;
}

}  // namespace

std::string Url::Text() const {
  std::string out = scheme + "://";
  // An IPv6 host is stored bare and needs its brackets back, or its colons would run into the
  // port: "::1" with port 8443 gives "[::1]:8443".
  out += host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (port) out += ":" + std::to_string(port);
  return out + path;
}

std::optional<Url> ParseUrl(std::string_view text, std::string* error) {
  std::string why;
  const auto fail = [&](const char* reason) -> std::optional<Url> {
    if (error) *error = reason;
    return std::nullopt;
  };
  // Zero bytes are caught here too, so the text cannot be cut short when it is later passed on as
  // a C string. A backslash is refused because some readers treat it as '/'.
  if (std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u >= 0x7f || c == '\\';
      }))
    return fail("the URL has spaces, control characters or other bytes a URL does not have");
  const std::size_t colon = text.find("://");
  if (colon == std::string_view::npos || colon == 0 || !IsAlpha(text[0]))
    return fail("the URL does not start with a scheme and \"://\"");
  Url url;
  url.scheme = Lowered(text.substr(0, colon));
  if (!std::all_of(url.scheme.begin(), url.scheme.end(), [](char c) {
        return IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.';
      }))
    return fail("the URL's scheme is not one");
  const std::string_view rest = text.substr(colon + 3);
  const std::size_t pathAt = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view authority = rest.substr(0, pathAt);
  url.path = std::string(rest.substr(pathAt));
  if (authority.find('@') != std::string_view::npos)
    return fail("the URL has user information, which is not accepted");
  std::string_view port;
  if (!authority.empty() && authority[0] == '[') {
    // For "[::1]:8443" the bracket closes at 4, the host is "::1" and the port text "8443".
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return fail("the URL's IPv6 address is not closed");
    url.host = Lowered(authority.substr(1, close - 1));
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after[0] != ':') return fail("the URL has text after its host");
    if (!after.empty()) port = after.substr(1);
    if (after == ":") return fail("the URL's port is empty");
    if (!GoodIpv6(url.host)) return fail("the URL's IPv6 address is not one");
  } else {
    // The first colon splits, so any further colon lands in the port text and fails the digit test
    // below.
    const std::size_t portAt = authority.find(':');
    if (portAt != std::string_view::npos) {
      port = authority.substr(portAt + 1);
      if (port.empty()) return fail("the URL's port is empty");
      authority = authority.substr(0, portAt);
    }
    url.host = Lowered(authority);
    if (url.host.empty()) return fail("the URL has no host");
    if (!GoodHostName(url.host, &why)) {
      if (error) *error = why;
      return std::nullopt;
    }
  }
  if (!port.empty()) {
    // Five digits at most keep stoi from overflowing; the range test then refuses 0 and values
    // such as 70000.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit))
      return fail("the URL's port is not a number from 1 to 65535");
    url.port = std::stoi(std::string(port));
    if (url.port < 1 || url.port > 65535)
      return fail("the URL's port is not a number from 1 to 65535");
  }
  return url;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost") return true;
  // The whole 127.x.x.x block counts, not just 127.0.0.1. Names other than "localhost" are not
  // looked up.
  if (const auto v4 = DottedIpv4(host)) return (*v4 >> 24) == 127;
  in6_addr address{};
  // Compared as 16 bytes rather than as text, so "0:0:0:0:0:0:0:1" matches as well as "::1".
  return host.find(':') != std::string_view::npos &&
         ::inet_pton(AF_INET6, std::string(host).c_str(), &address) == 1 &&
         std::memcmp(&address, &in6addr_loopback, sizeof address) == 0;
}

}  // namespace engine
