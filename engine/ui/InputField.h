#pragma once
// A one-line text entry.
//
// A press on the field gives it the focus (a press anywhere else takes it
// away and ends the edit). While focused it takes the typed text (control
// characters dropped, at most characterLimit characters when that is above
// 0), Backspace and Delete remove the last character, Enter ends the edit and
// submits it (onSubmit, after onEndEdit), Escape ends it restoring the text it
// had when the edit began. Ending the edit fires onEndEdit with the text.
// onValueChanged fires on every change.
//
// It shows its text through textComponent (tags shown as typed: rich text is
// switched off there) and shows `placeholder` while the text is empty. The
// caret blinks at the end of the text while focused.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public ComponentT<InputField, Selectable>, public ISelectHandler {
 public:
  InputField() = default;
  InputField(const InputField& other);

  Ref<Text> textComponent;  // shows the text
  Ref<Text> placeholder;    // shown while the text is empty (optional)
  int characterLimit = 0;   // characters (not bytes); 0: no limit
  Color caretColor = Color::White;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onSubmit;  // Enter: the text is meant as it stands

  const std::string& text() const { return text_; }
  /// Sets the text (cut to the limit, malformed UTF-8 repaired), firing onValueChanged on a change.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool isFocused() const { return focused_; }
  /// Gives the field the focus, as a press on it would.
  void ActivateInputField();
  /// Ends the edit (onEndEdit) and drops the focus.
  void DeactivateInputField();

  // ISelectHandler
  void OnSelect() override;
  void OnDeselect() override;
  void OnKeyboard(const InputEvent& e) override;
  bool CanSelect() const override { return IsInteractable(); }

  /// A disabled field ends its edit (onEndEdit) and drops the focus.
  void OnDisable() override;
  void OnLayout() override;
  void Paint(UiPainter& painter) override;
  void RemapRefs(const CloneMap& map) override;
  void Describe(Json& out) const override;

 private:
  std::string Limit(std::string s) const;
  void Insert(const std::string& typed);
  void EraseLast();

  std::string text_;
  std::string textAtFocus_;
  bool focused_ = false;
  double focusTime_ = 0;
};

}  // namespace engine
