// Enumeration names both ways: names for keys and logs, names or numbers from text.
#include "game/core/EnumNames.h"

#include <gtest/gtest.h>

#include "game/meta/TaskType.h"

namespace {

// 42 belongs to no member, so its digits serve as the name and a key or log line still tells the
// values apart.
TEST(EnumNames, NamesAreTheMembersOrTheNumber) {
  EXPECT_EQ(EnumName(TaskType::SignInDay), "SignInDay");
  EXPECT_EQ(EnumName(TaskType::ReliveTimes), "ReliveTimes");
  EXPECT_EQ(EnumName(static_cast<TaskType>(42)), "42");
  EXPECT_EQ(EnumTypeName<TaskType>(), "TaskType");
}

TEST(EnumNames, ParsesNamesInAnyCaseAndNumbers) {
  struct Case {
    const char* text;
    std::optional<TaskType> value;
  };
  // One leading sign is allowed, so "+2" is 2 and "+-1" is refused. A number need not belong to a
  // member: -3 is passed through. 99999999999 is too large for 32 bits and gives no value.
  const Case cases[] = {
      {"BestScore", TaskType::BestScore}, {"bestscore", TaskType::BestScore},
      {"GAMETIMES", TaskType::GameTimes}, {"1", TaskType::SignInDay},
      {"+2", TaskType::GradeNum},         {"-3", static_cast<TaskType>(-3)},
      {"", std::nullopt},                 {"Best Score", std::nullopt},
      {"SignInDays", std::nullopt},       {"1.0", std::nullopt},
      {"+-1", std::nullopt},              {"99999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TryParseEnum<TaskType>(c.text), c.value) << c.text;
}

}  // namespace
