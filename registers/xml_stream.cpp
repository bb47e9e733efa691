#include "registers/xml_stream.h"

#include <expat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>

namespace bitlens::svd {

namespace {

constexpr int kChunkBytes = 1 << 18;

// Follows the bytes given to expat just far enough to know where each token starts and ends,
// so that one beyond kMaxToken is refused before expat scans it again with every chunk. It
// judges nothing else: whether the XML is well-formed stays expat's to say.
class TokenWatch {
 public:
  // Takes the text's next bytes. Gives the problem, placed at the token's start, once a token
  // has grown beyond kMaxToken.
  std::optional<Problem> Take(std::string_view bytes) {
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
      const char c = bytes[i];
      switch (state_) {
        case State::kText: {
          const std::size_t less = bytes.find('<', i);
          if (less == std::string_view::npos) {
            i = size;
            continue;
          }
          if (auto problem = Check(offset_ + less)) return problem;
          Mark(bytes, less, token_start_, token_place_);
          state_ = State::kLess;
          i = less + 1;
          continue;
        }
        case State::kLess:
          state_ = c == '!' ? State::kBang : c == '?' ? State::kInstruction : State::kTag;
          if (state_ == State::kTag) continue;  // the byte is the tag's own
          run_ = 0;
          break;
        case State::kBang:
          state_ = c == '-' ? State::kBangDash : c == '[' ? State::kCdata : State::kDeclaration;
          if (state_ == State::kDeclaration) continue;
          run_ = 0;
          break;
        case State::kBangDash:
          state_ = c == '-' ? State::kComment : State::kDeclaration;
          if (state_ == State::kDeclaration) continue;
          break;
        case State::kComment:  // up to "-->"
        case State::kCdata:    // up to "]]>"
          if (c == (state_ == State::kComment ? '-' : ']')) {
            ++run_;
          } else if (c == '>' && run_ >= 2) {
            if (auto problem = End(bytes, i)) return problem;
          } else {
            run_ = 0;
          }
          break;
        case State::kInstruction:  // up to "?>"
          if (c == '>' && run_ > 0) {
            if (auto problem = End(bytes, i)) return problem;
          } else {
            run_ = c == '?' ? 1 : 0;
          }
          break;
        case State::kDeclaration:
          if (c == '>') {
            if (auto problem = End(bytes, i)) return problem;
          }
          break;
        case State::kTag:
          if (c == '"' || c == '\'') {
            quote_ = c;
            Mark(bytes, i, value_start_, value_place_);
            state_ = State::kValue;
          } else if (c == '>') {
            if (auto problem = End(bytes, i)) return problem;
          }
          break;
        case State::kValue:
          if (c == quote_) {
            if (auto problem = Check(offset_ + i + 1)) return problem;
            state_ = State::kTag;
          }
          break;
      }
      ++i;
    }
    Count(bytes, size);
    offset_ += size;
    return Check(offset_);
  }

 private:
  enum class State : std::uint8_t {
    kText,         // between tags
    kLess,         // just after '<'
    kBang,         // after "<!"
    kBangDash,     // after "<!-"
    kComment,      // after "<!--"
    kCdata,        // after "<!["
    kInstruction,  // after "<?"
    kDeclaration,  // after "<!" and anything else
    kTag,          // a start or end tag
    kValue,        // an attribute value in a tag
  };

  // What the token open now is, for messages.
  std::string_view KindName() const {
    switch (state_) {
      case State::kText:
        return "a text between tags";
      case State::kComment:
        return "a comment";
      case State::kCdata:
        return "a CDATA section";
      case State::kInstruction:
        return "a processing instruction";
      case State::kDeclaration:
        return "a declaration";
      default:
        return "a tag";
    }
  }

  // The problem when the token open now, or its attribute value, is too long with its bytes
  // up to the offset `end`.
  std::optional<Problem> Check(std::uint64_t end) const {
    const auto beyond = [](std::string_view kind, Place place) {
      return Problem{std::string(kind) + " longer than " + std::to_string(XmlStream::kMaxToken) +
                         " bytes, which no SVD file needs",
                     place};
    };
    if (state_ == State::kValue && end - value_start_ > XmlStream::kMaxToken) {
      return beyond("an attribute value", value_place_);
    }
    if (end - token_start_ > XmlStream::kMaxToken) return beyond(KindName(), token_place_);
    return std::nullopt;
  }

  // The markup token ends with the byte at `at`; a text starts after it.
  std::optional<Problem> End(std::string_view bytes, std::size_t at) {
    if (auto problem = Check(offset_ + at + 1)) return problem;
    state_ = State::kText;
    Mark(bytes, at + 1, token_start_, token_place_);
    return std::nullopt;
  }

  // Notes the byte at `at` as where something starts.
  void Mark(std::string_view bytes, std::size_t at, std::uint64_t& start, Place& place) {
    Count(bytes, at);
    start = offset_ + at;
    place = counted_place_;
  }

