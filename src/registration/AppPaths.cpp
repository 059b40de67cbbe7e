#include "registration/AppPaths.h"

#include <string>

namespace kl::registration {

void WriteAppPaths(install::InstallContext& context) {
    platform::Registry& registry = context.machine.registry;
    constexpr auto root = platform::RegRoot::LocalMachine;
    registry.WriteString(root, kAppPathKey, context.config.ProductName, context.env.InstallDir);
    const std::string& title = context.env.productTitle;
    if (title.empty()) return;
    registry.WriteString(root, std::string(kWord8Key) + title, "Flags", "8192");
    registry.WriteString(root, std::string(kWord9Key) + title, "Flags", "8192");
}

}  // namespace kl::registration
