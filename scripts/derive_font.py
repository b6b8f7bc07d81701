#!/usr/bin/env python3
"""Writes a copy of a TrueType font under another family name, with the
grid fitting, line height and letter spacing of the font it stands in for:

  derive_font.py SOURCE.ttf OUT.ttf --family NAME --gasp RANGES
                 [--ascent EMS --descent EMS] [--advance SCALE] [--fill-from OTHER.ttc]

RANGES is a list of "ppem:flags", the last with ppem 65535, flags as the gasp
table keeps them (1 grid-fit, 2 grey, 3 both): "65535:1" draws every size in
whole pixels, as a bitmap font does. --ascent and --descent set the cell
above and below the baseline in ems (the platform's text metrics come from
them); --advance scales every glyph's advance width, spacing the letters
closer without changing their shapes. --fill-from adds the glyphs of another
font (the first of a collection, of the same units per em) for every
character the source lacks, without their hinting: the system shapes a line
of right-to-left letters in one font alone, so the letters of every script
that line may hold must be in it.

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


def font_at(data, index=0):
    """The table directory offset of a font file or of one font of a collection."""
    if data[:4] == b"ttcf":
        return struct.unpack(">I", data[12 + 4 * index:16 + 4 * index])[0]
    return 0


def read_tables_at(data, at):
    count = struct.unpack(">H", data[at + 4:at + 6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", data[at + 12 + 16 * i:at + 28 + 16 * i])
        tables[tag] = data[offset:offset + length]
    return tables


def glyph_count(tables):
    return struct.unpack(">H", tables[b"maxp"][4:6])[0]


def glyphs(tables):
    """Each glyph's bytes, by glyph index."""
    count = glyph_count(tables)
    long_offsets = struct.unpack(">h", tables[b"head"][50:52])[0] == 1
    loca = tables[b"loca"]
    if long_offsets:
        offsets = struct.unpack(">%dI" % (count + 1), loca[:4 * (count + 1)])
    else:
        offsets = [2 * o for o in struct.unpack(">%dH" % (count + 1), loca[:2 * (count + 1)])]
    glyf = tables[b"glyf"]
    return [glyf[offsets[i]:offsets[i + 1]] for i in range(count)]


def metrics(tables):
    """(advance, left side bearing) of every glyph."""
    count = glyph_count(tables)
    long_count = struct.unpack(">H", tables[b"hhea"][34:36])[0]
    hmtx = tables[b"hmtx"]
    out = [struct.unpack(">Hh", hmtx[4 * i:4 * i + 4]) for i in range(long_count)]
    for i in range(count - long_count):
        at = 4 * long_count + 2 * i
        out.append((out[-1][0], struct.unpack(">h", hmtx[at:at + 2])[0]))
    return out


def character_map(tables):
    """Code point -> glyph index from the Unicode subtables (formats 4 and 12)."""
    cmap = tables[b"cmap"]
    count = struct.unpack(">H", cmap[2:4])[0]
    found = {}
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        if (platform, encoding) not in ((3, 1), (3, 10), (0, 3), (0, 4)):
            continue
        sub = cmap[offset:]
        form = struct.unpack(">H", sub[:2])[0]
        if form == 4:
            segments = struct.unpack(">H", sub[6:8])[0] // 2
            ends = struct.unpack(">%dH" % segments, sub[14:14 + 2 * segments])
            base = 16 + 2 * segments
            starts = struct.unpack(">%dH" % segments, sub[base:base + 2 * segments])
            deltas = struct.unpack(">%dh" % segments, sub[base + 2 * segments:base + 4 * segments])
            ranges_at = base + 4 * segments
            ranges = struct.unpack(">%dH" % segments, sub[ranges_at:ranges_at + 2 * segments])
            for s in range(segments):
                for c in range(starts[s], ends[s] + 1):
                    if c == 0xFFFF:
                        continue
                    if ranges[s] == 0:
                        g = (c + deltas[s]) & 0xFFFF
                    else:
                        at = ranges_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                        g = struct.unpack(">H", sub[at:at + 2])[0]
                        g = (g + deltas[s]) & 0xFFFF if g else 0
                    if g:
                        found.setdefault(c, g)
        elif form == 12:
            groups = struct.unpack(">I", sub[12:16])[0]
            for k in range(groups):
                first, last, glyph = struct.unpack(">III", sub[16 + 12 * k:28 + 12 * k])
                for c in range(first, last + 1):
                    found.setdefault(c, glyph + c - first)
    return found


def unhinted(glyph, shift):
    """A glyph without its instructions, its components' indices moved by shift."""
    if not glyph:
        return glyph
    contours = struct.unpack(">h", glyph[:2])[0]
    if contours >= 0:
        at = 10 + 2 * contours
        length = struct.unpack(">H", glyph[at:at + 2])[0]
        return glyph[:at] + b"\0\0" + glyph[at + 2 + length:]
    out = bytearray(glyph[:10])
    at = 10
    while True:
        flags, index = struct.unpack(">HH", glyph[at:at + 4])
        size = 4 + (4 if flags & 0x0001 else 2)
        if flags & 0x0008:
            size += 2
        elif flags & 0x0040:
            size += 4
        elif flags & 0x0080:
            size += 8
        part = bytearray(glyph[at:at + size])
        part[0:4] = struct.pack(">HH", flags & ~0x0100, index + shift)
        out += part
        at += size
        if not flags & 0x0020:
            return bytes(out)


