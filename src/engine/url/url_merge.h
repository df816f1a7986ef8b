#pragma once

// The resolver's short ways, which give libcurl's text without its parse: a reference merged
// with a canonical base (RFC 3986, 5.2), and an absolute URL plain enough to be canonical as
// written.

#include <string>
#include <string_view>

namespace tarnwick {

// A path with no "." or ".." segment is its own result; "/." also finds "/.name", which is
// merely read the long way.
bool MayHaveDotSegments(std::string_view path);

// RFC 3986, 5.2.4: "." and ".." segments removed from the path that `out` holds from `from`
// on, which starts with "/". In place: what is written never passes what is read.
void RemoveDotSegments(std::string& out, std::size_t from);

// RFC 3986, 5.2.2 and 5.2.3, for a reference that names neither scheme nor host, against a
// canonical base whose path and query are `basePath`: appended to `merged`.
void AppendMerged(std::string& merged, std::string_view base, std::string_view basePath,
                  std::string_view reference);

// An absolute http(s) reference read as browsers do (CanonicalReference) whose host is a plain
// name (lower-case letters, digits, dots and hyphens, its last label starting with a letter,
// so that it spells no number) on a port written plainly or none: appended to `out` as libcurl
// writes it, and the port in effect given. 0, and `out` as it was, for any other reference.
int AppendPlainAbsolute(std::string& out, std::string_view reference, bool https);

}  // namespace tarnwick
