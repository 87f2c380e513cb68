// The login screen: typed or saved account, the language, the links, the
// progress of the login and the reason of a refusal.
#include "app/screens/login_screen.h"

#include <algorithm>
#include <cstdint>

#include "app/files/asset_reader.h"
#include "app/files/languages.h"
#include "app/files/saved_logins.h"
#include "app/files/settings.h"
#include "app/hud/window_context.h"
#include "app/hud/window_requests.h"
#include "app/screens/screen_flow.h"
#include "app/screens/screen_images.h"
#include "app/screens/screen_music.h"
#include "app/screens/screens.h"
#include "app/screens/select_screen.h"
#include "app/screens/server_screen.h"
#include "base/credential_store.h"
#include "base/input_events.h"
#include "base/log.h"
#include "base/platform.h"
#include "gfx/gfx.h"
#include "net/client/net_config.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"
#include "ui/tables/game_tables.h"

namespace r6m {

namespace {

constexpr size_t kFieldLimit = 30;
// How far the clock must move past the first "phase" status before the text changes from connected
// to registering.
constexpr double kProgressAfter = 0.5;

struct Reason {
  const char* word;
  const char32_t* notice;
};
// LoginFailed looks for these words anywhere in the status and does not stop at the first hit, so
// with several present the last entry in the table wins.
constexpr Reason Reasons[] = {
    {"WRONGPWD", U"Nombre de cuenta o contraseña incorrectos"},
    {"NOID", U"Nombre de cuenta o contraseña incorrectos"},
    {"WRONGCRD", U"Nombre de cuenta o contraseña incorrectos"},
    {"ALREADY", U"Tu cuenta ya está conectada."},
    {"FULL", U"No puedes conectar porque hay demasiados jugadores conectados."},
    {"BLOCK", U"Tu cuenta está baneada."},
    {"SHUTDOWN", U"Este servidor aún no está abierto."},
    {"NOTAVAIL", U"Tu cuenta no puede ser usada."},
    {"BESAMEKEY", U"Alguien se ha conectado con tu cuenta."},
};

// The player gives up a login still under way: the client stops (it ends within a
// fraction of a second however far it got) and the form is editable again.
void AbandonLogin(Screens& s, const r6m::WindowContext& c) {
  if (c.network) c.network->Stop();
  s.loginView.busy = false;
  s.loginView.status.clear();
  // Back to "no phase seen", so the next attempt plays its sound and shows its texts from the
  // beginning.
  s.loginPhaseTime = -1;
  r6m::LogHidden(false, "login: given up by the player");
}

}  // namespace

void DropLoginFocus(Screens& s, const r6m::WindowContext& c) {
  s.loginView.focus = -1;
  // The platform is asked to hide the keyboard only if this screen had opened it.
  if (s.keyboardShown) c.platform->ShowKeyboard(false);
  s.keyboardShown = false;
}

// One frame runs in a fixed order: fill the view from the shared state, follow a running login,
// draw, pair the boxes the drawing wrote with actions, run the presses, and publish the boxes to
// the touch controls. The pairing must follow the drawing, since the boxes are empty until then.
void DrawLoginScreen(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config,
                     const std::string& settingsPath) {
  r6gfx::dbgTextClear();
  if (s.loginImage.texture == r6m::kNoPicture) {
    s.loginImage = LoadScreenImage(c.platform, "ui/login.txt", "ui/", 0);
  }
  PlayScreenMusic(c, "login_window.mp3");
  r6m::LoginView& v = s.loginView;
  v.connection = ConnectionName(s);
  for (size_t i = 0; i < LinkKeys.size(); ++i) v.links[i] = s.links.count(LinkKeys[i]) > 0;
  for (size_t i = 0; i < kSocialKeys.size(); ++i) v.social[i] = s.links.count(kSocialKeys[i]) > 0;
  v.savedNames.clear();
  for (const r6app::SavedLogin& saved : s.savedLogins)
    v.savedNames.push_back(r6m::DecodeCp1252(saved.login));

  // Presses made while the login ran are dropped, also on the frame that ends it; only
  // the quit button stays live, so that a login that hangs never holds the player.
  const bool dropPresses = v.busy;
  if (v.busy) {
    const std::string& status = c.snapshot->status;
    if (LoginEnded(status)) {
      // The frame goes on to draw the notice: returning here would show an empty frame.
      LoginFailed(s, c, status);
    } else if (c.snapshot->atSelect) {
      // Selection is reached: the login boxes are removed before the next screen opens, and the
      // frame ends here so that the login form is not drawn over it.
      v.busy = false;
      s.loginScreen = false;
      c.touch->buttons.clear();
      OpenSelect(s, c);
      return;
    } else {
      // A negative time means no "phase" status was seen in this attempt, so the sound and the
      // first text come once.
      if (s.loginPhaseTime < 0 && StatusStartsWith(status, "phase")) {
        s.loginPhaseTime = c.now;
        r6m::UiSound(c, "loginok");
        v.status = U"Has sido conectado al servidor.";
      }
      if (s.loginPhaseTime >= 0 && c.now - s.loginPhaseTime > kProgressAfter)
        v.status = U"Registro en curso...";
    }
  }

  v.languageCodes.clear();
  v.languageNames.clear();
  for (const r6app::Language& language : r6app::kLanguages) {
    v.languageCodes.push_back(language.code);
    v.languageNames.push_back(r6m::DecodeUtf8(language.name));
  }
  v.language = c.settings->language;

  r6m::LoginButtons& b = s.loginButtons;
  // Boxes from the last frame are wiped first; one the drawing does not write keeps width 0 and
  // counts as absent.
  b = {};
  r6m::DrawLogin(*c.hud, c.view, *c.shaders, c.width, c.height, s.loginImage, v, c.now, b);

  std::vector<ScreenAction> actions;
  const r6m::InputScale toInput = r6m::InputScaleOf(c);
  // Boxes are in drawing units, so each is passed on with the input scale for comparison with
  // touches. The actions may capture locals by reference because they run before this function
  // returns.
  auto add = [&](const r6m::Box& box, std::function<void()> action) {
    AddScreenAction(actions, box, toInput.x, toInput.y, std::move(action));
  };
  auto showKeyboard = [&s, &c](int field) {
    s.loginView.focus = field;
    c.platform->ShowKeyboard(true);
    s.keyboardShown = true;
  };
  // SIZE_MAX stands for "no quit button" and matches no action's index.
  size_t quitIndex = SIZE_MAX;
  // While a notice shows, its OK is the only action, placed on the box that otherwise submits the
  // login.
  if (!v.error.empty()) {
    add(b.connect, [&s] { s.loginView.error.clear(); });
  } else {
    add(b.user, [showKeyboard] { showKeyboard(0); });
    add(b.password, [showKeyboard] { showKeyboard(1); });
    add(b.connect, [&s, &c, &config] { SubmitLogin(s, c, config); });
    // The index is taken before the action is added, so it names the quit entry itself. The width
    // check keeps an absent button from lending its index to a later action, which would then stay
    // live during a login.
    if (b.quit.w > 0) quitIndex = actions.size();
    add(b.quit, [&c] { c.platform->Quit(); });
    for (size_t i = 0; i < b.languages.size(); ++i) {
      add(b.languages[i], [&s, &c, &settingsPath, i] {
        if (int(i) == c.settings->language) return;
        // The language changes before the file is written, so a failed write is only logged and
        // the choice still holds for this run.
        ApplyLanguage(s, c, int(i));
        if (!r6app::SaveSettings(settingsPath, *c.settings)) {
          r6m::LogHidden(true, "settings: %s could not be written", settingsPath.c_str());
        }
      });
    }
    add(b.server, [&s, &c] {
      DropLoginFocus(s, c);
      s.loginScreen = false;
      s.serverScreen = true;
    });
    for (size_t i = 0; i < b.remove.size(); ++i) {
      add(b.remove[i], [&s, &c, i] {
        DropLoginFocus(s, c);
        // There can be more boxes than saved logins, so the index is checked before the list is
        // touched.
        if (i < s.savedLogins.size()) {
          r6app::RemoveAccount(s.accountsPath, s.savedLogins, i, r6m::gCredentialStore);
        }
      });
    }
    for (size_t i = 0; i < b.pick.size(); ++i) {
      add(b.pick[i], [&s, &c, &config, showKeyboard, i] {
        DropLoginFocus(s, c);
        r6m::LoginView& view = s.loginView;
        // A filled slot logs in with its saved account, or asks for the password if none comes
        // back. An empty slot instead saves the account typed in the form, and with a field
        // missing it shows a notice.
        if (i < s.savedLogins.size()) {
          view.user = r6m::DecodeCp1252(s.savedLogins[i].login);
          view.password = r6m::DecodeCp1252(r6app::SavedPassword(s.savedLogins[i], r6m::gCredentialStore));
          if (view.password.empty()) {
            // No stored password (no store reachable): the player types it.
            showKeyboard(1);
            return;
          }
          SubmitLogin(s, c, config);
        } else if (!view.user.empty() && !view.password.empty()) {
          SaveAccount(s, r6m::EncodeCp1252(view.user), r6m::EncodeCp1252(view.password));
        } else {
          view.error = U"Escribe tu ID y contraseña para guardar la cuenta.";
        }
      });
    }
    for (size_t i = 0; i < b.links.size(); ++i) {
      add(b.links[i], [&s, &c, i] { OpenLink(s, c, LinkKeys[i]); });
    }
    for (size_t i = 0; i < b.social.size(); ++i) {
      add(b.social[i], [&s, &c, i] { OpenLink(s, c, kSocialKeys[i]); });
    }
    if (v.focus >= 0) {
      // This box covers the whole screen, so a press beside the form's controls closes the
      // keyboard. It exists only while a field has the focus.
      add(r6m::Box{0, 0, c.width, c.height}, [&s, &c] { DropLoginFocus(s, c); });
    }
  }

  const std::vector<r6m::TouchControls::Area> boxes = ActionBoxes(actions);
  for (int index : c.touch->TakePresses(boxes)) {
    if (index < 0 || size_t(index) >= actions.size()) continue;
    // `busy` is read again for each press because an earlier one in this same loop may have
    // started a login; the remaining presses are then dropped, except quit.
    if ((dropPresses || s.loginView.busy) && size_t(index) != quitIndex) continue;
    r6m::UiSound(c, "click");
    actions[size_t(index)].action();
    // An action such as the server button can leave this screen; the login boxes must then not be
    // published over the next one.
    if (!s.loginScreen) return;
  }
  c.touch->buttons = boxes;
}

void SubmitLogin(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config) {
  r6m::LoginView& v = s.loginView;
  // A login already running is left alone, so a second submit cannot start the client again.
  if (v.busy) return;
  if (v.user.empty() || v.password.empty()) {
    v.error = U"Escribe tu usuario y contraseña";
    return;
  }
  DropLoginFocus(s, c);
  v.error.clear();
  // The index is clamped before it is used, so a settings value outside the language table cannot
  // read past its ends.
  config.language = r6app::kLanguages[std::clamp(c.settings->language, 0, r6app::kLanguageCount - 1)].number;
  config.user = r6m::EncodeCp1252(v.user);
  config.password = r6m::EncodeCp1252(v.password);
  // The automatic entry is the start's alone: a login from this screen waits at selection
  // for the player's choice, which is what this screen follows. Left on after a failed
  // automatic login, the session would enter by itself and the screen would never move.
  config.autologin = false;
  // The client starts only once language, account and `autologin` are all set in `config`.
  if (c.network) c.network->Start(config);
  r6m::UiSound(c, "click");
  s.loginPhaseTime = -1;
  v.busy = true;
  v.status = U"Estás siendo conectado al servidor...";
  // Makes UpdateLoading treat its next showing as a new one and pick a picture again.
  s.loadingSince = -1;
}

// Keys are offered in order of priority: a notice takes Enter and Escape, a running login takes
// Escape to give up, and only then does the focused field get them. Releases are taken as well but
// change nothing, so a key handled here on its press is not passed on at its release.
bool OnLoginKey(Screens& s, const r6m::WindowContext& c, r6m::NetConfig& config,
                const r6m::KeyEvent& event) {
  r6m::LoginView& v = s.loginView;
  const bool enter = event.special == r6m::KeyEvent::kEnter;
  const bool escape = event.special == r6m::KeyEvent::kEscape;
  if (!v.error.empty() && !v.busy && (enter || escape)) {
    if (event.down) v.error.clear();
    return true;
  }
  if (v.busy && escape) {
    if (event.down) AbandonLogin(s, c);
    return true;
  }
  if (v.focus < 0) return false;
  if (!event.down) return true;
  std::u32string& field = v.focus == 0 ? v.user : v.password;
  switch (event.special) {
    case r6m::KeyEvent::kEnter:
    case r6m::KeyEvent::kTab:
      // Enter and Tab move from the user field to the password, and from the password they submit
      // the form.
      if (v.focus == 0) {
        v.focus = 1;
        c.platform->ShowKeyboard(true);
        s.keyboardShown = true;
      } else {
        SubmitLogin(s, c, config);
      }
      break;
    case r6m::KeyEvent::kBackspace:
      if (!field.empty()) field.pop_back();
      break;
    case r6m::KeyEvent::kEscape:
      DropLoginFocus(s, c);
      break;
    default:
      // Accepts codes 33 to 255, which leaves out the space and control characters: "ñ" (241) is
      // added, "€" (8364) is not. At 30 characters further typing is ignored.
      if (event.ch >= 33 && event.ch <= 255 && field.size() < kFieldLimit) field += event.ch;
      break;
  }
  return true;
}

// Also reached from UpdateLoading, so it closes the selection, creation and empire screens too.
// `busy` must go false, because the notice is shown only while no login runs.
void LoginFailed(Screens& s, const r6m::WindowContext& c, const std::string& status) {
  if (c.network) c.network->Stop();
  s.loginScreen = true;
  s.selectScreen = false;
  s.createScreen = false;
  s.empireScreen = false;
  s.loginView.busy = false;
  r6m::UiSound(c, "loginfail");
  std::u32string notice = U"No te puedes registrar por razones desconocidas.";
  for (const Reason& reason : Reasons) {
    if (status.find(reason.word) != std::string::npos) notice = reason.notice;
  }
  // These checks come after the table and override it: a status that starts with "disconnected"
  // gives the lost connection notice even if it also contains "FULL".
  if (StatusStartsWith(status, "disconnected")) notice = U"Se perdió la conexión con el servidor";
  if (StatusStartsWith(status, "profile: ")) {
    notice = U"No se pudieron cargar los datos de conexión.";
  }
  s.loginView.error = notice;
  r6m::LogHidden(false, "login: %s", status.c_str());
}

void SaveAccount(Screens& s, const std::string& user, const std::string& password) {
  r6app::SaveAccount(s.accountsPath, s.savedLogins, user, password, r6m::gCredentialStore);
}

void ApplyLanguage(Screens& s, const r6m::WindowContext& c, int index) {
  index = std::clamp(index, 0, r6app::kLanguageCount - 1);
  c.settings->language = index;
  s.languageIndex = index;
  // The asset language is switched before the tables are forgotten below, so that whatever is read
  // again is read in the new language.
  r6app::gAssetLanguage = r6app::kLanguages[index].code;
  r6m::SetAppLanguage(r6app::kLanguages[index].code);
  // The game strings and the item and skill descriptions were read in the
  // language before; the next one asked for reads its file again.
  if (c.tables) r6m::ForgetLanguageTables(*c.tables);
  // The name tags, the server texts and the HUD are built again in the language.
  if (c.height > 0) r6m::Request(c, r6m::kRequestCreateNameTags);
}

}  // namespace r6m
