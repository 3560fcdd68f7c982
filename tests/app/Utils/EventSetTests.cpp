#include "AppTestSupport.h"
#include "Utils/EventSet.h"

#include <Orvana/Core/Component.h>
#include <Orvana/Core/SceneManager.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnChanged() { log->push_back(name); }
    void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void OnPair(const std::string& a, int b) { log->push_back(name + ":" + a + std::to_string(b)); }
};

TEST(EventSet, HandlerAddedTwiceRunsTwiceAndRemovalTakesOneAtATime) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    EventSet<int> set;
    set.Add(7, &a, &Listener::OnChanged);
    set.Add(7, &a, &Listener::OnChanged);
    set.Raise(7);
    EXPECT_EQ(log.size(), 2u);

    set.Remove(7, &a, &Listener::OnChanged);
    log.clear();
    set.Raise(7);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(set.HasKey(7));

    set.Remove(7, &a, &Listener::OnChanged);
    EXPECT_FALSE(set.HasKey(7)) << "the key goes with its last handler";
    log.clear();
    set.Raise(7);
    EXPECT_TRUE(log.empty());
}

TEST(EventSet, RemoveTakesTheLastOccurrence) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    EventSet<int> set;
    set.Add(1, &a, &Listener::OnChanged);
    set.Add(1, &b, &Listener::OnChanged);
    set.Add(1, &a, &Listener::OnChanged);
    set.Remove(1, &a, &Listener::OnChanged);
    set.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(EventSet, IdentityIsTargetAndMethod) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    EventSet<int, int> set;
    set.Add(1, &a, &Listener::OnValue);
    set.Add(1, &b, &Listener::OnValue);
    // Unknown target, unknown key, unknown token: nothing changes.
    Listener c{&log, "c"};
    set.Remove(1, &c, &Listener::OnValue);
    set.Remove(2, &a, &Listener::OnValue);
    set.Remove(1, 12345);
    set.Remove(1, &a, &Listener::OnValue);
    set.Raise(1, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"b:5"}));
}

TEST(EventSet, KeysAndSetsAreIndependent) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    EventSet<std::string, const std::string&, int> first, second;
    first.Add("g1", &a, &Listener::OnPair);
    first.Add("g2", &b, &Listener::OnPair);
    second.Add("g1", &b, &Listener::OnPair);
    first.Raise("g1", "x", 1);
    second.Raise("g2", "y", 2); // no handlers under that key
    EXPECT_EQ(log, (std::vector<std::string>{"a:x1"}));
    EXPECT_EQ(first.KeyCount(), 2);
    EXPECT_EQ(second.KeyCount(), 1) << "raising an unknown key adds nothing";
}

TEST(EventSet, ChangesDuringRaiseApplyFromTheNextRaise) {
    EventSet<int> set;
    std::vector<std::string> log;
    int selfToken = 0;
    selfToken = set.Add(1, [&] {
        log.push_back("self");
        set.Remove(1, selfToken);
    });
    set.Add(1, [&] {
        log.push_back("second");
        set.Add(1, [&] { log.push_back("late"); });
    });
    set.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "second"}));
    log.clear();
    set.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "late"}));
}

TEST(EventSet, AThrowingHandlerEndsTheRaiseAndLeavesTheSet) {
    EventSet<int> set;
    int after = 0;
    set.Add(1, [] { throw std::runtime_error("boom"); });
    set.Add(1, [&] { ++after; });
    EXPECT_THROW(set.Raise(1), std::runtime_error);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(set.Count(1), 2);
}

TEST(EventSet, ConcurrentAddRemoveAndRaise) {
    EventSet<int, int> set;
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop)
            set.Raise(1, 0);
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                int token = set.Add(1, [&](int) { ++calls; });
                set.Remove(1, token);
            }
        });
    for (auto& w : writers)
        w.join();
    stop = true;
    raiser.join();
    EXPECT_FALSE(set.HasKey(1));
}

} // namespace

namespace {

class Subscriber : public Orvana::Component {
public:
    int heard = 0;
    void OnChanged() { ++heard; }
};

class EventSetWithObjects : public OrvanaAppTest::AppTest {};

TEST_F(EventSetWithObjects, ASubscriberDestroyedWithoutUnsubscribingIsSkippedAndDropped) {
    Orvana::SceneManager::CreateScene("Test");
    auto* gone = Orvana::SceneObject::Create("Gone")->AddComponent<Subscriber>();
    auto* stays = Orvana::SceneObject::Create("Stays")->AddComponent<Subscriber>();
    EventSet<int> set;
    set.Add(1, gone, &Subscriber::OnChanged);
    set.Add(1, stays, &Subscriber::OnChanged);
    set.Add(2, gone, &Subscriber::OnChanged);
    Orvana::Object::DestroyImmediate(gone->GetSceneObject());
    EXPECT_EQ(set.Count(1), 1);
    set.Raise(1);
    set.Raise(2);
    EXPECT_EQ(stays->heard, 1);
    EXPECT_FALSE(set.HasKey(2)) << "a key left with only destroyed subscribers goes";
}

} // namespace
