// A path opened for its removal from a folder it lies in, an element at a
// time: each element is opened relative to the one above it, and none on
// the way may be a link or junction. Nothing can then lead the removal
// elsewhere, neither before the checks nor between them and the removal,
// which goes through the same handle.
#pragma once

#include <memory>
#include <string_view>

#include "platform/Platform.h"

namespace kl::uninstall {

struct HeldPath {
    std::unique_ptr<platform::HeldEntry> entry;  // null: nothing there, or not to be reached
    bool throughLink = false;                    // a folder on the way is a link or junction
};

bool IsLink(const platform::EntryFacts& facts);

// `path` is `folder` itself or lies below it.
HeldPath OpenHeld(platform::FileSystem& files, std::string_view folder, std::string_view path);

}  // namespace kl::uninstall
