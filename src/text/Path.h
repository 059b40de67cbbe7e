// Windows paths as text.
#pragma once

#include <string>
#include <string_view>

namespace kl::text {

// `folder` and `name` joined by one backslash, as given: a folder that ends
// in a backslash gives two.
std::string JoinPath(std::string_view folder, std::string_view name);

// The path as the system reads it before it reaches a file system: "/" as
// "\", a run of "\" as one, "." parts dropped, a ".." part taking the part
// before it away (never the root), and the blanks and dots that end a part
// dropped. No final backslash, except after a drive's root ("C:\").
std::string NormalPath(std::string_view path);

// The folder `path` lies in; empty for a root or a bare name. Both normal.
std::string ParentPath(std::string_view path);

// Without regard to letter case, for normal paths: `path` lies below
// `folder`, or is `folder` itself.
bool IsBelow(std::string_view path, std::string_view folder);
bool IsSameOrBelow(std::string_view path, std::string_view folder);

// A name matches a search mask of the file system: "*" any run of
// characters, "?" any one, letter case ignored; "*" and "*.*" match every
// name.
bool NameMatches(std::string_view mask, std::string_view name);

}  // namespace kl::text
