#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../install/InstallFixture.h"
#include "engine/JournaledInstall.h"
#include "journal/JournaledMachine.h"
#include "preview/PreviewMachine.h"
#include "support/CodePage.h"
#include "support/MachineSnapshot.h"

namespace kl::test {
namespace {

using platform::RegRoot;

// A medium in D:\ with a program, a shared library and a file to copy only
// when missing, the printer and version libraries, and shortcuts; over an
// earlier installation whose program the new one replaces, whose shortcut
// it removes and whose service file it converts.
void LayOut(MemoryMachine& machine, const config::Environment& env) {
    LayOutMedium(machine, env);
    const std::string oldLink = env.DesktopDir + "\\Koralink 4.lnk";
    machine.files.AddFile(oldLink, "old shortcut");
    machine.files.AddFile(env.InstallDir + "\\install.log", ToAnsi("start: old\r\nfile: " + oldLink + "\r\n"));
    machine.files.AddFile(env.InstallDir + "\\koralink.exe", "old program");
    machine.files.AddFile(env.InstallDir + "\\service\\korlnk1.kls", std::string(88, 'S'));
    machine.registry.Set(RegRoot::LocalMachine, "Software\\Mirel\\Koralink", "Path", "C:\\Koralink4");
    machine.profiles.SetWinIni("Koralink", "Version", "4.5");
}

// Every file and folder below the drives of a machine and every key and
// value below the registry's roots, as the seam reads them, a line each:
// what a program that runs next would find.
class SeamListing {
public:
    explicit SeamListing(platform::Machine& machine) : machine_(machine) {}

    // Sorted: the order in which a folder lists its entries is the file
    // system's.
    std::vector<std::string> Lines() {
        for (const char drive : machine_.files.Drives()) Folder(std::string(1, drive) + ":");
        for (const RegRoot root : {RegRoot::LocalMachine, RegRoot::CurrentUser, RegRoot::ClassesRoot})
            for (const std::string& key : machine_.registry.SubKeyNames(root, "")) Key(root, key);
        for (const char* section : {"Koralink", "Extensions"})
            for (const auto& entry :
                 machine_.profiles.ReadWinIniSection(section).value_or(std::vector<platform::ProfileEntry>{}))
                lines_.push_back(std::string("[") + section + "] " + entry.key + "=" + entry.value);
        std::sort(lines_.begin(), lines_.end());
        return lines_;
    }

private:
    void Folder(const std::string& folder) {
        for (const platform::FoundEntry& found : machine_.files.Find(folder + "\\*")) {
            if (found.name == "." || found.name == "..") continue;
            const std::string path = folder + "\\" + found.name;
            const bool isFolder = found.attributes & platform::attr::Directory;
            std::string line = path + " " + std::to_string(found.attributes);
            // A shortcut is what it opens: the bytes of the shell's file
            // are the shell's.
            if (path.ends_with(".lnk"))
                line += " opens " + machine_.shell.ReadShortcut(path).value_or(platform::ShortcutTarget{}).target;
            else if (!isFolder)
                line += " " + std::to_string(found.size) + ": " + Bytes(path);
            lines_.push_back(line);
            if (isFolder) Folder(path);
        }
    }
    std::string Bytes(const std::string& path) {
        const auto file = machine_.files.OpenRead(path);
        std::string bytes(file->Size(), '\0');
        bytes.resize(file->Read(std::as_writable_bytes(std::span(bytes))));
        return bytes;
    }
    void Key(RegRoot root, const std::string& key) {
        lines_.push_back(std::to_string(static_cast<int>(root)) + " " + key);
        for (const std::string& name : machine_.registry.ValueNames(root, key)) {
            const auto value = machine_.registry.ReadValue(root, key, name);
            lines_.push_back(key + " [" + name + "] " + std::to_string(value->type) + " " +
                             std::string(reinterpret_cast<const char*>(value->data.data()), value->data.size()));
        }
        for (const std::string& sub : machine_.registry.SubKeyNames(root, key)) Key(root, key + "\\" + sub);
    }

    platform::Machine& machine_;
    std::vector<std::string> lines_;
};

// A line of the plan that sets or deletes a registry value, read back:
// '[ROOT\key] "name"=DATA', the name "@" for the default value, a text
// unquoted and unescaped, "dword:..." and "-" as they are.
struct RegValueLine {
    RegRoot root;
    std::string key, name, data;
};

std::string Unquoted(std::string_view quoted) {
    std::string text;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (quoted[i] == '\\') ++i;
        text += quoted[i];
    }
    return text;
}

RegValueLine ParseValueLine(const std::string& line) {
    RegValueLine parsed;
    const auto close = line.find("] ");
    const std::string path = line.substr(1, close - 1);
    const auto slash = path.find('\\');
    const std::string root = path.substr(0, slash);
    parsed.root = root == "HKEY_LOCAL_MACHINE"  ? RegRoot::LocalMachine
                  : root == "HKEY_CURRENT_USER" ? RegRoot::CurrentUser
                                                : RegRoot::ClassesRoot;
    parsed.key = path.substr(slash + 1);
    std::string rest = line.substr(close + 2);
    std::size_t equals = 1;
    if (rest[0] == '"') {
        for (equals = 1; rest[equals] != '"'; ++equals)
            if (rest[equals] == '\\') ++equals;
        parsed.name = Unquoted(rest.substr(0, ++equals));
    }
    const std::string data = rest.substr(equals + 1);
    parsed.data = data.starts_with('"') ? Unquoted(data) : data;
    return parsed;
}

// The same installation, once previewed and once made, on two equal
// machines.
class PreviewInstall : public InstallFixture {
protected:
    PreviewInstall() {
        LayOut(machine, env);
        LayOut(real, env);
        before = Snapshot(machine);
    }