def unicode_map_table(mapping):
    """A cmap with a format 4 subtable (the Basic Multilingual Plane) and a
    format 12 one (every plane)."""
    runs = []  # [first code point, last code point, first glyph]
    for c in sorted(mapping):
        g = mapping[c]
        if runs and c == runs[-1][1] + 1 and g == runs[-1][2] + c - runs[-1][0]:
            runs[-1][1] = c
        else:
            runs.append([c, c, g])
    bmp = [r[:] for r in runs if r[0] <= 0xFFFE]
    for r in bmp:
        r[1] = min(r[1], 0xFFFE)
    bmp.append([0xFFFF, 0xFFFF, 0])
    segments = len(bmp)
    power = 1
    while power * 2 <= segments:
        power *= 2
    ends = b"".join(struct.pack(">H", r[1]) for r in bmp)
    starts = b"".join(struct.pack(">H", r[0]) for r in bmp)
    deltas = b"".join(struct.pack(">H", (r[2] - r[0]) & 0xFFFF if r[0] != 0xFFFF else 1) for r in bmp)
    zeros = b"\0\0" * segments
    body = ends + b"\0\0" + starts + deltas + zeros
    length = 14 + len(body)
    if length > 0xFFFF:
        raise SystemExit("derive_font: too many characters for one format 4 character map")
    format4 = struct.pack(">7H", 4, length, 0, 2 * segments, 2 * power, power.bit_length() - 1,
                          2 * segments - 2 * power) + body
    groups = b"".join(struct.pack(">III", r[0], r[1], r[2]) for r in runs)
    format12 = struct.pack(">HHIII", 12, 0, 16 + len(groups), 0, len(runs)) + groups
    header = struct.pack(">HH", 0, 2) + struct.pack(">HHI", 3, 1, 20) + struct.pack(">HHI", 3, 10, 20 + len(format4))
    return header + format4 + format12


def filled(tables, other):
    """The source's tables with the other font's glyphs added for every
    character the source has none for."""
    own_glyphs, own_metrics, own_map = glyphs(tables), metrics(tables), character_map(tables)
    more_glyphs, more_metrics, more_map = glyphs(other), metrics(other), character_map(other)
    shift = len(own_glyphs)
    if shift + len(more_glyphs) > 0xFFFF:
        raise SystemExit("derive_font: the two fonts have too many glyphs together")
    if tables[b"head"][18:20] != other[b"head"][18:20]:
        raise SystemExit("derive_font: the two fonts have different units per em")
    mapping = dict(own_map)
    for c, g in more_map.items():
        mapping.setdefault(c, g + shift)
    all_glyphs = own_glyphs + [unhinted(g, shift) for g in more_glyphs]
    all_metrics = own_metrics + more_metrics
    glyf = bytearray()
    offsets = []
    for g in all_glyphs:
        offsets.append(len(glyf))
        glyf += g + b"\0" * (-len(g) % 4)
    offsets.append(len(glyf))
    out = dict(tables)
    out[b"glyf"] = bytes(glyf)
    out[b"loca"] = struct.pack(">%dI" % len(offsets), *offsets)
    out[b"hmtx"] = b"".join(struct.pack(">Hh", a, l) for a, l in all_metrics)
    out[b"cmap"] = unicode_map_table(mapping)
    head = bytearray(tables[b"head"])
    head[50:52] = struct.pack(">h", 1)  # long offsets
    out[b"head"] = bytes(head)
    hhea = bytearray(tables[b"hhea"])
    hhea[34:36] = struct.pack(">H", len(all_metrics))
    hhea[10:12] = struct.pack(">H", max(a for a, _ in all_metrics))
    out[b"hhea"] = bytes(hhea)
    maxp = bytearray(tables[b"maxp"])
    maxp[4:6] = struct.pack(">H", len(all_glyphs))
    if len(maxp) >= 32 and len(other[b"maxp"]) >= 32:
        for at in range(6, 32, 2):  # the larger of each limit
            mine = struct.unpack(">H", maxp[at:at + 2])[0]
            theirs = struct.unpack(">H", other[b"maxp"][at:at + 2])[0]
            maxp[at:at + 2] = struct.pack(">H", max(mine, theirs))
    out[b"maxp"] = bytes(maxp)
    out[b"post"] = struct.pack(">I", 0x00030000) + tables[b"post"][4:32]  # no glyph names
    # The scripts and code pages the font now serves.
    os2 = bytearray(tables[b"OS/2"])
    more_os2 = other[b"OS/2"]
    for at in (42, 46, 50, 54, 78, 82):
        if at + 4 <= len(os2) and at + 4 <= len(more_os2):
            mine, theirs = struct.unpack(">I", os2[at:at + 4])[0], struct.unpack(">I", more_os2[at:at + 4])[0]
            os2[at:at + 4] = struct.pack(">I", mine | theirs)
    out[b"OS/2"] = bytes(os2)
    for tag in (b"hdmx", b"LTSH", b"VDMX"):  # per-glyph tables of the source alone
        out.pop(tag, None)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("source")
    parser.add_argument("target")
    parser.add_argument("--family", required=True)
    parser.add_argument("--gasp", required=True)
    parser.add_argument("--ascent", type=float)
    parser.add_argument("--descent", type=float)
    parser.add_argument("--advance", type=float, default=1.0)
    parser.add_argument("--fill-from")
    args = parser.parse_args()
    with open(args.source, "rb") as f:
        font = f.read()
    version = font[:4]
    if version not in (b"\0\1\0\0", b"true"):
        raise SystemExit("derive_font: %s is not a TrueType font" % args.source)
    tables = read_tables(font)
    if args.fill_from:
        with open(args.fill_from, "rb") as f:
            other = f.read()
        tables = filled(tables, read_tables_at(other, font_at(other)))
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
