// The selected language and the one look-up of every text the user sees.
//
// Russian is built in: its texts are the defaults written at each call site,
// and while it is selected no file is read. Any other language is a profile
// file "<name>.lng" beside the setup program, read anew on every look-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace kl::lang {

// Section indexes of the language files.
enum Section : int {
    COMMON = 0,
    KORALINK = 1,
    MANAGER = 2,
    LOGBOOK = 3,
    SETUP = 6,
    UNINSTALL = 7,
};

// The section name of an index; empty for an index without a section.
std::string_view SectionName(int section);

// The open language file. Opening never fails: a missing file reads empty.
class LangIni {
public:
    LangIni(platform::Profiles& profiles, std::string path) : profiles_(profiles), path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
        return profiles_.ReadString(path_, section, key, fallback);
    }

private:
    platform::Profiles& profiles_;
    std::string path_;
};

class Language {
public:
    explicit Language(platform::Profiles& profiles) : profiles_(profiles) {}

    // The text of `key` in the selected language: `defaultText` while the
    // built-in language is selected, else the file's value, or "?" + key
    // when it is missing or empty.
    std::string GetLangStr(std::string_view defaultText, std::string_view key, int section) const;

    int LangIndex() const { return langIndex_; }
    int RussianIndex() const { return russianIndex_; }
    void SetRussianIndex(int index) { russianIndex_ = index; }
    bool BuiltIn() const { return langIndex_ == russianIndex_; }

    // Selects list item `index` named `name`: releases the open file and,
    // unless the item is the built-in language, opens `<sourceDir>\<name>.lng`.
    void Select(int index, std::string_view name, std::string_view sourceDir);
    // Releases the open file (the wizard's destruction).
    void Release() { langIni_.reset(); }

    // The open language file; null while the built-in language is selected.
    const LangIni* File() const { return langIni_ ? &*langIni_ : nullptr; }

private:
    platform::Profiles& profiles_;
    int langIndex_ = -1;
    int russianIndex_ = -1;
    std::optional<LangIni> langIni_;
};

}  // namespace kl::lang
