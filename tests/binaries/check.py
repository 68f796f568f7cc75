#!/usr/bin/env python3
"""The Windows binaries of a build as Windows and Explorer read the files:

  check.py --version X.Y.Z BIN_DIR

For each of zrt-terminal.exe, ZRTTools.dll, ZrAfx.dll and HXCtrls.dll: a
64-bit PE file (a DLL flagged as one) with a version resource whose fixed
numbers and strings give the version, the company, the product, the file's own
name and a description of its own. For the program also: the window
subsystem (no console), its manifest (common controls 6, per-monitor DPI,
Windows 7 to 11) and its icon at 16, 32 and 48 pixels. Reads the files
itself, with no Windows tool, so it runs on the build machine.
"""
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
IMAGE_FILE_DLL = 0x2000
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2
VFT_APP, VFT_DLL = 1, 2

# file, what it is (an executable or a DLL), and whether it carries the
# program's manifest and icon.
BINARIES = (
    ("zrt-terminal.exe", VFT_APP, True),
    ("ZRTTools.dll", VFT_DLL, False),
    ("ZrAfx.dll", VFT_DLL, False),
    ("HXCtrls.dll", VFT_DLL, False),
)

COMPANY = PRODUCT = "ZRTTools"
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"
SUPPORTED_OS = {
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}
ICON_SIZES = (16, 32, 48)


class Bad(Exception):
    pass


class PeFile:
    """The headers and the resources of a PE file."""

    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b"MZ":
            raise Bad("no MZ header")
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise Bad("no PE signature")
        machine, sections, _, _, _, optional_size, self.characteristics = struct.unpack_from("<HHIIIHH", d, pe + 4)
        if machine != 0x8664:
            raise Bad("machine %#x, not x86-64" % machine)
        optional = pe + 24
        if struct.unpack_from("<H", d, optional)[0] != 0x20B:
            raise Bad("not a PE32+ optional header")
        self.subsystem = struct.unpack_from("<H", d, optional + 68)[0]
        directories = struct.unpack_from("<I", d, optional + 108)[0]
        self.resource_rva = self.resource_size = 0
        if directories > 2:
            self.resource_rva, self.resource_size = struct.unpack_from("<II", d, optional + 112 + 2 * 8)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            _, virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<8sIIII", d, table + 40 * i)
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset, raw_size))
        self.resources = {}
        if self.resource_rva:
            self._read_directory(self.resource_rva, ())

    def offset(self, rva, size=0):
        for start, length, raw_offset, raw_size in self.sections:
            if start <= rva and rva + size <= start + length:
                if rva - start + size > raw_size:
                    raise Bad("RVA %#x lies past its section's data" % rva)
                return raw_offset + rva - start
        raise Bad("RVA %#x is in no section" % rva)

    def _read_directory(self, rva, path):
        """Walks type, name and language; keeps (type, name) -> data."""
        d = self.data
        at = self.offset(rva, 16)
        named, numbered = struct.unpack_from("<HH", d, at + 12)
        for i in range(named + numbered):
            key, target = struct.unpack_from("<II", d, at + 16 + 8 * i)
            if key & 0x80000000:
                name_at = self.offset(self.resource_rva + (key & 0x7FFFFFFF), 2)
                length = struct.unpack_from("<H", d, name_at)[0]
                key = d[name_at + 2:name_at + 2 + 2 * length].decode("utf-16-le")
            if target & 0x80000000:
                self._read_directory(self.resource_rva + (target & 0x7FFFFFFF), path + (key,))
            else:
                entry = self.offset(self.resource_rva + target, 16)
                data_rva, size = struct.unpack_from("<II", d, entry)
                at_data = self.offset(data_rva, size)
                self.resources.setdefault(path[:2], d[at_data:at_data + size])

    def resource(self, kind, name):
        return self.resources.get((kind, name))

    def of_kind(self, kind):
        return {name: data for (k, name), data in self.resources.items() if k == kind}


def version_node(data, at=0):
    """One node of a version resource: (key, value, children)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    if length < 6 or at + length > len(data):
        raise Bad("a version resource node of length %d at %d" % (length, at))
    end = at + length
    key_end = at + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    value_at = (key_end + 2 + 3) & ~3
    if kind == 1:  # text, value_length counts its characters
        text = data[value_at:value_at + 2 * value_length].decode("utf-16-le")
        value = text.split("\0", 1)[0]
        value_end = value_at + 2 * value_length
    else:
        value = data[value_at:value_at + value_length]
        value_end = value_at + value_length
    children = []
    child = (value_end + 3) & ~3
    while child < end:
        node, child_end = version_node(data, child)
        children.append(node)
        child = (child_end + 3) & ~3
    return (key, value, children), end


def check_version(pe, name, file_type, version):
    """The version resource's numbers and strings; answers the description."""
    data = pe.resource(RT_VERSION, 1)
    if data is None:
        raise Bad("no version resource")
    (key, fixed, children), _ = version_node(data)
    if key != "VS_VERSION_INFO" or len(fixed) != 52:
        raise Bad("the version resource is no VS_VERSION_INFO with its fixed part")
    (signature, _, file_ms, file_ls, product_ms, product_ls, _, flags, _, kind, _, _, _) = struct.unpack("<13I", fixed)
    if signature != 0xFEEF04BD:
        raise Bad("the fixed version part's signature is %#x" % signature)
    major, minor, patch = (int(p) for p in version.split("."))
    expected = ((major << 16) | minor, patch << 16)
    for what, got in (("file", (file_ms, file_ls)), ("product", (product_ms, product_ls))):
        if got != expected:
            raise Bad("%s version %d.%d.%d.%d, not %s.0" % (what, got[0] >> 16, got[0] & 0xFFFF, got[1] >> 16,
                                                              got[1] & 0xFFFF, version))
    if kind != file_type:
        raise Bad("file type %d, not %d" % (kind, file_type))
    if flags != 0:
        raise Bad("file flags %#x (a debug or pre-release build?)" % flags)
    blocks = {k: c for k, _, c in children}
    tables = blocks.get("StringFileInfo", [])
    translations = [v for k, v, _ in blocks.get("VarFileInfo", []) if k == "Translation"]
    if len(tables) != 1 or len(translations) != 1:
        raise Bad("not one string table and one translation")
    table_key, _, strings = tables[0]
    language, codepage = struct.unpack("<HH", translations[0][:4])
    if table_key.upper() != "%04X%04X" % (language, codepage):
        raise Bad("the string table %s is not the translation %04x %d" % (table_key, language, codepage))
    values = {k: v for k, v, _ in strings}
    stem = os.path.splitext(name)[0]
    for field, wanted in (("CompanyName", COMPANY), ("ProductName", PRODUCT), ("FileVersion", version),
                          ("ProductVersion", version), ("OriginalFilename", name), ("InternalName", stem)):
        if values.get(field) != wanted:
            raise Bad("%s is %r, not %r" % (field, values.get(field), wanted))
    description = values.get("FileDescription", "")
    if not description.strip():
        raise Bad("no FileDescription")
    return description


