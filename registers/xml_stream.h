#pragma once

#include <optional>
#include <string>
#include <string_view>

// XML read as a stream of events with expat, a chunk at a time, for files far larger than
// what is kept of them. Refuses what an SVD file never needs and a hostile one may hold.
namespace bitlens::svd {

// A place in the text, line and column from 1; line 0 for no place.
struct Place {
  unsigned long line = 0;
  unsigned long column = 0;
};

// A problem found in the text, without the file's name.
struct Problem {
  std::string text;
  Place place;
};

// The XML of a file, or a text already in memory.
struct XmlInput {
  std::string path;                      // the file's path, or the text's name in messages
  std::optional<std::string_view> text;  // nothing to read the file at `path`
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // `attributes` holds names and values in turn, ending with a null pointer.
  virtual void StartElement(std::string_view name, const char** attributes) = 0;
  virtual void EndElement() = 0;
  // Character data, maybe in several parts for one run of text.
  virtual void Text(std::string_view text) = 0;
};

class XmlStream {
 public:
  // Elements nest at most this deep; an SVD file needs about 20 levels.
  static constexpr int kMaxDepth = 64;
  // One token (a tag with its attribute values, a comment, a text between tags, ...) is at most
  // this long; real names and descriptions take a few kilobytes. Beyond it expat before 2.6
  // scans the token again from its start with every chunk, in time quadratic in its length.
  static constexpr std::size_t kMaxToken = std::size_t{1} << 20;

  XmlStream() = default;
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // Streams `input` to `handler` to its end, or until the handler calls Fail or Finish. Gives
  // the problem that stopped it: a file that cannot be opened or read, XML that is not
  // well-formed (with expat's words), a DOCTYPE (which also rules out entities, and with them
  // entity expansion and external entities), elements nested beyond kMaxDepth, a token longer
  // than kMaxToken bytes (placed at its start), or the handler's own.
  std::optional<Problem> Read(const XmlInput& input, XmlHandler& handler);

  // From a handler: stop, with `text` as the problem at the current event's place.
  void Fail(std::string text);
  // The same at `place`.
  void Fail(std::string text, Place place);
  // From a handler: stop without a problem; the rest of the text is not read.
  void Finish();
  // The current event's place.
  Place Where() const;

 private:
  void* parser_ = nullptr;  // the expat parser while Read runs
  XmlHandler* handler_ = nullptr;
  std::optional<Problem> problem_;
  bool stopped_ = false;
  int depth_ = 0;

  friend struct XmlCallbacks;
};

}  // namespace bitlens::svd
