// The chat intake's inputs gathered from the application's records.
#include "app/application/chat_inputs.h"

#include "app/application/application.h"
#include "app/application/hud_frame_state.h"
#include "app/application/game_names.h"
#include "app/files/asset_reader.h"
#include "app/files/languages.h"
#include "app/hud/window_context.h"
#include "app/world/effect_at.h"
#include "app/world/world_frame.h"
#include "features/progression/progression_hooks.h"
#include "features/social/social_state.h"
#include "features/wiki/wiki_hooks.h"
#include "ui/hud/main_hud_state.h"
#include "ui/tables/server_text_names.h"

namespace r6app {

namespace {

// Item and monster names for the server texts, from the name tables.
r6m::ServerText::Names ServerTextNamesOf(const Application& a) {
  r6m::ServerTextNameSources names;
  names.item = ItemNamer(a);
  names.monster = MobNamer(a);
  return r6m::ServerTextNames(std::move(names));
}

}  // namespace

// The pointers lead into the application's own records, so the intake works on them in place, and
// both callbacks hold the application by reference. The result must not outlive it.
ChatIntake ChatInputsOf(Application& a) {
  ChatIntake in;
  in.lines = &a.snapshot.chatLines;
  // The settings hold a row of the language table; code and number come from the same entry, so
  // they cannot disagree.
  const Language& language = LanguageOfRow(a.settings.language);
  in.translations = &a.social.whisper.translations;
  in.translateUrl = a.netConfig.translate_url;
  in.patchUrl = a.netConfig.patch_url;
  in.language = language.code;
  in.languageNumber = language.number;
  in.speakers = &a.world.nameLanguages;
  in.mainVid = a.snapshot.mainVid;
  in.autoTranslate = a.settings.auto_translate;
  in.entities = &a.snapshot.entities;
  in.types = ChatTypesOf(a.profile);
  in.viewChat = a.settings.options.view_chat;
  in.serverTexts = &a.tables.serverTexts;
  in.names = ServerTextNamesOf(a);
  in.log = &a.chatLog;
  in.bubbles = &a.world.bubbles;
  in.shownChatLines = &a.world.nameTags.shownChatLines;
  // The main vid is read when the callback runs, not when the inputs are gathered, so a later call
  // sees the current one.
  in.showEmoticon = [&a](const r6net::Entity& entity, int n) {
    ShowEmoticon(a.world, a.Services(), entity, a.snapshot.mainVid, n);
  };
  in.readAsset = [&a](const std::string& path) { return ReadAsset(&a.platform, path); };
  in.assetLanguage = gAssetLanguage;
  return in;
}

WhisperInputs WhisperInputsOf(const Application& a) {
  WhisperInputs in;
  in.whispers = &a.snapshot.whispers;
  in.serverTexts = &a.tables.serverTexts;
  in.names = ServerTextNamesOf(a);
  in.translateBase = TranslateBase(a.netConfig.translate_url, a.netConfig.patch_url);
  // An empty base is the mark that no translation service is configured.
  in.translationService = !in.translateBase.empty();
  in.language = LanguageOfRow(a.settings.language).code;
  in.keyboardTop = a.mainHud.keyboardOpen ? a.mainHud.keyboardPanel.y : 0;
  return in;
}

LetterAnchors WhisperLetterAnchorsOf(const Application& a) {
  const r6m::Box& m = a.hudFrame.minimapArea;
  // The letters are centred under the map: x 800, width 200, y 10 and height 150 give 900 and 160.
  // A map without width gives 0 and 0, while the banner's edge is handed over either way.
  return {m.w > 0 ? m.x + m.w / 2 : 0, m.w > 0 ? m.y + m.h : 0, EventBannerLeft(a.progression)};
}

CommunityInputs CommunityInputsOf(Application& a) {
  CommunityInputs in;
  in.blockMode = a.settings.options.block_mode;
  in.readAsset = [&a](const std::string& path) { return ReadAsset(&a.platform, path); };
  // Each lookup builds a fresh HUD context, so the name is resolved with the clock of the call
  // rather than that of the gathering.
  in.mapName = [&a](const std::string& key) {
    return WikiMapNameOf(a.wiki, a.Context(kViewHud, a.clock()), key);
  };
  in.guildWindowOpen = &a.social.guild.open;
  return in;
}

PartyInputs PartyInputsOf(Application& a, const r6m::WindowContext& c) {
  PartyInputs in;
  in.names = ServerTextNamesOf(a);
  // The context is captured by copy because the caller's reference may be gone when a member is
  // picked; the application is captured by reference and has to live on.
  in.target = [&a, c](uint32_t vid) { SetPlayerTarget(a.world, c, vid); };
  return in;
}

GuildInputs GuildInputsOf(const Application& a) {
  GuildInputs in;
  in.mark = [&a](uint32_t guild, r6m::ScreenImage& mark) { return a.nameTags.MarkImage(guild, mark); };
  return in;
}

BuildInputs BuildInputsOf(const Application& a) {
  BuildInputs in;
  const r6m::Terrain& terrain = a.world.terrain;
  in.mapLoaded = !terrain.mapName.empty();
  float width = 0, depth = 0;
  // Bounds fills four values through references; width and depth are there only to receive the two
  // that are not used.
  terrain.Bounds(in.originX, in.originY, width, depth);
  in.playerX = a.world.playerX;
  in.playerY = a.world.playerY;
  in.heading = a.world.camera.yaw;
  return in;
}

ChatPanelInputs ChatPanelInputsOf(const Application& a, const r6net::Entity& player) {
  ChatPanelInputs in;
  // The lowest bit marks staff: flags of 5 set it, flags of 4 do not.
  in.staff = (player.affectFlags & 1) != 0;
  // This is the keyboard's height, where the whisper inputs take its top edge; both are 0 while it
  // is closed.
  in.gameKeyboardHeight = a.mainHud.keyboardOpen ? a.mainHud.keyboardPanel.h : 0;
  in.chatLogOpen = a.social.chatLogWindow.view.open;
  return in;
}

}  // namespace r6app
