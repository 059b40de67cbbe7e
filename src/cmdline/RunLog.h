// The run log of /LOG=file: what an unattended run did, a line per event,
// for the administrator who deployed it. UTF-8 text after a byte-order mark
// (so Notepad reads it as UTF-8), lines ended by CR LF, each line written at
// once and stamped with the local time:
//   2026-12-12 09:30:15 choices: /VERYSILENT /DIR="C:\Фирма Мирел\Факс 5"
//   2026-12-12 09:30:16 step: Копирование файлов...
//   2026-12-12 09:30:17 error: could not be copied: C:\Фирма Мирел\Факс 5\koralink.exe
//   2026-12-12 09:30:20 exit: 5 installed, but some files could not be copied
// Writing the log never fails the installation: a log that cannot be created
// writes nothing, one whose write fails stops writing, and the run goes on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cmdline/CommandLineError.h"
#include "cmdline/ExitCode.h"
#include "cmdline/UnattendedOptions.h"
#include "platform/Platform.h"

namespace kl::cmdline {

class RunLog {
public:
    // Creates or empties the file at `path`; no path, or a file that cannot
    // be created, gives a log that writes nothing.
    RunLog(platform::FileSystem& files, platform::System& system, const std::optional<std::string>& path);

    // True while lines reach the file.
    bool Writing() const { return file_ != nullptr; }
    // Why the log writes nothing (the system's message); empty while it
    // writes or when no log was asked for.
    const std::string& Failure() const { return failure_; }

    // "kind: text"; line breaks and other control characters in the text
    // become blanks, so that each event stays one line.
    void Line(std::string_view kind, std::string_view text);

    void Choices(const UnattendedOptions& options);
    void Step(std::string_view statusText) { Line("step", statusText); }
    // An error with the file or key it concerns.
    void Error(std::string_view what, std::string_view fileOrKey);
    void Refused(const CommandLineError& error) { Line("error", error.message); }
    void Exit(ExitCode code);

private:
    void Write(std::string_view bytes);

    platform::System& system_;
    std::unique_ptr<platform::OutputFile> file_;
    std::string failure_;
};

}  // namespace kl::cmdline