def check_manifest(pe, version):
    data = pe.resource(RT_MANIFEST, 1)
    if data is None:
        raise Bad("no manifest (RT_MANIFEST 1)")
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as e:
        raise Bad("the manifest is no XML: %s" % e)
    if root.tag != ASM_V1 + "assembly" or root.get("manifestVersion") != "1.0":
        raise Bad("the manifest's root is %s" % root.tag)
    identity = root.find(ASM_V1 + "assemblyIdentity")
    if identity is None or identity.get("version") != version + ".0":
        raise Bad("the manifest's own version is not %s.0" % version)
    controls = [d for d in root.iter(ASM_V1 + "assemblyIdentity")
                if d.get("name") == "Microsoft.Windows.Common-Controls"]
    if len(controls) != 1 or controls[0].get("version") != "6.0.0.0" or \
            controls[0].get("publicKeyToken") != "6595b64144ccf1df" or controls[0].get("type") != "win32":
        raise Bad("no dependency on the common controls 6.0.0.0")
    dependency = root.find("%sdependency/%sdependentAssembly/%sassemblyIdentity" % (ASM_V1, ASM_V1, ASM_V1))
    if dependency is not controls[0]:
        raise Bad("the common controls are not a dependentAssembly of the manifest")
    settings = root.find("%sapplication/%swindowsSettings" % (ASM_V3, ASM_V3))
    if settings is None:
        raise Bad("no windowsSettings")
    for tag, wanted in ((SETTINGS_2005 + "dpiAware", "true/pm"),
                        (SETTINGS_2016 + "dpiAwareness", "PerMonitorV2,PerMonitor")):
        element = settings.find(tag)
        got = element.text.strip() if element is not None and element.text else None
        if got != wanted:
            raise Bad("%s is %r, not %r" % (tag.split("}")[1], got, wanted))
    supported = {e.get("Id", "").lower() for e in root.iter(COMPATIBILITY + "supportedOS")}
    missing = [name for guid, name in SUPPORTED_OS.items() if guid not in supported]
    if missing:
        raise Bad("the manifest does not name %s" % ", ".join(missing))


def check_icon(pe):
    groups = pe.of_kind(RT_GROUP_ICON)
    if not groups:
        raise Bad("no icon")
    icons = pe.of_kind(RT_ICON)
    # Explorer shows the first group: numbered ones after named ones, lowest first.
    first = sorted(groups, key=lambda n: (isinstance(n, int), n))[0]
    group = groups[first]
    _, kind, count = struct.unpack_from("<HHH", group, 0)
    if kind != 1:
        raise Bad("the icon group is of type %d" % kind)
    sizes = []
    for i in range(count):
        width, height, _, _, _, bits, size, icon_id = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        width, height = width or 256, height or 256
        image = icons.get(icon_id)
        if image is None or len(image) != size:
            raise Bad("the %dx%d icon's image %d is missing or of another size" % (width, height, icon_id))
        if width != height or bits != 32:
            raise Bad("a %dx%d icon of %d bits" % (width, height, bits))
        sizes.append(width)
    if sorted(sizes) != list(ICON_SIZES):
        raise Bad("the icon's sizes are %s, not %s" % (sorted(sizes), list(ICON_SIZES)))


def main(args):
    if len(args) != 3 or args[0] != "--version":
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    version, folder = args[1], args[2]
    failed = 0
    descriptions = {}
    for name, file_type, program in BINARIES:
        try:
            pe = PeFile(os.path.join(folder, name))
            if file_type == VFT_DLL and not pe.characteristics & IMAGE_FILE_DLL:
                raise Bad("not flagged as a DLL")
            if program and pe.subsystem != IMAGE_SUBSYSTEM_WINDOWS_GUI:
                raise Bad("subsystem %d, not the window subsystem %d (a console opens with it)" %
                          (pe.subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI))
            description = check_version(pe, name, file_type, version)
            if description in descriptions:
                raise Bad("the description %r is %s's too" % (description, descriptions[description]))
            descriptions[description] = name
            if program:
                check_manifest(pe, version)
                check_icon(pe)
            print("%s: ok (%s %s)" % (name, description, version))
        except (Bad, OSError, struct.error, UnicodeDecodeError) as e:
            print("%s: FAILED: %s" % (name, e))
            failed += 1
    print("%d passed, %d failed" % (len(BINARIES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
