/*
 * Adds an equal share of the target to the running value on each physics step and rewrites the
 * text, until EndCounter snaps it to the target. StartCounter can be called again mid-count and
 * begins from zero.
 */
#include "campaign/Counter.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/NumberFormat.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

using namespace engine;

void Counter::RemapRefs(const CloneMap& map) {
  map.Remap(audioSource);
  map.Remap(textView);
}

const MessageTable<Counter>& Counter::Messages() {
  static const MessageTable<Counter> table{
      {"PlayAudio", [](Counter& x, const MessageArg& a) { x.PlayAudio(a.stringValue); }},
      {"StartCounter", &Counter::StartCounter},
  };
  return table;
}

void Counter::Awake() {
  textView = Ref<Text>(gameObject()->GetComponent<Text>());
  audioSource = Ref<AudioSource>(gameObject()->GetComponent<AudioSource>());
  if (AudioSource* s = audioSource.get()) s->Pause();
}

void Counter::Start() {
  if (countOnStart) StartCounter();
}

void Counter::Show(float value) {
  if (Text* t = textView.get()) t->text = prefix + FormatNumber(value, format);
}

void Counter::StartCounter() {
  _number = 0;
  onCount = true;
  Show(_number);
  if (AudioSource* s = audioSource.get()) s->Play();
}

void Counter::UpdateCounter() {
  if (!onCount) return;
  // A zero or negative duration counts in one step.
  const float perSecond = countInSecond > 0 ? number / countInSecond : number / Time::fixedDeltaTime();
  // With number 1000, countInSecond 2 and a step of 0.02 s, each step adds 500 * 0.02 = 10.
  _number += perSecond * Time::fixedDeltaTime();
  // Tested before Show, so an overshoot is never drawn. A negative target also passes here on the
  // first step.
  if (_number >= number) {
    EndCounter();
    return;
  }
  Show(_number);
}

void Counter::EndCounter() {
  Show(number);
  _number = number;
  onCount = false;
  if (AudioSource* s = audioSource.get()) s->Stop();
  // Invoked last, once onCount is cleared, so a callback that calls StartCounter begins a new
  // count that nothing here switches off.
  customCallback.Invoke(gameObject());
}

void Counter::PlayAudio(const std::string& clip) {
  if (AudioSource* s = audioSource.get())
    if (ClipPtr c = AudioLibrary::Get(clip)) s->PlayOneShot(c);
}
