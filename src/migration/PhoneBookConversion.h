// Conversion of the old phone books (*.klb) into phone books of this
// version (*.bkl), one file for each.
#pragma once

#include <string_view>

#include "migration/Conversion.h"

namespace kl::migration {

// Offers to convert every PrevPath\spr\*.klb of an earlier version 4 into
// InstallDir\PhoneBooks and does so when the user agrees. The first failure
// is reported to the user, never escapes, and stops the conversion: the
// books converted before it stay, the rest are left alone.
void ConvertPhoneBooks(const ConversionContext& context, std::string_view prevVersion, std::string_view prevPath,
                       std::string_view installDir);

// Converts the old phone book PrevPath\spr\`name` into
// InstallDir\PhoneBooks\<base>.bkl, base being `name` up to its first ".".
// Throws SystemError on the first file error, after removing the new file
// if it had been created.
void ConvertPhoneBookFile(platform::FileSystem& files, std::string_view name, std::string_view prevPath,
                          std::string_view installDir);

}  // namespace kl::migration
