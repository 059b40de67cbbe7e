// Conversion of the service file of the install folder from its old form
// (korlnk1.kls, 44-byte records) into the current one (korlnk3.kls, 60-byte
// records that begin with the old 44 bytes).
#pragma once

#include <string_view>

#include "migration/Conversion.h"

namespace kl::migration {

// Converts InstallDir\service\korlnk1.kls, when it exists, into
// korlnk3.kls beside it, then removes the old file. Asks nothing. A failure
// is reported to the user and never escapes; the old file then stays.
void ConvertServiceFiles(const ConversionContext& context, std::string_view installDir);

}  // namespace kl::migration
