#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "layout/bit_field.h"

// What --layout, --svd, --register and --field name, and the layout they give. Apart from the
// option parser, so that the window program can read the files itself without linking it.
namespace bitlens {

struct LayoutChoice {
  std::string layout_file;
  std::string svd_file;
  std::string register_name;
  std::vector<std::string> fields;

  bool empty() const {
    return layout_file.empty() && svd_file.empty() && register_name.empty() && fields.empty();
  }
};

// Why a layout cannot be had: the lines for standard error, each ending in '\n'.
struct LayoutRefusal {
  std::string message;
};

// A refused command line's lines for standard error: `reason`, escaped, and where to look.
std::string RefusalLines(const std::string& reason);
// A file's own problem: its reader's message says where, and the help would not help.
std::string FileRefusalLines(const std::string& message);

// The layout `choice` asks for: a layout file's or an SVD register's, with the --field fields
// added, or the --field fields alone; nothing when none is named. Refuses --layout with --svd,
// --svd without --register, --register without --svd, a file its reader refuses (with that
// reader's message), a --field that ReadBitRange refuses, and fields that share a bit. The
// files and fields are read at `width` bits (1..64), a bit or register beyond it refused
// naming --width when `hint` says so; the --field fields alone make a layout of `width` bits.
std::variant<std::optional<RegisterLayout>, LayoutRefusal> LoadLayout(
    const LayoutChoice& choice, int width = kRegisterBits, WidthHint hint = WidthHint::kNone);

}  // namespace bitlens
