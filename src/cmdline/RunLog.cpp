/*
 * Writes the run log through a file from platform::FileSystem, stamping each line with the time
 * from platform::System. The constructor either opens the file and writes the byte-order mark, or
 * records why it could not and leaves file_ empty. Every event method funnels into Line, which
 * builds one text line and hands it to Write. Write is the only place that touches the file, so a
 * failed write anywhere clears file_ and every later call does nothing.
 */
#include "cmdline/RunLog.h"

#include <cstdio>
#include <span>

#include "cmdline/CommandLine.h"

namespace kl::cmdline {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Fixed-width local time, for example "2026-12-12 09:30:15": 19 characters, well inside the
// 32-byte buffer.
std::string Stamp(const platform::LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// Only bytes below 0x20 are replaced, CR and LF among them; bytes from 0x80 up are left alone, so
// UTF-8 letters pass through whole.
std::string OneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return out;
}

}  // namespace

RunLog::RunLog(platform::FileSystem& files, platform::System& system, const std::optional<std::string>& path)
    : system_(system) {
    // No /LOG given: file_ stays empty and failure_ stays empty, which is how Failure() tells "not
    // asked for" from "could not create".
    if (!path) return;
    try {
        file_ = files.CreateFile(*path);
    } catch (const platform::SystemError& e) {
        failure_ = e.what();
        return;
    }
    // Goes through Write, so a failure on this very first write also stops the log and records the
    // message.
    Write(kByteOrderMark);
}

void RunLog::Line(std::string_view kind, std::string_view text) {
    if (!file_) return;
    // Kind goes through OneLine as well as text, so neither can break the line.
    Write(Stamp(system_.Now()) + " " + OneLine(kind) + ": " + OneLine(text) + "\r\n");
}

void RunLog::Choices(const UnattendedOptions& options) { Line("choices", SwitchesText(options)); }

void RunLog::Error(std::string_view what, std::string_view fileOrKey) {
    Line("error", std::string(what) + ": " + std::string(fileOrKey));
}

void RunLog::Exit(ExitCode code) { Line("exit", std::to_string(ToInt(code)) + " " + std::string(Meaning(code))); }

// On any write error the file is dropped, so Writing() turns false and Line returns early from
// then on.
void RunLog::Write(std::string_view bytes) {
    try {
        file_->Write(std::as_bytes(std::span(bytes)));
    } catch (const platform::SystemError& e) {
        failure_ = e.what();
        file_.reset();
    }
}

}  // namespace kl::cmdline
