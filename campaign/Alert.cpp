/*
 * Both kinds of message take one path that swaps the clip, shows the canvas and replaces the text,
 * so a second message overwrites the first instead of queueing.
 */
#include "campaign/Alert.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/CloneMap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace engine;

void Alert::RemapRefs(const CloneMap& map) {
  map.Remap(message);
  map.Remap(canvas);
  map.Remap(audioSource);
}

const MessageTable<Alert>& Alert::Messages() {
  static const MessageTable<Alert> table{
      {"Close", &Alert::Close},
      {"Show", [](Alert& x, const MessageArg& a) { x.Show(a.stringValue); }},
      {"ShowGood", [](Alert& x, const MessageArg& a) { x.ShowGood(a.stringValue); }},
  };
  return table;
}

// Each part is optional: without an audio source the box opens silently. The clip goes in before
// Play, which would otherwise start the previous one.
void Alert::Open(const ClipPtr& clip, const std::string& text) {
  if (AudioSource* s = audioSource.get()) {
    s->clip = clip;
    s->Play();
  }
  if (Canvas* c = canvas.get()) c->SetEnabled(true);
  if (Text* t = message.get()) t->text = text;
}

void Alert::Show(const std::string& text) {
  Open(badAudio, text);
}
void Alert::ShowGood(const std::string& text) {
  Open(goodAudio, text);
}

void Alert::Close() {
  if (Canvas* c = canvas.get()) c->SetEnabled(false);
}

// Without a canvas the box counts as closed, even after Show.
bool Alert::isOpen() const {
  Canvas* c = canvas.get();
  return c && c->enabled();
}