  // Counts lines and columns as expat does (a column a character) up to the byte at `to`.
  void Count(std::string_view bytes, std::size_t to) {
    for (std::size_t i = counted_ - offset_; i < to; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == '\n') {
        ++counted_place_.line;
        counted_place_.column = 1;
      } else if ((byte & 0xC0U) != 0x80U) {
        ++counted_place_.column;
      }
    }
    counted_ = offset_ + to;
  }

  State state_ = State::kText;
  std::uint64_t offset_ = 0;  // of the first byte being taken
  std::uint64_t token_start_ = 0;
  Place token_place_{1, 1};
  std::uint64_t value_start_ = 0;
  Place value_place_;
  std::uint64_t counted_ = 0;  // lines and columns are counted up to here
  Place counted_place_{1, 1};
  char quote_ = 0;
  int run_ = 0;  // of '-', ']' or '?' just before
};

}  // namespace

// expat's callbacks, forwarding to the stream's handler until the stream stops.
struct XmlCallbacks {
  static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& stream = *static_cast<XmlStream*>(data);
    if (stream.stopped_) return;
    if (++stream.depth_ > XmlStream::kMaxDepth) {
      stream.Fail("elements nest deeper than " + std::to_string(XmlStream::kMaxDepth) + " levels");
      return;
    }
    stream.handler_->StartElement(name, attributes);
  }

  static void XMLCALL End(void* data, const XML_Char* /*name*/) {
    auto& stream = *static_cast<XmlStream*>(data);
    if (stream.stopped_) return;
    --stream.depth_;
    stream.handler_->EndElement();
  }

  static void XMLCALL Text(void* data, const XML_Char* text, int length) {
    auto& stream = *static_cast<XmlStream*>(data);
    if (stream.stopped_) return;
    stream.handler_->Text(std::string_view(text, static_cast<std::size_t>(length)));
  }

  static void XMLCALL Doctype(void* data, const XML_Char* /*name*/, const XML_Char* /*system*/,
                              const XML_Char* /*public_id*/, int /*has_internal_subset*/) {
    auto& stream = *static_cast<XmlStream*>(data);
    if (stream.stopped_) return;
    stream.Fail("a DOCTYPE is not allowed: an SVD file needs none");
  }
};

std::optional<Problem> XmlStream::Read(const XmlInput& input, XmlHandler& handler) {
  const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate(nullptr),
                                                                       XML_ParserFree);
  if (!parser) return Problem{"out of memory", {}};
  parser_ = parser.get();
  struct Forget {  // the parser is freed when Read returns
    void*& parser;
    ~Forget() { parser = nullptr; }
  } forget{parser_};
  handler_ = &handler;
  problem_.reset();
  stopped_ = false;
  depth_ = 0;
  XML_SetUserData(parser.get(), this);
  XML_SetElementHandler(parser.get(), XmlCallbacks::Start, XmlCallbacks::End);
  XML_SetCharacterDataHandler(parser.get(), XmlCallbacks::Text);
  XML_SetStartDoctypeDeclHandler(parser.get(), XmlCallbacks::Doctype);

  std::ifstream file;
  if (!input.text) {
    file.open(input.path, std::ios::binary);
    if (!file) return Problem{std::string("cannot open: ") + std::strerror(errno), {}};
  }
  TokenWatch watch;
  std::size_t offset = 0;
  bool last = false;
  while (!last) {
    XML_Status status;
    if (input.text) {
      const std::string_view chunk = input.text->substr(offset, kChunkBytes);
      offset += chunk.size();
      last = offset == input.text->size();
      if (auto problem = watch.Take(chunk)) return problem;
      status = XML_Parse(parser.get(), chunk.data(), static_cast<int>(chunk.size()), last);
    } else {
      void* buffer = XML_GetBuffer(parser.get(), kChunkBytes);
      if (buffer == nullptr) return Problem{"out of memory", Where()};
      file.read(static_cast<char*>(buffer), kChunkBytes);
      if (file.bad()) return Problem{std::string("cannot read: ") + std::strerror(errno), {}};
      last = file.eof();
      if (auto problem = watch.Take(std::string_view(static_cast<const char*>(buffer),
                                                     static_cast<std::size_t>(file.gcount())))) {
        return problem;
      }
      status = XML_ParseBuffer(parser.get(), static_cast<int>(file.gcount()), last);
    }
    if (status != XML_STATUS_OK) {
      if (problem_) return problem_;
      if (stopped_) return std::nullopt;
      return Problem{
          std::string("not well-formed XML: ") + XML_ErrorString(XML_GetErrorCode(parser.get())),
          Where()};
    }
  }
  return std::nullopt;
}

void XmlStream::Fail(std::string text) { Fail(std::move(text), Where()); }

void XmlStream::Fail(std::string text, Place place) {
  if (stopped_) return;
  problem_ = Problem{std::move(text), place};
  stopped_ = true;
  XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

void XmlStream::Finish() {
  if (stopped_) return;
  stopped_ = true;
  XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

Place XmlStream::Where() const {
  if (parser_ == nullptr) return {};
  const auto parser = static_cast<XML_Parser>(parser_);
  return {XML_GetCurrentLineNumber(parser), XML_GetCurrentColumnNumber(parser) + 1};
}

}  // namespace bitlens::svd
