#!/usr/bin/env python3
"""Prints a VS_VERSIONINFO resource (as wrestool extracts it) one value a line:
    fixed<TAB>FileVersion<TAB>a.b.c.d   (and ProductVersion) from VS_FIXEDFILEINFO
    LANGCP<TAB>Key<TAB>Value            from each StringFileInfo block
    Translation<TAB>LANG,CP LANG,CP     from VarFileInfo
Each node is: length, value length, type, key (UTF-16, zero-ended), padding to 4 bytes, value,
padding, children."""
import struct
import sys


def align(offset):
    return (offset + 3) & ~3


def node(data, start):
    length, value_length, kind = struct.unpack_from("<HHH", data, start)
    end = start + length
    key_end = start + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[start + 6:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    # A text's value length counts UTF-16 units, a binary one bytes.
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = data[value_start:value_start + value_bytes]
    children = []
    at = align(value_start + value_bytes)
    while at < end:
        child = node(data, at)
        children.append(child)
        at = align(at + struct.unpack_from("<H", data, at)[0])
    return key, kind, value, children


def text(value):
    return value.decode("utf-16-le").rstrip("\0")


def main():
    data = open(sys.argv[1], "rb").read()
    key, _, fixed, children = node(data, 0)
    if key != "VS_VERSION_INFO" or struct.unpack_from("<I", fixed)[0] != 0xFEEF04BD:
        sys.exit("not a version resource")
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", fixed, 8)
    for name, ms, ls in (("FileVersion", file_ms, file_ls),
                         ("ProductVersion", product_ms, product_ls)):
        print(f"fixed\t{name}\t{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
    for block, _, _, tables in children:
        for table, _, value, entries in tables:
            if block == "StringFileInfo":
                for entry, _, entry_value, _ in entries:
                    print(f"{table}\t{entry}\t{text(entry_value)}")
            elif block == "VarFileInfo":
                pairs = struct.iter_unpack("<HH", value)
                print(f"{table}\t" + " ".join(f"{lang:04X},{cp}" for lang, cp in pairs))


main()
