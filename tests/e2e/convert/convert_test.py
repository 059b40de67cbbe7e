#!/usr/bin/env python3
"""convert.exe under Wine on real files: the three conversions byte for byte,
the messages it prints, the old files untouched, and the failures.

    convert_test.py CONVERT_EXE WINE_EXEC

The expected bytes are written here from the file formats, field by field at
their offsets, not by the program under test.
"""
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile

PHONE_QUESTION = ("Обнаружен(ы) справочник(и) в старом формате. Конвертировать в новый формат "
                  "для дальнейшего использования?")
PHONE_ERROR = "Ошибка при конвертации справочника в новый формат."
LOG_QUESTION = ("Обнаружен журнал в старом формате. Конвертировать его в новый формат "
                "для дальнейшего использования?")
LOG_ERROR = "Ошибка при конвертации журнала в новый формат."


class Record:
    def __init__(self, size):
        self.b = bytearray(size)

    def u8(self, at, v):
        self.b[at] = v
        return self

    def u16(self, at, v):
        self.b[at:at + 2] = struct.pack("<H", v)
        return self

    def u32(self, at, v):
        self.b[at:at + 4] = struct.pack("<I", v)
        return self

    def z(self, at, text):
        data = text.encode("cp1251") if isinstance(text, str) else text
        self.b[at:at + len(data)] = data
        return self

    def p(self, at, text):
        data = text.encode("cp1251") if isinstance(text, str) else text
        self.b[at] = len(data)
        self.b[at + 1:at + 1 + len(data)] = data
        return self

    def bytes(self):
        return bytes(self.b)


def old_log(hour, tag, text6="", month=5):
    r = Record(919)
    r.u16(0, 2003).u16(2, month).u16(4, 17).u16(6, hour).u16(8, 0).u16(10, 0)
    r.u16(12, 0x100 + tag).u16(14, 0x200 + tag)
    r.z(16, "Документ %d" % tag).z(272, "+7 495 %d" % tag).z(294, "Мирель")
    r.u16(358, 3).u16(360, 4).u16(362, 5).p(364, "text4-%d" % tag)
    r.u8(427, 0x34).u8(428, 0x12).u32(429, 0x11110000 + tag).u32(433, 0x22220000 + tag)
    r.u16(437, 0x0100 + tag).z(439, "t5").z(461, text6).z(717, "t7").z(781, "t8").z(855, "t9")
    return r.bytes()


def new_log(hour, tag, number, state_add, text1=None):
    r = Record(812)
    r.z(0, "+7 495 %d" % tag).z(64, "Мирель").z(128, "t8").z(202, text1 or "Документ %d" % tag).z(458, "t9")
    r.u16(522, 3).u16(524, 4).u16(526, 5)
    r.u16(528, 2003).u16(530, 5).u16(532, 17).u16(534, hour).u16(536, 0).u16(538, 0)
    r.u16(540, 0x100 + tag).u16(542, 0x200 + tag).u16(544, 0x12).u16(546, 0x34)
    r.u32(548, 0x11110000 + tag).u32(552, 0x22220000 + tag).u16(556, 0x0100 + tag + state_add)
    r.p(558, "text4-%d" % tag).z(622, "t5").z(644, "t7").u32(708, number)
    return r.bytes()


def log_header(count):
    return Record(812).u32(708, count).u32(712, 1).bytes()


def old_phone(tag, picture):
    r = Record(698)
    r.p(0, "Иванов %d" % tag).p(64, "Пётр").p(89, "Отдел").p(114, "8-495").p(139, "Мирель")
    r.p(203, "Москва").p(267, "12345").u8(273, 7).u8(274, 9).p(275, picture).z(355, "Заметка %d" % tag)
    r.p(613, "0123456789").p(624, "abcde").p(630, "ivanov@example.com").u16(694, 0x1234).u16(696, tag)
    return r.bytes()


def new_phone(tag, picture):
    r = Record(1121)
    r.p(0, "Иванов %d" % tag).p(64, "Пётр").p(128, "Отдел").p(192, "8-495").p(256, "Мирель")
    r.p(384, "Москва").p(512, "12345").u8(518, 7).u8(519, 9).p(522, picture).z(778, "Заметка %d" % tag)
    r.p(1036, "0123456789").p(1047, "abcde").p(1053, "ivanov@example.com").u16(1117, 0x1234).u16(1119, tag)
    return r.bytes()


def phone_header(install_dir):
    r = Record(1121)
    r.p(64, "MS Sans Serif").u32(129, 8).u32(512, 32).u32(518, 0x00FFFFFF).p(522, install_dir + "\\")
    r.z(1036, bytes([100] * 11))
    return r.bytes()


def old_service(tag):
    return Record(44).z(0, "block %d" % tag).u16(36, 0xA000 + tag).u8(38, 1).u8(39, 2).u32(40, tag).bytes()


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def digest_tree(root):
    out = {}
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            out[path] = hashlib.sha256(read(path)).hexdigest()
    return out


