"""The medium as one zip file whose bytes depend on the medium's files alone:
names in a fixed order, one fixed time stamp, fixed attributes and the same
compression for every entry, so the same medium gives the same file and the
same hash on any machine and at any time."""
import os
import zipfile

# The earliest time a zip entry can hold (DOS time): a time that is
# plainly not the day the release was made.
FIXED_TIME = (1980, 1, 1, 0, 0, 0)
# Made on MS-DOS/Windows, as the archive is for Windows; the archive
# attribute alone, so unpacking sets no read-only or hidden flag.
MADE_ON_DOS = 0
FILE_ATTRIBUTE_ARCHIVE = 0x20


def medium_files(medium):
    """Every file of the medium by its path inside the medium, with '/'
    between folders, sorted the same way on every machine."""
    found = []
    for folder, _, files in os.walk(medium):
        for name in files:
            full = os.path.join(folder, name)
            found.append(os.path.relpath(full, medium).replace(os.sep, "/"))
    return sorted(found, key=lambda name: name.encode("utf-8"))


def write_medium_zip(medium, target):
    with zipfile.ZipFile(target, "w") as archive:
        for name in medium_files(medium):
            entry = zipfile.ZipInfo(name, date_time=FIXED_TIME)
            entry.create_system = MADE_ON_DOS
            entry.external_attr = FILE_ATTRIBUTE_ARCHIVE
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(medium, name), "rb") as f:
                archive.writestr(entry, f.read(), compresslevel=9)
