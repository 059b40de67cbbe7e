"""The winget manifest set of a release: the version, installer and
default-locale files of manifest format 1.6.0.

The installer is the medium's zip with setup.exe inside: winget unpacks it
and starts setup.exe with the switches below, which are setup's own.
"""
import os

import yaml

from exit_codes import WINGET_RESPONSES
from medium_facts import INSTALLER, PUBLISHER

MANIFEST_VERSION = "1.6.0"
DEFAULT_LOCALE = "en-US"
PACKAGE_IDENTIFIER = "Mirel.Koralink"


def _header(manifest_type):
    schema = f"https://aka.ms/winget-manifest.{manifest_type}.{MANIFEST_VERSION}.schema.json"
    return f"# yaml-language-server: $schema={schema}\n"


def _version_manifest(facts):
    return {
        "PackageIdentifier": PACKAGE_IDENTIFIER,
        "PackageVersion": facts.version,
        "DefaultLocale": DEFAULT_LOCALE,
        "ManifestType": "version",
        "ManifestVersion": MANIFEST_VERSION,
    }


def _installer_manifest(facts, url, sha256):
    return {
        "PackageIdentifier": PACKAGE_IDENTIFIER,
        "PackageVersion": facts.version,
        "Platform": ["Windows.Desktop"],
        "InstallerType": "zip",
        "NestedInstallerType": "exe",
        "NestedInstallerFiles": [{"RelativeFilePath": INSTALLER}],
        "Scope": "machine",
        "InstallModes": ["interactive", "silent", "silentWithProgress"],
        "InstallerSwitches": {
            "Silent": "/VERYSILENT",
            "SilentWithProgress": "/SILENT",
            "InstallLocation": '/DIR="<INSTALLPATH>"',
            "Log": '/LOG="<LOGPATH>"',
        },
        # No InstallerSuccessCodes: besides 0, the one code that means
        # installed is 3010, and its response rebootRequiredToFinish already
        # tells winget that the installation succeeded and waits for a restart.
        "ExpectedReturnCodes": [{"InstallerReturnCode": code, "ReturnResponse": response}
                                for code, response in sorted(WINGET_RESPONSES.items())],
        "UpgradeBehavior": "install",
        # setup.exe asks Windows for administrator rights itself (its
        # application manifest requires them).
        "ElevationRequirement": "elevatesSelf",
        # The uninstall entry's key is the product's name and version; its
        # display name is in the language of the installation, so it is
        # left out.
        "AppsAndFeaturesEntries": [{
            "Publisher": PUBLISHER,
            "DisplayVersion": facts.version,
            "ProductCode": facts.uninstall_key_name,
        }],
        "Installers": [{
            "Architecture": "x86",
            "InstallerUrl": url,
            "InstallerSha256": sha256.upper(),
        }],
        "ManifestType": "installer",
        "ManifestVersion": MANIFEST_VERSION,
    }


def _locale_manifest(facts):
    return {
        "PackageIdentifier": PACKAGE_IDENTIFIER,
        "PackageVersion": facts.version,
        "PackageLocale": DEFAULT_LOCALE,
        "Publisher": PUBLISHER,
        "PublisherUrl": facts.home_page,
        "PackageName": facts.product,
        "PackageUrl": facts.home_page,
        "License": "Proprietary",
        "ShortDescription": "Desktop fax program: sends and receives faxes, with phone books and a log book.",
        "Documentations": [{"DocumentLabel": "Tutorial", "DocumentUrl": facts.tutorial}],
        "ManifestType": "defaultLocale",
        "ManifestVersion": MANIFEST_VERSION,
    }


def write_winget_manifests(facts, url, sha256, folder):
    """Writes the three files into folder; returns their paths."""
    os.makedirs(folder, exist_ok=True)
    documents = [
        (f"{PACKAGE_IDENTIFIER}.yaml", "version", _version_manifest(facts)),
        (f"{PACKAGE_IDENTIFIER}.installer.yaml", "installer", _installer_manifest(facts, url, sha256)),
        (f"{PACKAGE_IDENTIFIER}.locale.{DEFAULT_LOCALE}.yaml", "defaultLocale", _locale_manifest(facts)),
    ]
    written = []
    for name, manifest_type, content in documents:
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(_header(manifest_type))
            yaml.safe_dump(content, f, sort_keys=False, allow_unicode=True, width=1000)
        written.append(path)
    return written
