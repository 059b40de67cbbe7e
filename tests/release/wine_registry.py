"""Values read from the registry files of a Wine prefix."""
import re


def registry_values(reg_file, key):
    """The string values of KEY in a Wine registry file, unescaped."""
    with open(reg_file, encoding="utf-8", errors="replace") as f:
        text = f.read()
    header = "[" + key.replace("\\", "\\\\") + "]"
    at = text.lower().find(header.lower())
    if at < 0:
        return None
    body = text[at:].split("\n\n", 1)[0]
    values = {}
    for name, data in re.findall(r'^"([^"]+)"="((?:[^"\\]|\\.)*)"$', body, re.MULTILINE):
        values[name] = re.sub(r"\\(.)", r"\1", data)
    return values
