"""What a release takes from the medium: the product, its version and where
its maker can be reached, all read from the medium's setup.ini."""
import configparser
import os
from dataclasses import dataclass

PUBLISHER = "Mirel Association"
# Windows keeps the uninstall entry under the product's name and version
# (HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\<name version>):
# package managers find the installation by that key name.
UNINSTALL_KEYS = r"SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall"
INSTALLER = "setup.exe"


@dataclass(frozen=True)
class MediumFacts:
    product: str
    version: str
    home_page: str
    tutorial: str

    @property
    def uninstall_key_name(self):
        return f"{self.product} {self.version}"

    @property
    def archive_name(self):
        return f"{self.product.lower()}-{self.version}.zip"


def web_address(value):
    """setup.ini names web pages without a scheme (www.mirel.example)."""
    if value.lower().startswith(("http://", "https://")):
        return value
    return "https://" + value


def read_medium_facts(medium):
    # setup.ini is ANSI text of the Russian code page; values hold '%' and
    # keys repeat in some sections, neither of which means anything here.
    ini = configparser.ConfigParser(interpolation=None, strict=False)
    ini.optionxform = str
    with open(os.path.join(medium, "setup.ini"), encoding="cp1251") as f:
        ini.read_file(f)
    main = ini["main"]
    return MediumFacts(product=main["ProductName"],
                       version=main["VersionNumber"],
                       home_page=web_address(main["HomePage"]),
                       tutorial=web_address(main.get("Tutorial", main["HomePage"])))
