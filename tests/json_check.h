#pragma once

// A strict JSON reader for the checks of the program's JSON lines: it takes exactly what
// RFC 8259 allows (UTF-8 text, escapes, numbers without leading zeros) and nothing more.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"

namespace bitlens::json_check {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // Whether the text is one JSON value with nothing but blanks around it. `keys` gets the
  // keys of the top-level object in order, with their escapes left as written.
  bool ReadDocument(std::vector<std::string>* keys = nullptr) {
    keys_ = keys;
    SkipBlanks();
    if (!ReadValue(0)) return false;
    SkipBlanks();
    return pos_ == text_.size();
  }

 private:
  bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  bool Take(char c) {
    if (!At(c)) return false;
    ++pos_;
    return true;
  }
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }
  bool Digits() {
    const std::size_t first = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ > first;
  }

  bool ReadValue(int depth) {
    if (depth > 64 || pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    if (c == '{') return ReadObject(depth);
    if (c == '[') return ReadArray(depth);
    if (c == '"') return ReadString(nullptr);
    if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber();
    for (const std::string_view word : {"true", "false", "null"}) {
      if (text_.substr(pos_, word.size()) == word) {
        pos_ += word.size();
        return true;
      }
    }
    return false;
  }

  bool ReadObject(int depth) {
    Take('{');
    SkipBlanks();
    if (Take('}')) return true;
    while (true) {
      SkipBlanks();
      std::string key;
      if (!ReadString(&key)) return false;
      if (depth == 0 && keys_ != nullptr) keys_->push_back(key);
      SkipBlanks();
      if (!Take(':')) return false;
      SkipBlanks();
      if (!ReadValue(depth + 1)) return false;
      SkipBlanks();
      if (Take('}')) return true;
      if (!Take(',')) return false;
    }
  }

  bool ReadArray(int depth) {
    Take('[');
    SkipBlanks();
    if (Take(']')) return true;
    while (true) {
      SkipBlanks();
      if (!ReadValue(depth + 1)) return false;
      SkipBlanks();
      if (Take(']')) return true;
      if (!Take(',')) return false;
    }
  }

  bool ReadString(std::string* raw) {
    if (!Take('"')) return false;
    const std::size_t first = pos_;
    while (pos_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        if (raw != nullptr) *raw = std::string(text_.substr(first, pos_ - first));
        ++pos_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++pos_;
        if (pos_ >= text_.size()) return false;
        const char escape = text_[pos_];
        if (escape == 'u') {
          for (int i = 1; i <= 4; ++i) {
            if (pos_ + static_cast<std::size_t>(i) >= text_.size()) return false;
            const char h = text_[pos_ + static_cast<std::size_t>(i)];
            const bool hex =
                (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F');
            if (!hex) return false;
          }
          pos_ += 5;
          continue;
        }
        if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) return false;
        ++pos_;
        continue;
      }
      if (c >= 0x80) {
        const std::size_t length = Utf8SequenceLength(text_.substr(pos_));
        if (length == 0) return false;
        pos_ += length;
        continue;
      }
      ++pos_;
    }
    return false;
  }

  bool ReadNumber() {
    Take('-');
    if (Take('0')) {
      if (At('0') || (pos_ < text_.size() && text_[pos_] >= '1' && text_[pos_] <= '9')) {
        return false;
      }
    } else if (!Digits()) {
      return false;
    }
    if (Take('.') && !Digits()) return false;
    if (At('e') || At('E')) {
      ++pos_;
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<std::string>* keys_ = nullptr;
};

// Whether `line` is one JSON document; `keys` as Reader::ReadDocument gives them.
inline bool IsJson(std::string_view line, std::vector<std::string>* keys = nullptr) {
  return Reader(line).ReadDocument(keys);
}

}  // namespace bitlens::json_check
