// The scene of a conversion test: an in-memory machine with an earlier
// installation in C:\Old and this one in C:\New, the built-in language, and
// a record of the status texts shown.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/MemoryMachine.h"
#include "RecordBytes.h"
#include "lang/Language.h"
#include "migration/Conversion.h"

namespace kl::test {

class ConversionScene {
public:
    static constexpr const char* kPrev = "C:\\Old";
    static constexpr const char* kInstall = "C:\\New";

    ConversionScene() {
        machine.files.AddDirectory("C:\\Old\\service");
        machine.files.AddDirectory("C:\\Old\\spr");
        machine.files.AddDirectory("C:\\New\\service");
        machine.files.AddDirectory("C:\\New\\PhoneBooks");
    }

    // An old file, remembered so that every test can check it is unchanged.
    void AddOldFile(const std::string& path, const std::string& bytes) {
        machine.files.AddFile(path, bytes);
        oldFiles[path] = bytes;
    }

    void ExpectOldFilesUnchanged() const {
        for (const auto& [path, bytes] : oldFiles) {
            ASSERT_TRUE(machine.files.Has(path)) << path;
            EXPECT_EQ(machine.files.Contents(path), bytes) << path << " changed";
        }
    }

    void ExpectFile(const std::string& path, const std::string& expected) const {
        ASSERT_TRUE(machine.files.Has(path)) << path;
        const std::string actual = machine.files.Contents(path);
        EXPECT_TRUE(actual == expected) << path << " differs at " << FirstDifference(expected, actual);
    }

    std::vector<std::string> DialogTexts() const {
        std::vector<std::string> texts;
        for (const ShownDialog& d : machine.dialogs.Shown()) texts.push_back(d.text);
        return texts;
    }

    MemoryMachine machine;
    lang::Language language{machine.profiles};
    std::vector<std::string> statuses;
    migration::ConversionContext context{machine.files, machine.dialogs, language,
                                         [this](std::string_view text) { statuses.emplace_back(text); }};
    std::map<std::string, std::string> oldFiles;
};

// A test with one scene; table-driven tests make a scene of their own per row.
class ConversionTest : public ::testing::Test, public ConversionScene {};

}  // namespace kl::test
