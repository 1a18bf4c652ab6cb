/*
 * Breaks styled spans into lines of positioned runs. The spans are first cut into measured atoms
 * (words, spaces, wide characters, newlines); Layout then gathers atoms that must stay together
 * and hands them to a LineBuilder, which closes a line at a newline or when the next group would
 * not fit. Truncate can afterwards drop lines from the bottom, and RunPosition turns the stored
 * offsets into places inside a box, so it has to run after any truncation to align by the final
 * height.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace engine {

namespace {

enum class AtomKind { Word, Space, Wide, Newline };

struct Atom {
  std::string text;
  TextStyle style;
  AtomKind kind = AtomKind::Word;
  float width = 0;
  float height = 0;
};

// Byte length of a UTF-8 character, read from the high bits of its first byte.
size_t CodePointLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte stands alone
}

void Measure(Atom& a) {
  const Vec2 m = TextMetrics::Current().Measure(a.text.empty() ? " " : a.text, a.style.size, a.style.bold);
  a.width = a.kind == AtomKind::Newline ? 0 : m.x;
  a.height = m.y;
}

std::vector<Atom> Atomize(const std::vector<TextSpan>& spans) {
  std::vector<Atom> atoms;
  for (const TextSpan& span : spans) {
    const std::string& s = span.text;
    for (size_t i = 0; i < s.size();) {
      // The min keeps a sequence cut off at the end of the span from reading past it.
      const size_t len = std::min(CodePointLength(static_cast<unsigned char>(s[i])), s.size() - i);
      const std::string_view cp(s.data() + i, len);
      i += len;
      AtomKind kind = AtomKind::Word;
      if (cp == "\n") {
        kind = AtomKind::Newline;
      } else if (cp == " " || cp == "\t") {
        kind = AtomKind::Space;
      } else if (len >= 3) {
        kind = AtomKind::Wide;
      } else if (cp == "\r") {
        continue;
      }
      // A style change splits a word into several Word atoms; Layout joins them again before it
      // looks for a break.
      if (kind == AtomKind::Word && !atoms.empty() && atoms.back().kind == AtomKind::Word &&
          atoms.back().style == span.style) {
        atoms.back().text.append(cp);
        continue;
      }
      atoms.push_back(
          Atom{std::string(kind == AtomKind::Space ? std::string_view(" ") : cp), span.style, kind});
    }
  }
  // Measured only now, because a word's text keeps growing while the loop above appends to it.
  for (Atom& a : atoms) Measure(a);
  return atoms;
}

class LineBuilder {
 public:
  LineBuilder(TextLayoutResult& out, float lineSpacing, float baseHeight)
      : out_(out), spacing_(lineSpacing), baseHeight_(baseHeight) {}

  float width() const { return width_; }
  // Spaces do not count, so a line holding only spaces is never wrapped and no blank line appears
  // ahead of a long word.
  bool hasContent() const {
    return std::any_of(atoms_.begin(), atoms_.end(), [](const Atom& a) { return a.kind != AtomKind::Space; });
  }
  void Add(const Atom& a) {
    atoms_.push_back(a);
    width_ += a.width;
  }
  void Finish(bool wrapped) {
    // Spaces at a wrap point are dropped so they do not shift centred or right-aligned lines;
    // before a newline or at the end of the text they are kept and count in the width.
    if (wrapped) {
      while (!atoms_.empty() && atoms_.back().kind == AtomKind::Space) {
        width_ -= atoms_.back().width;
        atoms_.pop_back();
      }
    }
    TextLine line;
    line.y = y_;
    float x = 0;
    for (const Atom& a : atoms_) {
      if (!line.runs.empty() && line.runs.back().style == a.style) {
        line.runs.back().text += a.text;
        line.runs.back().width += a.width;
        line.runs.back().height = std::max(line.runs.back().height, a.height);
      } else {
        line.runs.push_back(TextRun{a.text, a.style, x, a.width, a.height});
      }
      x += a.width;
      line.height = std::max(line.height, a.height);
    }
    // An empty line, as between two newlines, still takes the height of the base font.
    if (line.runs.empty()) line.height = baseHeight_;
    line.width = x;
    y_ += line.height * spacing_;
    out_.width = std::max(out_.width, line.width);
    out_.height = y_;
    out_.lines.push_back(std::move(line));
    atoms_.clear();
    width_ = 0;
  }

 private:
  TextLayoutResult& out_;
  float spacing_;
  float baseHeight_;
  std::vector<Atom> atoms_;
  float width_ = 0;
  float y_ = 0;
};

// A number and the wide characters around it stay on one line ("150/分", "第4天"):
// wide scripts may break between any two characters, but not inside a quantity.
bool Glued(const Atom& left, const Atom& right) {
  const auto numberEnd = [](const Atom& a) {
    if (a.kind != AtomKind::Word || a.text.empty()) return false;
    const char c = a.text.back();
    return (c >= '0' && c <= '9') || c == '/' || c == '%';
  };
  const auto numberStart = [](const Atom& a) {
    return a.kind == AtomKind::Word && !a.text.empty() && a.text.front() >= '0' && a.text.front() <= '9';
  };
  return (right.kind == AtomKind::Wide && numberEnd(left)) ||
         (left.kind == AtomKind::Wide && numberStart(right));
}

// Splits a word that is wider than a line into single characters.
std::vector<Atom> SplitCharacters(const std::vector<Atom>& word) {
  // Pieces are measured one by one and all become Word atoms; the caller adds them straight to the
  // line, so the gluing rule no longer applies to them.
  std::vector<Atom> out;
  for (const Atom& a : word) {
    for (size_t i = 0; i < a.text.size();) {
      const size_t len = std::min(CodePointLength(static_cast<unsigned char>(a.text[i])), a.text.size() - i);
      Atom piece{a.text.substr(i, len), a.style, AtomKind::Word};
      Measure(piece);
      out.push_back(std::move(piece));
      i += len;
    }
  }
  return out;
}

}  // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextSpan>& spans, float maxWidth, float lineSpacing,
                                    float baseSize) {
  TextLayoutResult out;
  const float baseHeight = TextMetrics::Current().Measure(" ", baseSize).y;
  LineBuilder line(out, lineSpacing > 0 ? lineSpacing : 1.0f, baseHeight);
  const std::vector<Atom> atoms = Atomize(spans);
  // A width of zero or less turns wrapping off; only newlines break lines then.
  const bool wrap = maxWidth > 0;
  for (size_t i = 0; i < atoms.size();) {
    const Atom& a = atoms[i];
    if (a.kind == AtomKind::Newline) {
      line.Finish(false);
      ++i;
      continue;
    }
    if (a.kind == AtomKind::Space) {
      // Added without a width check: a space may hang over the edge, and is trimmed if the next
      // word wraps.
      line.Add(a);
      ++i;
      continue;
    }
    // A word: neighbouring Word atoms (style changes inside a word) or one wide character,
    // with a number glued to the wide characters beside it.
    std::vector<Atom> word{a};
    float w = a.width;
    size_t j = i + 1;
    for (; j < atoms.size(); ++j) {
      const bool sameWord = atoms[j].kind == AtomKind::Word && atoms[j - 1].kind == AtomKind::Word;
      // Only direct neighbours are compared. In "第4天气" the 4 sticks to 第 and 天 to the 4, but 气
      // follows a wide character and starts a new group.
      if (!sameWord && !Glued(atoms[j - 1], atoms[j])) break;
      word.push_back(atoms[j]);
      w += atoms[j].width;
    }
    i = j;
    // With a limit of 100, a line at 60 and a word of 50 make 110, so the word moves to the next
    // line.
    if (wrap && line.hasContent() && line.width() + w > maxWidth) line.Finish(true);
    if (wrap && w > maxWidth) {
      for (const Atom& piece : SplitCharacters(word)) {
        // The first piece on a line is accepted even if it is wider than the limit, so a very
        // narrow box still gets one character per line.
        if (line.hasContent() && line.width() + piece.width > maxWidth) line.Finish(true);
        line.Add(piece);
      }
      continue;
    }
    for (const Atom& part : word) line.Add(part);
  }
  // Closes the last line even when nothing is on it, so empty text yields one empty line and a
  // trailing newline adds one.
  line.Finish(false);
  return out;
}

void TextLayout::Truncate(TextLayoutResult& layout, float height) {
  size_t keep = 0;
  while (keep < layout.lines.size() && layout.lines[keep].y + layout.lines[keep].height <= height + 0.01f)
    ++keep;
  layout.lines.resize(keep);
  layout.height = keep == 0 ? 0 : layout.lines.back().y + layout.lines.back().height;
  layout.width = 0;
  for (const TextLine& l : layout.lines) layout.width = std::max(layout.width, l.width);
}

Vec2 TextLayoutResult::RunPosition(const TextLine& line, const TextRun& run, const UiRect& box,
                                   TextAnchor align) const {
  const Vec2 f = AnchorFraction(align);
  // Text taller than the box makes the difference negative, so unless it is top-aligned it starts
  // above the box.
  const float top = box.y + (box.height - height) * f.y;
  const float left = box.x + (box.width - line.width) * f.x;
  // Each line is aligned by its own width, and smaller runs sit at the line's bottom: a run 14
  // high in a line of 30 starts 16 down.
  return {left + run.x, top + line.y + (line.height - run.height)};
}

}  // namespace engine