    engine::JournaledResult Install(platform::Machine& onMachine) {
        RecordingScreens rowScreens;
        journal::JournaledMachine journaled(onMachine);
        return engine::RunJournaledInstall(ContextOn(onMachine, env, rowScreens), journaled, application);
    }

    MemoryMachine real;
    platform::Machine realSeam = real.Machine();
    ui::Application application;
    MachineSnapshot before;
    std::vector<std::string> plan;
    preview::PreviewMachine preview{seam, [&](std::string_view kind, std::string_view text) {
                                        plan.push_back(std::string(kind) + ": " + std::string(text));
                                    }};
    platform::Machine previewSeam = preview.Machine();
};

TEST_F(PreviewInstall, TheMachineStaysAsItWasAndReadsAsTheRealRunLeavesIt) {
    ASSERT_FALSE(Install(previewSeam).failure);
    EXPECT_EQ(Differences(before, Snapshot(machine)), std::vector<std::string>{});
    for (const LibraryCall& call : machine.libraries.Calls()) ADD_FAILURE() << "called " << call.entry;
    EXPECT_TRUE(machine.shell.shortcuts.empty());

    ASSERT_FALSE(Install(realSeam).failure);
    EXPECT_EQ(SeamListing(previewSeam).Lines(), SeamListing(realSeam).Lines());
}

// Each file, folder and value the plan names is on the machine after the
// real run as the plan says, and the real run changed nothing the plan does
// not name.
TEST_F(PreviewInstall, TheRealRunDoesWhatThePlanSays) {
    const MachineSnapshot realBefore = Snapshot(real);
    ASSERT_FALSE(Install(previewSeam).failure);
    ASSERT_FALSE(Install(realSeam).failure);

    // What the plan leaves at each path: a size, "folder" or "gone".
    std::map<std::string, std::string> files;
    std::vector<std::string> values;  // each registry line that sets or deletes a value
    std::vector<std::string> calls;
    for (const std::string& line : plan) {
        const auto colon = line.find(": ");
        const std::string kind = line.substr(0, colon), text = line.substr(colon + 2);
        if (kind == "file") {
            const auto comma = text.rfind(", ");
            files[text.substr(0, comma)] = text.substr(comma + 2, text.find(' ', comma + 2) - comma - 2);
        } else if (kind == "folder") {
            files[text] = "folder";
        } else if (kind == "shortcut") {
            files[text.substr(0, text.find(" -> "))] = "shortcut";
        } else if (kind == "delete file" || kind == "delete folder") {
            files[text] = "gone";
        } else if (kind == "move") {
            const auto arrow = text.find(" -> ");
            files[text.substr(arrow + 4)] = files.count(text.substr(0, arrow)) ? files[text.substr(0, arrow)] : "there";
            files[text.substr(0, arrow)] = "gone";
        } else if ((kind == "registry" || kind == "shared count") && text.find("]  ") == std::string::npos &&
                   text.find("] ") != std::string::npos) {
            values.push_back(text);
        } else if (kind == "library call") {
            calls.push_back(text);
        }
    }
    for (const auto& [path, state] : files) {
        SCOPED_TRACE(path);
        if (state == "gone") {
            EXPECT_FALSE(real.files.Has(path));
        } else if (state == "folder") {
            EXPECT_TRUE(realSeam.files.DirectoryExists(path));
        } else if (state == "there") {
            EXPECT_TRUE(real.files.Has(path));
        } else if (state == "shortcut") {
            EXPECT_TRUE(realSeam.shell.ReadShortcut(path));
        } else {
            EXPECT_EQ(std::to_string(real.files.Contents(path).size()), state);
        }
    }
    // The last line for each value holds on the real machine.
    std::map<std::string, std::string> lastOf;
    for (const std::string& value : values) lastOf[value.substr(0, value.find('='))] = value;
    for (const auto& [named, line] : lastOf) {
        SCOPED_TRACE(line);
        // The size of the files copied and written, without the shortcuts,
        // whose bytes the shell makes in the real run only.
        if (named.ends_with("\"EstimatedSize\"")) continue;
        const RegValueLine parsed = ParseValueLine(line);
        const auto stored = realSeam.registry.ReadValue(parsed.root, parsed.key, parsed.name);
        if (parsed.data == "-")
            EXPECT_FALSE(stored);
        else if (parsed.data.starts_with("dword:"))
            EXPECT_EQ(realSeam.registry.ReadDword(parsed.root, parsed.key, parsed.name),
                      std::stoul(parsed.data.substr(6), nullptr, 16));
        else
            EXPECT_EQ(realSeam.registry.ReadString(parsed.root, parsed.key, parsed.name), parsed.data);
    }
    // Every file or folder the real run added, changed or removed is named.
    for (const std::string& difference : Differences(realBefore, Snapshot(real))) {
        const std::string path = difference.substr(2, difference.find(" attributes ") - 2);
        if (difference.find(" attributes ") == std::string::npos) continue;  // the registry, win.ini
        EXPECT_TRUE(files.count(path)) << difference;
    }
    std::vector<std::string> made;
    for (const LibraryCall& call : real.libraries.Calls())
        if (call.entry != "GetVer") made.push_back(call.library.substr(3) + " " + call.entry);
    EXPECT_EQ(calls, made);
}

}  // namespace
}  // namespace kl::test
