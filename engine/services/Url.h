#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An absolute URL as the game's backend endpoint is written: "scheme://host[:port][path]". The
// engine reads it itself, the same on every platform, so that the rule on where plain http may
// go is checked on what the HTTP client will be given (Text), not on a prefix of the setting.
struct Url {
  std::string scheme;  // in lower case
  std::string host;    // in lower case; an IPv6 address without its brackets
  int port = 0;        // 0 when none is written
  std::string path;    // from the first '/', '?' or '#' after the host; may be empty

  // The URL written out again from its parts, as it was checked.
  std::string Text() const;
};

// The URL, or nothing with the reason in `error`. Refused: no "scheme://", user information (an
// '@' before the path: it would go out as an Authorization header), an empty host or one with
// characters no host name has, a port that is not 1 to 65535, spaces or control characters
// anywhere. A host that looks like a number must be an IPv4 address in its usual dotted form
// (four decimal parts from 0 to 255, no leading zeros): the other forms that resolvers accept
// for the same address ("0x7f.1", "2130706433", "127.1", "0177.0.0.1") are refused rather than
// read, so that no two readers can disagree on which machine a URL names.
std::optional<Url> ParseUrl(std::string_view text, std::string* error = nullptr);

// Whether a host as ParseUrl gives it is this machine: "localhost", an IPv4 address in
// 127.0.0.0/8, or the IPv6 address ::1 (in any of its spellings).
bool IsLoopbackHost(std::string_view host);

}  // namespace engine
