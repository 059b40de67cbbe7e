"""What NuGet, and so Chocolatey, requires of a package's nuspec, and the
check of one nuspec against it."""
import re
import xml.etree.ElementTree as ET

from verdict import expect, fail

NUSPEC_NAMESPACE = "http://schemas.microsoft.com/packaging/2015/06/nuspec.xsd"
NUSPEC_REQUIRED = ["id", "version", "authors", "description"]
NUSPEC_PATTERNS = {
    "id": r"^[A-Za-z0-9][A-Za-z0-9._-]*$",
    "version": r"^[0-9]+(\.[0-9]+){1,3}(-[0-9A-Za-z.-]+)?$",
}


def check_nuspec(path):
    """Checks the nuspec at path; returns its metadata by element name."""
    package = ET.parse(path).getroot()
    expect("nuspec root", f"{{{NUSPEC_NAMESPACE}}}package", package.tag)
    metadata = package.find(f"{{{NUSPEC_NAMESPACE}}}metadata")
    values = {child.tag.split("}")[1]: (child.text or "").strip() for child in metadata} if metadata is not None else {}
    expect("nuspec: missing required metadata", [], [k for k in NUSPEC_REQUIRED if not values.get(k)])
    for key, pattern in NUSPEC_PATTERNS.items():
        if not re.match(pattern, values.get(key, "")):
            fail(f"nuspec: {key} = {values.get(key)!r} does not match {pattern}")
    if values.get("requireLicenseAcceptance") == "true" and not values.get("licenseUrl"):
        fail("nuspec: a licence to accept needs its licenseUrl")
    return values
