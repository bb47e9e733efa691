/*
 * Tests the reader that turns layout text into a RegisterLayout of named bit fields, or into a
 * LayoutFileError holding a message and a line number. Each test renders the fields it gets as one
 * string, "NAME BITS VALUE=LABEL [description]" per field, and compares it whole, so order, number
 * format and spacing are all checked at once. The refusal tables pin each message word for word,
 * with "port.layout:LINE:" before it. The width test adds a register width and a WidthHint, which
 * decide how far bits may reach and whether a refusal names a --width option.
 */
#include "registers/layout_file.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace bitlens {
namespace {

// Every refusal in the tables begins "port.layout", the file name passed here; rows read through
// this helper refuse bit 32, so the width they get by default holds bits 0 to 31.
std::variant<RegisterLayout, LayoutFileError> Read(std::string_view text) {
  return ReadLayoutText(text, "port.layout", "port");
}

TEST(LayoutFileTest, ReadsNamesBitsLabelsAndDescriptions) {
  const auto read = LoadLayoutFile(BITLENS_TEST_DATA "/gpio.layout");
  ASSERT_TRUE(std::holds_alternative<RegisterLayout>(read))
      << std::get<LayoutFileError>(read).message;
  const RegisterLayout& layout = std::get<RegisterLayout>(read);
  // The layout takes the file's base name, not the whole path built from BITLENS_TEST_DATA.
  EXPECT_EQ(layout.name(), "gpio.layout");
  EXPECT_FALSE(layout.reset_value().has_value());
  std::string fields;
  for (const BitField& field : layout.fields()) {
    fields += field.name + " " + BitRangeText(field.bits) + " [" + field.description + "]";
    for (const EnumValue& label : field.enums) {
      fields += " " + std::to_string(label.value) + "=" + label.name;
    }
    fields += "\n";
  }
  // Fields come out highest bits first, a single bit is written as one number, labels follow in
  // value order, and a field without a description shows "[]".
  EXPECT_EQ(fields,
            "ENABLE 31 [turns the port on]\n"
            "PULL 5:4 [pull resistor] 0=none 1=up 2=down\n"
            "SPEED 3:2 []\n"
            "MODE 1:0 [] 0=input 1=output 2=alternate 3=analog\n");
}

TEST(LayoutFileTest, TakesEveryWayOfWritingALine) {
  struct Row {
    const char* name;
    const char* text;
    const char* field;  // the name, bits, labels and description of the only field
  };
  // A byte order mark and CR are dropped, a '#' after only blanks makes a comment, a '#' right
  // after an item starts the description (a later '#' stays in it), and 0x1 and 0b10 are stored as
  // the values 1 and 2.
  const Row rows[] = {
      {"CRLF lines and a byte order mark", "\xEF\xBB\xBFX 3:0 1=a\r\n", "X 3:0 1=a []"},
      {"a comment after blanks, blank lines", "  # note\n\n\t\nX 3\n", "X 3 []"},
      {"a description right after an item", "X 3:0 1=on#the # is kept\n",
       "X 3:0 1=on [the # is kept]"},
      {"tabs between items", "X\t7:4\t0x1=a\t0b10=b.c\t15=x+-_\n", "X 7:4 1=a 2=b.c 15=x+-_ []"},
      {"names with dots and digits", "_a.b9 0\n", "_a.b9 0 []"},
      {"no newline at the end", "X 31:0 4294967295=all", "X 31:0 4294967295=all []"},
  };
  for (const Row& row : rows) {
    const auto read = Read(row.text);
    ASSERT_TRUE(std::holds_alternative<RegisterLayout>(read))
        << row.name << ": " << std::get<LayoutFileError>(read).message;
    const RegisterLayout& layout = std::get<RegisterLayout>(read);
    ASSERT_EQ(layout.fields().size(), 1U) << row.name;
    const BitField& field = layout.fields()[0];
    std::string text = field.name + " " + BitRangeText(field.bits);
    for (const EnumValue& label : field.enums) {
      text += " " + std::to_string(label.value) + "=" + label.name;
    }
    EXPECT_EQ(text + " [" + field.description + "]", row.field) << row.name;
  }
}

TEST(LayoutFileTest, RefusesNamingTheFileTheLineAndTheProblem) {
  struct Row {
    const char* text;
    const char* message;
    int line;
  };
  const Row rows[] = {
      {"# head\nMODE 32\n", "port.layout:2: bit 32 does not exist: bits are 0 to 31", 2},
      {"MODE 1:3", "port.layout:1: bits 1:3 are out of order: HI 1 is below LO 3", 1},
      {"A 3:0\n\nB 4:3\n", "port.layout:3: bits 4:3 of B overlap A (bits 3:0) of line 1", 3},
      {"Mode 0\nmode 1\n", "port.layout:2: the name mode is given already on line 1", 2},
      {"A 1:0 4=four\n", "port.layout:1: the value 4 is beyond A, whose 2 bits hold 0 to 3", 1},
      {"A 0 0x2=two\n", "port.layout:1: the value 0x2 is beyond A, whose 1 bit holds 0 to 1", 1},
      {"A 31:0 4294967296=x\n",
       "port.layout:1: the value 4294967296 is beyond A, whose 32 bits hold 0 to 4294967295", 1},
      {"3A 0\n",
       "port.layout:1: cannot read \"3A\" as a name: a name starts with a letter or '_' and holds "
       "letters, digits, '_' and '.'",
       1},
      {"A-B 0\n",
       "port.layout:1: cannot read \"A-B\" as a name: a name starts with a letter or '_' and "
       "holds letters, digits, '_' and '.'",
       1},
      {"A   # no bits\n", "port.layout:1: A has no bits: write N or HI:LO after the name", 1},
      {"A x\n", "port.layout:1: cannot read \"x\" as bits: write N or HI:LO in decimal", 1},
      {"A 0 on\n",
       "port.layout:1: cannot read \"on\" after the bits of A: write VALUE=LABEL, or '#' before "
       "a description",
       1},
      {"A 0 -1=x\n",
       "port.layout:1: cannot read the value \"-1\" of A: write it in decimal, 0x or 0b", 1},
      {"A 0 0x=x\n",
       "port.layout:1: cannot read the value \"0x\" of A: write it in decimal, 0x or 0b", 1},
      {"A 0 1=\n",
       "port.layout:1: cannot read the label \"\" of A: a label holds letters, digits, '_', '.', "
       "'+' and '-'",
       1},
      {"A 0 1=a*b\n",
       "port.layout:1: cannot read the label \"a*b\" of A: a label holds letters, digits, '_', "
       "'.', '+' and '-'",
       1},
      {"A 1:0 1=a 0b1=b\n", "port.layout:1: the value 1 of A is named twice: a and b", 1},
      {"A 1:0 1=up 2=UP\n", "port.layout:1: the label UP of A names two values: 1 and 2", 1},
      {"# only a comment\n\n", "port.layout: holds no bit field", 0},
      {"", "port.layout: holds no bit field", 0},
  };
  for (const Row& row : rows) {
    const auto read = Read(row.text);
    ASSERT_TRUE(std::holds_alternative<LayoutFileError>(read)) << row.text;
    EXPECT_EQ(std::get<LayoutFileError>(read).message, row.message);
    EXPECT_EQ(std::get<LayoutFileError>(read).line, row.line) << row.text;
  }
}

// At width 64 a field may take bits up to 63 and label values up to 2^64 - 1; at a narrower
// width a bit beyond it is refused, naming the --width that takes it where the caller can.
TEST(LayoutFileTest, ReadsFieldsUpToTheWidthInUse) {
  const std::string_view wide =
      "COUNT 63:32 0xFFFFFFFF=full\nTOP 63:0\n";  // overlaps, to show where each is refused
  struct Row {
    const char* text;
    int width;
    WidthHint hint;
    const char* result;  // the fields, or the message
  };
  // The first row gives WRAP after COUNT and comes back with WRAP first, by its higher bit. A
  // value's bound is the field's own width, so 0x100000000 fails against the 32 bits of 63:32.
  // With kOption a bit beyond the width names the --width that takes it: bit 63 gives exactly 64,
  // bit 40 gives "41 or more", bit 8 gives "9 or more". Bits 64 and 70 get no option, since no
  // width takes them.
  const Row rows[] = {
      {"COUNT 62:32 0x7FFFFFFF=top\nWRAP 63\nLOW 31:0\n", 64, WidthHint::kOption,
       "WRAP 63\nCOUNT 62:32 2147483647=top\nLOW 31:0\n"},
      {"ALL 63:0 18446744073709551615=never 0x8000000000000000=half\n", 64, WidthHint::kNone,
       "ALL 63:0 18446744073709551615=never 9223372036854775808=half\n"},
      {"LOW 31:0\n", 64, WidthHint::kNone, "LOW 31:0\n"},
      {wide.data(), 64, WidthHint::kNone,
       "port.layout:2: bits 63:0 of TOP overlap COUNT (bits 63:32) of line 1"},
      {"ALL 63:0 0x10000000000000000=x\n", 64, WidthHint::kNone,
       "port.layout:1: the value 0x10000000000000000 is beyond ALL, whose 64 bits hold 0 to "
       "18446744073709551615"},
      {"A 63:32 0x100000000=x\n", 64, WidthHint::kNone,
       "port.layout:1: the value 0x100000000 is beyond A, whose 32 bits hold 0 to 4294967295"},
      {"A 64\n", 64, WidthHint::kOption, "port.layout:1: bit 64 does not exist: bits are 0 to 63"},
      {wide.data(), 32, WidthHint::kOption,
       "port.layout:1: bit 63 does not exist at width 32: bits are 0 to 31; give --width 64"},
      {"A 40:8\n", 16, WidthHint::kOption,
       "port.layout:1: bit 40 does not exist at width 16: bits are 0 to 15; give --width 41 or "
       "more"},
      {"A 8\n", 8, WidthHint::kOption,
       "port.layout:1: bit 8 does not exist at width 8: bits are 0 to 7; give --width 9 or more"},
      {"A 70\n", 32, WidthHint::kOption, "port.layout:1: bit 70 does not exist: bits are 0 to 31"},
      // The window's 32 bits are fixed: no option to name
      {wide.data(), 32, WidthHint::kNone, "port.layout:1: bit 63 does not exist: bits are 0 to 31"},
  };
  for (const Row& row : rows) {
    const auto read = ReadLayoutText(row.text, "port.layout", "port", row.width, row.hint);
    std::string result;
    if (const auto* error = std::get_if<LayoutFileError>(&read)) {
      result = error->message;
    } else {
      // A layout read at a given width reports that same width.
      EXPECT_EQ(std::get<RegisterLayout>(read).width(), row.width) << row.text;
      for (const BitField& field : std::get<RegisterLayout>(read).fields()) {
        result += field.name + " " + BitRangeText(field.bits);
        for (const EnumValue& label : field.enums) {
          result += " " + std::to_string(label.value) + "=" + label.name;
        }
        result += "\n";
      }
    }
    // result holds either the refusal's message or the field lines, so one comparison covers both
    // outcomes.
    EXPECT_EQ(result, row.result) << row.text << " at " << row.width;
  }
}

TEST(LayoutFileTest, RefusesAFileItCannotOpen) {
  const auto read = LoadLayoutFile(BITLENS_TEST_DATA "/no-such.layout");
  ASSERT_TRUE(std::holds_alternative<LayoutFileError>(read));
  // The message is the path as given, then "cannot open", then the system's text for a missing
  // file.
  EXPECT_EQ(std::get<LayoutFileError>(read).message,
            BITLENS_TEST_DATA "/no-such.layout: cannot open: No such file or directory");
}

}  // namespace
}  // namespace bitlens
