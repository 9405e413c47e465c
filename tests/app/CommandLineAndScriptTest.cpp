// The front end's option parser and the headless script parser.

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Script.h"

using namespace App;

namespace {

TEST(CommandLineTest, OptionsAndTheirErrors) {
    // The "-7" after --seed is taken as its value, although it starts with a dash like an option.
    auto ok = ParseCommandLine({"--headless", "--seconds", "2.5", "--seed", "-7", "--data-dir", "/tmp/x", "--log"});
    EXPECT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(*ok.options.seconds, 2.5);
    EXPECT_EQ(*ok.options.seed, -7);
    EXPECT_EQ(ok.options.dataDir, "/tmp/x");
    EXPECT_TRUE(ok.options.keepLog);
    auto flags = ParseCommandLine({"--autoplay", "--debug", "--server", "https://rewards.example/api"});
    EXPECT_EQ(flags.error, "");
    EXPECT_TRUE(flags.options.autoplay && flags.options.debug);
    EXPECT_EQ(flags.options.serverUrl, "https://rewards.example/api");
    // The time is kept as microseconds since 1970 in UTC: 1,714,550,400 s times 1,000,000.
    EXPECT_EQ(ParseCommandLine({"--now", "2024-05-01T08:00:00Z"}).options.nowMicros, 1'714'550'400'000'000LL);

    struct Case { std::vector<std::string> args; const char* error; };
    // Each message is compared in full, so rewording one in the parser means changing it here.
    // "nan" is listed because common number parsers accept it, yet it is no usable duration.
    const Case bad[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames >= 0, not 'ten'"},
        {{"--frames", "-1"}, "--frames needs a whole number of frames >= 0, not '-1'"},
        {{"--seconds", "nan"}, "--seconds needs a number of seconds >= 0, not 'nan'"},
        {{"--frames", "1", "--seconds", "1"}, "--frames and --seconds cannot be used together"},
        {{"--wat"}, "unknown option '--wat'"},
        {{"--server", "ftp://x"}, "--server needs an http:// or https:// URL, not 'ftp://x'"},
        {{"--server", "http://127.0.0.1:8080", "--no-server"}, "--server and --no-server cannot be used together"},
        {{"--now", "yesterday"}, "--now needs an ISO 8601 time such as 2024-05-01T08:00:00Z, not 'yesterday'"},
    };
    for (const Case& c : bad) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

TEST(CommandLineTest, AdAndAttributionOptions) {
    // Keys may be given in part: latency is left out here and keeps its default, while fill and
    // video are replaced.
    auto ads = ParseCommandLine({"--ads", "fill=0.25,video=2"});
    ASSERT_EQ(ads.error, "");
    ASSERT_TRUE(ads.options.ads);
    EXPECT_EQ(ads.options.ads->fill, 0.25);
    EXPECT_EQ(ads.options.ads->latency, 1);  // the default
    EXPECT_EQ(ads.options.ads->video, 2);
    // Switching ads off still yields ad settings, with a fill of 0. The optional stays empty just
    // when neither option is given, so callers can tell "off" from "not stated".
    auto none = ParseCommandLine({"--no-ads"});
    ASSERT_TRUE(none.options.ads);
    EXPECT_EQ(none.options.ads->fill, 0);
    EXPECT_FALSE(ParseCommandLine({}).options.ads);
    // The values go by position, as SOURCE,CAMPAIGN,SITE; trailing ones that are left out stay
    // empty.
    auto attribution = ParseCommandLine({"--attribution", "ads_net,spring"});
    ASSERT_TRUE(attribution.options.attribution);
    EXPECT_EQ(attribution.options.attribution->mediaSource, "ads_net");
    EXPECT_EQ(attribution.options.attribution->campaign, "spring");
    EXPECT_EQ(attribution.options.attribution->siteId, "");

    struct Case { std::vector<std::string> args; const char* error; };
    // The lower bounds differ: a latency of 0 is allowed, a video of 0 is not. The clash of --ads
    // with --no-ads is reported in either order.
    const Case bad[] = {
        {{"--ads"}, "--ads needs a value"},
        {{"--ads", "speed=2"}, "--ads: unknown key 'speed' (fill, latency, video)"},
        {{"--ads", "fill=2"}, "--ads: fill must be from 0 to 1, not 2"},
        {{"--ads", "latency=-1"}, "--ads: latency must be from 0 to 600 seconds, not -1"},
        {{"--ads", "video=0"}, "--ads: video must be above 0 and at most 600 seconds, not 0"},
        {{"--ads", "fill=1", "--no-ads"}, "--ads and --no-ads cannot be used together"},
        {{"--no-ads", "--ads", "fill=1"}, "--ads and --no-ads cannot be used together"},
        {{"--attribution", ""}, "--attribution: needs a media SOURCE"},
        {{"--attribution", "a,b,c,d"}, "--attribution: at most SOURCE,CAMPAIGN,SITE"},
    };
    for (const Case& c : bad) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

TEST(ScriptParseTest, StepsShortFormsAndComments) {
    auto r = ParseScript("# a comment\n\nat 1.5\nafter 0.5\nwait UICanvas/Guide Panel/finger \n"
                         "tap\ntap 540 1800\nclick UICanvas/HUD/prop1\nat 3 tap 10 20\npause\nresume\n"
                         "screenshot out/shot.png\nstate s.json\nclock +3600\nopen Prefabs/Panels/Buy Prop 2\n"
                         "open Prefabs/Panels/SettingPanel\nopen Prefabs/Panels/Odd 1.5\nquit\n");
    ASSERT_EQ(r.error, "");
    using K = ScriptStep::Kind;
    std::vector<K> kinds;
    for (auto& s : r.script.steps) kinds.push_back(s.kind);
    // A bare "tap" and a tap with coordinates are different kinds, and "at 3 tap 10 20" splits
    // into an At followed by a TapAt.
    EXPECT_EQ(kinds, (std::vector<K>{K::At, K::After, K::Wait, K::Tap, K::TapAt, K::Click, K::At, K::TapAt, K::Pause,
                                     K::Resume, K::Screenshot, K::State, K::Clock, K::Open, K::Open, K::Open,
                                     K::Quit}));
    // The plus sign is required by the syntax and is not part of the value.
    EXPECT_EQ(r.script.steps[12].seconds, 3600);
    EXPECT_EQ(r.script.steps[0].seconds, 1.5);
    // The blank at the end of the line is dropped, unlike the one in "Guide Panel".
    EXPECT_EQ(r.script.steps[2].text, "UICanvas/Guide Panel/finger");  // blanks inside names kept
    EXPECT_EQ(r.script.steps[2].line, 5);
    EXPECT_EQ(r.script.steps[7].x, 10);
    EXPECT_EQ(r.script.steps[7].line, 9);  // the short form keeps its line
    // A whole number after a panel's path is its parameter; anything else is part of the path.
    EXPECT_EQ(r.script.steps[13].text, "Prefabs/Panels/Buy Prop");
    EXPECT_EQ(r.script.steps[13].parameter, 2);
    EXPECT_EQ(r.script.steps[14].text, "Prefabs/Panels/SettingPanel");
    EXPECT_EQ(r.script.steps[14].parameter, std::nullopt);
    // 1.5 is not a whole number, so it stays in the path and no parameter is set.
    EXPECT_EQ(r.script.steps[15].text, "Prefabs/Panels/Odd 1.5");
    EXPECT_EQ(r.script.steps[15].parameter, std::nullopt);
}

TEST(ScriptParseTest, BadLinesNameTheirLine) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"jump", "line 1: unknown step 'jump'"},
        {"\nat soon", "line 2: at needs a time in seconds >= 0"},
        {"after -1", "line 1: after needs a time in seconds >= 0"},
        {"after 1 2", "line 1: after takes one value"},
        {"wait", "line 1: wait needs a path"},
        {"tap 5", "line 1: tap needs no value or two coordinates X Y"},
        {"tap 5000 1", "line 1: tap X Y must lie within 1080 x 2340"},
        {"quit now", "line 1: quit takes no value"},
        {"at 1 fly", "line 1: unknown step 'fly'"},
        {"screenshot", "line 1: screenshot needs a file"},
        {"open", "line 1: open needs a template path"},
        {"clock 60", "line 1: clock needs +S, a number of seconds >= 0"},
        {"clock +-5", "line 1: clock needs +S, a number of seconds >= 0"},
        {"at 1 at x tap", "line 1: at needs a time in seconds >= 0"},
    };
    for (const Case& c : cases) {
        auto r = ParseScript(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        // A failed parse hands back no steps, not even those read before the error, such as the
        // valid "at 1" in "at 1 fly".
        EXPECT_TRUE(r.script.steps.empty());
    }
}

TEST(ScriptParseTest, ChainedAtPrefixesAreReadWithoutLimitUpToTheLineCap) {
    // Each "at S" is a step of its own, however many stand in a row.
    std::string chained;
    while (chained.size() + 5 + 7 <= kMaxScriptLineLength) chained += "at 0 ";  // room for "tap 1 2"
    // With the cap of 4096 the loop stops at 4085 characters, which is 817 prefixes of 5
    // characters; "tap 1 2" then brings the line to 4092.
    const size_t prefixes = chained.size() / 5;
    auto r = ParseScript("tap\n" + chained + "tap 1 2\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.script.steps.size(), prefixes + 2);
    // Step 0 is the first tap, so the prefixes fill 1 to `prefixes` and this index is the last of
    // them.
    EXPECT_EQ(r.script.steps[prefixes].kind, ScriptStep::Kind::At);
    EXPECT_EQ(r.script.steps.back().kind, ScriptStep::Kind::TapAt);
    EXPECT_EQ(r.script.steps.back().line, 2);

    // A line over the cap is refused whatever it holds (10,000 prefixes used
    // to overflow the stack), also as a comment.
    std::string huge;
    for (int i = 0; i < 10000; ++i) huge += "at 0 ";
    // The first line has 50,003 characters; the comment has 4098, its two leading characters
    // putting it over the cap.
    for (const std::string& line : {huge + "tap", "# " + std::string(kMaxScriptLineLength, 'x')}) {
        auto bad = ParseScript("tap\n\n" + line + "\nquit\n");
        EXPECT_EQ(bad.error, "line 3: longer than 4096 characters");
        EXPECT_TRUE(bad.script.steps.empty());
    }
    // "wait " takes 5 characters and the path 4091, which makes 4096: the cap itself is still
    // allowed.
    EXPECT_EQ(ParseScript("wait " + std::string(kMaxScriptLineLength - 5, 'p')).error, "");  // exactly at the cap
}

}  // namespace
