/*
 * Runs FilterValues over temporary files and pipes to check how it works. It reads a descriptor
 * line by line and writes one output entry per non-blank line through a ReadingsWriter. It reports
 * refused, rounded and unreadable input to a separate message stream. The Filter helper wraps the
 * input in a TemporaryFile, collects the output and messages as strings, and expects no write
 * error and no input failure. Other tests use pipes whose reading end is closed, to check that
 * FilterValues stops once a write fails with EPIPE.
 */
#include "cli/value_filter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "numbers/text_out.h"

namespace bitlens {
namespace {

// A temporary file holding `text`, read from its start.
struct TemporaryFile {
  // The text is flushed and the file rewound, so a reader of the descriptor starts at the first
  // byte.
  explicit TemporaryFile(const std::string& text = {}) : file(std::tmpfile()) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
    std::rewind(file);
  }
  ~TemporaryFile() { std::fclose(file); }
  int Descriptor() const { return fileno(file); }
  // The stdio buffer is flushed first, so bytes written through the FILE reach the descriptor. The
  // file is then read from its start in 64 KiB pieces until read returns 0 or fails.
  std::string Text() const {
    std::fflush(file);
    std::string text;
    char piece[65536];
    ::lseek(fileno(file), 0, SEEK_SET);
    for (ssize_t size; (size = ::read(fileno(file), piece, sizeof piece)) > 0;) {
      text.append(piece, static_cast<std::size_t>(size));
    }
    return text;
  }
  std::FILE* file;
};

struct Filtered {
  FilterResult result;
  std::string output;
  std::string messages;
};

// Output goes to one file's descriptor, and messages go to another's FILE. Both are read back
// whole once FilterValues returns.
Filtered Filter(const std::string& input, ReportChoices choices,
                const FilterReading& reading = {}) {
  TemporaryFile in(input);
  TemporaryFile out;
  TemporaryFile messages;
  ReadingsWriter writer(out.Descriptor(), std::move(choices));
  const FilterResult result = FilterValues(in.Descriptor(), writer, messages.file, reading);
  EXPECT_EQ(writer.Error(), 0);
  EXPECT_FALSE(result.input_failed);
  return {result, out.Text(), messages.Text()};
}

Filtered Filter(const std::string& input, ReportFormat format = ReportFormat::Json) {
  return Filter(input, ReportChoices{.format = format});
}

// The hex of each JSON line in `output`, "refused" for the line of a refused one.
std::vector<std::string> HexOfLines(const std::string& output) {
  std::vector<std::string> hex;
  for (std::size_t start = 0; start < output.size();) {
    const std::size_t end = output.find('\n', start);
    const bool refused = output.compare(start, 8, "{\"line\":") == 0;
    hex.push_back(refused ? "refused" : output.substr(start + 8, 8));  // {"hex":"XXXXXXXX"
    start = end + 1;
  }
  return hex;
}

TEST(ValueFilterTest, ReadsEveryLineAndReportsTheOnesItCannot) {
  const std::string input = "0x1\n\n  \t\r\n-1\r\n xyz \n" + std::string(5000, '7') + "\n1.5\n" +
                            std::string(
                                "1\0"
                                "2\n",
                                4) +
                            "0b1";  // no last newline
  const Filtered filtered = Filter(input);
  EXPECT_EQ(HexOfLines(filtered.output),
            (std::vector<std::string>{"00000001", "FFFFFFFF", "refused", "refused", "3FC00000",
                                      "refused", "00000001"}));
  EXPECT_EQ(filtered.result.refused, 3U);
  EXPECT_EQ(filtered.messages,
            "bitlens: line 5: cannot read \"xyz\": not a number\n"
            "bitlens: line 6: cannot read \"" +
                std::string(60, '7') +
                "\"...: longer than 4096 bytes\n"
                "bitlens: line 8: cannot read \"1\\u{0}2\": not a number\n");
}

// A line holding only such characters gets no output line, no refusal and no message.
TEST(ValueFilterTest, SkipsLinesOfWideBlanksAndDroppedCharactersAsBlank) {
  // U+00A0, U+2007 and U+202F are blanks; U+200B and the byte order mark are dropped.
  const std::string input =
      "\xC2\xA0\n\xE2\x80\x87\n\xE2\x80\xAF\t\n\xE2\x80\x8B\n\xEF\xBB\xBF\n"
      "\xEF\xBB\xBF\xC2\xA0 \xE2\x80\x8B\r\n1\n";
  const Filtered filtered = Filter(input);
  EXPECT_EQ(HexOfLines(filtered.output), (std::vector<std::string>{"00000001"}));
  EXPECT_EQ(filtered.result.refused, 0U);
  EXPECT_EQ(filtered.messages, "");

  // A file whose every line is a byte order mark holds no value, and no fault.
  std::string marks;
  for (int i = 0; i < 1000; ++i) marks += "\xEF\xBB\xBF\n";
  const Filtered only_marks = Filter(marks);
  EXPECT_EQ(only_marks.output, "");
  EXPECT_EQ(only_marks.result.refused, 0U);
  EXPECT_EQ(only_marks.messages, "");
}

// 3 characters after kMaxLineBytes - 3 spaces make the longest line that is taken. One more space
// pushes it over the limit.
TEST(ValueFilterTest, TakesALineOfTheLongestLengthAndRefusesOneByteMore) {
  const std::string longest = std::string(kMaxLineBytes - 3, ' ') + "0x1";
  const std::string longer = std::string(kMaxLineBytes - 2, ' ') + "0x1";
  const Filtered filtered = Filter(longest + "\n" + longer + "\n");
  EXPECT_EQ(HexOfLines(filtered.output), (std::vector<std::string>{"00000001", "refused"}));
  EXPECT_EQ(filtered.result.refused, 1U);
  EXPECT_NE(filtered.messages.find("line 2: cannot read"), std::string::npos);
  EXPECT_NE(filtered.messages.find(": longer than 4096 bytes\n"), std::string::npos);
}

TEST(ValueFilterTest, LinesAcrossTheReadPiecesReadAsWhole) {
  // Lines of 11 bytes cross every 64 KiB piece boundary at another place, and a line of
  // junk longer than a whole piece is refused as one line.
  std::string input;
  for (int i = 0; i < 20000; ++i) input += "0x12345678\n";
  input += std::string(200000, 'j') + "\n0x2\n";
  for (int i = 0; i < 20000; ++i) input += "-1\n";
  const Filtered filtered = Filter(input);
  const std::vector<std::string> hex = HexOfLines(filtered.output);
  ASSERT_EQ(hex.size(), 40002U);
  EXPECT_EQ(std::count(hex.begin(), hex.begin() + 20000, "12345678"), 20000);
  EXPECT_EQ(hex[20000], "refused");
  EXPECT_EQ(hex[20001], "00000002");
  EXPECT_EQ(std::count(hex.begin() + 20002, hex.end(), "FFFFFFFF"), 20000);
  EXPECT_EQ(filtered.result.refused, 1U);
  EXPECT_EQ(filtered.messages, "bitlens: line 20001: cannot read \"" + std::string(60, 'j') +
                                   "\"...: longer than 4096 bytes\n");
}

// Text reports are whole blocks, joined by a single empty line.
TEST(ValueFilterTest, SeparatesTextBlocksByABlankLine) {
  std::string expected;
  Append(expected, ReadingsText{ReadingInput{1}});
  expected += '\n';
  Append(expected, ReadingsText{ReadingInput{2}});
  EXPECT_EQ(Filter("1\n2\n", ReportFormat::Text).output, expected);
}

TEST(ValueFilterTest, GivesEveryRefusedLineAnOutputLineInItsPlace) {
  // Blanks around the text dropped, bytes that are not UTF-8 kept as their values, and the
  // text cut to 60 characters (a two-byte character counted once).
  const std::string input = " xyz \n\n1\n\xFF\xC3\xA9\"\n\xC3\xA9" + std::string(69, 'z') + "\n" +
                            std::string(5000, '7') + "\n";
  const Filtered json = Filter(input);
  EXPECT_EQ(json.output.substr(json.output.find("{\"line\":1"), 65),
            R"({"line":1,"input":"xyz","error":"not a number"})"
            "\n{\"hex\":\"00000001\"");
  const std::string rest = json.output.substr(json.output.find("{\"line\":4"));
  EXPECT_EQ(rest,
            "{\"line\":4,\"input\":\"\\u00ff\xC3\xA9\\\"\",\"error\":\"not UTF-8\"}\n"
            "{\"line\":5,\"input\":\"\xC3\xA9" +
                std::string(59, 'z') +
                R"(","error":"not a number"})"
                "\n"
                R"({"line":6,"input":")" +
                std::string(60, '7') +
                R"(","error":"longer than 4096 bytes"})"
                "\n");
  // Copy formats: an empty line, so the output's lines stand beside the input's.
  const Filtered copied =
      Filter(input, ReportChoices{.copy_formats = {CopyFormat::C, CopyFormat::Signed}});
  EXPECT_EQ(copied.output, "\n0x00000001\t1\n\n\n\n");
  EXPECT_EQ(copied.result.refused, 4U);
  // The text report has no place for one.
  EXPECT_EQ(Filter("xyz\n", ReportFormat::Text).output, "");
}

