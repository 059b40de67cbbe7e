"""SHA-256 of the files of a release, and SHA256SUMS in the form that
`sha256sum -c` checks."""
import hashlib
import os


def sha256_of(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def write_sha256sums(folder, paths):
    """One line per file, by its path inside folder, in a fixed order."""
    names = sorted(os.path.relpath(path, folder).replace(os.sep, "/") for path in paths)
    with open(os.path.join(folder, "SHA256SUMS"), "w", encoding="utf-8", newline="\n") as f:
        for name in names:
            f.write(f"{sha256_of(os.path.join(folder, name))}  {name}\n")
