// A private copy of the standard sample medium in the temporary folder, for
// one test to change or damage, without the medium's manifest; removed again
// when the owner goes.
#pragma once

#include <filesystem>
#include <string>

namespace kl::e2e {

// A file or folder of the build tree, given relative to the test program's
// own folder.
std::filesystem::path FromTestsFolder(const std::wstring& relative);

class MediumCopy {
public:
    MediumCopy();
    ~MediumCopy();
    MediumCopy(const MediumCopy&) = delete;
    MediumCopy& operator=(const MediumCopy&) = delete;

    const std::wstring& Folder() const { return folder_; }
    std::wstring File(const std::wstring& name) const { return folder_ + L"\\" + name; }

private:
    std::wstring folder_;
};

}  // namespace kl::e2e