class Scenario:
    failures = 0
    folders = []

    def __init__(self, name, convert, wine):
        self.name, self.convert, self.wine = name, convert, wine
        self.dir = tempfile.mkdtemp(prefix="kl-convert-")
        Scenario.folders.append(self.dir)
        self.old = os.path.join(self.dir, "old")
        self.new = os.path.join(self.dir, "Новая")

    def run(self, version="4.0"):
        self.old_digest = digest_tree(self.old)
        result = subprocess.run([self.wine, self.convert, version, windows_path(self.old), windows_path(self.new)],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
        self.check(result.returncode == 0, "exit code 0", result.returncode)
        self.lines = result.stdout.decode("utf-8").splitlines()
        self.check(digest_tree(self.old) == self.old_digest, "old files unchanged", "changed")

    def check(self, ok, what, actual):
        if ok:
            return
        Scenario.failures += 1
        print("FAIL [%s] %s: got %r" % (self.name, what, actual))

    def expect_file(self, relative, expected):
        path = os.path.join(self.new, relative)
        if not os.path.exists(path):
            self.check(False, relative + " exists", "missing")
            return
        actual = read(path)
        at = next((i for i, (a, b) in enumerate(zip(actual, expected)) if a != b), min(len(actual), len(expected)))
        self.check(actual == expected, relative + " byte for byte",
                   "first difference at %d, sizes %d and %d" % (at, len(expected), len(actual)))

    def expect_absent(self, relative):
        self.check(not os.path.exists(os.path.join(self.new, relative)), relative + " absent", "present")


def converts_everything(convert, wine):
    s = Scenario("converts everything", convert, wine)
    write(os.path.join(s.old, "service", "receive.klg"), old_log(10, 1) + old_log(12, 2))
    write(os.path.join(s.old, "service", "send.klg"), old_log(11, 3, text6="Титульный лист") + b"fragment")
    write(os.path.join(s.old, "spr", "Друзья.2003.klb"),
          old_phone(1, "C:\\Program Files\\Koralink\\KZNAK.BMP") + old_phone(2, "D:\\Фото\\лицо.bmp"))
    write(os.path.join(s.old, "spr", "empty.klb"), b"")
    write(os.path.join(s.new, "service", "korlnk1.kls"), old_service(1) + old_service(2) + b"x" * 12)
    os.makedirs(os.path.join(s.new, "PhoneBooks"))

    s.run()

    s.check(s.lines == [PHONE_QUESTION, LOG_QUESTION, "ReportRecords: 3"], "printed lines", s.lines)
    install = windows_path(s.new)
    s.expect_file("PhoneBooks/Друзья.bkl", phone_header(install) + new_phone(1, "") + new_phone(2, "D:\\Фото\\лицо.bmp"))
    s.expect_file("PhoneBooks/empty.bkl", phone_header(install))
    s.expect_file("service/logbook.klg", log_header(3) + new_log(10, 1, 1, 0) + new_log(11, 3, 0, 16) +
                  new_log(11, 3, 2, 48, text1="Титульный лист") + new_log(12, 2, 3, 0))
    tail = b"\xff\xff\xff\xff" + bytes(12)
    s.expect_file("service/korlnk3.kls", old_service(1) + tail + old_service(2) + tail)
    s.expect_absent("service/korlnk1.kls")


def reports_failures(convert, wine):
    s = Scenario("reports failures", convert, wine)
    write(os.path.join(s.old, "spr", "a.klb"), old_phone(1, "x.bmp"))
    write(os.path.join(s.old, "service", "receive.klg"), old_log(10, 1, month=13))
    write(os.path.join(s.old, "service", "send.klg"), old_log(11, 2))
    write(os.path.join(s.new, "service", "journal.klg"), b"journal")
    # No PhoneBooks folder in the install folder: the phone book cannot be created.

    s.run()

    s.check(s.lines == [PHONE_QUESTION, PHONE_ERROR, LOG_QUESTION, LOG_ERROR, "ReportRecords: 0"],
            "printed lines", s.lines)
    s.expect_absent("PhoneBooks")
    s.expect_absent("service/logbook.klg")
    s.expect_absent("service/journal.klg")


def leaves_other_versions_alone(convert, wine):
    s = Scenario("leaves version 3 alone", convert, wine)
    write(os.path.join(s.old, "spr", "a.klb"), old_phone(1, "x.bmp"))
    write(os.path.join(s.old, "service", "receive.klg"), old_log(10, 1))
    os.makedirs(os.path.join(s.new, "PhoneBooks"))
    os.makedirs(os.path.join(s.new, "service"))

    s.run(version="3.5")

    s.check(s.lines == ["ReportRecords: 0"], "printed lines", s.lines)
    s.check(digest_tree(s.new) == {}, "nothing written", digest_tree(s.new))


def main():
    convert, wine = sys.argv[1], sys.argv[2]
    for scenario in (converts_everything, reports_failures, leaves_other_versions_alone):
        scenario(convert, wine)
    if Scenario.failures:
        print("convert.exe: %d failures; the scenes are kept in %s" % (Scenario.failures, " ".join(Scenario.folders)))
        return 1
    for folder in Scenario.folders:
        shutil.rmtree(folder)
    print("convert.exe: all scenarios passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
