#include "features/social/translation.h"

#include <chrono>
#include <cmath>

#include "app/hud/window_context.h"
#include "features/social/whisper.h"
#include "ui/kit/text_codec.h"
#include "ui/kit/translation.h"

namespace r6app {
namespace {

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18));
      out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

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
    default: return {};
  }
}

std::string PercentEncode(const std::u32string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : Utf8(text)) {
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

WhisperLine* RecordOf(WhisperWindow& w, const std::string& partner, size_t line) {
  const auto it = w.whisperStates.find(partner);
  if (it == w.whisperStates.end() || line >= it->second.size()) return nullptr;
  const auto shown = w.whisperLines.find(partner);
  if (shown == w.whisperLines.end() || line >= shown->second.size()) return nullptr;
  return &it->second[line];
}

void Show(WhisperWindow& w, const std::string& partner, size_t line, std::u32string text,
          uint32_t colour) {
  ChatViewLine& shown = w.whisperLines[partner][line];
  shown.text = std::move(text);
  shown.colour = colour;
}

bool TwoLettersInARow(const std::u32string& text) {
  int run = 0;
  for (char32_t ch : text) {
    const bool letter = (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z') || ch >= 0xC0;
    run = letter ? run + 1 : 0;
    if (run >= 2) return true;
  }
  return false;
}

void Inform(const r6m::WindowContext& c, const char32_t* text, uint32_t colour) {
  r6m::PushChat(c, {c.now, r6m::ChatText{0, r6m::AppText(text), colour, 0}}, -1, {});
}

}  // namespace

bool RequestTranslation(WhisperWindow& w, const std::string& base, const std::string& to,
                        const std::string& partner, size_t index, bool forced) {
  WhisperLine* record = RecordOf(w, partner, index);
  if (base.empty() || !record) return false;
  if (!(record->state == 1 || (record->state == 3 && forced))) return false;
  if (!TwoLettersInARow(record->message) || record->message.size() > 400) return false;
  if (!forced && w.translations.jobs.size() >= kTranslationsInFlight) return false;
  const std::string url = TranslateAddress(base, to, 0, forced, record->message);
  record->state = 2;
  TranslateJob job;
  job.partner = partner;
  job.line = index;
  job.forced = forced;
  job.text = record->message;
  job.stop = std::make_shared<std::atomic<bool>>(false);
  job.result = std::async(std::launch::async,
                          [make = w.translations.makeClient, url, stop = job.stop] {
                            return FetchTranslation(make, url, *stop);
                          });
  w.translations.jobs.push_back(std::move(job));
  return true;
}

void UpdateTranslations(WhisperWindow& w, const r6m::WindowContext& c, double now) {
  auto& jobs = w.translations.jobs;
  for (size_t i = 0; i < jobs.size();) {
    TranslateJob& job = jobs[i];
    WhisperLine* record = RecordOf(w, job.partner, job.line);
    if (record && record->message != job.text) record = nullptr;  // the line moved
    if (job.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      if (job.pendingSince < 0) job.pendingSince = now;
      if (record && job.showPending) {
        job.showPending = now - job.pendingSince < kTranslatingShown;
        if (job.showPending) {
          const int dots = int(std::fmod(std::floor(now * 3), 3.0)) + 1;
          Show(w, job.partner, job.line,
               record->prefix + r6m::AppText(U"Traduciendo") + std::u32string(size_t(dots), U'.'),
               0xA8B4BD);
        } else {
          Show(w, job.partner, job.line, record->prefix + record->message, record->colour);
        }
      }
      ++i;
      continue;
    }
    const std::string body = job.result.get();
    const TranslateJob done = {job.partner, job.line, job.forced, job.text, 0, false, nullptr, {}};
    jobs.erase(jobs.begin() + std::ptrdiff_t(i));
    if (!record) continue;
    Show(w, done.partner, done.line, record->prefix + record->message, record->colour);
    std::u32string translation;
    if (!TranslationOf(body, translation)) {
      record->state = 1;
      if (done.forced) Inform(c, U"No se pudo traducir el mensaje.", 0xFFC8C8);
      continue;
    }
    record->translation = translation;
    if (!translation.empty() && translation != record->message) {
      record->state = 4;
      record->showingTranslation = true;
      Show(w, done.partner, done.line, record->prefix + translation, record->translatedColour);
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
  WhisperLine* record = RecordOf(w, partner, index);
  if (!record || record->state == 0 || base.empty()) return false;
  if (record->state == 1 || record->state == 3) {
    RequestTranslation(w, base, to, partner, index, true);
  } else if (record->state == 4) {
    record->showingTranslation = !record->showingTranslation;
    if (record->showingTranslation) {
      Show(w, partner, index, record->prefix + record->translation, record->translatedColour);
    } else {
      Show(w, partner, index, record->prefix + record->message, record->colour);
    }
  }
  return true;
}

TranslationJobs& TranslationJobs::operator=(TranslationJobs&& other) {
  StopAll();
  jobs = std::move(other.jobs);
  makeClient = std::move(other.makeClient);
  hintShown = other.hintShown;
  base = std::move(other.base);
  language = std::move(other.language);
  return *this;
}

TranslationJobs::~TranslationJobs() { StopAll(); }

void TranslationJobs::StopAll() {
  for (TranslateJob& job : jobs) {
    if (job.stop) job.stop->store(true);
  }
  jobs.clear();  // each future waits for its worker, which the stop ends
}

std::string FetchTranslation(const HttpClientMaker& make, const std::string& url,
                             const std::atomic<bool>& stop) {
  std::string error;
  std::unique_ptr<r6m::HttpClient> client =
      make ? make(error) : r6m::HttpClient::ForThisThread(error);
  if (!client) return {};
  std::string body;
  const auto sink = [&body](const uint8_t* data, size_t length) {
    body.append(reinterpret_cast<const char*>(data), length);
    return body.size() < kTranslationBodyLimit;
  };
  if (!client->Get(url, sink, stop, error)) return {};
  return body;
}

}  // namespace r6app
