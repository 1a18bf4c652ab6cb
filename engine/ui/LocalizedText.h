#pragma once
// Keeps the Text on its object showing a translated term: the text is
// Localization::Global().Localize(term, parameters), set when the component
// is enabled, whenever the term or parameters change through SetTerm /
// SetParameter, and again each time the game re-localises (a language
// switch, a new global parameter such as the day).
// Lifecycle: OnEnable subscribes to Localization::OnLocalize and refreshes;
// OnDisable unsubscribes.
#include <cstdint>
#include <string>

#include "engine/base/Localization.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class LocalizedText : public ComponentT<LocalizedText, UiBehaviour> {
 public:
  LocalizedText() = default;
  /// Copies term and parameters; the copy subscribes when it is enabled.
  LocalizedText(const LocalizedText& other);
  ~LocalizedText() override;

  std::string term;                 // the term to translate ("Speed", "Item/M686")
  Localization::Params parameters;  // placeholder values given by this text

  void SetTerm(std::string newTerm);
  void SetParameter(const std::string& name, std::string value);
  /// Sets the Text now.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Json& out) const override;

 private:
  void Unsubscribe();
  uint64_t subscription_ = 0;
};

}  // namespace engine
