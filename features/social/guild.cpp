// The guild window's per-frame refill and its skill tooltip.
#include "features/social/guild.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "app/hud/window_context.h"
#include "net/client/network_client.h"
#include "ui/kit/text_codec.h"
#include "ui/tables/effect_line.h"
#include "ui/tables/game_tables.h"
#include "ui/tables/item_descriptions.h"
#include "ui/tables/skill_book.h"
#include "ui/tables/skill_text.h"

namespace r6app {
namespace guild_update {

// Rebuilds the guild window's view from the network snapshot and supplies the list that resolves
// presses on it. UpdateGuildWindow reports a finished upload, settles whether the window is open,
// then runs FillInformation before FillLists, because the offer total summed by the first is the
// divisor for the second's percentages. FillLists also validates the selected skill and has
// GuildSkillTooltip write its lines into the view. Tab, selection and panel corner carry over
// between frames, while texts and lists are replaced.
std::u32string Number(int64_t n) { return r6m::DecodeUtf8(std::to_string(n)); }

void ReportUpload(const r6m::WindowContext& c) {
  if (!c.network) return;
  // Taking the result and resetting it to zero in one exchange shows each notice once and cannot
  // lose a result stored in between. Zero means there is nothing to report.
  const int32_t result = c.network->uploadResult.exchange(0);
  if (result > 0) {
    r6m::PushNotice(c, U"Imagen del gremio subida.", 0xC8FFC8, c.now);
  } else if (result < 0) {
    r6m::PushNotice(c, r6m::GameString(c, "UPLOAD_MARK_UPLOAD_NEED_RECONNECT", 0), 0xFFC8C8, c.now);
  }
}

void FillInformation(GuildView& v, const r6m::WindowContext& c, const r6net::Entity& self,
                     int64_t& levelSum, uint64_t& offerSum) {
  const r6m::NetworkClient::Snapshot& snap = *c.snapshot;
  const r6net::World::GuildState& g = snap.guild;
  v.name = r6m::DecodeCp1252(g.name);
  v.master.clear();
  levelSum = 0;
  offerSum = 0;
  for (const auto& [pid, m] : snap.guildMembers) {
    if (pid == g.masterPid) v.master = r6m::DecodeCp1252(m.name);
    levelSum += m.level;
    offerSum += m.offer;
  }
  // The master's name is found only if masterPid is among the members. Without it the name stays
  // empty, and the first test keeps an empty name from matching the player's.
  v.isMaster = !v.master.empty() && v.master == r6m::DecodeCp1252(self.name);
  v.hasLand = g.hasLand;
  v.enemies.clear();
  for (const auto& [guild, type] : snap.atWar) {
    // An enemy guild whose name is not in guildNames yet is left out rather than shown as a blank
    // row.
    const auto named = snap.guildNames.find(guild);
    if (named != snap.guildNames.end()) v.enemies.push_back(r6m::DecodeCp1252(named->second));
  }
  v.level = Number(g.level);
  if (g.level < 20) {
    v.experience = Number(int64_t(g.exp) * 100);
    // Both figures are shown times 100. At level 1 with 1000 experience the table gives 6000, so
    // the texts read 100000 and 500000. From level 20 on both read 0.
    const int64_t needed = int64_t(kLevelExp[std::clamp(g.level, 0, 20)]);
    v.restExperience = Number((needed - int64_t(g.exp)) * 100);
  } else {
    v.experience = v.restExperience = U"0";
  }
  v.memberText = Number(g.memberCount) + U" / " +
                 (g.maxMemberCount == kUnlimitedMembers
                      ? r6m::GameString(c, "GUILD_MEMBER_COUNT_INFINITY", 0)
                      : Number(g.maxMemberCount));
  const int64_t count = int64_t(snap.guildMembers.size());
  // Integer division drops the fraction: levels 10 and 15 average 12. An empty member list gives 0
  // instead of dividing by zero.
  v.averageLevel = Number(count ? levelSum / count : 0);
  v.gold = Number(g.gold);
}

void FillLists(GuildView& v, const r6m::WindowContext& c, uint64_t offerSum) {
  const r6m::NetworkClient::Snapshot& snap = *c.snapshot;
  const r6net::World::GuildState& g = snap.guild;
  v.comments.clear();
  for (const auto& comment : g.comments) {
    // The limit matches the board's twelve rows and counts kept comments, so skipped empty ones
    // take no row.
    if (v.comments.size() >= 12) break;
    if (comment.text.empty()) continue;
    GuildView::Comment row;
    // The empty check above makes reading the first character valid. "!Hola" becomes a notice with
    // the text "Hola"; the mark itself is drawn separately.
    row.notice = comment.text[0] == '!';
    row.author = r6m::DecodeCp1252(comment.name);
    row.text = r6m::DecodeCp1252(row.notice ? comment.text.substr(1) : comment.text);
    row.id = comment.id;
    v.comments.push_back(std::move(row));
  }
  // Fifteen default entries come first, so a grade the server did not send keeps a blank row and
  // grade n stays at index n - 1.
  v.grades.assign(15, {});
  for (int32_t grade = 1; grade <= 15; ++grade) {
    const auto it = g.grades.find(grade);
    if (it == g.grades.end()) continue;
    v.grades[size_t(grade - 1)] = {r6m::DecodeCp1252(it->second.name), it->second.auth};
  }
  v.skills.clear();
  // Ids start at 1, so a skill's index in the view is its id minus one, while skillLevels is
  // indexed by the id itself.
  for (int32_t id = 1; id <= 6; ++id) {
    GuildView::Skill skill;
    skill.id = id;
    skill.icon = std::string("skill/common/guild/") + kGuildSkillIcons[id];
    const int32_t level = g.skillLevels[size_t(id)];
    if (level != 0) skill.levelText = Number(level);
    skill.canLevelUp = g.skillPoints > 0 && level < 7;
    v.skills.push_back(std::move(skill));
  }
  v.skillPoints = Number(g.skillPoints);
  // A maximum of zero is raised to 1, which keeps the division below defined.
  const int32_t limit = std::max(g.maxSp, 1);
  v.powerText = Number(g.sp) + U" / " + Number(limit);
  v.power = std::clamp(float(g.sp) / float(limit), 0.0f, 1.0f);
  v.tooltip.clear();
  // The selection survives only on the skills tab and within the list. Index 2, for example, is
  // skill id 3 and asks for the tooltip of skill 154.
  if (v.tab != int32_t(GuildTab::kSkills) || v.selected >= int32_t(v.skills.size())) {
    v.selected = -1;
  } else if (v.selected >= 0) {
    const GuildView::Skill& skill = v.skills[size_t(v.selected)];
    GuildSkillTooltip(c, kGuildSkillBase + uint32_t(skill.id), g.skillLevels[size_t(skill.id)],
                      v.tooltip);
  }
  // Members by grade, one grade's members in ascending pid.
  std::vector<std::pair<uint32_t, const r6net::World::GuildMember*>> sorted;
  // The pairs point into the snapshot, so sorting moves no member records; the pointers are not
  // kept after this call.
  for (const auto& [pid, m] : snap.guildMembers) sorted.emplace_back(pid, &m);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.second->grade < b.second->grade; });
  v.members.clear();
  v.members.reserve(sorted.size());
  for (const auto& [pid, m] : sorted) {
    GuildView::Member row;
    row.name = r6m::DecodeCp1252(m->name);
    const auto grade = g.grades.find(m->grade);
    if (grade != g.grades.end()) row.grade = r6m::DecodeCp1252(grade->second.name);
    // The unsigned cast keeps the index within 0..3 even for a negative job; job 5 reads entry 1.
    row.job = r6m::GameString(c, kJobs[uint32_t(m->job) % 4], 0);
    row.level = Number(m->level);
    // Percentages are truncated, so three equal offers show 33% each and need not add up to 100.
    row.offer = offerSum == 0 ? U"0%"
                              : Number(int64_t(double(m->offer) * 100.0 / double(offerSum))) + U"%";
    row.general = m->general;
    row.pid = pid;
    row.gradeNumber = m->grade;
    v.members.push_back(std::move(row));
  }
}

}  // namespace guild_update