// In Q16.16, 1.5 is 0x00018000, written with its bytes reversed as 0x00800100. 0.1 rounds to 6554
// / 65536 = 0.100006103515625, which is 0x0000199A reversed. 40000 is out of range. "1.5f" is read
// as a float, 0x3FC00000 reversed.
TEST(ValueFilterTest, ReadsInTheFixedPointFormatThenReorders) {
  const Filtered filtered = Filter(
      "1.5\n0.1\n40000\n1.5f\n", ReportChoices{.copy_formats = {CopyFormat::C}, .fixed_format = kQ16_16},
      FilterReading{.options = {.fixed_format = kQ16_16}, .order = ByteOrder::Reversed});
  EXPECT_EQ(filtered.output, "0x00800100\n0x9A190000\n\n0x0000C03F\n");
  EXPECT_EQ(filtered.messages,
            "bitlens: line 2: 0.1 is 0.100006103515625 in Q16.16\n"
            "bitlens: line 3: cannot read \"40000\": beyond the fixed-point format's range "
            "(-32768 to 32767.9999847412109375)\n");
}

TEST(ValueFilterTest, WritesAHundredMessagesOfAKindThenCountsTheRest) {
  std::string input;
  for (int i = 0; i < 100000; ++i) input += "bad\n0.1\n";
  const Filtered filtered = Filter(input, ReportChoices{.copy_formats = {CopyFormat::Hex}},
                                   FilterReading{.options = {.fixed_format = kQ16_16}});
  EXPECT_EQ(filtered.result.refused, 100000U);
  EXPECT_EQ(std::count(filtered.output.begin(), filtered.output.end(), '\n'), 200000);
  EXPECT_EQ(std::count(filtered.messages.begin(), filtered.messages.end(), '\n'), 202);
  EXPECT_LT(filtered.messages.size(), 16U * 1024);
  const std::string last_lines =
      "bitlens: line 200: 0.1 is 0.100006103515625 in Q16.16\n"
      "bitlens: and 99900 more lines could not be read\n"
      "bitlens: and 99900 more lines were rounded\n";
  EXPECT_EQ(filtered.messages.substr(filtered.messages.size() - last_lines.size()), last_lines);
}

