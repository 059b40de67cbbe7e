// Which lines of install.log the uninstaller acts on: a path of plain form
// in one of the installation's own places, reached without passing through
// a link. install.log is read as untrusted input: an edited line must not
// lead the removal anywhere else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "uninstall/InstallRecord.h"
#include "uninstall/Places.h"

namespace kl::uninstall {

class RemovalRules {
public:
    RemovalRules(platform::FileSystem& files, const Places& places, const InstallRecord& record)
        : files_(files), places_(places), record_(record) {}

    // Why the logged file or folder `path`, lying in `place`, may not be
    // removed; no value when it may.
    std::optional<std::string> Refusal(std::string_view path, Place place, bool folder) const;

private:
    // The logged program-group folders are the only places below the
    // Programs folder where shortcuts may go.
    bool InLoggedGroup(std::string_view path) const;

    platform::FileSystem& files_;
    const Places& places_;
    const InstallRecord& record_;
};

}  // namespace kl::uninstall
