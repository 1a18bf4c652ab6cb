/*
 * Turns a ranking text in JSON into rows cloned from a template. Load() remembers the list type,
 * shows the loading view and passes LocalRanking's text to DrawListView(), which parses it,
 * replaces the old rows and hides the loading view as its last step. An early return therefore
 * leaves that view as it was.
 */
#include "campaign/Ranking.h"

#include "engine/base/JsonRecord.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Strings.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/DO.h"
#include "state/LocalRanking.h"

using namespace engine;

namespace {
void SetText(GameObject* row, const char* path, const std::string& value) {
  GameObject* o = row->Find(path);
  if (Text* t = o ? o->GetComponent<Text>() : nullptr) {
    t->richText = false;  // outside text: tags show as typed
    t->text = value;
  }
}
}  // namespace

void Ranking::RemapRefs(const CloneMap& map) {
  map.Remap(listView);
  map.Remap(rowView);
  map.Remap(loadingView);
}

void Ranking::Start() {
  if (loadOnStart) Load(type);
}

void Ranking::Load(const std::string& listType) {
  type = listType;
  if (GameObject* loading = loadingView.get()) loading->SetActive(true);
  DrawListView(LocalRanking::ListJson(type));
}

std::string Ranking::Cut(const std::string& text, size_t maxChars) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only bytes that begin a character are counted, so the cut never splits one. "añb" with a
    // limit of 2 stops at the b, byte index 3, and gives "añ…"; text of exactly the limit comes
    // back whole.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (chars == maxChars) return text.substr(0, i) + "…";
    ++chars;
  }
  return text;
}

void Ranking::DrawListView(const std::string& json) {
  RankingDataSet set;
  std::string error;
  if (!FromJsonText(json, set, &error)) {
    Log::Info("ranking: the list does not read (" + error + "); still loading");
    return;
  }
  GameObject* list = listView.get();
  GameObject* row = rowView.get();
  if (!list || !row) return;
  // Walks a copy of the child list, so destroying rows cannot disturb the loop. The template may
  // sit in the same list and must survive, as the new rows are cloned from it.
  for (GameObject* child : std::vector<GameObject*>(list->children()))
    if (child != row) Destroy(child);
  const std::string& me = DO::Player().playerGuid;
  int n = 0;
  for (const RankingData& data : set.data) {
    // Counted before the clone can fail, so a skipped entry still uses up its rank.
    ++n;
    GameObject* copy = Templates::Instantiate(*row, list);
    if (!copy) continue;
    copy->SetName("Row" + std::to_string(n));
    SetText(copy, "Ranking", std::to_string(n));
    if (GameObject* flag = copy->Find("Flag/Image"))
      if (Image* image = flag->GetComponent<Image>())
        image->sprite = countryFlags ? countryFlags->GetSprite(data.flag) : std::string();
    // Names come from players: a control character shows as its picture, never as a line break.
    SetText(copy, "Flag/Code", Cut(VisibleControls(data.flag), 3));
    SetText(copy, "Name", Cut(VisibleControls(PlayerModel::ShownName(data.playerName)), kMaxNameLength));
    SetText(copy, "Day", Cut(data.day, 6));
    SetText(copy, "Income", "$" + FormatNumber(data.totalIncome, "n0"));
    Color background = n % 2 == 1 ? oddRowColor : evenRowColor;
    // Without the empty check, entries lacking a GUID would be highlighted whenever the local GUID
    // is empty too.
    if (!data.playerGuid.empty() && data.playerGuid == me) background = playerRowColor;
    if (Image* image = copy->GetComponent<Image>()) image->color = background;
    copy->SetActive(true);
  }
  if (GameObject* loading = loadingView.get()) loading->SetActive(false);
}
