/*
 * Builds a bash, zsh or fish completion script as one string from the option table that Options()
 * returns, leaving out Qt's options. CompletionOf decides, for each option that takes a value,
 * whether that value completes from a set of words, a comma-separated list of those words, a file
 * name, or nothing. Each script writer turns that decision into its own shell's syntax, and
 * Summary shortens each help into a description that can sit inside the scripts' quotes.
 * CompletionScript only picks the writer, and no state is kept between calls.
 */
#include "cli/completion.h"

#include <string_view>
#include <vector>

#include "cli/options.h"
#include "numbers/byte_order.h"
#include "numbers/display_mode.h"
#include "readings/copy_format.h"

namespace bitlens {
namespace {

// Words is a comma-separated list whose items each come from the same set of words; File completes
// a path.
enum class ValueKind { None, Word, Words, File };

// What an option's value completes to: one of a set of words, a comma-separated list of them, a
// file, or nothing to offer.
struct Completion {
  ValueKind kind = ValueKind::None;
  std::vector<std::string_view> words;
};

Completion CompletionOf(const Option& option) {
  // An option with no value name takes no value, so it gets kind None and no words.
  if (option.value_name.empty()) return {};
  const std::string_view name = option.name;
  // Word is the starting kind; the branches below change it for a list, a file or an option with
  // nothing to offer.
  Completion completion{ValueKind::Word, {}};
  if (name == "mode") {
    for (const DisplayMode mode : kAllDisplayModes)
      completion.words.push_back(DisplayModeName(mode));
  } else if (name == "format") {
    completion.kind = ValueKind::Words;
    for (const CopyFormatInfo& info : AllCopyFormats()) completion.words.push_back(info.name);
  } else if (name == "order") {
    // A completion knows no --width: the orders of the widths most asked for, 32 and 64 bits.
    for (const int width : {32, 64}) {
      for (const ByteOrder order : ByteOrdersAt(width)) {
        completion.words.push_back(ByteOrderName(order, width));
      }
    }
  } else if (name == "width") {
    // Only common widths are offered; the parser takes any width from 1 to 64.
    completion.words = {"8", "12", "16", "24", "32", "48", "64"};
  } else if (name == "q") {
    // Each format adds up to 32 bits (16+16, 1+31, 8+24, 0+32), the width used when no --width is
    // given.
    completion.words = {"16.16", "1.31", "8.24", "u16.16", "u8.24", "u0.32"};
  } else if (name == "layout" || name == "svd") {
    completion.kind = ValueKind::File;
  } else {
    // Any other option with a value, such as --register or --field, completes to nothing.
    completion.kind = ValueKind::None;
  }
  return completion;
}

bool Completed(const Option& option) {
  // Qt's options are accepted by the parser but left out of every script.
  return option.id != OptionId::QtWithValue && option.id != OptionId::QtFlag;
}

// Words are split by single spaces, the form that compgen -W, zsh's (...) action and fish's -a all
// take.
std::string Joined(const std::vector<std::string_view>& words) {
  std::string text;
  for (const std::string_view word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

// The help's first sentence, without the characters that zsh's option descriptions or a quoted
// word would take for syntax.
std::string Summary(const Option& option) {
  std::string_view help = option.help;
  // Keeps the text before the first ". ", then drops a final '.'; "Print the version and exit."
  // becomes "Print the version and exit".
  if (const auto end = help.find(". "); end != std::string_view::npos) help = help.substr(0, end);
  if (!help.empty() && help.back() == '.') help.remove_suffix(1);
  std::string text;
  for (const char c : help) {
    // A quote would end the script's single-quoted word, and brackets, colons and backslashes are
    // syntax in zsh's option specs, so "Qt's" becomes "Qts".
    if (c != '\'' && c != '[' && c != ']' && c != ':' && c != '\\') text += c;
  }
  return text;
}

std::string BashScript() {
  std::string options;
  std::string cases;
  for (const Option& option : Options()) {
    // Every completed option is added to the option list, but only those with a value get a case
    // arm below.
    if (!Completed(option)) continue;
    options += " --" + std::string(option.name);
    const Completion completion = CompletionOf(option);
    if (option.value_name.empty()) continue;
    // The arm matches the previous word, so when it is this option the word being typed is its
    // value.
    cases += "    --" + std::string(option.name) + ")\n";
    switch (completion.kind) {
      case ValueKind::Word:
        cases += "      mapfile -t COMPREPLY < <(compgen -W '" + Joined(completion.words) +
                 "' -- \"$cur\")\n";
        break;
      // ${cur##*,} is the text after the last comma and done is everything up to it; typing "a,b"
      // completes "b" against the words and compgen -P puts "a," back in front of each match.
      case ValueKind::Words:
        // A list: complete its last item.
        cases +=
            "      local done=${cur%\"${cur##*,}\"}\n"
            "      mapfile -t COMPREPLY < <(compgen -P \"$done\" -W '" +
            Joined(completion.words) + "' -- \"${cur##*,}\")\n";
        break;
      case ValueKind::File:
        cases += "      mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n";
        break;
      case ValueKind::None:
        break;
    }
    // Every arm returns, including None's, so a value's position never falls through to the option
    // completion below.
    cases += "      return ;;\n";
  }
  // options.substr(1) drops the leading space that each " --name" adds.
  return "# bash completion for bitlens\n"
         "_bitlens() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
         "  case $prev in\n" +
         cases +
         "  esac\n"
         "  if [[ $cur == -* ]]; then\n"
         "    mapfile -t COMPREPLY < <(compgen -W '" +
         options.substr(1) +
         "' -- \"$cur\")\n"
         "  fi\n"
         "}\n"
         "complete -F _bitlens bitlens\n";
}

std::string ZshScript() {
  std::string specs;
  for (const Option& option : Options()) {
    if (!Completed(option)) continue;
    const Completion completion = CompletionOf(option);
    // Each spec reads '--name[summary]:value name:action', and the value part is added only for an
    // option that takes one.
    specs += "  '--" + std::string(option.name) + "[" + Summary(option) + "]";
    if (!option.value_name.empty()) {
      specs += ":" + std::string(option.value_name) + ":";
      switch (completion.kind) {
        case ValueKind::Word:
          specs += "(" + Joined(completion.words) + ")";
          break;
        case ValueKind::Words:
          specs += "_sequence compadd - " + Joined(completion.words);
          break;
        case ValueKind::File:
          specs += "_files";
          break;
        case ValueKind::None:
          // A space as the action marks a value that is required but offers nothing to complete.
          specs += " ";
          break;
      }
    }
    // Each spec ends in a backslash line continuation, so the final '*:value: ' spec, which takes
    // any number of plain values, closes the _arguments command.
    specs += "' \\\n";
  }
  return "#compdef bitlens\n"
         "# zsh completion for bitlens\n"
         "_arguments \\\n" +
         specs + "  '*:value: '\n";
}

std::string FishScript() {
  std::string lines = "# fish completion for bitlens\n";
  for (const Option& option : Options()) {
    if (!Completed(option)) continue;
    const Completion completion = CompletionOf(option);
    lines += "complete -c bitlens -l " + std::string(option.name);
    // The '?' in --help's letters is not given to fish, so fish offers -h alone for it.
    for (const char letter : option.letters) {
      if (letter != '?') lines += std::string(" -s ") + letter;
    }
    switch (completion.kind) {
      case ValueKind::Word:
      case ValueKind::Words:
        // A list of formats is offered one word at a time, as with a single word; -x marks a
        // required value and turns off file names.
        lines += " -x -a '" + Joined(completion.words) + "'";
        break;
      case ValueKind::File:
        // -r marks a required value and -F offers file names.
        lines += " -r -F";
        break;
      case ValueKind::None:
        // A value with nothing to offer still needs -x, so fish neither treats the option as a
        // flag nor offers file names.
        if (!option.value_name.empty()) lines += " -x";
        break;
    }
    lines += " -d '" + Summary(option) + "'\n";
  }
  return lines;
}

}  // namespace

std::string CompletionScript(Shell shell) {
  switch (shell) {
    case Shell::Bash:
      return BashScript();
    case Shell::Zsh:
      return ZshScript();
    case Shell::Fish:
      return FishScript();
  }
  // Reached only when `shell` holds a value outside the three the switch names.
  return {};
}

}  // namespace bitlens
