#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets: a few inputs per target that reach its main paths.

Run from anywhere; rewrites fuzz/corpus/. The session seeds are encoded the way the session
fuzzer's FuzzedDataProvider decodes them: every choice is one byte, taken from the end.
"""
import pathlib
import struct

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"

# field_text_fuzzer: a selector byte (reader 0..4, plus 5 x mode), then the text or pattern.
BYTE, WORD, LONG, SINGLE, WRITER = range(5)
HEX, UNSIGNED, SIGNED = range(3)
READER_SEEDS = {
    "byte_hex_ff": (BYTE, HEX, b"FF"),
    "byte_unsigned_clamped": (BYTE, UNSIGNED, b"300"),
    "byte_signed_clamped": (BYTE, SIGNED, b"-200"),
    "word_hex": (WORD, HEX, b"fFfF"),
    "word_unsigned_clamped": (WORD, UNSIGNED, b"70000"),
    "word_signed_minus_in_middle": (WORD, SIGNED, b"1-2"),
    "long_hex_negative": (LONG, HEX, b"80000000"),
    "long_unsigned_max": (LONG, UNSIGNED, b"4294967295"),
    "long_signed_min": (LONG, SIGNED, b"-2147483648"),
    "long_unsigned_fraction": (LONG, UNSIGNED, b"12.34565"),
    "long_overlong": (LONG, HEX, b"123456789"),
    "single_exponent": (SINGLE, HEX, b"-1.5E-05"),
    "single_largest": (SINGLE, HEX, b"3.40282346638529E+38"),
    "single_beyond_largest": (SINGLE, HEX, b"3.4028236E+38"),
    "single_subnormal": (SINGLE, HEX, b"1.40129846432482E-45"),
    "single_unfinished_exponent": (SINGLE, HEX, b"1E+"),
    "single_point_only": (SINGLE, HEX, b"-."),
    "single_blanks_and_wide": (SINGLE, HEX, b" 1.5\t\xf2"),
}
WRITER_SEEDS = {
    "writer_largest": 0x7F7FFFFF,
    "writer_smallest_subnormal": 0x00000001,
    "writer_negative_zero": 0x80000000,
    "writer_tie": 0x45000001,
    "writer_nan": 0x7FC00000,
    "writer_negative_infinity": 0xFF800000,
    "writer_pi": 0x40490FDB,
}

# session_fuzzer actions and their arguments.
(FOCUS, LEAVE, SELECT_ALL, SELECT, TYPE, BACKSPACE, ENTER, PASTE, CLICK, CLICK_BIT, MODE, REPLACE,
 UNDO, REDO, LOAD) = range(15)
FIELDS = ["bits", "byte0", "byte1", "byte2", "byte3", "word0", "word1", "long", "ascii", "float"]
COMMANDS = ["clear", "set", "invert", "shift_right", "shift_left", "swap_low_bytes",
            "swap_high_bytes", "swap_words", "reverse_endian", "nan", "negative_infinity",
            "positive_infinity"]
KEYS = "0123456789ABCDEFabcdef-.eE+ ,\b\r\t\n\x1b\x7f"


def key(character):
    """The choices that type `character`: its place among the keys, or a wide character."""
    if isinstance(character, str):
        return [KEYS.index(character)]
    return [0xC0, character]  # character is then the byte of a wide or Latin-1 character


# value_reader_fuzzer: an options byte (1: bare digits are hex; 2: a fixed-point format, signed
# with 4, its integer bits times 8), a byte of the width less one, then the text. A seed is
# (options, text) at 32 bits, or (options, text, width).
DECIMAL, BARE_HEX = 0, 1


def fixed(is_signed, integer_bits):
    return 2 | (4 if is_signed else 0) | (integer_bits % 32) << 3



READER_VALUE_SEEDS = {
    "hex_suffixed": (DECIMAL, b"0x0FFFFFFFFu"),
    "hex_h": (DECIMAL, b"-0FFh"),
    "binary_separators": (DECIMAL, b"0b1'0000_0001"),
    "octal": (DECIMAL, b"0o777LL"),
    "decimal_lowest": (DECIMAL, b"-2147483648"),
    "decimal_beyond": (DECIMAL, b"4294967296"),
    "hex_negative_beyond": (DECIMAL, b"-0x80000001"),
    "float": (DECIMAL, b"+1_000.5e-3f"),
    "float_tie": (DECIMAL, b"1.000000059604644775390625"),
    "hex_float": (DECIMAL, b"-0x1.fffffep127f"),
    "hex_float_subnormal_tie": (DECIMAL, b"0x1.8p-149"),
    "hex_float_long": (DECIMAL, b"0x1.000001000000000000000001p0"),
    "nan": (DECIMAL, b"-NaN"),
    "hex_dump": (DECIMAL, b"cd:cc:cc:3d"),
    "byte_array": (DECIMAL, b"{ 0xCD, 204,0xcc , 61, }"),
    "escaped_string": (DECIMAL, b'"\\xCD\\xCC\\xCC\\x3D"'),
    "two_groups": (DECIMAL, b"DEAD BEEF"),
    "invisible": (DECIMAL, "\u00a0\ufeff0x\u200b10\u202f".encode()),
    "line_separator": (DECIMAL, "1\u20282".encode()),
    "bare_hex": (BARE_HEX, b"0B01_DEAD"),
    "bare_hex_signed": (BARE_HEX, b"-10u"),
    "junk": (DECIMAL, b"1,5\x00\xff\xc0\xaf"),
    "fixed_rounded": (fixed(True, 16), b"-0.1"),
    "fixed_tie": (fixed(True, 16), b"0.00002288818359375"),
    "fixed_beyond": (fixed(True, 1), b"1"),
    "fixed_unsigned_long": (fixed(False, 0), b"0.999999999767169356346130371093750001"),
    "fixed_whole": (fixed(True, 32), b"-2_147_483_648"),
    "fixed_other_form": (fixed(False, 8), b"1.5e0f"),
    "width_1_negative": (DECIMAL, b"-1", 1),
    "width_8_byte": (DECIMAL, b"{0xCD}", 8),
    "width_12_beyond": (DECIMAL, b"-0x801", 12),
    "width_16_half_tie": (DECIMAL, b"1.001464843749999999999999", 16),
    "width_16_half_beyond": (DECIMAL, b"65519.99999999999999999999", 16),
    "width_16_hyphen": (DECIMAL, b"1e-05", 16),
    "width_16_hex_float": (DECIMAL, b"0x1.ffcp15", 16),
    "width_24_bytes": (DECIMAL, b"CD-CC-3D", 24),
    "width_48_lowest": (DECIMAL, b"-140737488355328", 48),
    "width_64_largest": (DECIMAL, b"18446744073709551615", 64),
    "width_64_double": (DECIMAL, b"9007199254740993.0", 64),
    "width_64_hex_float": (DECIMAL, b"0x1.00000000000018p0", 64),
    "width_64_bytes": (DECIMAL, b"CD CC CC CC CC CC FC 3F", 64),
    "width_64_nan": (DECIMAL, b"-nan", 64),
}


def session(*steps):
    choices = []
    for step in steps:
        name, *args = step
        if name == "focus":
            choices += [FOCUS, FIELDS.index(args[0])]
        elif name == "type":
            for character in args[0]:
                choices += [TYPE] + key(character)
        elif name == "paste":
            text = args[0]
            choices += [PASTE, len(text)]
            for character in text:
                choices += key(character)
            choices += [0]  # no long repeat
        elif name == "click":
            choices += [CLICK, COMMANDS.index(args[0])]
        elif name == "bit":
            choices += [CLICK_BIT, args[0]]
        elif name == "mode":
            choices += [MODE, ["hex", "unsigned", "signed"].index(args[0])]
        elif name == "select":
            choices += [SELECT, args[0], args[1]]
        elif name == "load":
            choices += [LOAD] + list(args[0].to_bytes(4, "big"))  # most significant byte first
        else:
            choices += [{"leave": LEAVE, "all": SELECT_ALL, "backspace": BACKSPACE,
                         "enter": ENTER, "undo": UNDO, "redo": REDO}[name]]
    return bytes(reversed(choices))


SESSION_SEEDS = {
    "edit_high_word": session(("focus", "word1"), ("all",), ("type", "a"), ("enter",),
                              ("leave",)),
    "signed_value": session(("mode", "signed"), ("focus", "long"), ("all",),
                            ("type", "-2147483648"), ("enter",), ("click", "reverse_endian")),
    "float_paste": session(("focus", "float"), ("all",), ("paste", "1.5E-05"), ("backspace",),
                           ("enter",), ("click", "negative_infinity"), ("focus", "float"),
                           ("enter",)),
    "characters": session(("focus", "ascii"), ("all",), ("type", "aB"), ("type", [0xF0]),
                          ("bit", 31), ("focus", "ascii"), ("select", 1, 2), ("backspace",)),
    "bits_text": session(("focus", "bits"), ("paste", "1"), ("type", "1\r"), ("click", "set"),
                         ("mode", "unsigned"), ("focus", "byte2"), ("type", "\b\b7"),
                         ("focus", "word0"), ("click", "shift_left")),
    "undo_during_edit": session(("click", "set"), ("focus", "byte1"), ("all",), ("type", "12"),
                                ("undo",), ("type", "\b3"), ("load", 0x3DCCCCCD), ("undo",),
                                ("undo",), ("redo",), ("bit", 4), ("redo",), ("undo",),
                                ("leave",), ("redo",)),
}


# svd_reader_fuzzer, beside the SVD files of the tests: one token just beyond the reader's bound
# of 1 MiB, refused where it starts.
SVD_SEEDS = {
    "long_comment.svd": b"<?xml version=\"1.0\"?>\n<device><!--" + b"c" * (1 << 20) +
                        b"--></device>\n",
}


def main():
    for name in ("field_text_fuzzer", "session_fuzzer", "value_reader_fuzzer",
                 "svd_reader_fuzzer"):
        folder = CORPUS / name
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.iterdir():
            old.unlink()
    for name, (reader, mode, text) in READER_SEEDS.items():
        (CORPUS / "field_text_fuzzer" / name).write_bytes(bytes([reader + 5 * mode]) + text)
    for name, pattern in WRITER_SEEDS.items():
        (CORPUS / "field_text_fuzzer" / name).write_bytes(bytes([WRITER]) +
                                                          struct.pack("<I", pattern))
    for name, data in SESSION_SEEDS.items():
        (CORPUS / "session_fuzzer" / name).write_bytes(data)
    for name, (options, text, *width) in READER_VALUE_SEEDS.items():
        width_byte = (width[0] if width else 32) - 1
        (CORPUS / "value_reader_fuzzer" / name).write_bytes(bytes([options, width_byte]) + text)
    for name, text in SVD_SEEDS.items():
        (CORPUS / "svd_reader_fuzzer" / name).write_bytes(text)


if __name__ == "__main__":
    main()
