// The guild window's presses: tabs, skills, power, experience, the mark
// and the land flag, war, the board, grades and members.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/hud/question_box.h"
#include "app/hud/text_input.h"
#include "app/hud/window_context.h"
#include "base/platform.h"
#include "features/social/guild.h"
#include "features/social/guild_war.h"
#include "net/client/network_client.h"
#include "ui/kit/hud.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/game_text.h"

namespace r6app {
namespace guild_press {

using Snapshot = r6m::NetworkClient::Snapshot;

// Every input here shows its text, starts empty, refuses an empty text and
// has no length limit.
void AskText(const r6m::Typing& h, const r6m::WindowContext& c, const std::u32string& title,
             r6m::InputDone done) {
  r6m::OpenInput(h, c, title, true, std::move(done), U"", false, 0);
}

// Without a HUD this gives an empty string, so callers can build an input's title without testing
// c.hud themselves.
std::u32string Say(const r6m::WindowContext& c, const char* key) {
  return c.hud ? c.hud->Say(key) : std::u32string();
}

// Works in two steps: a typed amount first, then a question whose yes sends the charge. The
// shortfall is measured once, at the press, and caps the amount even if the guild's sp changes
// while the input is open. With maxSp 1000 and sp 700, typing 500 is cut to 300, and the question
// gets the numbers 30000 and 300.
void Heal(r6m::QuestionBox& question, const r6m::Typing& h, const r6m::WindowContext& c) {
  const r6net::World::GuildState& g = c.snapshot->guild;
  // Both sides are widened first, so an sp above maxSp gives a negative shortfall, which the next
  // test catches, instead of wrapping round to a huge one.
  const int64_t missing = int64_t(g.maxSp) - int64_t(g.sp);
  if (missing <= 0) {
    r6m::PushNotice(c, r6m::GameString(c, "GUILD_CANNOT_HEAL_GSP_ANYMORE", 0), 0xFFC8C8, c.now);
    return;
  }
  // The callback is handed on to the input, so it takes the box's address and its own copy of the
  // context instead of references to this call's parameters. The question box must outlive the
  // input.
  r6m::QuestionBox* asked = &question;
  const r6m::WindowContext ask = c;
  const auto heal = [asked, ask, missing](const std::string& t) {
    const int64_t typed = GuildTypedNumber(t);
    // A negative number ends the exchange without a word, and the test after the cap does the same
    // for zero.
    if (typed < 0) return;
    const int64_t amount = std::min(missing, typed);
    if (amount < 1) return;
    // Without tables the question is asked with an empty text; the yes still sends the same
    // amount.
    const std::u32string question =
        ask.tables ? r6m::GameNumbers(ask.tables->gameStrings, "GUILD_DO_YOU_HEAL_GSP",
                                      {double(amount) * 100, double(amount)})
                   : std::u32string();
    r6m::NetworkClient* net = ask.network;
    r6m::Ask(*asked, ask, question,
             [net, amount] { if (net) net->ChargeGuildPower(int(amount)); }, false, nullptr);
  };
  AskText(h, c, r6m::GameString(c, "GUILD_HEAL_GSP", 0), heal);
}

// Needs more than 100 experience, so exactly 100 is refused. The total is read at the press and
// bounds what can be offered: with 5000, typing 9000 offers 5000.
void Offer(const r6m::Typing& h, const r6m::WindowContext& c) {
  const uint32_t exp = uint32_t(c.snapshot->exp);
  if (exp <= 100) {
    r6m::PushNotice(c, r6m::GameString(c, "GUILD_SHORT_EXP", 0), 0xFFC8C8, c.now);
    return;
  }
  r6m::NetworkClient* net = c.network;
  AskText(h, c, r6m::GameString(c, "GUILD_OFFER_EXP", 0), [net, exp](const std::string& t) {
    // The clamp turns a negative number into 0, and 0 sends nothing, so one test covers both
    // unusable and zero input.
    const int64_t amount = std::clamp<int64_t>(GuildTypedNumber(t), 0, exp);
    if (amount > 0 && net) net->OfferGuildExp(uint32_t(amount));
  });
}

// Refuses with a message when the guild has no land; otherwise it asks the platform for a picture
// and uploads from the callback. PressGuild has already checked that c.snapshot is set.
void Symbol(r6m::QuestionBox& question, const r6m::WindowContext& c) {
  if (!c.snapshot->guild.hasLand) {
    r6m::Ask(question, c, U"Tu gremio necesita un terreno propio para poner su bandera.", nullptr,
             true, nullptr);
    return;
  }
  if (!c.platform) return;
  r6m::NetworkClient* net = c.network;
  const Snapshot* snap = c.snapshot;
  const r6m::WindowContext tell = c;
  // The callback receives two byte vectors and this one uploads the second. The mark picker makes
  // the same call with other arguments and works from the first.
  c.platform->PickImage(64, 128, true, 65520,
                        [net, snap, tell](const std::vector<uint8_t>&, const std::vector<uint8_t>& jpeg) {
                          // No encoded picture means nothing to send, so the upload and its notice
                          // are both skipped.
                          if (jpeg.empty()) return;
                          // The guild id is read through the pointer when the picture arrives, not
                          // at the press, so the snapshot object has to live until then. The true
                          // selects the flag; UploadMark passes false for the mark.
                          if (net) net->UploadGuildImage(snap->guild.guildId, true, jpeg);
                          r6m::PushNotice(tell, U"Subiendo la bandera del gremio...", 0xFFFFFF,
                                          tell.now);
                        });
}

// Handles the buttons that come in rows. Boxes are matched by address, so `box` must be the
// element inside w.buttons and not a copy. True means the press is used up, even where it changed
// nothing, and PressGuild then stops.
bool PressLists(GuildWindow& w, const r6m::Typing& h, const r6m::WindowContext& c,
                const r6m::Box& box) {
  GuildView& v = w.view;
  const GuildButtons& b = w.buttons;
  r6m::NetworkClient* net = c.network;
  // Bounded by both lists, so a button with no skill behind it is not matched and v.skills is not
  // read past its end.
  for (size_t i = 0; i < b.skillUp.size() && i < v.skills.size(); ++i) {
    if (&box == &b.skillUp[i]) {
      // The command carries the skill's own id added to the base, not the row number.
      r6m::SendCommand(c, "/gskillup " + std::to_string(kGuildSkillBase + uint32_t(v.skills[i].id)));
      return true;
    }
    if (&box == &b.skillIcon[i]) {
      // Pressing the chosen skill again clears the choice; -1 stands for none.
      v.selected = v.selected == int32_t(i) ? -1 : int32_t(i);
      return true;
    }
  }
  for (size_t i = 0; i < b.deleteComment.size() && i < v.comments.size(); ++i) {
    if (&box == &b.deleteComment[i]) {
      // Deletion goes by the comment's id, since the row number means nothing outside this view.
      if (net) net->DeleteGuildComment(v.comments[i].id);
      return true;
    }
  }
  // Grade 1 is left out, so it can be neither renamed nor given other rights here. Rows count from
  // zero: grade 2 is row 1 and grade 15 is row 14.
  for (int32_t g = 2; g <= 15; ++g) {
    const size_t row = size_t(g - 1);
    if (&box == &b.gradeName[row]) {
      AskText(h, c, Say(c, "GUILD_GRADE_CHANGE_GRADE_NAME"), [net, g](const std::string& t) {
        if (net) net->RenameGuildGrade(g, t);
      });
      return true;
    }
    for (size_t k = 0; k < 4; ++k) {
      if (&box != &b.gradeRights[row][k]) continue;
      // Column k stands for bit k of the grade's rights, and the press flips that bit alone.
      // Column 2 is bit 4, so rights 5 become 1, and pressing again from 1 gives 5. A grade absent
      // from the snapshot is sent with just this bit set.
      const uint8_t bit = uint8_t(1u << k);
      const auto& grades = c.snapshot->guild.grades;
      const auto it = grades.find(g);
      if (net) net->SetGuildGradeAuthority(g, it == grades.end() ? bit : uint8_t(it->second.auth ^ bit));
      return true;
    }
  }
  // One index serves both columns, so memberGeneral must have at least as many boxes as
  // memberGrade.
  for (size_t i = 0; i < b.memberGrade.size(); ++i) {
    if (&box != &b.memberGrade[i] && &box != &b.memberGeneral[i]) continue;
    // On another tab, or on a row past the last member, the press is swallowed without a request.
    if (v.tab != int32_t(GuildTab::kMembers) || i >= v.members.size()) return true;
    const GuildView::Member& m = v.members[i];
    // A row without a pid has nobody to address, and the holder of grade 1 can be neither regraded
    // nor made general from here.
    if (m.pid == 0 || m.gradeNumber == 1 || !net) return true;
    if (&box == &b.memberGrade[i]) {
      // Each press moves the member one grade on and wraps from 15 to 2, so grade 1 is not handed
      // out by cycling.
      net->SetGuildMemberGrade(m.pid, m.gradeNumber < 15 ? m.gradeNumber + 1 : 2);
    } else {
      net->SetGuildMemberGeneral(m.pid, !m.general);
    }
    return true;
  }
  return false;
}

}  // namespace guild_press

// Checks the snapshot once for the helpers below, which read c.snapshot without testing it again.
// A press on the blank area is dropped before the click sound.
void PressGuild(GuildWindow& w, GuildWarView& war, r6m::QuestionBox& question,
                const r6m::Typing& h, const r6m::WindowContext& c, const r6m::Box& box) {
  GuildView& v = w.view;
  const GuildButtons& b = w.buttons;
  if (&box == &b.blank || !c.snapshot) return;
  r6m::UiSound(c, "click");
  r6m::NetworkClient* net = c.network;
  if (&box == &b.close) {
    v.open = w.open = false;
    return;
  }
  for (size_t t = 0; t < b.tabs.size(); ++t) {
    if (&box != &b.tabs[t]) continue;
    // Must run before v.tab changes, because it compares with the old tab: comments are fetched on
    // moving to the board, not on pressing its tab again.
    if (t == size_t(GuildTab::kBoard) && v.tab != int32_t(t) && net) net->RefreshGuildComments();
    v.tab = int32_t(t);
    return;
  }
  if (guild_press::PressLists(w, h, c, box)) return;
  if (&box == &b.heal) return guild_press::Heal(question, h, c);
  if (&box == &b.refresh) {
    if (net) net->RefreshGuildComments();
    return;
  }
  if (&box == &b.write || &box == &b.writeField) {
    guild_press::AskText(h, c, guild_press::Say(c, "GUILD_GRADE_WRITE"), [net](const std::string& t) {
      if (!net) return;
      // The post goes out before the refresh, so the list asked for can already contain the new
      // comment.
      net->PostGuildComment(t);
      net->RefreshGuildComments();
    });
    return;
  }
  if (&box == &b.offerExp) return guild_press::Offer(h, c);
  if (&box == &b.markButton) {
    // The mark needs guild level 3. The picker is not reachable from here, so it is opened through
    // a window request.
    if (c.snapshot->guild.level < 3) {
      r6m::Ask(question, c, r6m::GameString(c, "GUILD_MARK_NOT_ENOUGH_LEVEL", 0), nullptr, true,
               nullptr);
    } else {
      r6m::Request(c, kRequestOpenMarkPicker);
    }
    return;
  }
  if (&box == &b.symbol) return guild_press::Symbol(question, c);
  if (&box == &b.declareWar) {
    // The callback keeps the address of the war view, which must outlive the input. The typed name
    // just opens the dialog in declare mode; the command goes out from PressGuildWar on ok.
    GuildWarView* declared = &war;
    guild_press::AskText(h, c, guild_press::Say(c, "GUILD_WAR_ENEMY"),
                         [declared](const std::string& t) { OpenGuildWarDeclare(*declared, t); });
  }
}

}  // namespace r6app
