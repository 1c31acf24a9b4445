/*
 * Checks how the text form of a touch script is parsed: steps of a verb, '@', a time and, after a
 * colon, an x,y position. Parse() yields a result that tests false on failure and puts a message
 * into the caller's string, so the tests read steps() after success and search the message after
 * failure.
 */
#include "platform/input/TouchScript.h"

#include <gtest/gtest.h>

namespace {

using Action = platform::TouchStep::Action;

TEST(TouchScript, ReadsStepsWithAndWithoutPositions) {
    std::string error;
    // A comma parts the steps and also x from y, so "270,480" must not be cut in two. Spaces
    // around a step are allowed.
    auto script = platform::TouchScript::Parse("down@1.0:270,480, move@1.5:300,500 ,up@2.5", &error);
    ASSERT_TRUE(script) << error;
    const auto& s = script->steps();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].action, Action::Down);
    EXPECT_DOUBLE_EQ(s[0].time, 1.0);
    EXPECT_TRUE(s[0].hasPosition);
    EXPECT_FLOAT_EQ(s[0].x, 270);
    EXPECT_FLOAT_EQ(s[0].y, 480);
    EXPECT_EQ(s[1].action, Action::Move);
    EXPECT_FLOAT_EQ(s[1].y, 500);
    EXPECT_EQ(s[2].action, Action::Up);
    EXPECT_FALSE(s[2].hasPosition);

    // Times may be equal, as in down@3,up@3; only going back is an error.
    auto plain = platform::TouchScript::Parse("down@1,up@2.5,down@3,up@3", &error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->steps().size(), 4u);
}

TEST(TouchScript, MalformedScriptsGetAClearError) {
    struct Case {
        const char* script;
        const char* mentions;
    };
    const Case cases[] = {
        {"", "empty"},
        {"   ", "empty"},
        {"dwn@1.0", "unknown verb 'dwn'"},
        {"down1.0", "missing '@'"},
        {"down@", "not a number"},
        {"down@abc", "not a number"},
        {"down@-1", "negative"},
        {"down@nan", "not a number"},
        {"down@inf", "not a number"},
        {"down@2,up@1", "backwards"},
        {"down@1,down@2", "already down"},
        {"up@1", "not down"},
        {"down@1,up@2,move@3:1,1", "not down"},
        {"down@1,move@2", "needs a position"},
        {"down@1:270", "two numbers"},
        {"down@1:270,", "two numbers"},
        {"down@1:a,b", "two numbers"},
        {"down@1:270,1e39", "out of range"},
        {"down@1 up@2", "unexpected text"},
        {"down@1,", "comma with no step"},
        {"down@1,,up@2", "missing verb"},
        {"@1", "missing verb"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so an earlier message cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(platform::TouchScript::Parse(c.script, &error)) << c.script;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << "'" << c.script << "' gave: " << error;
        EXPECT_NE(error.find("touch script"), std::string::npos) << error;
    }
}

TEST(TouchScript, ErrorNamesTheStep) {
    std::string error;
    EXPECT_FALSE(platform::TouchScript::Parse("down@1.0,up@0.5", &error));
    // Steps count from 1, and the message quotes the text of the faulty one.
    EXPECT_NE(error.find("step 2"), std::string::npos) << error;
    EXPECT_NE(error.find("up@0.5"), std::string::npos) << error;
}

}  // namespace
