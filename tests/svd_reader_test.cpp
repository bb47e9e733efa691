#include "registers/svd_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace bitlens {
namespace {

std::string Fixture(std::string_view name) {
  return std::string(BITLENS_TEST_DATA "/svd/") + std::string(name);
}

// The list, then a line for each register refused on its own.
std::string List(const SvdSource& source) {
  std::string out;
  std::vector<SvdError> refused;
  if (std::optional<SvdError> error = ListSvdRegisters(source, out, refused)) {
    return error->message;
  }
  for (const SvdError& error : refused) out += "refused " + error.message + "\n";
  return out;
}

// The layout in one line a field: "NAME HI:LO [description] value=label ...".
std::string Describe(const std::variant<RegisterLayout, SvdError>& loaded) {
  if (const auto* error = std::get_if<SvdError>(&loaded)) return error->message;
  const RegisterLayout& layout = std::get<RegisterLayout>(loaded);
  std::string text = layout.name() + ", " + std::to_string(layout.width()) + " bits, reset ";
  text += layout.reset_value() ? std::to_string(*layout.reset_value()) : "none";
  text += "\n";
  for (const BitField& field : layout.fields()) {
    text += field.name + " " + BitRangeText(field.bits);
    if (!field.description.empty()) text += " [" + field.description + "]";
    for (const EnumValue& label : field.enums) {
      text += " " + std::to_string(label.value) + "=" + label.name;
    }
    if (!field.default_enum.empty()) text += " else=" + field.default_enum;
    text += "\n";
  }
  return text;
}

// A device of one peripheral P at 0x1000 holding `registers`, on one line.
std::string Device(std::string_view registers) {
  return "<device><peripherals><peripheral><name>P</name><baseAddress>0x1000</baseAddress>"
         "<registers>" +
         std::string(registers) + "</registers></peripheral></peripherals></device>";
}

TEST(SvdListTest, ListsEveryRegisterWithAddressResetValueAndDescription) {
  // Reset values come from the register, the peripheral or the device, kept to the size of a
  // narrower register; a description's line breaks, indentation and tabs are collapsed like any
  // run of blanks.
  EXPECT_EQ(List(SvdSource::File(Fixture("basic.svd"))),
            "GPIOA.MODER\t0x48000000\t0xABFFFFFF\tPort mode register more text on a second line\n"
            "GPIOA.IDR\t0x48000010\t0x11111111\tInput data\n"
            "GPIOA.BYTE\t0x48000014\t0x00000011\tA byte-wide register\n"
            "RCC.CR\t0x40021004\t0x00000000\tClock control\n");
}

TEST(SvdListTest, ListsWhatDerivedPeripheralsAndRegistersInherit) {
  // TIMER1 has its own EXTRA and then TIMER0's registers at its own base; a derived register
  // keeps its own reset value and takes the description it lacks; UART gives no reset value.
  EXPECT_EQ(List(SvdSource::File(Fixture("derived.svd"))),
            "TIMER0.CTRL\t0x40000000\t0x00000005\tTimer control\n"
            "TIMER0.CTRL2\t0x40000004\t0x00000002\tTimer control\n"
            "TIMER1.EXTRA\t0x40000408\t0x00000005\t\n"
            "TIMER1.CTRL\t0x40000400\t0x00000005\tTimer control\n"
            "TIMER1.CTRL2\t0x40000404\t0x00000002\tTimer control\n"
            "UART.CR\t0x40001000\t\tTimer control\n");
}

TEST(SvdListTest, ExpandsArraysAndClusters) {
  EXPECT_EQ(List(SvdSource::File(Fixture("arrays.svd"))),
            "DMA.CH0_CTRL\t0x40020008\t\tChannel control\n"
            "DMA.CH1_CTRL\t0x40020018\t\tChannel control\n"
            "DMA.CH2_CTRL\t0x40020028\t\tChannel control\n"
            "DMA.CH3_CTRL\t0x40020038\t\tChannel control\n"
            "DMA.DATA[0]\t0x40020100\t\t\n"
            "DMA.DATA[1]\t0x40020104\t\t\n"
            "DMA.POS_X\t0x40020200\t\t\n"
            "DMA.POS_Y\t0x40020204\t\t\n"
            "DMA.POS_Z\t0x40020208\t\t\n"
            "DMA.PORT1.CFG\t0x40020400\t\t\n"
            "DMA.PORT1.PINA.SET\t0x40020414\t\t\n"
            "DMA.PORT1.PINB.SET\t0x4002041C\t\t\n"
            "DMA.PORT2.CFG\t0x40020440\t\t\n"
            "DMA.PORT2.PINA.SET\t0x40020454\t\t\n"
            "DMA.PORT2.PINB.SET\t0x4002045C\t\t\n"
            "DMA.SPARE.CFG\t0x40020800\t\t\n"
            "DMA.SPARE.PINA.SET\t0x40020814\t\t\n"
            "DMA.SPARE.PINB.SET\t0x4002081C\t\t\n");
}

TEST(SvdListTest, KeepsEachLineOneLineOfFourItems) {
  // A description's lines are folded into one; what could act on a terminal, break the line,
  // hide or turn the text in a name or a description is escaped; addresses beyond 32 bits get
  // the digits they need.
  const std::string xml =
      "<device><width>64</width><peripherals><peripheral><name>P&#9;Q&#x85;</name>"
      "<baseAddress>0x100000000</baseAddress><registers><register><name>R&#x202E;&#xE0041;</name>"
      "<description>a&#9;b&#x7f;c &#x2028;\n        second line &#x202E;&#x200B;&#xA0;"
      "</description><addressOffset>0x10</addressOffset>"
      "</register></registers></peripheral></peripherals></device>";
  EXPECT_EQ(List(SvdSource::Text(xml, "mem.svd")),
            "P\\u{9}Q\\u{85}.R\\u{202E}\\u{E0041}\t0x100000010\t\t"
            "a b\\u{7F}c \\u{2028} second line \\u{202E}\\u{200B}\\u{A0}\n");
}

TEST(SvdLoadTest, LoadsEachFeaturesFields) {
  struct Row {
    const char* file;
    const char* name;
    const char* layout;
  };
  const Row rows[] = {
      // bitOffset and bitWidth, bitRange, lsb and msb, and a lone bitOffset of one bit; values
      // in decimal, 0x and # binary, don't-care bits expanded, the isDefault value naming the rest
      {"basic.svd", "gpioa.moder",
       "GPIOA.MODER, 32 bits, reset 2885681151\n"
       "LOCK 31\n"
       "SPEED 6:4 [Speed] 0=Slow 1=Slow 2=Slow 3=Slow 4=Fast 5=Fast 6=Fast 7=Fast\n"
       "MODE1 3:2 [Mode of pin 1] 0=Input 1=Output 2=Alternate else=Other\n"
       "MODE0 1:0\n"},
      // A narrow register lies in the low bits; the reset value it inherits is kept to them
      {"basic.svd", "GPIOA.BYTE", "GPIOA.BYTE, 8 bits, reset 17\nHIGH 7:4\nLOW 3:0\n"},
      // No fields, the peripheral's reset value; the device's
      {"basic.svd", "GPIOA.IDR", "GPIOA.IDR, 32 bits, reset 286331153\n"},
      {"basic.svd", "RCC.CR", "RCC.CR, 32 bits, reset 0\n"},
      // A register of a derived peripheral, derived from a register of its scope: fields
      // derived from a field of the same register and enumeratedValues from a named set
      {"derived.svd", "TIMER1.CTRL2",
       "TIMER1.CTRL2, 16 bits, reset 2\n"
       "DMA 2 0=Off 1=On\n"
       "IRQ 1 [Enable] 0=Off 1=On\n"
       "EN 0 [Enable] 0=Off 1=On\n"},
      // A field derived from a field of another peripheral's register, by its full path
      {"derived.svd", "TIMER1.EXTRA", "TIMER1.EXTRA, 16 bits, reset 5\nGO 3 [Enable] 0=Off 1=On\n"},
      // A register derived by its full path from another peripheral
      {"derived.svd", "uart.cr",
       "UART.CR, 32 bits, reset none\n"
       "DMA 2 0=Off 1=On\n"
       "IRQ 1 [Enable] 0=Off 1=On\n"
       "EN 0 [Enable] 0=Off 1=On\n"},
      // An array of fields named from a dimIndex list, in an array of registers
      {"arrays.svd", "DMA.CH2_CTRL",
       "DMA.CH2_CTRL, 32 bits, reset none\nPRIO_C 5:4\nPRIO_B 3:2\nPRIO_A 1:0\n"},
      {"arrays.svd", "dma.data[1]", "DMA.DATA[1], 32 bits, reset none\n"},
      {"arrays.svd", "DMA.PORT2.PINB.SET", "DMA.PORT2.PINB.SET, 32 bits, reset none\n"},
      // A register of a peripheral derived from an element of an array of peripherals: names
      // repeated as written, the isDefault value naming every value without a name
      {"vendor.svd", "UART9.CTRL",
       "UART9.CTRL, 8 bits, reset 255\n"
       "RESERVED 7:6\n"
       "MODE 5:4 0=IDLE else=BUSY\n"
       "RESERVED 3:1\n"
       "EN 0\n"},
      // Registers derived from elements of an array of registers
      {"vendor.svd", "PORT.P302PFS", "PORT.P302PFS, 32 bits, reset 0\nPIN1 7:4\nPIN0 3:0\n"},
      // Fields derived from elements of an array of fields, one overriding only its
      // bitOffset; enumerated values by a dotted path; of a read and a write set, the read
      {"vendor.svd", "PORT.Q",
       "PORT.Q, 32 bits, reset 0\n"
       "FLAG 14 0=IDLE 1=PENDING\n"
       "STATE 13:12 0=IDLE else=BUSY\n"
       "TOP 11:8\n"
       "COPY 7:4\n"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Describe(LoadSvdRegister(Fixture(row.file), row.name)), row.layout) << row.name;
  }
}

// A register is refused on its own for a reset value of its own beyond its size or an address
// beyond the device's width, and the rest of the file is read.
TEST(SvdListTest, ReadsVendorsConstructsAndRefusesRegistersOnTheirOwn) {
  const std::string file = Fixture("vendor.svd");
  EXPECT_EQ(List(SvdSource::File(file)),
            "UART0.CTRL\t0x40000000\t0x000000FF\t\n"
            "UART1.CTRL\t0x40000100\t0x000000FF\t\n"
            "UART9.CTRL\t0x40000900\t0x000000FF\t\n"
            "PORT.P100PFS\t0x40001040\t0x00000000\t\n"
            "PORT.P101PFS\t0x40001044\t0x00000000\t\n"
            "PORT.P102PFS\t0x40001048\t0x00000000\t\n"
            "PORT.P103PFS\t0x4000104C\t0x00000000\t\n"
            "PORT.P300PFS\t0x40001080\t0x00000000\t\n"
            "PORT.P302PFS\t0x40001048\t0x00000000\t\n"
            "PORT.CH0.CFG\t0x40001104\t0x00000000\t\n"
            "PORT.CH1.CFG\t0x40001114\t0x00000000\t\n"
            "PORT.SPARE.CFG\t0x40001204\t0x00000000\t\n"
            "PORT.Q\t0x40001300\t0x00000000\t\n"
            "PORT.LAST\t0x40001308\t0x00000000\t\n"
            "refused " +
                file + ":110:9: PORT.WIDE has a resetValue of 0x100000000, beyond its 32 bits\n" +
                "refused " + file +
                ":125:9: FAR.R lies at 0x100000000, beyond the device's 32-bit addresses\n");
  EXPECT_EQ(Describe(LoadSvdRegister(file, "PORT.WIDE")),
            file + ":110:9: PORT.WIDE has a resetValue of 0x100000000, beyond its 32 bits");
}

// A 64-bit register is read at width 64, its fields, labels and reset value to bit 63; a
// narrower register lies in the low bits; one wider than the width is refused, naming the
// --width it needs where the caller can take one.
TEST(SvdLoadTest, ReadsRegistersUpTo64BitsAtTheWidthInUse) {
  const std::string file = Fixture("wide.svd");
  EXPECT_EQ(List(SvdSource::File(file)),
            "TIMER.COUNT\t0x200000000\t0xFEDCBA9876543210\tFree-running count\n"
            "TIMER.COMPARE\t0x200000008\t0x8000000000000001\t\n"
            "TIMER.CTRL\t0x200000010\t0x00000001\t\n"
            "TIMER.STAMP\t0x200000020\t0x00000000\t\n");
  struct Row {
    std::string name;
    int width;
    WidthHint hint;
    std::string layout;
  };
  const Row rows[] = {
      {"TIMER.COUNT", 64, WidthHint::kOption,
       "TIMER.COUNT, 64 bits, reset 18364758544493064720\n"
       "WRAP 63\nHIGH 62:32 2147483647=LAST\nLOW 31:0\n"},
      {"TIMER.COMPARE", 64, WidthHint::kNone,
       "TIMER.COMPARE, 64 bits, reset 9223372036854775809\nALL 63:0 18446744073709551615=NEVER\n"},
      {"TIMER.CTRL", 64, WidthHint::kOption, "TIMER.CTRL, 32 bits, reset 1\nEN 0\n"},
      {"TIMER.CTRL", 32, WidthHint::kOption, "TIMER.CTRL, 32 bits, reset 1\nEN 0\n"},
      {"TIMER.COUNT", 32, WidthHint::kOption,
       file + ":16:9: TIMER.COUNT is a 64-bit register, wider than 32 bits: give --width 64"},
      {"TIMER.COUNT", 48, WidthHint::kOption,
       file + ":16:9: TIMER.COUNT is a 64-bit register, wider than 48 bits: give --width 64"},
      // The window's 32 bits are fixed: no option to name
      {"TIMER.COUNT", 32, WidthHint::kNone,
       file + ":16:9: TIMER.COUNT is a 64-bit register: bitlens shows 32 bits"},
      {"TIMER.CTRL", 16, WidthHint::kOption,
       file + ":60:9: TIMER.CTRL is a 32-bit register, wider than 16 bits: give --width 32 or "
              "more"},
      {"TIMER.STAMP", 64, WidthHint::kOption,
       file + ":71:9: TIMER.STAMP is a 128-bit register: bitlens shows at most 64 bits"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Describe(LoadSvdRegister(file, row.name, row.width, row.hint)), row.layout)
        << row.name << " at " << row.width;
  }
}

TEST(SvdLoadTest, SuggestsTheClosestNamesForAnUnknownOne) {
  const std::string file = Fixture("arrays.svd");
  EXPECT_EQ(Describe(LoadSvdRegister(file, "DMA.CH4_CTRL")),
            file +
                ": no register is named \"DMA.CH4_CTRL\"; the closest are DMA.CH0_CTRL, "
                "DMA.CH1_CTRL, DMA.CH2_CTRL, DMA.CH3_CTRL, DMA.POS_X");
  EXPECT_EQ(Describe(LoadSvdRegister(file, "port1.pin.set")),
            file +
                ": no register is named \"port1.pin.set\"; the closest are DMA.PORT1.PINA.SET, "
                "DMA.PORT1.PINB.SET, DMA.PORT2.PINA.SET, DMA.PORT2.PINB.SET, DMA.SPARE.PINA.SET");
  EXPECT_EQ(Describe(LoadSvdRegister(SvdSource::Text("<device/>", "empty.svd"), "A.B")),
            "empty.svd: no register is named \"A.B\": the file has no registers");
  // The names suggested are the file's text, escaped as the list shows them.
  const std::string hostile = Device(
      "<register><name>R&#x202E;A</name></register>"
      "<register><name>R&#x2028;B</name></register>");
  EXPECT_EQ(Describe(LoadSvdRegister(SvdSource::Text(hostile, "mem.svd"), "P.RAB")),
            "mem.svd: no register is named \"P.RAB\"; the closest are P.R\\u{2028}B, "
            "P.R\\u{202E}A");
}

struct BadFile {
  const char* name;
  std::string xml;
  const char* message;
};

void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

// A hostile or broken file is refused, with the place of the problem when it has one.
class SvdBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(SvdBadFileTest, RefusesWithLineAndColumn) {
  const BadFile& file = GetParam();
  const SvdSource source = SvdSource::Text(file.xml, "mem.svd");
  std::string message = List(source);
  if (message.find("mem.svd") != 0) message = Describe(LoadSvdRegister(source, "P.R"));
  EXPECT_EQ(message, file.message);
}

const auto kRowName = [](const ::testing::TestParamInfo<BadFile>& row) {
  return std::string(row.param.name);
};

// A cluster `levels` deep, each holding the next.
std::string NestedClusters(int levels) {
  std::string xml;
  for (int i = 0; i < levels; ++i) xml += "<cluster><name>C</name><addressOffset>0</addressOffset>";
  xml += "<register><name>R</name><addressOffset>0</addressOffset></register>";
  for (int i = 0; i < levels; ++i) xml += "</cluster>";
  return Device(xml);
}

// Peripherals P0 to P`count - 1`, each derived from the one before.
std::string DerivationChain(int count) {
  std::string xml = "<device><peripherals><peripheral><name>P0</name></peripheral>";
  for (int i = 1; i < count; ++i) {
    xml += "<peripheral derivedFrom=\"P" + std::to_string(i - 1) + "\"><name>P" +
           std::to_string(i) + "</name></peripheral>";
  }
  return xml + "</peripherals></device>";
}

// Elements `levels` deep inside the device.
std::string Nested(int levels) {
  std::string xml = "<device>";
  for (int i = 0; i < levels; ++i) xml += "<a>";
  for (int i = 0; i < levels; ++i) xml += "</a>";
  return xml + "</device>";
}

INSTANTIATE_TEST_SUITE_P(
    Xml, SvdBadFileTest,
    ::testing::Values(
        BadFile{"Malformed", "<device><peripherals></device>",
                "mem.svd:1:24: not well-formed XML: mismatched tag"},
        BadFile{"Truncated", Device("<register><name>R</name>").substr(0, 60),
                "mem.svd:1:61: not well-formed XML: no element found"},
        BadFile{"Empty", "", "mem.svd:1:1: not well-formed XML: no element found"},
        BadFile{"NotSvd", "<html/>",
                "mem.svd:1:1: not an SVD file: its top element is <html>, not <device>"},
        BadFile{"BillionLaughs",
                "<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\">"
                "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<device>&b;</device>",
                "mem.svd:2:13: a DOCTYPE is not allowed: an SVD file needs none"},
        BadFile{"ExternalEntity", "<!DOCTYPE d SYSTEM \"file:///etc/passwd\"><device></device>",
                "mem.svd:1:40: a DOCTYPE is not allowed: an SVD file needs none"},
        BadFile{"DeepNesting", Nested(100), "mem.svd:1:198: elements nest deeper than 64 levels"},
        // One token beyond 1 MiB is refused at its start, before expat scans it over and over
        BadFile{"LongComment", "<device><!--" + std::string((1 << 20) + 1, 'c') + "-->",
                "mem.svd:1:9: a comment longer than 1048576 bytes, which no SVD file needs"},
        BadFile{"LongAttributeValue",
                "<device>\n  <peripherals a='" + std::string((1 << 20) + 1, '>') + "'/></device>",
                "mem.svd:2:18: an attribute value longer than 1048576 bytes, which no SVD file "
                "needs"},
        BadFile{"LongText",
                "<device>\xC3\xA9<name>" + std::string((1 << 20) + 1, 'n') + "</name></device>",
                "mem.svd:1:16: a text between tags longer than 1048576 bytes, which no SVD file "
                "needs"},
        BadFile{"UnreadableNumber",
                Device("<register><name>R</name><addressOffset>0xZZ</addressOffset></register>"),
                "mem.svd:1:116: cannot read the addressOffset \"0xZZ\" as a number"}),
    kRowName);

INSTANTIATE_TEST_SUITE_P(
    Limits, SvdBadFileTest,
    ::testing::Values(
        BadFile{"DimBeyond1024", Device("<register><dim>1025</dim><name>R%s</name></register>"),
                "mem.svd:1:102: dim 1025 is beyond the limit of 1 to 1024"},
        BadFile{"DimIndexOfAnotherCount",
                Device("<register><dim>3</dim><dimIndex>A-B</dimIndex><name>R%s</name>"
                       "</register>"),
                "mem.svd:1:92: the dimIndex \"A-B\" of R%s does not give its dim of 3 names"},
        BadFile{"NameBeyond128",
                Device("<register><name>" + std::string(129, 'N') + "</name></register>"),
                "mem.svd:1:102: the name \"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN\"... is "
                "longer than 128 characters"},
        BadFile{"ClustersNineDeep", NestedClusters(9),
                "mem.svd:1:532: clusters nest deeper than 8 levels at C"},
        BadFile{"TooManyRegisters",
                Device("<cluster><dim>1024</dim><dimIncrement>4096</dimIncrement><name>C%s</name>"
                       "<register><dim>1024</dim><dimIncrement>4</dimIncrement><name>R%s</name>"
                       "</register></cluster>"),
                "mem.svd:1:92: more than 1048576 registers with the arrays expanded, by C%s"},
        BadFile{"WiderThan32", Device("<register><name>R</name><size>64</size></register>"),
                "mem.svd:1:92: P.R is a 64-bit register: bitlens shows 32 bits"}),
    kRowName);

INSTANTIATE_TEST_SUITE_P(
    DerivedFrom, SvdBadFileTest,
    ::testing::Values(
        BadFile{"PeripheralCycle",
                "<device><peripherals>"
                "<peripheral derivedFrom=\"B\"><name>A</name></peripheral>"
                "<peripheral derivedFrom=\"A\"><name>B</name></peripheral>"
                "</peripherals></device>",
                "mem.svd:1:22: A derives from itself through derivedFrom"},
        BadFile{"ChainBeyond32Links", DerivationChain(34),
                "mem.svd:1:1931: a chain of derivedFrom longer than 32 links reaches P33"},
        BadFile{"RegisterOfItself", Device("<register derivedFrom=\"R\"><name>R</name></register>"),
                "mem.svd:1:92: R derives from itself through derivedFrom"},
        BadFile{"DanglingPeripheral",
                "<device><peripherals><peripheral derivedFrom=\"NOPE\"><name>A</name>"
                "</peripheral></peripherals></device>",
                "mem.svd:1:22: A derives from \"NOPE\", which names no peripheral"},
        BadFile{"DanglingRegister",
                Device("<register derivedFrom=\"P.NOPE\"><name>R</name></register>"),
                "mem.svd:1:92: R derives from \"P.NOPE\", which names no register"},
        BadFile{"ClusterHoldingItself",
                Device("<cluster><name>C</name><cluster derivedFrom=\"C\"><name>D</name>"
                       "</cluster></cluster>"),
                "mem.svd:1:115: the cluster D holds itself through derivedFrom"},
        BadFile{"DanglingField",
                Device("<register><name>R</name><fields><field derivedFrom=\"Q.NOPE\">"
                       "<name>F</name></field></fields></register>"),
                "mem.svd:1:124: the field F derives from \"Q.NOPE\", which names no field"},
        BadFile{"FieldCycle",
                Device("<register><name>R</name><fields>"
                       "<field derivedFrom=\"G\"><name>F</name></field>"
                       "<field derivedFrom=\"F\"><name>G</name></field></fields></register>"),
                "mem.svd:1:124: the field F derives from itself through derivedFrom"},
        BadFile{"DanglingEnumeratedValues",
                Device("<register><name>R</name><fields><field><name>F</name><bitOffset>0"
                       "</bitOffset><enumeratedValues derivedFrom=\"NOPE\"/></field></fields>"
                       "</register>"),
                "mem.svd:1:169: the enumeratedValues of F derive from \"NOPE\", which names no "
                "enumeratedValues of this register"}),
    kRowName);

INSTANTIATE_TEST_SUITE_P(
    Fields, SvdBadFileTest,
    ::testing::Values(
        BadFile{"BeyondItsRegister",
                Device("<register><name>R</name><size>8</size><fields><field><name>F</name>"
                       "<bitRange>[8:8]</bitRange></field></fields></register>"),
                "mem.svd:1:138: the field F (bit 8) lies beyond its 8-bit register"},
        BadFile{"ArrayBeyondItsRegister",
                Device("<register><name>R</name><fields><field><dim>5</dim><dimIncrement>8"
                       "</dimIncrement><name>B%s</name><bitOffset>0</bitOffset><bitWidth>8"
                       "</bitWidth></field></fields></register>"),
                "mem.svd:1:124: the field B4 (bits 39:32) lies beyond its 32-bit register"},
        BadFile{"Overlapping",
                Device("<register><name>R</name><fields>"
                       "<field><name>A</name><bitRange>[3:0]</bitRange></field>"
                       "<field><name>B</name><lsb>3</lsb><msb>4</msb></field>"
                       "</fields></register>"),
                "mem.svd:1:179: the field B (bits 4:3) overlaps A (bits 3:0)"},
        BadFile{"MsbAndInheritedWidthBelowZero",
                Device("<register><name>R</name><fields>"
                       "<field><name>A</name><bitRange>[3:0]</bitRange></field>"
                       "<field derivedFrom=\"A\"><name>B</name><msb>2</msb></field>"
                       "</fields></register>"),
                "mem.svd:1:179: the field B has its msb 2 and a bitWidth of 4, which reach "
                "below bit 0"},
        BadFile{"NoBits",
                Device("<register><name>R</name><fields><field><name>A</name></field>"
                       "</fields></register>"),
                "mem.svd:1:124: the field A has no bits: give bitOffset and bitWidth, lsb and "
                "msb, or bitRange"},
        BadFile{"MsbBelowLsb",
                Device("<register><name>R</name><fields><field><name>A</name><bitRange>[1:2]"
                       "</bitRange></field></fields></register>"),
                "mem.svd:1:124: the field A has its msb 1 below its lsb 2"},
        BadFile{"DimIndexOfAnotherCount",
                Device("<register><name>R</name><fields><field><dim>2</dim><dimIndex>A-C"
                       "</dimIndex><name>F%s</name><bitOffset>0</bitOffset></field></fields>"
                       "</register>"),
                "mem.svd:1:124: the dimIndex \"A-C\" of F%s does not give its dim of 2 names"},
        BadFile{"ValueBeyondItsField",
                Device("<register><name>R</name><fields><field><name>A</name><bitOffset>0"
                       "</bitOffset><bitWidth>2</bitWidth><enumeratedValues><enumeratedValue>"
                       "<name>FOUR</name><value>4</value></enumeratedValue></enumeratedValues>"
                       "</field></fields></register>"),
                "mem.svd:1:209: the enumerated value FOUR (4) is beyond the 2 bits of A"},
        BadFile{"ValueUnreadable",
                Device("<register><name>R</name><fields><field><name>A</name><bitOffset>0"
                       "</bitOffset><enumeratedValues><enumeratedValue><name>X</name><value>#1y"
                       "</value></enumeratedValue></enumeratedValues></field></fields>"
                       "</register>"),
                "mem.svd:1:218: cannot read the value \"#1y\": write it in decimal, 0x, or # "
                "and binary digits (x for a bit that may be either, at most 8)"}),
    kRowName);

TEST(SvdSourceTest, RefusesAFileItCannotOpen) {
  EXPECT_EQ(List(SvdSource::File(Fixture("no-such.svd"))),
            Fixture("no-such.svd") + ": cannot open: No such file or directory");
}

}  // namespace
}  // namespace bitlens