// Skips leading whitespace, takes one optional sign and stops at the first non-digit: "-12abc"
// gives -12, and a text without digits gives 0.
int64_t GuildTypedNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // Tested before multiplying, so the product cannot overflow. After 922337203685477580 a 7
    // still fits, but an 8 saturates; with a minus sign that is exactly INT64_MIN.
    if (value > (INT64_MAX - digit) / 10) return negative ? INT64_MIN : INT64_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

void UpdateGuildWindow(GuildWindow& w, const r6m::WindowContext& c, const r6net::Entity& self,
                       const GuildInputs& in) {
  // Comes before the open check so that an upload's outcome is reported even while the window is
  // closed.
  guild_update::ReportUpload(c);
  GuildView& v = w.view;
  if (!c.snapshot || !c.snapshot->guild.loaded || self.guild == 0) w.open = false;
  v.open = w.open;
  if (!v.open) return;
  int64_t levelSum = 0;
  uint64_t offerSum = 0;
  guild_update::FillInformation(v, c, self, levelSum, offerSum);
  guild_update::FillLists(v, c, offerSum);
  // Cleared first, so no earlier frame's mark remains when there is no callback.
  v.mark = r6m::ScreenImage{};
  if (in.mark) in.mark(c.snapshot->guild.guildId, v.mark);
}

