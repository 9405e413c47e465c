// The counters' setters on the real game scene: what each accepts, and that
// each accepted change is announced at once, with the new value in place.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "framework/GI.h"
#include "framework/events/EventHandler.h"
#include "framework/events/IEventLoop.h"
#include "game/data/EventConfig.h"

namespace {

// Loads the game scene, hooks one recording handler onto each counter's refresh event, and then
// drives the setters of the shared data object. Each handler reads its counter back while the
// event is being delivered and appends a "name=value" line to the shared record, so one comparison
// covers how many events came, which ones, and whether the new value was already stored. The scene
// is loaded and the handlers are added in the constructor, before a test body runs. A test that
// sets up its own starting values has to empty the record afterwards, or the set-up events count
// as results.
class DataManagerTest : public GameTest::GameFixture {
protected:
    DataManagerTest() {
        LoadScene("GameScene");
        Listen<EventConfig::RefreshLevelEvent>("level", [this] { return Data().Level(); });
        Listen<EventConfig::RefreshMoneyEvent>("money", [this] { return Data().Money(); });
        // The prop event is one for all props, so two counts are packed into one number: prop 1 at
        // 7 with prop 4 at 1 reads 7001, and 7000 once prop 4 drops to 0.
        Listen<EventConfig::RefreshPropEvent>("prop", [this] { return Data().Prop1() * 1000 + Data().Prop4(); });
        Listen<EventConfig::RefreshHookCountEvent>("hook", [this] { return Data().HoolCount(); });
        Listen<EventConfig::RefreshLucklySpinCountEvent>("spin", [this] { return Data().LucklySpinCount(); });
    }

    // Records "<name>=<value read inside the handler>" for every event of E.
    template <class E>
    void Listen(const std::string& name, std::function<int()> read) {
        Vantor::IEventOperation* events = Vantor::GI::EventCtrl();
        // A failed assertion here leaves only this helper, not the test; the event is then simply
        // never recorded.
        ASSERT_NE(events, nullptr);
        events->AddEvent(std::type_index(typeid(E)), Vantor::EventHandler::For<E>([this, name, read](E&) {
                             seen.push_back(name + "=" + std::to_string(read()));
                         }));
    }

    std::vector<std::string> seen;
};

TEST_F(DataManagerTest, FreshInstallStartsFromTheInitialCounters) {
    DataManager& d = Data();
    EXPECT_EQ(d.Level(), 1);
    EXPECT_EQ(d.Money(), 0);
    EXPECT_EQ((std::vector<int>{d.Prop1(), d.Prop2(), d.Prop3(), d.Prop4()}), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(d.LucklySpinCount(), 0);
    EXPECT_EQ(d.ExchangeCount, 0);
    EXPECT_EQ(d.Multiple, 1);
    EXPECT_TRUE(d.FreePP);
    EXPECT_TRUE(d.FreeAM);
    EXPECT_EQ(d.CurState, CurState::Play);
    EXPECT_EQ(d.Version, "1.0.0");
}

// The cases share one data object and run in order, so each starts from what the one before left:
// "hooks -1" still reads the 3 set at the top, and "hooks 0 - 1" needs the 0 stored just before
// it.
TEST_F(DataManagerTest, SettersStoreOnlyInRangeChangesAndAnnounceEachOnce) {
    DataManager& d = Data();
    d.HoolCount(3);
    d.Money(40);
    // Setting 3 hooks and 40 coins may itself announce changes, so the record is emptied before
    // the cases.
    seen.clear();
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<int()> read;
        int expected;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"level 0", [&] { d.Level(0); }, [&] { return d.Level(); }, 1, {}},
        {"level -3", [&] { d.Level(-3); }, [&] { return d.Level(); }, 1, {}},
        {"level same", [&] { d.Level(1); }, [&] { return d.Level(); }, 1, {}},
        {"level 2", [&] { d.Level(2); }, [&] { return d.Level(); }, 2, {"level=2"}},
        {"money same", [&] { d.Money(40); }, [&] { return d.Money(); }, 40, {}},
        {"money below 0", [&] { d.Money(d.Money() - 41); }, [&] { return d.Money(); }, 40, {}},
        {"money to 0", [&] { d.Money(0); }, [&] { return d.Money(); }, 0, {"money=0"}},
        {"prop1 -1", [&] { d.Prop1(-1); }, [&] { return d.Prop1(); }, 1, {}},
        {"prop1 7", [&] { d.Prop1(7); }, [&] { return d.Prop1(); }, 7, {"prop=7001"}},
        {"prop4 0", [&] { d.Prop(4, 0); }, [&] { return d.Prop4(); }, 0, {"prop=7000"}},
        {"prop 5 (no such prop)", [&] { d.Prop(5, 9); }, [&] { return d.Prop(5); }, 0, {}},
        {"hooks -1", [&] { d.HoolCount(-1); }, [&] { return d.HoolCount(); }, 3, {}},
        {"hooks 0", [&] { d.HoolCount(0); }, [&] { return d.HoolCount(); }, 0, {"hook=0"}},
        {"hooks 0 - 1", [&] { d.HoolCount(d.HoolCount() - 1); }, [&] { return d.HoolCount(); }, 0, {}},
        {"spin 6", [&] { d.LucklySpinCount(6); }, [&] { return d.LucklySpinCount(); }, 0, {}},
        {"spin 5", [&] { d.LucklySpinCount(5); }, [&] { return d.LucklySpinCount(); }, 5, {"spin=5"}},
        // Only the upper bound is checked.
        {"spin -1", [&] { d.LucklySpinCount(-1); }, [&] { return d.LucklySpinCount(); }, -1, {"spin=-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        c.set();
        EXPECT_EQ(c.read(), c.expected);
        // The whole list is compared, so a refused value must leave it empty and an accepted one
        // must leave exactly one entry; a doubled event fails as surely as a missing one.
        EXPECT_EQ(seen, c.events);
    }
}

}  // namespace
