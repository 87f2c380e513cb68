#pragma once
// Chat translation's text forms: the service's base address, the request
// address of one line, and the translation read from a response body.
// The jobs that fetch them come with the HTTP workers.
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/http_client.h"

namespace r6m {
struct ChatLog;
struct WindowContext;
}  // namespace r6m

namespace r6app {

struct WhisperWindow;

// A line's translation record: 0 none (own lines), 1 message known, 2
// requested, 3 not translated, 4 translated.
struct WhisperLine {
  uint32_t state = 0;
  std::u32string prefix;
  std::u32string message;
  std::u32string translation;
  bool showingTranslation = false;
  uint32_t colour = 0xFFFFFF;
  uint32_t translatedColour = 0x9FD8FF;
};


// A body this long or longer is refused: no translation is that size.
inline constexpr size_t kTranslationBodyLimit = 8192;

// `translateUrl` with a trailing "/"; without one, the patch server's scheme
// and host on port 8002; empty when neither gives an address.
std::string TranslateBase(const std::string& translateUrl, const std::string& patchUrl);
// The language code of a speaker's language number; empty when unknown.
std::string SpeakerLanguageCode(int64_t language);
// Every UTF-8 byte but ASCII letters, digits, '-', '.' and '_' as "%XX".
std::string PercentEncode(const std::u32string& text);
// base + "translate?to=" + to, "&from=" + the speaker's code when known,
// "&force=1" when forced, "&q=" + the encoded message.
std::string TranslateAddress(const std::string& base, const std::string& to,
                             int64_t speakerLanguage, bool forced, const std::u32string& message);
// The translation in a body: everything after its first line feed, trailing
// blanks, CRs and LFs removed, control characters dropped. False for a body
// without a line feed or of kTranslationBodyLimit bytes or more.
bool TranslationOf(const std::string& body, std::u32string& translation);

// At most this many automatic translations run at once; forced ones go beyond.
inline constexpr size_t kTranslationsInFlight = 4;
// How long a line shows that it is being translated.
inline constexpr double kTranslatingShown = 4;

// One download in flight for a whisper line or, with a chat line's number,
// for a chat line.
struct TranslateJob {
  std::string partner;
  size_t line = 0;
  uint32_t chatLine = 0;  // 0: a whisper job
  bool forced = false;
  std::u32string text;
  double pendingSince = -1;
  bool showPending = true;
  std::shared_ptr<std::atomic<bool>> stop;
  std::future<std::string> result;
};

using HttpClientMaker = std::function<std::unique_ptr<r6m::HttpClient>(std::string& error)>;

// The downloads in flight. Going away it stops them all and waits for their
// threads, which end at once then: quitting never waits for a slow service.
struct TranslationJobs {
  std::vector<TranslateJob> jobs;
  HttpClientMaker makeClient;  // null: the thread's own client
  // A trickling service fails the request at this bound, as any failure does.
  r6m::HttpLimits fetchLimits = r6m::HttpLimitsForCap(kTranslationBodyLimit);
  bool hintShown = false;
  std::string base, language;  // as the last frame's update gave them
  int languageNumber = 0;      // the interface language's number
  // Speaker name to language number, of the characters seen; null: none.
  const std::map<std::u32string, int>* speakers = nullptr;
  // The noted chat lines' records by line number.
  std::map<uint32_t, WhisperLine> chatRecords;
  TranslationJobs() = default;
  TranslationJobs(TranslationJobs&&) = default;
  TranslationJobs& operator=(TranslationJobs&& other);
  ~TranslationJobs();
  void StopAll();
};

// Starts the translation of line `index` of `partner`'s conversation:
// false when no service is set (`base` empty), the line is not waiting for
// one, has no two letters in a row, is over 400 characters, or (unforced)
// four downloads already run. `to` is the interface language's code.
bool RequestTranslation(WhisperWindow& w, const std::string& base, const std::string& to,
                        const std::string& partner, size_t index, bool forced);
// Polls the downloads without waiting: a pending line shows "Traduciendo"
// for 4 s, an answered one its translation in the translated colour.
void UpdateTranslations(WhisperWindow& w, const r6m::WindowContext& c, double now);
// A tap on a line: asks again (forced), or swaps a translated line between
// its two texts; false when the line offers no translation.
bool SwapTranslation(WhisperWindow& w, const std::string& base, const std::string& to,
                     const std::string& partner, size_t index);

// The service the next requests go to: its base address (empty: none), the
// interface language's code and number, and the speakers' languages.
void SetTranslationService(TranslationJobs& t, std::string base, std::string language,
                           int languageNumber, const std::map<std::u32string, int>* speakers);

// Notes a received party or guild line (not the player's own, `ownName`)
// and, with `automatic`, asks for its translation; records more than 300
// lines older than the newest are dropped. False when not noted.
bool NoteChatLine(TranslationJobs& t, const std::u32string& ownName, bool automatic,
                  uint32_t serial, const std::u32string& text, uint32_t colour);
// A tap on a chat line: as SwapTranslation, over the chat history's lines;
// false without a record for the line or a service.
bool SwapChatTranslation(TranslationJobs& t, r6m::ChatLog* log, uint32_t serial);

// The body of `url` through a client of `make` (the thread's own when
// null), up to kTranslationBodyLimit bytes within `limits`; empty on any failure.
std::string FetchTranslation(const HttpClientMaker& make, const std::string& url,
                             const std::atomic<bool>& stop, const r6m::HttpLimits& limits);

}  // namespace r6app
