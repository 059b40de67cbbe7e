// Start-up on a prepared machine: an earlier installation recorded in App
// Paths and win.ini, and a Start-menu programs folder with two groups and a
// loose file. The wizard lists exactly the two groups, the recorded "Path"
// value is read once and removed, and its folder is the one proposed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "SetupSession.h"

namespace kl::e2e {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kAppPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\koralink.exe";
constexpr wchar_t kShellFolders[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// An open registry key, closed with its owner.
class Key {
public:
    Key(HKEY root, const wchar_t* path, bool create) {
        if (create)
            RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
        else
            RegOpenKeyExW(root, path, 0, KEY_ALL_ACCESS, &key_);
    }
    ~Key() {
        if (key_) RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::optional<std::wstring> ReadValue(HKEY root, const wchar_t* path, const wchar_t* name) {
    Key key(root, path, false);
    wchar_t data[1024] = {};
    DWORD size = sizeof data - sizeof(wchar_t), type = 0;
    if (!key.Get() ||
        RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(data);
}

// Sets a registry string for the length of a test and puts back what was
// there before.
class ScopedValue {
public:
    ScopedValue(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& data)
        : root_(root), key_(key), name_(name), before_(ReadValue(root, key, name)) {
        Write(data);
    }
    ~ScopedValue() {
        if (before_) {
            Write(*before_);
        } else {
            Key key(root_, key_, false);
            if (key.Get()) RegDeleteValueW(key.Get(), name_);
        }
    }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    void Write(const std::wstring& data) {
        Key key(root_, key_, true);
        RegSetValueExW(key.Get(), name_, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    }
    HKEY root_;
    const wchar_t* key_;
    const wchar_t* name_;
    std::optional<std::wstring> before_;
};

class Environment : public SetupSession {
protected:
    Environment() {
        // A version library that reports Windows 9x, whose Start-menu
        // folder is the current user's registered "Programs".
        fs::copy_file(FromTestsFolder(KL_DOUBLES_FROM_TESTS) / "krlnkf32.dll", Medium().File(L"krlnkf32.dll"),
                      fs::copy_options::overwrite_existing);
        WritePrivateProfileStringW(L"krlnkf32", L"PlatformCode", L"1", Medium().File(L"doubles.ini").c_str());
        fs::create_directories(programs_ / L"Accessories");
        fs::create_directories(programs_ / L"Fax tools");
        std::ofstream(programs_ / L"loose.lnk") << "not a group";
        WriteProfileStringW(L"Mirel", L"Path", L"C:\\FAX");
        WriteProfileStringW(L"Mirel", L"Version", L"4.5");
    }
    ~Environment() override {
        WriteProfileStringW(L"Mirel", nullptr, nullptr);
        std::error_code ignored;
        fs::remove_all(programs_, ignored);
    }

    fs::path programs_ = fs::path(Medium().Folder()) / L"Programs";
    ScopedValue appPath_{HKEY_LOCAL_MACHINE, kAppPath, L"Path", L"D:\\Fax"};
    ScopedValue programsValue_{HKEY_CURRENT_USER, kShellFolders, L"Programs", programs_.wstring()};
};

TEST_F(Environment, GroupsListedAndTheRecordedPathProposedOnce) {
    Start();
    HWND wizard = WaitForWizard();
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, kAppPath, L"Path")) << "the value \"Path\" is still there";
    EXPECT_EQ(Text(wizard), L"Установка Koralink 5.0");

    // The folder page proposes the folder of the earlier installation.
    HWND path = WalkToFolderPage(wizard);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(Text(path), L"D:\\Fax");

    // The group page lists the groups of the Programs folder.
    SendMessageW(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"C:\\Program Files\\Mirel\\Koralink"));
    ASSERT_TRUE(NextPage(wizard, L"AddLinkToStartCBx"));
    ASSERT_TRUE(NextPage(wizard, L"GroupLbx"));
    EXPECT_EQ(Items(FindControl(wizard, L"GroupLbx")), (std::vector<std::wstring>{L"Accessories", L"Fax tools"}));
}

}  // namespace
}  // namespace kl::e2e