// 101 of each kind leaves exactly one line beyond the message limit, so the count is in the
// singular.
TEST(ValueFilterTest, CountsOneMoreLineInTheSingular) {
  std::string input;
  for (int i = 0; i < 101; ++i) input += "bad\n0.1\n";
  const Filtered filtered = Filter(input, ReportChoices{.copy_formats = {CopyFormat::Hex}},
                                   FilterReading{.options = {.fixed_format = kQ16_16}});
  const std::string last_lines =
      "bitlens: and 1 more line could not be read\n"
      "bitlens: and 1 more line was rounded\n";
  ASSERT_GT(filtered.messages.size(), last_lines.size());
  EXPECT_EQ(filtered.messages.substr(filtered.messages.size() - last_lines.size()), last_lines);
}

// SIGPIPE is ignored, so writing to a pipe with no reader fails with EPIPE. The input's offset
// shows that reading stopped before the end.
TEST(ValueFilterTest, StopsWhenTheReaderOfTheOutputHasGone) {
  // As the program does, so that a write to a closed pipe fails rather than ending us.
  std::signal(SIGPIPE, SIG_IGN);
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ::close(pipe_ends[0]);
  std::string input;
  for (int i = 0; i < 100000; ++i) input += "1\n";
  TemporaryFile in(input);
  TemporaryFile messages;
  ReadingsWriter writer(pipe_ends[1], {.format = ReportFormat::Json});
  EXPECT_EQ(FilterValues(in.Descriptor(), writer, messages.file).refused, 0U);
  EXPECT_EQ(writer.Error(), EPIPE);
  EXPECT_EQ(messages.Text(), "");
  // It stopped at the first failed write, not at the end of the input.
  EXPECT_LT(::lseek(in.Descriptor(), 0, SEEK_CUR), static_cast<off_t>(input.size()));
  ::close(pipe_ends[1]);
}

// The 50 bad lines beyond kMaxLineMessages are only counted. No count line may follow, because
// output writing has already failed.
TEST(ValueFilterTest, SaysNothingMoreOnceTheReaderOfTheOutputHasGone) {
  std::signal(SIGPIPE, SIG_IGN);
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ::close(pipe_ends[0]);
  // More bad lines than get a message each, then enough good ones to fill a write.
  std::string input;
  for (std::size_t i = 0; i < kMaxLineMessages + 50; ++i) input += "bad\n";
  for (int i = 0; i < 100000; ++i) input += "1\n";
  TemporaryFile in(input);
  TemporaryFile messages;
  ReadingsWriter writer(pipe_ends[1], {.format = ReportFormat::Json});
  FilterValues(in.Descriptor(), writer, messages.file);
  EXPECT_EQ(writer.Error(), EPIPE);
  // The messages of the lines read before the failed write, and no count after it.
  const std::string text = messages.Text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
            static_cast<std::ptrdiff_t>(kMaxLineMessages));
  EXPECT_EQ(text.find("more lines"), std::string::npos) << text;
  ::close(pipe_ends[1]);
}

// Reading a directory descriptor fails. The message carries the system's error text, and no line
// is refused.
TEST(ValueFilterTest, SaysWhenTheInputCannotBeRead) {
  // A directory opens but cannot be read.
  const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  TemporaryFile out;
  TemporaryFile messages;
  ReadingsWriter writer(out.Descriptor(), {.format = ReportFormat::Json});
  const FilterResult result = FilterValues(directory, writer, messages.file);
  ::close(directory);
  EXPECT_TRUE(result.input_failed);
  EXPECT_EQ(result.refused, 0U);
  EXPECT_EQ(messages.Text(), "bitlens: cannot read the input: Is a directory\n");
}

}  // namespace
}  // namespace bitlens
