/*
 * Keeps the text of a one-line entry and edits it at its end only. Focus arrives through OnSelect,
 * which records the text to fall back on; OnKeyboard then turns events into Insert, EraseLast or
 * the end of the edit. Edits pass through SetText, which repairs, limits and reports changes.
 * OnLayout copies the result into the Text components, and Paint places the caret from that Text's
 * layout.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/base/Strings.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Drops control characters (the field is one line) and repairs bad UTF-8.
std::string Clean(std::string_view s) {
  std::string out;
  for (char c : s) {
    // Where plain char is signed, bytes of multi-byte characters are negative and would pass the
    // `< 0x20` test, so accented letters would be dropped without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) continue;
    out += c;
  }
  return RepairUtf8(out);
}

constexpr double kBlinkPeriod = 1.06;  // seconds for one on-and-off of the caret

}  // namespace

// The copy takes the text but not the edit in progress: it starts unfocused.
InputField::InputField(const InputField& o)
    : ComponentT(o),
      textComponent(o.textComponent),
      placeholder(o.placeholder),
      characterLimit(o.characterLimit),
      caretColor(o.caretColor),
      onValueChanged(o.onValueChanged),
      onEndEdit(o.onEndEdit),
      onSubmit(o.onSubmit),
      text_(o.text_) {}

// Counts code points by their lead bytes, so a cut never splits one. With a limit of 1, "aé" (3
// bytes) reaches count 2 at byte 1 and is cut to "a".
std::string InputField::Limit(std::string s) const {
  if (characterLimit <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuation(s[i])) continue;
    if (++count > characterLimit) {
      s.resize(i);
      break;
    }
  }
  return s;
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Limit(RepairUtf8(text));
}

void InputField::SetText(std::string text) {
  const std::string before = text_;
  SetTextWithoutNotify(std::move(text));
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Insert(const std::string& typed) {
  const std::string clean = Clean(typed);
  if (!clean.empty()) SetText(text_ + clean);
}

void InputField::EraseLast() {
  if (text_.empty()) return;
  std::string s = text_;
  // Steps back over continuation bytes to the lead byte, so "é" (C3 A9) goes as a whole.
  size_t i = s.size() - 1;
  while (i > 0 && IsContinuation(s[i])) --i;
  s.resize(i);
  SetText(std::move(s));
}

void InputField::ActivateInputField() {
  if (CanSelect()) UiSystem::Instance().SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
  UiSystem* ui = UiSystem::Find();
  if (ui && ui->selected() == gameObject()) {
    ui->SetSelected(nullptr);  // calls OnDeselect
  } else if (focused_) {
    OnDeselect();
  }
}

void InputField::OnSelect() {
  if (focused_) return;
  focused_ = true;
  textAtFocus_ = text_;
  focusTime_ = Time::unscaledTime();
  InputSystem::Instance().SetTextInputWanted(true);
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before onEndEdit runs, so a listener that deactivates the field again does not fire
  // the event twice.
  focused_ = false;
  if (InputSystem* input = InputSystem::Find()) input->SetTextInputWanted(false);
  onEndEdit.Invoke(text_);
}

void InputField::OnKeyboard(const InputEvent& e) {
  if (!focused_ || !IsInteractable()) return;
  if (e.type == InputEvent::Type::Text) {
    Insert(e.text);
    return;
  }
  if (e.type != InputEvent::Type::KeyDown) return;
  switch (e.key) {
    case Key::Backspace:
    case Key::Delete:
      EraseLast();
      break;
    case Key::Enter:
      // Auto-repeat of a held Enter is ignored; only a fresh press submits.
      if (!e.repeat) {
        DeactivateInputField();
        onSubmit.Invoke(text_);
      }
      break;
    case Key::Escape:
      if (!e.repeat) {
        // Restored before the edit ends, so onEndEdit receives the old text, not the abandoned
        // one.
        SetText(textAtFocus_);
        DeactivateInputField();
      }
      break;
    default:
      break;
  }
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnLayout() {
  Selectable::OnLayout();
  if (Text* t = textComponent.get()) {
    t->richText = false;
    t->text = text_;
  }
  if (Text* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Paint(UiPainter& painter) {
  if (!focused_) return;
  // Counted from the moment of focus, so the caret shows at once: visible at 0.3 s, hidden at 0.7
  // s, visible again at 1.1 s.
  if (std::fmod(Time::unscaledTime() - focusTime_, kBlinkPeriod) >= kBlinkPeriod / 2) return;
  Text* t = textComponent.get();
  RectTransform* rt = t ? t->rectTransform() : nullptr;
  if (!rt) return;
  const UiRect box = rt->rect();
  const TextLayoutResult& layout = t->layout();
  const float height = t->fontSize * 1.2f;
  Vec2 caret;
  if (!layout.lines.empty() && !layout.lines.back().runs.empty()) {
    const TextLine& line = layout.lines.back();
    const TextRun& run = line.runs.back();
    // Right end of the last run, with the caret's bottom on the run's bottom.
    caret = layout.RunPosition(line, run, box, t->alignment) + Vec2{run.width, run.height - height};
  } else {
    // Without a run to follow, the alignment alone places the caret in the box.
    const Vec2 f = AnchorFraction(t->alignment);
    caret = {box.x + box.width * f.x, box.y + (box.height - height) * f.y};
  }
  painter.Rect({caret.x, caret.y, std::max(1.0f, t->fontSize * 0.08f), height}, caretColor);
}

void InputField::RemapRefs(const CloneMap& map) {
  Selectable::RemapRefs(map);
  map.Remap(textComponent);
  map.Remap(placeholder);
  onValueChanged.RemapRefs(map);
  onEndEdit.RemapRefs(map);
  onSubmit.RemapRefs(map);
}

void InputField::Describe(Json& out) const {
  Selectable::Describe(out);
  out["text"] = text_;
  if (focused_) out["focused"] = true;
}

}  // namespace engine
