/*
 * Translates whisper and chat lines through an HTTP service without holding up the frame. A
 * request moves a line's WhisperLine record from state 1 or 3 to 2 and starts a worker;
 * UpdateTranslations polls the workers and moves the record on to 4, 3 or back to 1. Whisper lines
 * are found by partner and index, chat lines by serial, and both share the job list in
 * TranslationJobs. Workers touch no record or shown line: they get copies and a shared stop flag.
 * Chat lines need SetTranslationService first, since an empty base refuses every request.
 */
#include "features/social/translation.h"

#include <chrono>
#include <cmath>

#include "app/hud/window_context.h"
#include "features/social/whisper.h"
#include "ui/kit/chat_log.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {

std::string TranslateBase(const std::string& translateUrl, const std::string& patchUrl) {
  if (!translateUrl.empty()) {
    return translateUrl.back() == '/' ? translateUrl : translateUrl + "/";
  }
  const size_t scheme = patchUrl.find("://");
  if (patchUrl.size() < 3 || scheme == std::string::npos) return {};
  const size_t hostEnd = patchUrl.find_first_of("/:", scheme + 3);
  return patchUrl.substr(0, hostEnd) + ":8002/";
}

std::string SpeakerLanguageCode(int64_t language) {
  switch (language) {
    case 1: return "en";
    case 2: return "de";
    case 3: return "tr";
    case 4: return "pt";
    case 5: return "es";
    case 7: return "ro";
    case 8: return "pl";
    case 9: return "it";
    // Numbers without a case, 0 and 6 among them, give an empty code, and TranslateAddress then
    // leaves "&from=" out.
    default: return {};
  }
}

