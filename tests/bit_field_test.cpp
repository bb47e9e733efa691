/*
 * Tests the bit-field layer. It reads "HI:LO" ranges and refuses bad ones with exact messages,
 * reads a field's unsigned, signed, hex and label values out of a register value, and writes a
 * number or text into a field while keeping every other bit. It also builds RegisterLayouts, which
 * sort fields high first and refuse overlaps, repeated names, bits beyond the width and labels
 * beyond a field. The rest renders tooltips, table cells, aligned text and JSON, for 32-bit
 * registers and 64-bit ones alike. The helpers Field and PortLayout build the fixtures. Messages
 * are compared in full, so any change of wording fails a test.
 */
#include "layout/bit_field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "numbers/number_text.h"
#include "numbers/text_out.h"
#include "tests/json_check.h"

namespace bitlens {
namespace {

// Builds a BitField with bits {high, low}; value labels and description default to empty. The
// aggregate order is name, bits, description, labels, which the call below must follow.
BitField Field(std::string name, int high, int low, std::vector<EnumValue> labels = {},
               std::string description = {}) {
  return BitField{std::move(name), {high, low}, std::move(description), std::move(labels)};
}

// The GPIO port layout the layout files describe: MODE 1:0 with names, PULL 5:4, ENABLE 31.
RegisterLayout PortLayout() {
  // The reset value 0x80000012 sets bit 31 (ENABLE = 1), bit 4 (PULL = 1, "up") and bit 1 (MODE =
  // 2, "alternate").
  auto layout = RegisterLayout::Make(
      "GPIOA.MODER",
      {Field("MODE", 1, 0, {{0, "input"}, {1, "output"}, {2, "alternate"}, {3, "analog"}},
             "Port mode\nsecond line"),
       Field("ENABLE", 31, 31, {}, "Turns the port on"), Field("PULL", 5, 4, {{1, "up"}})},
      0x80000012);
  // std::get throws when Make returned an error, so a broken fixture fails the test that uses it.
  return std::get<RegisterLayout>(std::move(layout));
}

// Leading zeros are taken, so "07:004" reads as 7:4, and a single bit N reads as N:N.
// UnnamedBitField's name is "HI:LO", or just "N" for one bit.
TEST(BitRangeTest, ReadsOneBitAndRanges) {
  struct Row {
    const char* text;
    int high;
    int low;
  };
  for (const Row& row : {Row{"7:4", 7, 4}, Row{"31", 31, 31}, Row{"0:0", 0, 0}, Row{"31:0", 31, 0},
                         Row{"07:004", 7, 4}}) {
    const auto bits = ReadBitRange(row.text);
    ASSERT_TRUE(std::holds_alternative<BitRange>(bits)) << row.text;
    EXPECT_EQ(std::get<BitRange>(bits).high, row.high) << row.text;
    EXPECT_EQ(std::get<BitRange>(bits).low, row.low) << row.text;
  }
  EXPECT_EQ(UnnamedBitField({7, 4}).name, "7:4");
  EXPECT_EQ(UnnamedBitField({9, 9}).name, "9");
}

// Only bare decimal digits are read: a sign, blank or hex prefix, an empty side of the colon or a
// second colon is refused. An out-of-order pair gets its own message. A number too long to read is
// refused as unreadable text, not as a missing bit.
TEST(BitRangeTest, RefusesSayingWhy) {
  struct Row {
    const char* text;
    const char* message;
  };
  const Row rows[] = {
      {"32", "bit 32 does not exist: bits are 0 to 31"},
      {"40:3", "bit 40 does not exist: bits are 0 to 31"},
      {"3:5", "bits 3:5 are out of order: HI 3 is below LO 5"},
      {"", "cannot read \"\" as bits: write N or HI:LO in decimal"},
      {"7:", "cannot read \"7:\" as bits: write N or HI:LO in decimal"},
      {":4", "cannot read \":4\" as bits: write N or HI:LO in decimal"},
      {"1:2:3", "cannot read \"1:2:3\" as bits: write N or HI:LO in decimal"},
      {"-1", "cannot read \"-1\" as bits: write N or HI:LO in decimal"},
      {"+7", "cannot read \"+7\" as bits: write N or HI:LO in decimal"},
      {" 7", "cannot read \" 7\" as bits: write N or HI:LO in decimal"},
      {"0x1", "cannot read \"0x1\" as bits: write N or HI:LO in decimal"},
      {"99999999999", "cannot read \"99999999999\" as bits: write N or HI:LO in decimal"},
  };
  for (const Row& row : rows) {
    const auto bits = ReadBitRange(row.text);
    ASSERT_TRUE(std::holds_alternative<BitFieldError>(bits)) << row.text;
    EXPECT_EQ(std::get<BitFieldError>(bits).message, row.message) << row.text;
  }
}

// At a given width, WidthHint::kOption adds a --width suggestion for a bit that would fit 64 bits:
// the bit plus one, with "or more" unless that is exactly 64. For example, bit 40 at width 32
// suggests "41 or more", while bit 63 suggests 64. Bits beyond 63, and any bit under kNone, get
// the plain message.
TEST(BitRangeTest, TakesBitsUpToTheWidthInUse) {
  struct Row {
    const char* text;
    int width;
    WidthHint hint;
    const char* result;  // "HI:LO" as read, or the message
  };
  const Row rows[] = {
      {"63:32", 64, WidthHint::kNone, "63:32"},
      {"63", 64, WidthHint::kOption, "63:63"},
      {"7:0", 8, WidthHint::kOption, "7:0"},
      {"64", 64, WidthHint::kOption, "bit 64 does not exist: bits are 0 to 63"},
      {"63:32", 32, WidthHint::kOption,
       "bit 63 does not exist at width 32: bits are 0 to 31; give --width 64"},
      {"40", 32, WidthHint::kOption,
       "bit 40 does not exist at width 32: bits are 0 to 31; give --width 41 or more"},
      {"0", 1, WidthHint::kOption, "0:0"},
      {"1", 1, WidthHint::kOption,
       "bit 1 does not exist at width 1: bits are 0 to 0; give --width 2 or more"},
      {"99", 32, WidthHint::kOption, "bit 99 does not exist: bits are 0 to 31"},
      {"40", 32, WidthHint::kNone, "bit 40 does not exist: bits are 0 to 31"},
  };
  for (const Row& row : rows) {
    const auto bits = ReadBitRange(row.text, row.width, row.hint);
    // Folds success and failure into one string, so one column of the table holds either.
    const std::string result = std::holds_alternative<BitRange>(bits)
                                   ? DecimalText(std::get<BitRange>(bits).high) + ":" +
                                         DecimalText(std::get<BitRange>(bits).low)
                                   : std::get<BitFieldError>(bits).message;
    EXPECT_EQ(result, row.result) << row.text << " at " << row.width;
  }
}

// Unsigned is the field's bits shifted down, and signed takes the field's top bit as its sign. Hex
// has as many digits as the field needs: nine bits give three, so 2 shows as "002". The label
// comes from the matching value, else from default_enum, else it is empty.
TEST(BitFieldReadingsTest, ReadsEachWidthAndSign) {
  struct Row {
    const char* name;
    BitField field;
    std::uint32_t bits;
    std::uint32_t unsigned_value;
    std::int32_t signed_value;
    const char* hex;
    const char* label;
  };
  // Fields are kept high first, so MODE (bits 1:0) is the last.
  const BitField mode = PortLayout().fields().back();
  BitField with_default = Field("STATE", 1, 0, {{0, "idle"}});
  with_default.default_enum = "busy";
  // Worked row: 0x00001FF0 has bits 12:4 all set, which gives 0x1FF = 511 unsigned and -1 signed,
  // since bit 12 is the field's sign.
  const Row rows[] = {
      {"named value", mode, 0xFFFFFFFE, 2, -2, "2", "alternate"},
      {"named beside a default", with_default, 0, 0, 0, "0", "idle"},
      {"the default names the rest", with_default, 3, 3, -1, "3", "busy"},
      {"value without a name", Field("PULL", 5, 4, {{1, "up"}}), 0x00000020, 2, -2, "2", ""},
      {"one bit set", Field("EN", 31, 31), 0x80000000, 1, -1, "1", ""},
      {"one bit clear", Field("EN", 31, 31), 0x7FFFFFFF, 0, 0, "0", ""},
      {"nine bits pad the hex", Field("N", 12, 4), 0x00000020, 2, 2, "002", ""},
      {"nine bits negative", Field("N", 12, 4), 0x00001FF0, 511, -1, "1FF", ""},
      {"all 32 bits", Field("ALL", 31, 0), 0x80000000, 0x80000000, INT32_MIN, "80000000", ""},
      {"sign bit below 31", Field("B", 15, 8), 0x00008000, 128, -128, "80", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(BitFieldUnsigned(row.field, row.bits), row.unsigned_value) << row.name;
    EXPECT_EQ(BitFieldSigned(row.field, row.bits), row.signed_value) << row.name;
    EXPECT_EQ(BitFieldHex(row.field, row.bits), row.hex) << row.name;
    EXPECT_EQ(BitFieldEnum(row.field, row.bits), row.label) << row.name;
  }
}

// A field takes values from its lowest signed to its highest unsigned, and a negative value is
// written in two's complement inside the field. For example, -8 in bits 7:4 is 1000, giving 0x80,
// and -1 fills 7:4 with ones, turning 0x12345678 into 0x123456F8.
TEST(BitFieldWriteTest, WritesOnlyTheFieldsBitsFromTheWholeRange) {
  struct Row {
    const char* name;
    BitField field;
    std::uint32_t bits;
    std::int64_t value;
    std::uint32_t written;
  };
  const Row rows[] = {
      {"highest unsigned", Field("F", 7, 4), 0xFFFFFF0F, 15, 0xFFFFFFFF},
      {"zero keeps the rest", Field("F", 7, 4), 0xFFFFFFFF, 0, 0xFFFFFF0F},
      {"lowest negative", Field("F", 7, 4), 0, -8, 0x00000080},
      {"minus one fills", Field("F", 7, 4), 0x12345678, -1, 0x123456F8},
      {"one bit takes -1", Field("F", 31, 31), 0, -1, 0x80000000},
      {"32 bits unsigned top", Field("F", 31, 0), 0, 4294967295, 0xFFFFFFFF},
      {"32 bits signed bottom", Field("F", 31, 0), 0, INT32_MIN, 0x80000000},
  };
  for (const Row& row : rows) {
    const auto written = WriteBitField(row.bits, row.field, row.value);
    // The written register comes back as 64 bits, even for a 32-bit field.
    ASSERT_TRUE(std::holds_alternative<std::uint64_t>(written)) << row.name;
    EXPECT_EQ(std::get<std::uint64_t>(written), row.written) << row.name;
  }
}

// An n-bit field takes -2^(n-1) to 2^n - 1. Four bits take -8 to 15, one bit takes -1 to 1, and 32
// bits take -2147483648 to 4294967295. The message says "bit" or "bits" to match the field.
TEST(BitFieldWriteTest, RefusesBeyondTheRangeNamingIt) {
  struct Row {
    BitField field;
    std::int64_t value;
    const char* message;
  };
  const Row rows[] = {
      {Field("MODE", 7, 4), 16, "16 is beyond MODE (bits 7:4), which takes -8 to 15"},
      {Field("MODE", 7, 4), -9, "-9 is beyond MODE (bits 7:4), which takes -8 to 15"},
      {Field("EN", 3, 3), 2, "2 is beyond EN (bit 3), which takes -1 to 1"},
      {Field("ALL", 31, 0), 4294967296,
       "4294967296 is beyond ALL (bits 31:0), which takes "
       "-2147483648 to 4294967295"},
  };
  for (const Row& row : rows) {
    const auto written = WriteBitField(0, row.field, row.value);
    ASSERT_TRUE(std::holds_alternative<BitFieldError>(written)) << row.message;
    EXPECT_EQ(std::get<BitFieldError>(written).message, row.message);
  }
}

// Labels match ignoring case and surrounding blanks. The label "1" stands for 3, so "1" writes 3
// and leaves 0xFFFFFFFF as it is, while "2", which is no label, is read as a number and gives 10.
// "-2" in two bits is also 10.
TEST(BitFieldWriteTest, TakesValueNamesBeforeNumbers) {
  // A label may look like a number; as a name it wins.
  const BitField field = Field("MODE", 5, 4, {{0, "input"}, {2, "Alt"}, {3, "1"}});
  struct Row {
    const char* text;
    std::uint32_t written;
  };
  for (const Row& row :
       {Row{"input", 0xFFFFFFCF}, Row{"ALT", 0xFFFFFFEF}, Row{" alt\t", 0xFFFFFFEF},
        Row{"1", 0xFFFFFFFF}, Row{"2", 0xFFFFFFEF}, Row{"-1", 0xFFFFFFFF}, Row{"0x0", 0xFFFFFFCF},
        Row{"0b10", 0xFFFFFFEF}, Row{"-2", 0xFFFFFFEF}}) {
    const auto written = WriteBitFieldText(0xFFFFFFFF, field, row.text);
    ASSERT_TRUE(std::holds_alternative<std::uint64_t>(written)) << row.text;
    EXPECT_EQ(std::get<std::uint64_t>(written), row.written) << row.text;
  }
}

// Whole numbers in every form the value reader takes, the sign as written: -128 is the
// field's lowest, and blanks and invisible characters pasted with a number are dropped.
TEST(BitFieldWriteTest, ReadsWholeNumbersAsTheValueReaderDoes) {
  // Bits 11:4 take -128 to 255. For example, "-0x1" writes 0xFF shifted four up (0xFF0), "1'0" and
  // "10u" read as 10 (0xA0), and the no-break space before "0x7F" and the zero-width space after
  // it are dropped (0x7F0).
  const BitField field = Field("BYTE", 11, 4);
  struct Row {
    const char* text;
    std::uint32_t written;
  };
  const Row rows[] = {
      {"-0x1", 0x00000FF0},
      {"-0b1000_0000", 0x00000800},
      {"0o17", 0x000000F0},
      {"0FFh", 0x00000FF0},
      {"+2", 0x00000020},
      {"1'0", 0x000000A0},
      {"10u", 0x000000A0},
      {"0x0000000007", 0x00000070},
      {"\xC2\xA0"
       "0x7F\xE2\x80\x8B",
       0x000007F0},
  };
  for (const Row& row : rows) {
    const auto written = WriteBitFieldText(0, field, row.text);
    ASSERT_TRUE(std::holds_alternative<std::uint64_t>(written)) << row.text;
    EXPECT_EQ(std::get<std::uint64_t>(written), row.written) << row.text;
  }
}

// A named field lists its labels before the range, and two bits give -2 to 3. Fractions,
// infinities, hex floats, a bare prefix, empty text and lists cannot be read at all. Readable
// numbers out of range get the "is beyond" message with the text as typed, quoted and escaped when
// it holds a character the reader drops.
TEST(BitFieldWriteTest, RefusesOtherTextsListingNamesAndRange) {
  const BitField named = Field("MODE", 1, 0, {{0, "input"}, {1, "output"}});
  const BitField plain = Field("SPEED", 3, 2);
  struct Row {
    // Holds a reference, so both fields must outlive the rows, as the locals above do.
    const BitField& field;
    const char* text;
    const char* message;
  };
  const Row rows[] = {
      {named, "fast",
       "cannot write \"fast\" into MODE (bits 1:0): give one of its value names (input, output) "
       "or a whole number from -2 to 3"},
      {plain, "1.5",
       "cannot write \"1.5\" into SPEED (bits 3:2): give a whole number from -2 to 3"},
      {plain, "inf",
       "cannot write \"inf\" into SPEED (bits 3:2): give a whole number from -2 to 3"},
      {plain, "", "cannot write \"\" into SPEED (bits 3:2): give a whole number from -2 to 3"},
      {plain, "0x", "cannot write \"0x\" into SPEED (bits 3:2): give a whole number from -2 to 3"},
      {plain, "0x1.8p0",
       "cannot write \"0x1.8p0\" into SPEED (bits 3:2): give a whole number from -2 to 3"},
      {plain, "{1, 2, 3, 4}",
       "cannot write \"{1, 2, 3, 4}\" into SPEED (bits 3:2): give a whole number from -2 to 3"},
      {plain, "4", "4 is beyond SPEED (bits 3:2), which takes -2 to 3"},
      {plain, "0x123456789", "0x123456789 is beyond SPEED (bits 3:2), which takes -2 to 3"},
      {plain, "-99999999999", "-99999999999 is beyond SPEED (bits 3:2), which takes -2 to 3"},
      {plain, "0x1_0000_0000", "0x1_0000_0000 is beyond SPEED (bits 3:2), which takes -2 to 3"},
      // A direction-changing character, which the reader drops, is shown escaped
      {plain,
       "\xE2\x80\xAE"
       "4294967296",
       "\"\\u{202E}4294967296\" is beyond SPEED (bits 3:2), which takes -2 to 3"},
  };
  for (const Row& row : rows) {
    const auto written = WriteBitFieldText(0, row.field, row.text);
    ASSERT_TRUE(std::holds_alternative<BitFieldError>(written)) << row.text;
    EXPECT_EQ(std::get<BitFieldError>(written).message, row.message);
  }
}

// Make sorts fields high first. FieldAt gives the field covering a bit, or null for a gap (bit 3)
// or a bit beyond the width (32). In the 8-bit layout, the reset value 0x1A5 is cut to 0xA5.
TEST(RegisterLayoutTest, KeepsFieldsHighFirstAndFindsTheFieldOfEachBit) {
  const RegisterLayout layout = PortLayout();
  ASSERT_EQ(layout.fields().size(), 3U);
  EXPECT_EQ(layout.fields()[0].name, "ENABLE");
  EXPECT_EQ(layout.fields()[1].name, "PULL");
  EXPECT_EQ(layout.fields()[2].name, "MODE");
  EXPECT_EQ(layout.FieldAt(31)->name, "ENABLE");
  EXPECT_EQ(layout.FieldAt(4)->name, "PULL");
  EXPECT_EQ(layout.FieldAt(0)->name, "MODE");
  EXPECT_EQ(layout.FieldAt(3), nullptr);
  EXPECT_EQ(layout.FieldAt(32), nullptr);
  EXPECT_EQ(layout.reset_value(), 0x80000012U);

  const auto narrow = RegisterLayout::Make("B", {Field("LOW", 3, 0)}, 0x1A5, 8);
  EXPECT_EQ(std::get<RegisterLayout>(narrow).reset_value(), 0xA5U);  // kept to its 8 bits
  EXPECT_EQ(std::get<RegisterLayout>(narrow).width(), 8);
}

// Vendors' register files repeat names such as RESERVED; a layout file may not.
TEST(RegisterLayoutTest, LetsNamesRepeatOnlyWhenAsked) {
  // RESERVED and reserved count as the same name, since names compare ignoring case, and the
  // message names the higher field first.
  const std::vector<BitField> fields = {Field("RESERVED", 7, 4), Field("EN", 3, 3),
                                        Field("reserved", 2, 2), Field("MODE", 1, 0)};
  const auto unique = RegisterLayout::Make("R", fields);
  ASSERT_TRUE(std::holds_alternative<BitFieldError>(unique));
  EXPECT_EQ(std::get<BitFieldError>(unique).message,
            "bit fields RESERVED (bits 7:4) and reserved (bit 2) have the same name");

  const auto repeated =
      RegisterLayout::Make("R", fields, std::nullopt, kRegisterBits, FieldNames::kMayRepeat);
  ASSERT_TRUE(std::holds_alternative<RegisterLayout>(repeated));
  const RegisterLayout& layout = std::get<RegisterLayout>(repeated);
  EXPECT_EQ(layout.names(), FieldNames::kMayRepeat);
  // A repeated name is told apart by its bits wherever a message or a row names it.
  std::vector<std::string> shown;
  // With kMayRepeat, BitFieldShownName adds the bits in parentheses only to names that repeat; EN
  // and MODE stay bare.
  for (const BitField& field : layout.fields()) shown.push_back(BitFieldShownName(layout, field));
  EXPECT_EQ(shown, (std::vector<std::string>{"RESERVED (7:4)", "EN", "reserved (2)", "MODE"}));
}

// One refusal per row. The overlap message names the higher field first, the 8-bit register
// refuses bit 8, the label 4 does not fit two bits (at most 3), and an empty name and reversed
// bits are refused.
TEST(RegisterLayoutTest, RefusesNamingTheFields) {
  struct Row {
    std::vector<BitField> fields;
    int width;
    const char* message;
  };
  const Row rows[] = {
      {{Field("MODE", 2, 0), Field("SPEED", 3, 2)},
       32,
       "bit fields SPEED (bits 3:2) and MODE (bits 2:0) overlap"},
      {{Field("MODE", 1, 0), Field("mode", 3, 2)},
       32,
       "bit fields mode (bits 3:2) and MODE (bits 1:0) have the same name"},
      {{Field("HIGH", 8, 4)}, 8, "HIGH (bits 8:4) lies beyond the 8-bit register"},
      {{Field("MODE", 1, 0, {{4, "four"}})},
       32,
       "value 4 (four) of MODE (bits 1:0) is beyond its 2 bits"},
      {{Field("", 1, 0)}, 32, "a bit field has no name"},
      {{Field("BAD", 1, 3)}, 32, "the bits of BAD are out of order"},
  };
  for (const Row& row : rows) {
    const auto layout = RegisterLayout::Make("R", row.fields, std::nullopt, row.width);
    ASSERT_TRUE(std::holds_alternative<BitFieldError>(layout)) << row.message;
    EXPECT_EQ(std::get<BitFieldError>(layout).message, row.message);
  }
}

// A tooltip holds the name with "bits HI:LO" or "bit N", the value in hex and decimal with its
// label, and the description on one line. PULL has no description, so its tooltip has no third
// line. A bit in no field gives an empty tooltip.
TEST(BitFieldTooltipTest, NamesTheFieldItsValueAndDescription) {
  const RegisterLayout layout = PortLayout();
  EXPECT_EQ(BitFieldTooltip(layout, 1, 0x2),
            "MODE, bits 1:0\nvalue: 0x2 = 2 (alternate)\nPort mode second line");
  EXPECT_EQ(BitFieldTooltip(layout, 31, 0x80000000),
            "ENABLE, bit 31\nvalue: 0x1 = 1\nTurns the port on");
  EXPECT_EQ(BitFieldTooltip(layout, 5, 0), "PULL, bits 5:4\nvalue: 0x0 = 0");
  EXPECT_EQ(BitFieldTooltip(layout, 3, 0), "");
}

// 400 two-byte characters make 800 bytes. The tooltip is cut to at most 300 bytes, ending in "..."
// after a whole character. The first 33 bytes are the 15-byte name line, the 16-byte value line
// (0x00, two digits for eight bits) and one 2-byte character.
TEST(BitFieldTooltipTest, CutsLongTextsTo300Bytes) {
  // A description of two-byte characters, cut never inside one.
  std::string description;
  for (int i = 0; i < 400; ++i) description += "\xC3\xA9";
  auto layout = RegisterLayout::Make(
      "R", {Field("WIDE", 7, 0, {}, description), Field(std::string(400, 'N'), 8, 8)});
  const RegisterLayout& made = std::get<RegisterLayout>(layout);
  const std::string wide = BitFieldTooltip(made, 0, 0);
  EXPECT_LE(wide.size(), 300U);
  EXPECT_EQ(wide.substr(wide.size() - 5), "\xC3\xA9...");
  EXPECT_EQ(wide.substr(0, 33), "WIDE, bits 7:0\nvalue: 0x00 = 0\n\xC3\xA9");
  const std::string long_name = BitFieldTooltip(made, 8, 0);
  EXPECT_LE(long_name.size(), 300U);
  EXPECT_EQ(long_name.substr(long_name.size() - 3), "...");
}

// Cells: the bits ("31" for one bit), hex with "0x" padded to the field, unsigned decimal, the
// label or an empty cell, and the description on one line.
TEST(BitFieldRowTextsTest, GivesEachCellOfAFieldsRow) {
  const RegisterLayout layout = PortLayout();
  const BitField& mode = layout.fields().back();
  const BitField& enable = layout.fields().front();
  struct Row {
    const BitField* field;
    std::uint32_t bits;
    BitFieldCells cells;
  };
  const Row rows[] = {
      {&mode, 0xFFFFFFFE, {"1:0", "0x2", "2", "alternate", "Port mode second line"}},
      {&mode, 0x00000000, {"1:0", "0x0", "0", "input", "Port mode second line"}},
      {&enable, 0x80000000, {"31", "0x1", "1", "", "Turns the port on"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field->name + " at " + std::to_string(row.bits));
    const BitFieldCells cells = BitFieldRowTexts(*row.field, row.bits);
    EXPECT_EQ(cells.bits, row.cells.bits);
    EXPECT_EQ(cells.hex, row.cells.hex);
    EXPECT_EQ(cells.decimal, row.cells.decimal);
    EXPECT_EQ(cells.enum_name, row.cells.enum_name);
    EXPECT_EQ(cells.description, row.cells.description);
  }
  // Thirty-two bits in full, and a description spread over lines and blanks made one line.
  const BitField all = Field("ALL", 31, 0, {}, "  two\n\tlines  ");
  const BitFieldCells cells = BitFieldRowTexts(all, 0xFFFFFFFF);
  EXPECT_EQ(cells.hex, "0xFFFFFFFF");
  EXPECT_EQ(cells.decimal, "4294967295");
  EXPECT_EQ(cells.description, "two lines");
}

// A 64-bit register: fields up to bit 63, read, written and shown exactly however far their
// numbers pass 32 bits or either 64-bit type.
TEST(BitField64Test, ReadsWritesAndShowsFieldsUpToBit63) {
  // With 64 bits, fields reach bit 63 and the whole reset value is kept.
  constexpr std::uint64_t kValue = 0xFEDCBA98'76543210;
  const auto made =
      RegisterLayout::Make("TIMER",
                           {Field("LOW", 31, 0), Field("WRAP", 63, 63),
                            Field("HIGH", 62, 32, {{0x7FFFFFFF, "last"}}, "count above 32 bits")},
                           kValue, 64);
  ASSERT_TRUE(std::holds_alternative<RegisterLayout>(made))
      << std::get<BitFieldError>(made).message;
  const RegisterLayout& layout = std::get<RegisterLayout>(made);
  EXPECT_EQ(layout.reset_value(), kValue);
  EXPECT_EQ(layout.FieldAt(63)->name, "WRAP");
  EXPECT_EQ(layout.FieldAt(32)->name, "HIGH");
  EXPECT_EQ(layout.FieldAt(64), nullptr);

  struct Reading {
    BitField field;
    std::uint64_t bits;
    std::uint64_t unsigned_value;
    std::int64_t signed_value;
    const char* hex;
  };
  // Worked rows: bits 63:32 of kValue are 0xFEDCBA98, which is 4275878552 - 2^32 = -19088744
  // signed. Bits 40:4 with only bit 40 set put bit 36 of a 37-bit field on, its sign bit, giving
  // -2^36.
  const Reading readings[] = {
      {Field("F", 63, 32), kValue, 0xFEDCBA98, -19088744, "FEDCBA98"},
      {Field("F", 63, 63), kValue, 1, -1, "1"},
      {Field("F", 62, 32), 0x7FFFFFFF'00000000, 0x7FFFFFFF, -1, "7FFFFFFF"},
      {Field("F", 63, 0), kValue, kValue, -81985529216486896, "FEDCBA9876543210"},
      {Field("F", 63, 0), 0x80000000'00000000, 0x80000000'00000000, INT64_MIN, "8000000000000000"},
      {Field("F", 63, 0), ~std::uint64_t{0}, ~std::uint64_t{0}, -1, "FFFFFFFFFFFFFFFF"},
      {Field("F", 40, 4), 0x00000100'00000000, 0x10'00000000, -0x10'00000000, "1000000000"},
  };
  for (const Reading& row : readings) {
    const std::string name = BitRangeText(row.field.bits);
    EXPECT_EQ(BitFieldUnsigned(row.field, row.bits), row.unsigned_value) << name;
    EXPECT_EQ(BitFieldSigned(row.field, row.bits), row.signed_value) << name;
    EXPECT_EQ(BitFieldHex(row.field, row.bits), row.hex) << name;
  }

  // Writing keeps every bit outside the field, the high 32 among them.
  EXPECT_EQ(std::get<std::uint64_t>(WriteBitField(~std::uint64_t{0}, Field("F", 63, 32), 0)),
            0x00000000'FFFFFFFFU);
  // INT64_MIN fills only bit 63 of a full-width field, and -1 in the one-bit field 63:63 does the
  // same.
  EXPECT_EQ(std::get<std::uint64_t>(WriteBitField(0, Field("F", 63, 0), INT64_MIN)),
            0x80000000'00000000U);
  EXPECT_EQ(std::get<std::uint64_t>(WriteBitField(0, Field("F", 63, 63), -1)),
            0x80000000'00000000U);
  // A 32-bit field above bit 31 keeps the 32-bit range, so 2^32 is refused.
  EXPECT_EQ(std::get<BitFieldError>(WriteBitField(0, Field("F", 63, 32), 4294967296)).message,
            "4294967296 is beyond F (bits 63:32), which takes -2147483648 to 4294967295");
  const BitField all = Field("ALL", 63, 0, {{~std::uint64_t{0}, "never"}});
  EXPECT_EQ(std::get<std::uint64_t>(WriteBitFieldText(0, all, "never")), ~std::uint64_t{0});
  EXPECT_EQ(std::get<std::uint64_t>(WriteBitFieldText(kValue, Field("F", 63, 32), "0x1234")),
            0x00001234'76543210U);
  // A field reaching above bit 31 reads any 64-bit number, whichever way it is written.
  struct Text {
    const char* text;
    std::uint64_t written;
  };
  // A full 64-bit field takes -2^63 to 2^64 - 1, so the unsigned maximum, INT64_MIN and -1 are all
  // read, and -1 sets every bit.
  for (const Text& row :
       {Text{"0xFFFFFFFFFFFFFFFF", ~std::uint64_t{0}},
        Text{"18446744073709551615", ~std::uint64_t{0}},
        Text{"-9223372036854775808", 0x80000000'00000000}, Text{"-1", ~std::uint64_t{0}}}) {
    const auto written = WriteBitFieldText(0, all, row.text);
    ASSERT_TRUE(std::holds_alternative<std::uint64_t>(written))
        << row.text << ": " << std::get<BitFieldError>(written).message;
    EXPECT_EQ(std::get<std::uint64_t>(written), row.written) << row.text;
  }
  // Seventeen hex digits are refused and quoted as written. The range shows both 64-bit limits.
  EXPECT_EQ(std::get<BitFieldError>(WriteBitFieldText(0, all, "0x1FFFFFFFFFFFFFFFF")).message,
            "0x1FFFFFFFFFFFFFFFF is beyond ALL (bits 63:0), which takes -9223372036854775808 to "
            "18446744073709551615");
  // Here the message shows the value in decimal, not the hex text typed.
  EXPECT_EQ(
      std::get<BitFieldError>(WriteBitFieldText(0, Field("F", 63, 32), "0x100000000")).message,
      "4294967296 is beyond F (bits 63:32), which takes -2147483648 to 4294967295");
  EXPECT_EQ(std::get<BitFieldError>(WriteBitFieldText(0, all, "x")).message,
            "cannot write \"x\" into ALL (bits 63:0): give one of its value names (never) or a "
            "whole number from -9223372036854775808 to 18446744073709551615");

  // Texts: every number exact, the hex as wide as the field.
  std::string out;
  // Columns are padded to the widest entry. HIGH is 31 bits, which gives eight hex digits:
  // 0xFEDCBA98 with bit 63 cleared is 0x7EDCBA98 = 2128394904. Its label "last" is for 0x7FFFFFFF,
  // so no label column shows.
  Append(out, BitFieldsText{layout, kValue});
  EXPECT_EQ(out,
            "  WRAP  63     0x1                  1\n"
            "  HIGH  62:32  0x7EDCBA98  2128394904  count above 32 bits\n"
            "  LOW   31:0   0x76543210  1985229328\n");
  const auto whole = RegisterLayout::Make("W", {all}, std::nullopt, 64);
  out.clear();
  // The unsigned value 18364758544493064720 must come out exact; it is above the signed 64-bit
  // range.
  Append(out, BitFieldsJson{std::get<RegisterLayout>(whole), kValue});
  EXPECT_EQ(out, R"([{"name":"ALL","bits":"63:0","unsigned":18364758544493064720,)"
                 R"("signed":-81985529216486896,"hex":"FEDCBA9876543210","enum":null,)"
                 R"("description":null}])");
  EXPECT_EQ(BitFieldTooltip(std::get<RegisterLayout>(whole), 63, ~std::uint64_t{0}),
            "ALL, bits 63:0\nvalue: 0xFFFFFFFFFFFFFFFF = 18446744073709551615 (never)");
  EXPECT_EQ(BitFieldRowTexts(all, kValue).decimal, "18364758544493064720");

  // Refused: beyond the width, and a labelled value beyond its 32 bits.
  EXPECT_EQ(std::get<BitFieldError>(RegisterLayout::Make("R", {Field("HIGH", 63, 32)})).message,
            "HIGH (bits 63:32) lies beyond the 32-bit register");
  EXPECT_EQ(std::get<BitFieldError>(
                RegisterLayout::Make("R", {Field("HIGH", 63, 32, {{0x1'00000000, "x"}})},
                                     std::nullopt, 64))
                .message,
            "value 4294967296 (x) of HIGH (bits 63:32) is beyond its 32 bits");
}

// Each line has a two-space indent with columns aligned to the widest entry. A line stops after
// its last filled cell, with no trailing blanks, so PULL ends at its decimal. In 0x80000022, PULL
// (bits 5:4) and MODE (bits 1:0) are both 2.
TEST(BitFieldsTextTest, AlignsOneLinePerFieldHighFirst) {
  std::string out = "before\n";
  Append(out, BitFieldsText{PortLayout(), 0x80000022});
  EXPECT_EQ(out,
            "before\n"
            "  ENABLE  31   0x1  1             Turns the port on\n"
            "  PULL    5:4  0x2  2\n"
            "  MODE    1:0  0x2  2  alternate  Port mode second line\n");

  // The description is trimmed, then cut to 57 characters plus "...", 60 in all.
  std::string description = "A description far longer than the sixty characters a line shows";
  auto layout = RegisterLayout::Make("R", {Field("ALL", 31, 0, {}, "  " + description)});
  out.clear();
  Append(out, BitFieldsText{std::get<RegisterLayout>(layout), 4294967295});
  EXPECT_EQ(out, "  ALL  31:0  0xFFFFFFFF  4294967295  " + description.substr(0, 57) + "...\n");
}

TEST(BitFieldsTextTest, EscapesTheFilesTextAndAlignsWhatItShows) {
  // Names, value names and descriptions come from a vendor's file: nothing in them may turn,
  // hide or break the line. Columns line up on what is shown.
  auto layout = RegisterLayout::Make("R", {Field("A\xE2\x80\xAE", 7, 4, {{1, "on\xC2\x85"}},
                                                 "input clock \n       can\xE2\x80\x8B go"),
                                           Field("LONGER", 3, 0, {}, "\x1B]0;title\x07")});
  std::string out;
  Append(out, BitFieldsText{std::get<RegisterLayout>(layout), 0x10});
  EXPECT_EQ(out,
            "  A\\u{202E}  7:4  0x1  1  on\\u{85}  input clock can\\u{200B} go\n"
            "  LONGER     3:0  0x0  0            \\u{1B}]0;title\\u{7}\n");
}

// JSON writes bits as "HI:LO" even for one bit, hex without a prefix, and null for a missing label
// or description. Quotes and backslashes in the file's text are escaped, and a layout without
// fields gives an empty array.
TEST(BitFieldsJsonTest, WritesEveryReadingOfEachField) {
  std::string out;
  Append(out, BitFieldsJson{PortLayout(), 0x80000022});
  EXPECT_EQ(out, R"([{"name":"ENABLE","bits":"31:31","unsigned":1,"signed":-1,"hex":"1",)"
                 R"("enum":null,"description":"Turns the port on"},)"
                 R"({"name":"PULL","bits":"5:4","unsigned":2,"signed":-2,"hex":"2","enum":null,)"
                 R"("description":null},)"
                 R"({"name":"MODE","bits":"1:0","unsigned":2,"signed":-2,"hex":"2",)"
                 R"("enum":"alternate","description":"Port mode second line"}])");
  EXPECT_TRUE(json_check::IsJson(out)) << out;

  auto quoted = RegisterLayout::Make("R", {Field("Q", 7, 0, {{0, "say \"no\""}}, "a\\b\t")});
  out.clear();
  Append(out, BitFieldsJson{std::get<RegisterLayout>(quoted), 0});
  EXPECT_TRUE(json_check::IsJson(out)) << out;
  EXPECT_NE(out.find(R"("enum":"say \"no\"","description":"a\\b")"), std::string::npos) << out;

  // A vendor's description wrapped over lines of its file is one line, as everywhere else.
  auto wrapped = RegisterLayout::Make(
      "R",
      {Field("W", 0, 0, {}, "  input clock \n                            This can be done\t")});
  out.clear();
  Append(out, BitFieldsJson{std::get<RegisterLayout>(wrapped), 0});
  EXPECT_NE(out.find(R"("description":"input clock This can be done")"), std::string::npos) << out;

  out.clear();
  Append(out, BitFieldsJson{std::get<RegisterLayout>(RegisterLayout::Make("EMPTY", {})), 0});
  EXPECT_EQ(out, "[]");
}

}  // namespace
}  // namespace bitlens
