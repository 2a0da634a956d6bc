"""The image files of the walk: the Targa and Windows Bitmap files the program
exports and the PNG pictures of the board's stand-in, read back for the
checks, and a texture file written for it."""

import struct
import subprocess


class Image:
    """Pixels as (red, green, blue) triples, row by row from the top."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def pixel(self, x, y):
        return self.pixels[y * self.width + x]

    def count(self, predicate):
        return sum(1 for pixel in self.pixels if predicate(pixel))

    def __eq__(self, other):
        return (isinstance(other, Image) and self.width == other.width
                and self.height == other.height and self.pixels == other.pixels)


def read_bmp(path):
    """An uncompressed 24- or 32-bit Windows Bitmap file."""
    with open(path, "rb") as file:
        data = file.read()
    if len(data) < 54 or data[:2] != b"BM":
        raise ValueError(f"{path} is not a Windows Bitmap file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3) or width <= 0 or height == 0:
        raise ValueError(f"{path}: unsupported bitmap ({bits} bits, compression {compression})")
    bottom_up = height > 0
    height = abs(height)
    step = bits // 8
    stride = (width * step + 3) & ~3
    if offset + stride * height > len(data):
        raise ValueError(f"{path} is shorter than its pixels")
    pixels = []
    for row in range(height):
        source = height - 1 - row if bottom_up else row
        start = offset + source * stride
        for x in range(width):
            blue, green, red = data[start + x * step:start + x * step + 3]
            pixels.append((red, green, blue))
    return Image(width, height, pixels)


def read_tga(path):
    """An uncompressed true-colour Targa file (image type 2, 24 or 32 bits)."""
    with open(path, "rb") as file:
        data = file.read()
    if len(data) < 18:
        raise ValueError(f"{path} is too short for a Targa file")
    id_length, colour_map_type, image_type = data[0], data[1], data[2]
    width, height, bits, descriptor = struct.unpack_from("<HHBB", data, 12)
    if colour_map_type != 0 or image_type != 2 or bits not in (24, 32):
        raise ValueError(f"{path}: unsupported Targa (type {image_type}, {bits} bits)")
    step = bits // 8
    offset = 18 + id_length
    if offset + width * height * step > len(data):
        raise ValueError(f"{path} is shorter than its pixels")
    top_down = (descriptor & 0x20) != 0
    pixels = []
    for row in range(height):
        source = row if top_down else height - 1 - row
        start = offset + source * width * step
        for x in range(width):
            blue, green, red = data[start + x * step:start + x * step + 3]
            pixels.append((red, green, blue))
    return Image(width, height, pixels)


def read_png(path):
    """A PNG file as (red, green, blue, alpha) pixels: its size from its
    header, its pixels as ImageMagick (which the walk's screenshots use)
    decodes them."""
    with open(path, "rb") as file:
        header = file.read(24)
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise ValueError(f"{path} is not a PNG file")
    width, height = struct.unpack_from(">II", header, 16)
    result = subprocess.run(["convert", f"png:{path}", "-depth", "8", "rgba:-"],
                            capture_output=True)
    data = result.stdout
    if result.returncode != 0 or len(data) != width * height * 4:
        raise ValueError(f"{path} could not be read whole")
    pixels = [tuple(data[i:i + 4]) for i in range(0, len(data), 4)]
    return Image(width, height, pixels)


def write_bmp(path, width, height, colour_at):
    """A 24-bit Windows Bitmap file, pixels from `colour_at(x, y)`."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = b"".join(bytes((b, g, r)) for r, g, b in (colour_at(x, y) for x in range(width)))
        rows.append(row + b"\0" * (stride - width * 3))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as file:
        file.write(header + info + pixels)