std::string PercentEncode(const std::u32string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes must be unsigned: a negative char would index kHex out of range below. U+00E9 is the
  // bytes C3 A9 and comes out as "%C3%A9".
  for (unsigned char b : r6m::EncodeUtf8(text)) {
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                       b == '-' || b == '.' || b == '_';
    if (plain) {
      out += char(b);
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string TranslateAddress(const std::string& base, const std::string& to,
                             int64_t speakerLanguage, bool forced, const std::u32string& message) {
  std::string url = base + "translate?to=" + to;
  const std::string from = SpeakerLanguageCode(speakerLanguage);
  if (!from.empty()) url += "&from=" + from;
  if (forced) url += "&force=1";
  return url + "&q=" + PercentEncode(message);
}

bool TranslationOf(const std::string& body, std::u32string& translation) {
  translation.clear();
  if (body.size() >= kTranslationBodyLimit) return false;
  const size_t lf = body.find('\n');
  // A failed fetch gives an empty body, which has no line feed and so counts as a failure here.
  // "x\nHola \r\n" gives "Hola"; the text before the line feed is not looked at.
  if (lf == std::string::npos) return false;
  std::string rest = body.substr(lf + 1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r' || rest.back() == '\n')) {
    rest.pop_back();
  }
  // The service's text is shown as it is: no control character reaches the
  // chat lines, where they would act as line breaks or codes.
  for (char32_t ch : r6m::DecodeUtf8(rest)) {
    if (ch >= 0x20 && ch != 0x7F) translation += ch;
  }
  return true;
}

namespace {

// Finds a whisper line's record only when the index is valid in both the records and the shown
// lines, so the two lists may differ in length. The pointer leads into a vector and must not be
// kept while lines are added or removed; UpdateTranslations looks it up anew on each poll.
WhisperLine* RecordOf(WhisperWindow& w, const std::string& partner, size_t line) {
  const auto it = w.whisperStates.find(partner);
  if (it == w.whisperStates.end() || line >= it->second.size()) return nullptr;
  const auto shown = w.whisperLines.find(partner);
  if (shown == w.whisperLines.end() || line >= shown->second.size()) return nullptr;
  return &it->second[line];
}

WhisperLine* ChatRecordOf(TranslationJobs& t, uint32_t serial) {
  const auto it = t.chatRecords.find(serial);
  return it == t.chatRecords.end() ? nullptr : &it->second;
}

WhisperLine* JobRecord(WhisperWindow& w, const TranslateJob& job) {
  // Serial 0 can mark a whisper job because NoteChatLine refuses lines with that number.
  return job.chatLine != 0 ? ChatRecordOf(w.translations, job.chatLine)
                           : RecordOf(w, job.partner, job.line);
}

// A chat line may stand in both the log's records and its recent lines, so both are rewritten by
// serial. A serial that is in neither changes nothing.
void ShowChat(r6m::ChatLog* log, uint32_t serial, const std::u32string& text, uint32_t colour) {
  if (!log) return;
  for (r6m::ChatRecord& record : log->records) {
    if (record.serial != serial) continue;
    record.text = text;
    record.colour = colour;
  }
  for (auto& [time, line] : log->lines) {
    if (line.serial != serial) continue;
    line.text = text;
    line.colour = colour;
  }
}

void Show(WhisperWindow& w, r6m::ChatLog* log, const TranslateJob& job, std::u32string text,
          uint32_t colour) {
  if (job.chatLine != 0) return ShowChat(log, job.chatLine, text, colour);
  const auto it = w.whisperLines.find(job.partner);
  if (it == w.whisperLines.end() || job.line >= it->second.size()) return;
  ChatViewLine& shown = it->second[job.line];
  shown.text = std::move(text);
  shown.colour = colour;
}

bool TwoLettersInARow(const std::u32string& text) {
  int run = 0;
  for (char32_t ch : text) {
    // Everything from U+00C0 up counts as a letter, so accented and non-Latin text passes. "a1b"
    // fails because the digit resets the run; "ok" passes.
    const bool letter = (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || ch >= 0xC0;
    run = letter ? run + 1 : 0;
    if (run >= 2) return true;
  }
  return false;
}

void Inform(const r6m::WindowContext& c, const char32_t* text, uint32_t colour) {
  r6m::PushChat(c, {c.now, r6m::ChatText{0, r6m::AppText(text), colour, 0}}, -1, {});
}

// Starts the download of `record`'s message for `job`; false when a check
// refuses it.
bool StartTranslation(TranslationJobs& t, const std::string& base, const std::string& to,
                      WhisperLine* record, TranslateJob job, const std::u32string& speaker,
                      bool forced) {
  if (base.empty() || !record) return false;
  // State 2 is refused even when forced, so a line being fetched is not asked for twice. State 3
  // passes only for a tap, which keeps automatic requests from repeating a settled line.
  if (!(record->state == 1 || (record->state == 3 && forced))) return false;
  if (!TwoLettersInARow(record->message) || record->message.size() > 400) return false;
  int64_t language = 0;
  if (t.speakers) {
    const auto it = t.speakers->find(speaker);
    if (it != t.speakers->end()) language = it->second;
  }
  // Language 0 means the speaker's language is unknown, so the line is still sent; only a known
  // match with the interface language saves the request.
  if (!forced && language != 0 && language == t.languageNumber) return false;
  // Forced downloads count towards the limit too, though they are not held back by it.
  if (!forced && t.jobs.size() >= kTranslationsInFlight) return false;
  const std::string url = TranslateAddress(base, to, language, forced, record->message);
  record->state = 2;
  job.forced = forced;
  // The text is kept so UpdateTranslations can tell whether the record still holds the message
  // that was sent.
  job.text = record->message;
  job.pendingSince = -1;
  job.showPending = true;
  job.stop = std::make_shared<std::atomic<bool>>(false);
  // The worker captures copies and its share of the stop flag, never `t`, so the job list may move
  // or grow while it runs. The async policy is needed too: a deferred task would never report
  // ready to the zero wait in UpdateTranslations.
  job.result = std::async(std::launch::async,
                          [make = t.makeClient, url, stop = job.stop, limits = t.fetchLimits] {
                            return FetchTranslation(make, url, *stop, limits);
                          });
  t.jobs.push_back(std::move(job));
  return true;
}

// The tap: asks again (forced) or swaps a translated line's two texts.
bool SwapTranslationOf(WhisperWindow* w, TranslationJobs& t, r6m::ChatLog* log,
                       const std::string& base, const std::string& to, WhisperLine* record,
                       const TranslateJob& job, const std::u32string& speaker) {
  if (!record || record->state == 0 || base.empty()) return false;
  if (record->state == 1 || record->state == 3) {
    // Copied field by field because a job holds a future and cannot be copied whole.
    TranslateJob copy;
    copy.partner = job.partner;
    copy.line = job.line;
    copy.chatLine = job.chatLine;
    StartTranslation(t, base, to, record, std::move(copy), speaker, true);
  } else if (record->state == 4) {
    record->showingTranslation = !record->showingTranslation;
    const std::u32string text =
        record->prefix + (record->showingTranslation ? record->translation : record->message);
    const uint32_t colour = record->showingTranslation ? record->translatedColour : record->colour;
    if (job.chatLine != 0) {
      ShowChat(log, job.chatLine, text, colour);
    } else if (w) {
      Show(*w, log, job, text, colour);
    }
  }
  // A tap while the line is in state 2 changes nothing but still counts as taken.
  return true;
}

}  // namespace

bool RequestTranslation(WhisperWindow& w, const std::string& base, const std::string& to,
                        const std::string& partner, size_t index, bool forced) {
  TranslateJob job;
  job.partner = partner;
  job.line = index;
  return StartTranslation(w.translations, base, to, RecordOf(w, partner, index), std::move(job),
                          r6m::DecodeCp1252(partner), forced);
}

void SetTranslationService(TranslationJobs& t, std::string base, std::string language,
                           int languageNumber, const std::map<std::u32string, int>* speakers) {
  t.base = std::move(base);
  t.language = std::move(language);
  t.languageNumber = languageNumber;
  // Only the pointer is kept, so the map must stay alive until another call replaces it.
  t.speakers = speakers;
}

bool NoteChatLine(TranslationJobs& t, const std::u32string& ownName, bool automatic,
                  uint32_t serial, const std::u32string& text, uint32_t colour) {
  const size_t p = text.find(U" : ");
  if (serial == 0 || p == std::u32string::npos || p == 0) return false;
  const std::u32string name = text.substr(0, p);
  if (name == ownName) return false;
  // The map is ordered by serial, so the oldest records come first and the loop ends at the first
  // one to keep. For serial 500, records below 200 go and 200 stays. The 64-bit sum cannot wrap
  // near the top of the serial range.
  while (!t.chatRecords.empty() && uint64_t(t.chatRecords.begin()->first) + 300 < serial) {
    t.chatRecords.erase(t.chatRecords.begin());
  }
  WhisperLine& record = t.chatRecords[serial];
  // "Ana : hola" splits at 3 into the prefix "Ana : " and the message "hola". Only the message is
  // sent; the prefix is put back whenever the line is shown.
  record.prefix = text.substr(0, p + 3);
  record.message = text.substr(p + 3);
  record.state = 1;
  record.colour = colour;
  // About 60 % of the way to white, channel by channel.
  uint32_t tint = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t ch = (colour >> shift) & 0xFF;
    // 39324 / 65536 is about 0.6: a channel of 0 becomes 153, 200 becomes 233 and 255 stays. No
    // channel can pass 255, so none spills into its neighbour.
    tint |= (ch + (((255 - ch) * 39324) >> 16)) << shift;
  }
  record.translatedColour = tint;
  if (automatic) {
    TranslateJob job;
    job.chatLine = serial;
    StartTranslation(t, t.base, t.language, &record, std::move(job), name, false);
  }
  return true;
}

bool SwapChatTranslation(TranslationJobs& t, r6m::ChatLog* log, uint32_t serial) {
  WhisperLine* record = ChatRecordOf(t, serial);
  if (!record) return false;
  std::u32string speaker = record->prefix;
  // Takes the three characters of " : " off again, leaving the name as the speakers map has it.
  speaker.resize(speaker.size() >= 3 ? speaker.size() - 3 : 0);
  TranslateJob job;
  job.chatLine = serial;
  return SwapTranslationOf(nullptr, t, log, t.base, t.language, record, job, speaker);
}

void UpdateTranslations(WhisperWindow& w, const r6m::WindowContext& c, double now) {
  auto& jobs = w.translations.jobs;
  for (size_t i = 0; i < jobs.size();) {
    TranslateJob& job = jobs[i];
    WhisperLine* record = JobRecord(w, job);
    // The record is the job's own only while it still waits for this text.
    if (record && (record->message != job.text || record->state != 2)) record = nullptr;
    if (job.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      // The clock starts at the first poll that finds the job pending, as the request itself
      // carries no time; -1 means not started.
      if (job.pendingSince < 0) job.pendingSince = now;
      if (record && job.showPending) {
        // Once the time is up the flag stays false, so the original text is put back a single
        // time. The download goes on, and a late answer is still shown.
        job.showPending = now - job.pendingSince < kTranslatingShown;
        if (job.showPending) {
          // One to three dots, changing three times a second: at 10.4 s, floor(31.2) is 31, 31 mod
          // 3 is 1, so two dots.
          const int dots = int(std::fmod(std::floor(now * 3), 3.0)) + 1;
          Show(w, c.chat, job,
               record->prefix + r6m::AppText(U"Traduciendo") + std::u32string(size_t(dots), U'.'),
               0xA8B4BD);
        } else {
          Show(w, c.chat, job, record->prefix + record->message, record->colour);
        }
      }
      ++i;
      continue;
    }
    const std::string body = job.result.get();
    // `job` refers into the vector, so what is needed later is copied out before the erase. `i`
    // stays put, as the next job moves into its place.
    TranslateJob done;
    done.partner = job.partner;
    done.line = job.line;
    done.chatLine = job.chatLine;
    done.forced = job.forced;
    jobs.erase(jobs.begin() + std::ptrdiff_t(i));
    if (!record) continue;
    // The original goes back first, so the pending text does not stay when the answer fails or
    // brings nothing new.
    Show(w, c.chat, done, record->prefix + record->message, record->colour);
    std::u32string translation;
    if (!TranslationOf(body, translation)) {
      // Back to state 1, so a later tap can ask again.
      record->state = 1;
      if (done.forced) Inform(c, U"No se pudo traducir el mensaje.", 0xFFC8C8);
      continue;
    }
    record->translation = translation;
    if (!translation.empty() && translation != record->message) {
      record->state = 4;
      record->showingTranslation = true;
      Show(w, c.chat, done, record->prefix + translation, record->translatedColour);
      if (!w.translations.hintShown) {
        w.translations.hintShown = true;
        Inform(c, U"Mensaje traducido: toca la línea para ver el original.", 0xFFE6BA);
      }
    } else {
      record->state = 3;
      if (done.forced) Inform(c, U"El mensaje ya está en tu idioma.", 0xFFE6BA);
    }
  }
}

bool SwapTranslation(WhisperWindow& w, const std::string& base, const std::string& to,
                     const std::string& partner, size_t index) {
  TranslateJob job;
  job.partner = partner;
  job.line = index;
  return SwapTranslationOf(&w, w.translations, nullptr, base, to, RecordOf(w, partner, index), job,
                           r6m::DecodeCp1252(partner));
}

// The jobs are stopped before the list is replaced: dropping a running future waits for its
// worker, and without the stop flag that could last the whole download. A new member must be added
// to this list by hand, or assignment will lose it.
TranslationJobs& TranslationJobs::operator=(TranslationJobs&& other) {
  StopAll();
  jobs = std::move(other.jobs);
  makeClient = std::move(other.makeClient);
  fetchLimits = other.fetchLimits;
  hintShown = other.hintShown;
  base = std::move(other.base);
  language = std::move(other.language);
  languageNumber = other.languageNumber;
  speakers = other.speakers;
  chatRecords = std::move(other.chatRecords);
  return *this;
}

TranslationJobs::~TranslationJobs() { StopAll(); }

void TranslationJobs::StopAll() {
  // All flags are raised before the first wait, so the workers wind down side by side instead of
  // one after another.
  for (TranslateJob& job : jobs) {
    if (job.stop) job.stop->store(true);
  }
  jobs.clear();  // each future waits for its worker, which the stop ends
}

std::string FetchTranslation(const HttpClientMaker& make, const std::string& url,
                             const std::atomic<bool>& stop, const r6m::HttpLimits& limits) {
  std::string error;
  // This runs on the worker, so the fallback client belongs to the worker's thread and not to the
  // frame's.
  std::unique_ptr<r6m::HttpClient> client =
      make ? make(error) : r6m::HttpClient::ForThisThread(error);
  if (!client) return {};
  std::string body;
  const auto sink = [&body](const uint8_t* data, size_t length) {
    body.append(reinterpret_cast<const char*>(data), length);
    return body.size() < kTranslationBodyLimit;
  };
  if (!client->Get(url, sink, stop, error, limits)) return {};
  return body;
}

}  // namespace r6app
