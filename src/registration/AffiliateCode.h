// The affiliate code of a copy of the product: a distributor's download
// runs under a file name made of the affiliate prefix, an underscore, the
// code and an extension (klvh5_partner7.exe), and setup finds it among the
// running processes.
#pragma once

#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::registration {

// The code of the first process, in snapshot order, whose file name begins
// with `prefix` (any letter case) and holds an underscore: the part after
// the first underscore, cut at its first full stop. A folder in front of the
// name (some systems report full paths) is not part of the name. Empty
// without a match or without a snapshot.
std::string FindAffiliateCode(platform::Desktop& desktop, std::string_view prefix);

}  // namespace kl::registration
