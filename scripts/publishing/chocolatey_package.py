"""The Chocolatey package of a release: its nuspec and the scripts that
install the product from the medium's zip and remove it with the command its
uninstall entry records."""
import os
import xml.etree.ElementTree as ET

from exit_codes import INSTALLED
from medium_facts import INSTALLER, PUBLISHER, UNINSTALL_KEYS

NUSPEC_NAMESPACE = "http://schemas.microsoft.com/packaging/2015/06/nuspec.xsd"
SILENT_ARGS = "/VERYSILENT /NORESTART"

INSTALL_SCRIPT = r"""# Installs <<product>> <<version>> from the medium's zip: the zip is fetched and
# checked against its hash, unpacked into the package's folder and setup.exe
# runs from there without any window. The medium stays, since the uninstall
# entry records it as the source that a repair starts setup.exe from.
$ErrorActionPreference = 'Stop'
$packageFolder = Split-Path -Parent (Split-Path -Parent $MyInvocation.MyCommand.Definition)
$medium = Join-Path $packageFolder 'medium'

$zip = @{
  PackageName   = $env:ChocolateyPackageName
  UnzipLocation = $medium
  Url           = '<<url>>'
  Checksum      = '<<checksum>>'
  ChecksumType  = 'sha256'
}
Install-ChocolateyZipPackage @zip

# Chocolatey makes a command of every program in a package's folder; the
# programs of the medium are not commands.
Get-ChildItem -LiteralPath $medium -Filter '*.exe' -Recurse | ForEach-Object {
  New-Item -ItemType File -Force -Path "$($_.FullName).ignore" | Out-Null
}

$setup = @{
  PackageName    = $env:ChocolateyPackageName
  FileType       = 'exe'
  File           = Join-Path $medium '<<installer>>'
  SilentArgs     = '<<silent_args>>'
  ValidExitCodes = @(<<valid_exit_codes>>)
}
Install-ChocolateyInstallPackage @setup
"""

UNINSTALL_SCRIPT = r"""# Removes <<product>> <<version>> with the command its uninstall entry records
# for a removal without questions: "<install folder>\kluninst.exe" /S.
$ErrorActionPreference = 'Stop'
$keyName = '<<key_name>>'
# setup.exe is a 32-bit program: on 64-bit Windows its entry lies in the
# registry's 32-bit view.
$entry = @(
  "HKLM:\<<wow64_keys>>\$keyName",
  "HKLM:\<<uninstall_keys>>\$keyName"
) | Where-Object { Test-Path -LiteralPath $_ } | Select-Object -First 1
if (-not $entry) {
  Write-Warning "$keyName has no uninstall entry: it is not installed, nothing to remove."
  return
}
$command = (Get-ItemProperty -LiteralPath $entry).QuietUninstallString
if ($command -notmatch '^"([^"]+)"\s*(.*)$') {
  throw "The uninstall entry of $keyName holds no quiet uninstall command: '$command'"
}
$uninstall = @{
  PackageName    = $env:ChocolateyPackageName
  FileType       = 'exe'
  File           = $Matches[1]
  SilentArgs     = $Matches[2]
  ValidExitCodes = @(0)
}
Uninstall-ChocolateyPackage @uninstall
"""


def _powershell_literal(value):
    """The text inside a single-quoted PowerShell string."""
    return value.replace("'", "''")


def _fill(template, values):
    for name, value in values.items():
        template = template.replace(f"<<{name}>>", value)
    return template


def _nuspec(facts):
    ET.register_namespace("", NUSPEC_NAMESPACE)
    package = ET.Element(f"{{{NUSPEC_NAMESPACE}}}package")
    metadata = ET.SubElement(package, f"{{{NUSPEC_NAMESPACE}}}metadata")
    for name, value in [
        ("id", facts.product.lower()),
        ("version", facts.version),
        ("title", facts.product),
        ("authors", PUBLISHER),
        ("owners", PUBLISHER),
        ("projectUrl", facts.home_page),
        ("docsUrl", facts.tutorial),
        ("requireLicenseAcceptance", "false"),
        ("summary", "Desktop fax program: sends and receives faxes, with phone books and a log book."),
        ("description",
         f"{facts.product} {facts.version} by {PUBLISHER}: a desktop fax program that sends and receives "
         "faxes, with phone books, a log book and a fax printer. Installing this package installs the "
         "product without questions and so accepts its licence agreement (license.txt on the medium) "
         "on behalf of the machine's users."),
        ("tags", f"{facts.product.lower()} fax"),
    ]:
        ET.SubElement(metadata, f"{{{NUSPEC_NAMESPACE}}}{name}").text = value
    files = ET.SubElement(package, f"{{{NUSPEC_NAMESPACE}}}files")
    ET.SubElement(files, f"{{{NUSPEC_NAMESPACE}}}file", {"src": "tools\\**", "target": "tools"})
    ET.indent(package)
    return ET.tostring(package, encoding="unicode", xml_declaration=False)


def write_chocolatey_package(facts, url, sha256, folder):
    """Writes the nuspec and tools/ into folder; returns their paths."""
    tools = os.path.join(folder, "tools")
    os.makedirs(tools, exist_ok=True)
    values = {
        "product": facts.product,
        "version": facts.version,
        "url": _powershell_literal(url),
        "checksum": sha256,
        "installer": INSTALLER,
        "silent_args": SILENT_ARGS,
        "valid_exit_codes": ", ".join(str(code) for code in INSTALLED),
        "key_name": _powershell_literal(facts.uninstall_key_name),
        "uninstall_keys": UNINSTALL_KEYS,
        "wow64_keys": UNINSTALL_KEYS.replace("SOFTWARE\\", "SOFTWARE\\WOW6432Node\\", 1),
    }
    documents = [
        (os.path.join(folder, f"{facts.product.lower()}.nuspec"),
         '<?xml version="1.0" encoding="utf-8"?>\n' + _nuspec(facts) + "\n"),
        (os.path.join(tools, "chocolateyInstall.ps1"), _fill(INSTALL_SCRIPT, values)),
        (os.path.join(tools, "chocolateyUninstall.ps1"), _fill(UNINSTALL_SCRIPT, values)),
    ]
    for path, text in documents:
        # PowerShell 5 reads a script without a byte-order mark as ANSI text.
        encoding = "utf-8-sig" if path.endswith(".ps1") else "utf-8"
        with open(path, "w", encoding=encoding, newline="\r\n") as f:
            f.write(text)
    return [path for path, _ in documents]
