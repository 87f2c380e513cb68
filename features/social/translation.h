#pragma once
// Chat translation's text forms: the service's base address, the request
// address of one line, and the translation read from a response body.
// The jobs that fetch them come with the HTTP workers.
#include <cstdint>
#include <string>

namespace r6app {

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

}  // namespace r6app
