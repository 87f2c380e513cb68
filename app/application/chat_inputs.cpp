// The chat intake's inputs gathered from the application's records.
#include "app/application/chat_inputs.h"

#include "app/application/application.h"
#include "app/files/asset_reader.h"
#include "app/world/effect_at.h"
#include "ui/tables/server_text_names.h"

namespace r6app {

ChatIntake ChatInputsOf(Application& a) {
  ChatIntake in;
  in.lines = &a.snapshot.chatLines;
  in.entities = &a.snapshot.entities;
  in.types = ChatTypesOf(a.profile);
  in.viewChat = a.settings.options.view_chat;
  in.serverTexts = &a.tables.serverTexts;
  r6m::ServerTextNameSources names;
  names.item = [&a](int64_t vnum) { return a.nameTags.ItemName(uint32_t(vnum)); };
  names.monster = [&a](int64_t race) { return a.nameTags.MobName(uint32_t(race)); };
  in.names = r6m::ServerTextNames(std::move(names));
  in.log = &a.chatLog;
  in.bubbles = &a.world.bubbles;
  in.shownChatLines = &a.world.nameTags.shownChatLines;
  in.showEmoticon = [&a](const r6net::Entity& entity, int n) {
    ShowEmoticon(a.world, a.Services(), entity, a.snapshot.mainVid, n);
  };
  in.readAsset = [&a](const std::string& path) { return ReadAsset(&a.platform, path); };
  in.assetLanguage = gAssetLanguage;
  return in;
}

WhisperInputs WhisperInputsOf(Application& a) {
  WhisperInputs in;
  in.whispers = &a.snapshot.whispers;
  in.serverTexts = &a.tables.serverTexts;
  in.names = ChatInputsOf(a).names;
  in.translateBase = TranslateBase(a.netConfig.translate_url, a.netConfig.patch_url);
  in.translationService = !in.translateBase.empty();
  in.language = gAssetLanguage;
  in.keyboardTop = a.mainHud.keyboardOpen ? a.mainHud.keyboardPanel.y : 0;
  return in;
}

}  // namespace r6app
