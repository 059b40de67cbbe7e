/*
 * Each MediumCopy is a fresh copy of the sample medium under a unique temporary name, and
 * build-tree paths are resolved from the running test program's folder. The copy is made in the
 * constructor and removed in the destructor.
 */
#include "MediumCopy.h"

#include <windows.h>

#include <filesystem>
#include <stdexcept>

namespace kl::e2e {

std::filesystem::path FromTestsFolder(const std::wstring& relative) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    // lexically_normal folds any ".." parts of the relative path, so the result names the folder
    // itself rather than a path through the program's folder.
    return (std::filesystem::path(program).parent_path() / relative).lexically_normal();
}

MediumCopy::MediumCopy() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    wchar_t unique[MAX_PATH] = {};
    if (!GetTempFileNameW(temp, L"klm", 0, unique)) throw std::runtime_error("no temporary name");
    std::filesystem::path folder(unique);
    // GetTempFileNameW with 0 creates an empty file to reserve the name. It is removed so that
    // copy can create a folder under that same name.
    std::filesystem::remove(folder);
    std::filesystem::copy(FromTestsFolder(KL_STANDARD_MEDIUM_FROM_TESTS), folder,
                          std::filesystem::copy_options::recursive);
    // The tests change the copy's files: it goes without the manifest, which
    // would refuse them, and installs unverified.
    for (const wchar_t* name : {L"medium.sha256", L"medium.sha256.p7s"}) std::filesystem::remove(folder / name);
    folder_ = folder.make_preferred().wstring();
}

MediumCopy::~MediumCopy() {
    std::error_code ignored;
    // Removal errors are ignored so that the destructor never throws.
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace kl::e2e