// Appends to `lines` without clearing them, which is the caller's job, and adds nothing when the
// tables or the skill's text are absent.
void GuildSkillTooltip(const r6m::WindowContext& c, uint32_t skill, int32_t level,
                       r6m::TooltipLines& lines) {
  if (!c.tables) return;
  const r6m::SkillText* text = r6m::FindSkillText(c.tables->skillTexts, skill);
  if (!text) return;
  float gap = 0;
  // The pending gap goes to the next line added and is then reset, so a section's spacing lands on
  // its first line only.
  const auto add = [&](std::u32string line, uint32_t colour) {
    r6m::TooltipLine l;
    l.text = std::move(line);
    l.colour = colour;
    l.gapAbove = gap;
    gap = 0;
    lines.push_back(std::move(l));
  };
  // x is the level as a fraction of 7, so level 7 evaluates the formulas at 1.
  const auto effects = [&](float x, uint32_t colour) {
    for (const r6m::SkillText::Effect& e : text->effects) {
      const float b = r6m::SkillBook::Evaluate(e.first, x, {});
      const float d = e.second.empty() ? 0 : r6m::SkillBook::Evaluate(e.second, x, {});
      add(r6m::EffectLine(e.text, b, d), colour);
    }
  };
  add(text->titles[0], 0xF2E7C1);
  if (!text->description.empty()) gap += 5;
  for (std::u32string& line : r6m::SplitDescription(text->description)) add(std::move(line), 0xC2C2C2);
  if (!text->conditions.empty()) gap += 5;
  for (const std::u32string& line : text->conditions) add(line, 0xBEB47D);
  if (level > 0) {
    gap += 5;
    add(r6m::GameString(c, level == 7 ? "TOOLTIP_SKILL_LEVEL_MASTER" : "TOOLTIP_SKILL_LEVEL", level),
        0xC2C2C2);
    effects(float(level) / 7, 0xC2C2C2);
  }
  // Level 0 shows only this next-level part, level 7 only the current one, and levels between show
  // both.
  if (level <= 6) {
    gap += 5;
    std::u32string next = r6m::GameString(c, "TOOLTIP_NEXT_SKILL_LEVEL_1", level + 1);
    const size_t d = next.find(U"%d");
    if (d != std::u32string::npos) next.replace(d, 2, U"7");
    add(std::move(next), 0xE57976);
    effects(float(level + 1) / 7, 0xE57976);
  }
}

void ToggleGuildWindow(GuildWindow& w, const r6m::WindowContext& c) {
  if (c.snapshot && c.snapshot->guild.loaded) w.open = !w.open;
}

// The order decides which box wins a press and differs from the struct's: the panel is declared
// first but listed last. The pointers refer into `w` and are valid only while it lives.
std::vector<const r6m::Box*> GuildPressList(const GuildWindow& w) {
  const GuildButtons& b = w.buttons;
  // A pointer press takes the first box that holds it: the controls before
  // the title bar and the window they lie on.
  std::vector<const r6m::Box*> boxes = {&b.close};
  const auto all = [&boxes](const auto& list) {
    for (const r6m::Box& box : list) boxes.push_back(&box);
  };
  all(b.tabs);
  for (const r6m::Box* box : {&b.offerExp, &b.markButton, &b.symbol, &b.declareWar, &b.refresh,
                              &b.write, &b.writeField}) {
    boxes.push_back(box);
  }
  all(b.deleteComment);
  all(b.gradeName);
  for (const auto& row : b.gradeRights) all(row);
  all(b.memberGrade);
  all(b.memberGeneral);
  all(b.skillIcon);
  all(b.skillUp);
  boxes.push_back(&b.heal);
  boxes.push_back(&b.blank);
  boxes.push_back(&b.panel);
  // The tooltip's box takes no press.
  return boxes;
}

}  // namespace r6app
