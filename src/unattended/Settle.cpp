/*
 * Settles a run's choices in a fixed order. Choices given without /SILENT or /VERYSILENT are
 * refused. With no /LOADINF, the command line's choices are returned. Otherwise the loaded file's
 * choices are merged with the command line's.
 */
#include "unattended/Settle.h"

#include <variant>

#include "cmdline/ChoicesFile.h"

namespace kl::unattended {

cmdline::Checked<cmdline::InstallSettings> SettleChoices(const cmdline::UnattendedOptions& options,
                                                         platform::FileSystem& files, platform::Profiles& profiles) {
    const bool unattended = options.silence != cmdline::Silence::None;
    // Any choice that differs from a default-constructed InstallSettings counts as given.
    if (!unattended && (options.loadInfFile || options.choices != cmdline::InstallSettings{}))
        return cmdline::CommandLineError{
            "/SILENT",
            "/SILENT or /VERYSILENT: the choices of the command line and of /LOADINF are for an "
            "installation without the wizard; the wizard asks for them itself"};
    if (!options.loadInfFile) return options.choices;
    auto loaded = cmdline::LoadChoices(files, profiles, *options.loadInfFile);
    if (auto* error = std::get_if<cmdline::CommandLineError>(&loaded)) return *error;
    return cmdline::MergeChoices(std::get<cmdline::InstallSettings>(loaded), options.choices);
}

}  // namespace kl::unattended
