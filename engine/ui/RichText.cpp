/*
 * Turns marked-up text into spans of one style each, in three passes. The text is cut into tokens
 * of plain text and well-formed tags, then start and end tags are paired, and last the tokens are
 * walked with a stack of styles. Paired tags push and pop styles there, while every other token
 * becomes visible text. Each token keeps its source text, so a tag without a partner can still be
 * shown as typed.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/CharConv.h"
#include "engine/base/Strings.h"

namespace engine {

namespace {

enum class TagKind { Bold, Color, Size };

// color and size are filled only on an Open token of the matching tag; honoured stays false until
// Match finds the partner.
struct Token {
  enum class Kind { Text, Open, Close } kind = Kind::Text;
  TagKind tag = TagKind::Bold;
  std::string raw;  // the text as written
  Color color;
  float size = 0;
  bool honoured = false;
};

// The value of color=… or size=…: bare, or in matching double or single quotes.
std::optional<std::string_view> Unquote(std::string_view v) {
  if (v.empty()) return std::nullopt;
  if (v.front() == '"' || v.front() == '\'') {
    // A lone quote is both first and last character, so without the size test it would pass as its
    // own closing quote.
    if (v.size() < 2 || v.back() != v.front()) return std::nullopt;
    v = v.substr(1, v.size() - 2);
  }
  if (v.empty() || v.find_first_of("\"' \t") != std::string_view::npos) return std::nullopt;
  return v;
}

// Parses the inside of <…>; nothing when it is not one of our tags.
std::optional<Token> ParseTag(std::string_view inside) {
  Token t;
  const std::string lower = ToLower(inside);
  if (lower == "b") {
    t.kind = Token::Kind::Open;
    t.tag = TagKind::Bold;
    return t;
  }
  if (lower == "/b" || lower == "/color" || lower == "/size") {
    t.kind = Token::Kind::Close;
    t.tag = lower == "/b" ? TagKind::Bold : lower == "/color" ? TagKind::Color : TagKind::Size;
    return t;
  }
  const size_t eq = inside.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string name = ToLower(inside.substr(0, eq));
  const auto value = Unquote(inside.substr(eq + 1));
  if (!value) return std::nullopt;
  t.kind = Token::Kind::Open;
  if (name == "color") {
    const auto c = Color::ParseHex(*value);
    if (!c) return std::nullopt;
    t.tag = TagKind::Color;
    t.color = *c;
    return t;
  }
  if (name == "size") {
    float size = 0;
    const auto res = engine::FromChars(value->data(), value->data() + value->size(), size);
    // The number must use up the whole value: 20px is refused, not read as 20.
    if (res.ec != std::errc() || res.ptr != value->data() + value->size()) return std::nullopt;
    // NaN makes both comparisons false, so only isfinite keeps it out.
    if (!std::isfinite(size) || size <= 0 || size > 500) return std::nullopt;
    t.tag = TagKind::Size;
    t.size = size;
    return t;
  }
  return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  auto appendText = [&](std::string_view text) {
    if (out.empty() || out.back().kind != Token::Kind::Text) out.push_back(Token{});
    out.back().raw.append(text);
  };
  size_t i = 0;
  while (i < s.size()) {
    const size_t lt = s.find('<', i);
    if (lt == std::string_view::npos) {
      appendText(s.substr(i));
      break;
    }
    appendText(s.substr(i, lt - i));
    const size_t gt = s.find('>', lt + 1);
    const size_t nextLt = s.find('<', lt + 1);
    std::optional<Token> tag;
    // Another '<' before the '>' means this one cannot start a tag. It becomes text and the scan
    // resumes one character later, so a real tag further on is still found.
    if (gt != std::string_view::npos && (nextLt == std::string_view::npos || nextLt > gt)) {
      tag = ParseTag(s.substr(lt + 1, gt - lt - 1));
    }
    if (!tag) {
      appendText("<");
      i = lt + 1;
      continue;
    }
    tag->raw = std::string(s.substr(lt, gt - lt + 1));
    out.push_back(std::move(*tag));
    i = gt + 1;
  }
  return out;
}

// Pairs start and end tags; only pairs are honoured.
void Match(std::vector<Token>& tokens) {
  // Indices of start tags still open. Only the innermost can be closed, so one left open blocks
  // those around it: in bold, size, end-bold, none of the three is honoured.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.kind == Token::Kind::Open) {
      open.push_back(i);
    } else if (t.kind == Token::Kind::Close && !open.empty() && tokens[open.back()].tag == t.tag) {
      tokens[open.back()].honoured = true;
      t.honoured = true;
      open.pop_back();
    }
  }
}

void AppendSpan(std::vector<TextSpan>& out, std::string_view text, const TextStyle& style) {
  if (text.empty()) return;
  if (!out.empty() && out.back().style == style) {
    out.back().text.append(text);
  } else {
    out.push_back(TextSpan{std::string(text), style});
  }
}

}  // namespace

std::vector<TextSpan> RichText::Parse(std::string_view text, const TextStyle& base) {
  std::vector<Token> tokens = Tokenize(text);
  Match(tokens);
  std::vector<TextSpan> out;
  // The base style stays at the bottom: honoured tags come in nested pairs, so each Close pops
  // what its own Open pushed and back() stays valid.
  std::vector<TextStyle> stack{base};
  for (const Token& t : tokens) {
    if (t.kind == Token::Kind::Text || !t.honoured) {
      AppendSpan(out, t.raw, stack.back());
      continue;
    }
    if (t.kind == Token::Kind::Close) {
      stack.pop_back();
      continue;
    }
    TextStyle s = stack.back();
    switch (t.tag) {
      case TagKind::Bold:
        s.bold = true;
        break;
      case TagKind::Color:
        // Alpha scales with the base, not the enclosing tag: at base alpha 0.5, two nested colours
        // of alpha 0.5 give 0.25 inside, not 0.125.
        s.color = Color{t.color.r, t.color.g, t.color.b, t.color.a * base.color.a};
        break;
      case TagKind::Size:
        s.size = t.size;
        break;
    }
    stack.push_back(s);
  }
  return out;
}

std::vector<TextSpan> RichText::Plain(std::string_view text, const TextStyle& base) {
  std::vector<TextSpan> out;
  AppendSpan(out, text, base);
  return out;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const TextSpan& s : Parse(text, TextStyle{})) out += s.text;
  return out;
}

}  // namespace engine
