#include "engine/services/Url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each endpoint as the backend would take it: refused, or its parts, whether its host is this
// machine, and the text the HTTP client is given.
TEST(Url, EndpointsAreReadPartByPartAndPlainHttpGoesOnlyToThisMachine) {
  struct Case {
    const char* text;
    bool parsed;
    const char* scheme = "";
    const char* host = "";
    int port = 0;
    const char* path = "";
    bool loopback = false;
    const char* written = "";  // Text(), when parsed
  };
  const Case cases[] = {
      {"https://example.org", true, "https", "example.org", 0, "", false, "https://example.org"},
      {"https://example.org:8443/api/v1?x=1#f", true, "https", "example.org", 8443, "/api/v1?x=1#f",
       false, "https://example.org:8443/api/v1?x=1#f"},
      {"HTTPS://Example.ORG/Path", true, "https", "example.org", 0, "/Path", false,
       "https://example.org/Path"},
      {"http://127.0.0.1:8080", true, "http", "127.0.0.1", 8080, "", true, "http://127.0.0.1:8080"},
      {"http://127.255.3.4/", true, "http", "127.255.3.4", 0, "/", true, "http://127.255.3.4/"},
      {"HTTP://LOCALHOST:5000/api", true, "http", "localhost", 5000, "/api", true,
       "http://localhost:5000/api"},
      {"http://[::1]:9000/", true, "http", "::1", 9000, "/", true, "http://[::1]:9000/"},
      {"http://[0:0:0:0:0:0:0:1]", true, "http", "0:0:0:0:0:0:0:1", 0, "", true,
       "http://[0:0:0:0:0:0:0:1]"},
      {"http://[::ffff:127.0.0.1]/", true, "http", "::ffff:127.0.0.1", 0, "/", false,
       "http://[::ffff:127.0.0.1]/"},
      {"http://128.0.0.1/", true, "http", "128.0.0.1", 0, "/", false, "http://128.0.0.1/"},
      {"http://localhost.example.org/", true, "http", "localhost.example.org", 0, "/", false,
       "http://localhost.example.org/"},
      {"http://127.0.0.1.example.org/", true, "http", "127.0.0.1.example.org", 0, "/", false,
       "http://127.0.0.1.example.org/"},
      // User information would go out as an Authorization header.
      {"http://localhost:@127.0.0.1", false},
      {"http://localhost:@127.0.0.1:8080/", false},
      {"https://user:secret@example.org/", false},
      {"http://127.0.0.1/@example.org", true, "http", "127.0.0.1", 0, "/@example.org", true,
       "http://127.0.0.1/@example.org"},
      // Numbers in the other spellings resolvers take.
      {"http://0x7f.1/", false},
      {"http://2130706433/", false},
      {"http://127.1/", false},
      {"http://0177.0.0.1/", false},
      {"http://127.0.0.01/", false},
      {"http://127.0.0.256/", false},
      {"http://127.0.0.1./", false},
      {"http://1.2.3.4.5/", false},
      // Not a URL of a host.
      {"", false},
      {"example.org", false},
      {"://example.org", false},
      {"https://", false},
      {"https://:443/", false},
      {"https://example.org:/", false},
      {"https://example.org:0/", false},
      {"https://example.org:65536/", false},
      {"https://example.org:8o/", false},
      {"https://exa mple.org/", false},
      {"https://example.org\\@evil/", false},
      {"https://ex%61mple.org/", false},
      {"https://example.org\n/", false},
      {"http://[::1/", false},
      {"http://[::1]x/", false},
      {"http://[::1%25eth0]/", false},
      {"http://[zz::1]/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto url = ParseUrl(c.text, &error);
    ASSERT_EQ(url.has_value(), c.parsed) << error;
    if (!url) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(url->scheme, c.scheme);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->path, c.path);
    EXPECT_EQ(IsLoopbackHost(url->host), c.loopback);
    EXPECT_EQ(url->Text(), c.written);
  }
}

}  // namespace
}  // namespace engine
