"""What each exit code of setup.exe tells a package manager.

The codes and their meanings are those of the README's table for setup.exe;
3010 among them, which setup returns when a file that was in use is replaced
at the next start of Windows. Each code gets the nearest response of the winget
vocabulary; where it has no exact word the choice is explained beside it.
"""

# 0 needs no entry: both package managers take it as installed, and the
# winget format forbids listing it.
WINGET_RESPONSES = {
    # Bad command line, nothing done.
    1: "invalidParameter",
    # Cancelled by the user, or a running program of the product did not close.
    2: "cancelledByUser",
    # The setup program could not start: a library of the medium missing, no
    # product name, the print spooler stopped. The vocabulary has no word
    # for a failed installation: contactSupport is the one that sends the
    # administrator to the log and the maker rather than to a retry.
    3: "contactSupport",
    # The installation failed; as for 3.
    4: "contactSupport",
    # Installed, but some files could not be copied (they are listed in the
    # log). The product is registered yet incomplete, so it is not reported
    # as installed: a package manager that says "success" would hide the
    # missing files, and one that reports a failure runs setup again on the
    # next attempt, which copies them. contactSupport, as for 4, because the
    # log says which files and why.
    5: "contactSupport",
    # The machine refuses the choices: a folder of Windows or of everyone,
    # an earlier version 4 in the folder, or too little free space. diskFull
    # would name only the last of the three; systemNotSupported ("the system
    # configuration does not support the installation") covers all of them.
    6: "systemNotSupported",
    # Installed; a file that was in use is replaced when Windows next starts.
    3010: "rebootRequiredToFinish",
}

# The codes after which the product is installed and complete: the only ones
# a package manager may count as success.
INSTALLED = (0, 3010)
