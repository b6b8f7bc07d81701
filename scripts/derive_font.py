#!/usr/bin/env python3
"""Writes a copy of a TrueType font under another family name, with the
grid fitting, line height and letter spacing of the font it stands in for:

  derive_font.py SOURCE.ttf OUT.ttf --family NAME --gasp RANGES
                 [--ascent EMS --descent EMS] [--advance SCALE]

RANGES is a list of "ppem:flags", the last with ppem 65535, flags as the gasp
table keeps them (1 grid-fit, 2 grey, 3 both): "65535:1" draws every size in
whole pixels, as a bitmap font does. --ascent and --descent set the cell
above and below the baseline in ems (the platform's text metrics come from
them); --advance scales every glyph's advance width, spacing the letters
closer without changing their shapes.

Glyph outlines and every other table are copied as they are. The style
(Regular, Bold...) stays the source's.
"""
import argparse
import struct


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def read_tables(font):
    count = struct.unpack(">H", font[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
        tables[tag] = font[offset:offset + length]
    return tables


def name_strings(name_table):
    """(platform, encoding, language, name id) -> raw bytes."""
    _, count, strings_at = struct.unpack(">HHH", name_table[:6])
    names = {}
    for i in range(count):
        platform, encoding, language, name_id, length, offset = struct.unpack(
            ">6H", name_table[6 + 12 * i:18 + 12 * i])
        start = strings_at + offset
        names[(platform, encoding, language, name_id)] = name_table[start:start + length]
    return names


def encode(platform, text):
    return text.encode("utf-16-be") if platform in (0, 3) else text.encode("mac_roman")


def decode(platform, raw):
    return raw.decode("utf-16-be") if platform in (0, 3) else raw.decode("mac_roman")


def renamed(name_table, family):
    names = name_strings(name_table)
    out = {}
    for key, raw in names.items():
        platform, encoding, language, name_id = key
        if name_id in (1, 3, 4, 6, 16, 17):
            continue  # written anew below, for the records that carry a style
        out[key] = raw
    for (platform, encoding, language, name_id), raw in names.items():
        if name_id != 2:
            continue
        style = decode(platform, raw)
        plain = style in ("Regular", "Book", "Normal")
        full = family if plain else "%s %s" % (family, style)
        postscript = full.replace(" ", "") if plain else "%s-%s" % (family.replace(" ", ""), style.replace(" ", ""))
        for name_id, text in ((1, family), (3, full), (4, full), (6, postscript)):
            out[(platform, encoding, language, name_id)] = encode(platform, text)
        out[(platform, encoding, language, 2)] = encode(platform, "Regular" if plain else style)
    records = b""
    strings = b""
    for key in sorted(out):
        raw = out[key]
        records += struct.pack(">6H", *key, len(raw), len(strings))
        strings += raw
    header = struct.pack(">HHH", 0, len(out), 6 + len(records))
    return header + records + strings


def gasp_table(spec):
    ranges = []
    for part in spec.split(","):
        ppem, flags = part.split(":")
        ranges.append((int(ppem), int(flags)))
    if ranges[-1][0] != 0xFFFF:
        raise SystemExit("derive_font: the last gasp range must end at 65535")
    return struct.pack(">HH", 0, len(ranges)) + b"".join(struct.pack(">HH", *r) for r in ranges)


def write_font(tables, version):
    tags = sorted(tables)
    count = len(tags)
    power = 1
    while power * 2 <= count:
        power *= 2
    search_range = power * 16
    header = struct.pack(">4sHHHH", version, count, search_range, power.bit_length() - 1,
                         count * 16 - search_range)
    offset = 12 + 16 * count
    directory = b""
    body = b""
    tables = dict(tables)
    # The whole-file checksum in 'head' is figured with the field at zero.
    head = bytearray(tables[b"head"])
    head[8:12] = b"\0\0\0\0"
    tables[b"head"] = bytes(head)
    head_at = 0
    for tag in tags:
        data = tables[tag]
        if tag == b"head":
            head_at = offset + len(body)
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)
    adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_at + 8:head_at + 12] = struct.pack(">I", adjustment)
    return bytes(font)


def with_cell(tables, ascent, descent):
    """The cell in ems: Windows' ascent and descent (OS/2) and the same for
    the horizontal header, with no extra line gap."""
    units = struct.unpack(">H", tables[b"head"][18:20])[0]
    up, down = round(ascent * units), round(descent * units)
    os2 = bytearray(tables[b"OS/2"])
    os2[74:78] = struct.pack(">HH", up, down)
    hhea = bytearray(tables[b"hhea"])
    hhea[4:10] = struct.pack(">hhh", up, -down, 0)
    tables[b"OS/2"], tables[b"hhea"] = bytes(os2), bytes(hhea)


def with_advances(tables, scale):
    """Every advance width times scale (the left side bearings stay), and the
    header's largest advance to match."""
    metrics_count = struct.unpack(">H", tables[b"hhea"][34:36])[0]
    hmtx = bytearray(tables[b"hmtx"])
    for i in range(metrics_count):
        advance = struct.unpack(">H", hmtx[4 * i:4 * i + 2])[0]
        hmtx[4 * i:4 * i + 2] = struct.pack(">H", round(advance * scale))
    hhea = bytearray(tables[b"hhea"])
    widest = struct.unpack(">H", hhea[10:12])[0]
    hhea[10:12] = struct.pack(">H", round(widest * scale))
    tables[b"hmtx"], tables[b"hhea"] = bytes(hmtx), bytes(hhea)
    # Kept advances per size and the average width no longer hold.
    tables.pop(b"hdmx", None)
    os2 = bytearray(tables[b"OS/2"])
    average = struct.unpack(">h", os2[2:4])[0]
    os2[2:4] = struct.pack(">h", round(average * scale))
    tables[b"OS/2"] = bytes(os2)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source")
    parser.add_argument("target")
    parser.add_argument("--family", required=True)
    parser.add_argument("--gasp", required=True)
    parser.add_argument("--ascent", type=float)
    parser.add_argument("--descent", type=float)
    parser.add_argument("--advance", type=float, default=1.0)
    args = parser.parse_args()
    with open(args.source, "rb") as f:
        font = f.read()
    version = font[:4]
    if version not in (b"\0\1\0\0", b"true"):
        raise SystemExit("derive_font: %s is not a TrueType font" % args.source)
    tables = read_tables(font)
    tables[b"name"] = renamed(tables[b"name"], args.family)
    tables[b"gasp"] = gasp_table(args.gasp)
    if args.ascent is not None and args.descent is not None:
        with_cell(tables, args.ascent, args.descent)
    if args.advance != 1.0:
        with_advances(tables, args.advance)
    tables.pop(b"FFTM", None)  # the source's build stamp; not this font's
    with open(args.target, "wb") as f:
        f.write(write_font(tables, version))


if __name__ == "__main__":
    main()
