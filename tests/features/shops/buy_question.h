#pragma once
// The shops' buy questions join translated pieces around a name and a price:
// one question asked in several interface languages and read back whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/hud/question_box.h"
#include "ui/kit/translation.h"

namespace r6test {

struct LanguageQuestion {
  const char* language;
  std::u32string question;
};

// For each language: the question box emptied, `ask` run, the question it
// opened read back translated. The interface is Spanish again afterwards.
inline void ExpectBuyQuestions(r6m::QuestionBox& box, const std::vector<LanguageQuestion>& cases,
                               const std::function<void()>& ask) {
  struct Spanish {
    ~Spanish() { r6m::SetAppLanguage("es"); }
  } restore;
  for (const LanguageQuestion& k : cases) {
    SCOPED_TRACE(k.language);
    r6m::SetAppLanguage(k.language);
    box = {};
    ask();
    ASSERT_TRUE(box.view.open);
    EXPECT_EQ(r6m::AppText(box.view.text), k.question);
  }
}

}  // namespace r6test
