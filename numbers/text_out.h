#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "numbers/number_text.h"

// Text written at the end of a string, gathered first in a buffer of its own. Appending to a
// string piece by piece checks its capacity, calls memcpy and ends it with a NUL for every
// piece, which is most of the work of a line of many short readings; this puts each piece with
// plain stores and appends the gathered text once. The readings are written through it, a
// million lines a second.
namespace bitlens {

class TextOut;

// A writer of a text of bounded length: a small type holding what the text is of, with the
// room its text may take, kMost, and `char* operator()(char* at) const`, which writes the text
// at `at` (storing nothing beyond at + kMost) and gives its end. Each text has one writer;
// TextOf, Append and Put give it as a string, at the end of a string, or in place.
template <typename Writer>
concept BoundedWriter = requires(const Writer& write, char* at) {
  { Writer::kMost } -> std::convertible_to<std::size_t>;
  { write(at) } -> std::same_as<char*>;
};

// A writer of a text of any length: `void operator()(TextOut& out) const` puts it.
template <typename Writer>
concept UnboundedWriter = requires(const Writer& write, TextOut& out) {
  write(out);
};

// Writes pieces at a place that has room for them all, made beforehand: no check for each.
// Kept in a local, its place stays in a register, where a member written through char
// pointers would be read again after every store.
class TextCursor {
 public:
  // The room a number takes: a 64-bit integer's digits and sign, and all PutDecimal stores.
  static constexpr std::size_t kNumberRoom = 21;
  static_assert(kNumberRoom >= kDecimalRoom + 5);

  explicit TextCursor(char* at) : at_(at) {}

  template <std::size_t N>
  void Put(const char (&literal)[N]) {
    std::memcpy(at_, literal, N - 1);
    at_ += N - 1;
  }
  void Put(char c) { *at_++ = c; }
  void Put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  // Takes kNumberRoom characters of room, whatever the number's length.
  template <std::integral Integer>
  void PutNumber(Integer value) {
    if constexpr (sizeof(Integer) <= sizeof(std::uint32_t)) {
      using Word = std::conditional_t<std::is_signed_v<Integer>, std::int32_t, std::uint32_t>;
      at_ = PutDecimal(at_, static_cast<Word>(value));
    } else {
      using Word = std::conditional_t<std::is_signed_v<Integer>, std::int64_t, std::uint64_t>;
      at_ = PutDecimal(at_, static_cast<Word>(value));
    }
  }
  // Takes Writer::kMost characters of room.
  template <BoundedWriter Writer>
  void Put(const Writer& write) {
    at_ = write(at_);
  }
  // Lets `write`, a function of a char* that gives the end of what it wrote, write in place.
  template <typename Writer>
  void PutWith(Writer write) {
    at_ = write(at_);
  }

  char* End() const { return at_; }

 private:
  char* at_;
};

class TextOut {
 public:
  // Room for the longest piece put at once: PutWith's `most`.
  static constexpr std::size_t kRoom = 2048;

  explicit TextOut(std::string& out) : out_(out) {}
  ~TextOut() { Flush(); }
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  // A literal's length is known where it is put, so its copy is a few stores.
  template <std::size_t N>
  void Put(const char (&literal)[N]) {
    Write(N - 1, [&](TextCursor& to) { to.Put(literal); });
  }
  void Put(char c) {
    Write(1, [c](TextCursor& to) { to.Put(c); });
  }
  void Put(std::string_view text) {
    if (text.size() > kRoom) {
      String().append(text);
      return;
    }
    Write(text.size(), [text](TextCursor& to) { to.Put(text); });
  }
  template <std::integral Integer>
  void PutNumber(Integer value) {
    Write(TextCursor::kNumberRoom, [value](TextCursor& to) { to.PutNumber(value); });
  }
  template <BoundedWriter Writer>
  void Put(const Writer& write) {
    static_assert(Writer::kMost <= kRoom);
    Write(Writer::kMost, [&](TextCursor& to) { to.Put(write); });
  }
  template <UnboundedWriter Writer>
  void Put(const Writer& write) {
    write(*this);
  }
  // Lets `write`, a function of a char* that gives the end of what it wrote, write at most
  // `most` characters (no more than kRoom) in place.
  template <typename Writer>
  void PutWith(std::size_t most, Writer write) {
    Write(most, [&](TextCursor& to) { to.PutWith(write); });
  }
  // Lets `write`, a function of a TextCursor&, put at most `most` characters (no more than
  // kRoom) without a check for each piece.
  template <typename Writer>
  void Write(std::size_t most, Writer write) {
    Reserve(most);
    TextCursor cursor(at_);
    write(cursor);
    at_ = cursor.End();
  }

  // How long the string is with everything put so far.
  std::size_t Size() const { return out_.size() + static_cast<std::size_t>(at_ - buffer_); }

  // The string with everything put so far, for a writer that appends to a string itself;
  // putting again goes on after what it appended.
  std::string& String() {
    Flush();
    return out_;
  }

 private:
  void Reserve(std::size_t size) {
    if (static_cast<std::size_t>(buffer_ + kRoom - at_) < size) Flush();
  }
  void Flush() {
    out_.append(buffer_, at_);
    at_ = buffer_;
  }

  std::string& out_;
  char* at_ = buffer_;
  // Last, so that a piece longer than its stated most runs off the object, where the address
  // sanitizer sees it, rather than over the cursor.
  char buffer_[kRoom];
};

// Appends the writer's text to `out`.
template <BoundedWriter Writer>
void Append(std::string& out, const Writer& write) {
  char text[Writer::kMost];
  out.append(text, write(text));
}
template <UnboundedWriter Writer>
void Append(std::string& out, const Writer& write) {
  TextOut to(out);
  write(to);
}

// The writer's text as a string of its own.
template <typename Writer>
requires BoundedWriter<Writer> || UnboundedWriter<Writer> std::string TextOf(const Writer& write) {
  std::string text;
  Append(text, write);
  return text;
}

}  // namespace bitlens
