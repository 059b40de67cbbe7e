/*
 * Builds the text shown for /? as a single string. The folder length limit and the lists of icon
 * and file-kind names are inserted from the same constants that PathRules and UnattendedOptions
 * use for their checks. The help text therefore changes together with those constants.
 */
#include "cmdline/HelpText.h"

#include "cmdline/JoinTexts.h"
#include "cmdline/PathRules.h"
#include "cmdline/UnattendedOptions.h"

namespace kl::cmdline {
// Each switch line puts a tab between the switch and its description, and a line starting with a
// tab continues the line above it. The backslashes in the quoted example are doubled for C++, so
// the text shows C:\Program Files\Mirel\Koralink.
std::string HelpText() {
    return "setup.exe [switches]\n"
           "Without switches the wizard leads through the installation.\n"
           "\n"
           "/SILENT\tno wizard and no questions; only the progress window shows\n"
           "/VERYSILENT\tno window at all\n"
           "/DIR=folder\tthe destination folder, a full path (at most " +
           std::to_string(kMaxFolderLength) +
           " characters)\n"
           "/GROUP=name\tthe Start-menu program group\n"
           "/ICONS=list\tthe shortcuts, some of " +
           JoinTexts(kIconNames, ",") +
           "; empty for none\n"
           "/TYPES=list\tthe file types to associate, some of " +
           JoinTexts(kFileKindNames, ",") +
           "; empty for none\n"
           "/LANG=name\ta language of the language list, such as English\n"
           "/TYPE=server|client\tthe installation type (client-server edition only)\n"
           "/NOCONVERT\tleave the data of an earlier version unconverted\n"
           "/CLOSEAPPLICATIONS\tclose running programs of the product; without it they end the run\n"
           "/NORESTART\ttaken in every mode: setup never restarts Windows by itself\n"
           "/LOG=file\twrite a log of the run, in UTF-8\n"
           "/WHATIF\tchange nothing: write to the /LOG file every change the installation would\n"
           "\tmake, in order, and the exit code it would end with (with /SILENT or /VERYSILENT)\n"
           "/SAVEINF=file\twrite the choices to a file when the installation starts\n"
           "/LOADINF=file\tread the choices from such a file; switches win over it\n"
           "/? or /HELP\tshow this list\n"
           "\n"
           "A value with blanks goes in quotes: /DIR=\"C:\\Program Files\\Mirel\\Koralink\".\n"
           "Each switch may be given once; names ignore letter case.\n"
           "\n"
           "Exit codes: 0 installed; 1 bad command line; 2 cancelled; 3 setup could not start;\n"
           "4 installation failed; 5 installed, some files not copied; 6 the machine refuses the choices.\n";
}

}  // namespace kl::cmdline
