#include "registers/xml_stream.h"

#include <expat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace bitlens::svd {

namespace {
constexpr int kChunkBytes = 1 << 18;
}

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
  std::size_t offset = 0;
  bool last = false;
  while (!last) {
    XML_Status status;
    if (input.text) {
      const std::string_view chunk = input.text->substr(offset, kChunkBytes);
      offset += chunk.size();
      last = offset == input.text->size();
      status = XML_Parse(parser.get(), chunk.data(), static_cast<int>(chunk.size()), last);
    } else {
      void* buffer = XML_GetBuffer(parser.get(), kChunkBytes);
      if (buffer == nullptr) return Problem{"out of memory", Where()};
      file.read(static_cast<char*>(buffer), kChunkBytes);
      if (file.bad()) return Problem{std::string("cannot read: ") + std::strerror(errno), {}};
      last = file.eof();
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
