#include "features/social/translation.h"

#include "ui/kit/text_codec.h"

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

}  // namespace r6app
