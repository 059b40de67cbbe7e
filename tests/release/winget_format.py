"""The rules of winget's manifest format 1.6.0 that a manifest of a release
must follow, as published in the format's JSON schemas, and the check of one
manifest against them."""
import re

from verdict import expect, fail

MANIFEST_VERSION = "1.6.0"
LOCALE = r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$"
URL = r"^([Hh][Tt][Tt][Pp][Ss]?)://.+$"
# Every key that has one, wherever it occurs: its value is a string matching.
WINGET_PATTERNS = {
    "PackageIdentifier": r'^[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}(\.[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}){1,7}$',
    "PackageVersion": r'^[^\\/:\*\?"<>\|\x01-\x1f]+$',
    "ManifestVersion": "^" + re.escape(MANIFEST_VERSION) + "$",
    "DefaultLocale": LOCALE,
    "PackageLocale": LOCALE,
    "InstallerLocale": LOCALE,
    "InstallerSha256": r"^[A-Fa-f0-9]{64}$",
    "InstallerUrl": URL,
    "PublisherUrl": URL,
    "PublisherSupportUrl": URL,
    "PackageUrl": URL,
    "LicenseUrl": URL,
    "DocumentUrl": URL,
    "ReturnResponseUrl": URL,
}
# Every key that has one, wherever it occurs: its value (or each item of a
# list) is one of these.
WINGET_ENUMS = {
    "InstallerType": {"msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn", "pwa", "portable"},
    "NestedInstallerType": {"msix", "msi", "appx", "exe", "inno", "nullsoft", "wix", "burn", "portable"},
    "Architecture": {"x86", "x64", "arm", "arm64", "neutral"},
    "Scope": {"user", "machine"},
    "Platform": {"Windows.Desktop", "Windows.Universal"},
    "InstallModes": {"interactive", "silent", "silentWithProgress"},
    "UpgradeBehavior": {"install", "uninstallPrevious"},
    "ElevationRequirement": {"elevationRequired", "elevationProhibited", "elevatesSelf"},
    "ReturnResponse": {
        "packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse", "missingDependency",
        "diskFull", "insufficientMemory", "invalidParameter", "noNetwork", "contactSupport",
        "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated", "cancelledByUser",
        "alreadyInstalled", "downgrade", "blockedByPolicy", "systemNotSupported", "custom"},
}
# Per manifest type: the keys it must hold and the keys it may hold at its top.
WINGET_MANIFESTS = {
    "version": {
        "required": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"],
        "known": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"],
    },
    "installer": {
        "required": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"],
        "known": [
            "PackageIdentifier", "PackageVersion", "Channel", "InstallerLocale", "Platform", "MinimumOSVersion",
            "InstallerType", "NestedInstallerType", "NestedInstallerFiles", "Scope", "InstallModes",
            "InstallerSwitches", "InstallerSuccessCodes", "ExpectedReturnCodes", "UpgradeBehavior", "Commands",
            "Protocols", "FileExtensions", "Dependencies", "PackageFamilyName", "ProductCode", "Capabilities",
            "RestrictedCapabilities", "Markets", "InstallerAbortsTerminal", "ReleaseDate",
            "InstallLocationRequired", "RequireExplicitUpgrade", "DisplayInstallWarnings",
            "UnsupportedOSArchitectures", "UnsupportedArguments", "AppsAndFeaturesEntries",
            "ElevationRequirement", "InstallationMetadata", "Installers", "ManifestType", "ManifestVersion"],
    },
    "defaultLocale": {
        "required": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName", "License",
                     "ShortDescription", "ManifestType", "ManifestVersion"],
        "known": [
            "PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PublisherUrl",
            "PublisherSupportUrl", "PrivacyUrl", "Author", "PackageName", "PackageUrl", "License", "LicenseUrl",
            "Copyright", "CopyrightUrl", "ShortDescription", "Description", "Moniker", "Tags", "Agreements",
            "Documentations", "ReleaseNotes", "ReleaseNotesUrl", "PurchaseUrl", "InstallationNotes", "Icons",
            "ManifestType", "ManifestVersion"],
    },
}
# Each installer of an installer manifest.
INSTALLER_REQUIRED = ["Architecture", "InstallerUrl", "InstallerSha256"]
# An exit code the format can list: a 32-bit code, never 0.
RETURN_CODE_RANGE = (-2147483648, 4294967295)


def walk_values(node, path=""):
    """Every (key, value, path) of a manifest, at any depth."""
    if isinstance(node, dict):
        for key, value in node.items():
            yield key, value, f"{path}.{key}" if path else key
            yield from walk_values(value, f"{path}.{key}" if path else key)
    elif isinstance(node, list):
        for i, item in enumerate(node):
            yield from walk_values(item, f"{path}[{i}]")


def check_manifest(manifest, name):
    """Checks one manifest, named name, against the rules of its type."""
    manifest_type = manifest.get("ManifestType")
    if manifest_type not in WINGET_MANIFESTS:
        fail(f"{name}: ManifestType {manifest_type!r} is none of {sorted(WINGET_MANIFESTS)}")
        return
    rules = WINGET_MANIFESTS[manifest_type]
    expect(f"{name}: missing required keys", [], [k for k in rules["required"] if k not in manifest])
    expect(f"{name}: keys the format does not know", [], [k for k in manifest if k not in rules["known"]])
    for key, value, path in walk_values(manifest):
        if key in WINGET_PATTERNS:
            if not isinstance(value, str) or not re.match(WINGET_PATTERNS[key], value):
                fail(f"{name}: {path} = {value!r} ({type(value).__name__}) is not a string matching "
                     f"{WINGET_PATTERNS[key]}")
        if key in WINGET_ENUMS:
            for item in value if isinstance(value, list) else [value]:
                if item not in WINGET_ENUMS[key]:
                    fail(f"{name}: {path} = {item!r} is not one of the format's values")
